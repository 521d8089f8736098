/*
 * Tests tables that keep an order or a priority, and a tree keyed by sequences. The override tests
 * record what the apply callback receives, so redundant or hidden changes show up as extra
 * entries. The tree tests build from words and write the whole walk into one string, which fixes
 * order, depth and branch data together.
 */
#include <gmock/gmock.h>

#include "core/priority_overrides.h"
#include "core/sequences.h"
#include "core/serializable_dictionary.h"
#include "core/tree.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

enum class Rank { Low = 1, High = 2 };

TEST(PriorityOverrides, AppliesOnlyWhatComesIntoForce) {
  std::vector<Option<float>> applied;
  PriorityOverrides<Rank, float> scale([&](Option<float> value) { applied.push_back(value); });
  // Removing an override that isn't there applies nothing.
  scale.AddOrRemove(Rank::High, None);
  scale.Add(Rank::Low, 0.5f);
  scale.Add(Rank::High, 0.8f);
  // Neither the same value again nor a change to Low beneath High is applied. The 0.6 shows up
  // once High is removed.
  scale.Add(Rank::High, 0.8f);
  scale.Add(Rank::Low, 0.6f);
  scale.AddOrRemove(Rank::High, None);
  scale.AddOrRemove(Rank::Low, None);
  EXPECT_EQ(ToText(applied), "[Some(0.5), Some(0.8), Some(0.6), None]");
}

TEST(PriorityOverrides, AnOverrideAddedWhileApplyingCanBeWithdrawn) {
  std::vector<int> applied;
  PriorityOverrides<Rank, int> setting([&](Option<int> value) {
    applied.push_back(*value);
    // Adds the stronger override from within the callback, and just the first time, or withdrawing
    // it would bring it back.
    if (applied.size() == 1) setting.Add(Rank::High, 2);
  });
  setting.Add(Rank::Low, 1);
  setting.AddOrRemove(Rank::High, None);
  EXPECT_THAT(applied, ElementsAre(1, 2, 1));
}

TEST(SerializableDictionary, KeepsTheDesignersOrderAndOldViews) {
  SerializableDictionary<char, int> table{{'c', 1}, {'a', 2}, {'b', 3}};
  // This view stays as it was through the later changes, even Clear.
  const auto before = table.dictionary();
  EXPECT_FALSE(table.Remove('x'));
  EXPECT_EQ(table.dictionary(), before);
  // An existing key keeps its place and takes the new value; the removed a returns at the end.
  table.Add('c', 9);
  table.Remove('a');
  table.Add('a', 4);
  EXPECT_EQ(MkStr(table, " "), "c->9 b->3 a->4");
  table.Clear();
  EXPECT_EQ(MkStr(before, " "), "c->1 a->2 b->3");
  EXPECT_THROW(table.at('c'), MissingKeyError);
}

TEST(SerializableDictionary, RefusesEveryLookupWhileAKeyIsThereTwice) {
  SerializableDictionary<char, int> table{{'a', 1}, {'a', 2}};
  EXPECT_THROW(table.dictionary(), ArgumentError);
  EXPECT_THROW(table.contains('a'), ArgumentError);
  // Reading by at still works with the duplicate and finds the first entry. Remove takes that one,
  // after which lookups work again.
  EXPECT_EQ(table.at('a'), 1);
  table.Remove('a');
  EXPECT_EQ(table.Get('a'), 2);
}

using WordTree = Tree<std::string, char, std::string>;

WordTree TreeOf(std::vector<std::string> words) {
  // Called to make a branch's data, which records the path and the word it was created for.
  return WordTree::Create(words, std::identity(), [](const std::string& word, std::span<const char> path) {
    return JoinText(path, "") + ":" + word;
  });
}

// Carries the depth through the walk: what a Before method returns is handed to the values and
// branches inside, and to the matching After method.
struct Transcriber {
  int BeforeRoot(WordTree&) { return 0; }
  void AfterRoot(WordTree&, int depth) { text += FormatText("end{}", depth); }
  int BeforeBranch(char, WordTree::Branch& branch, int depth) {
    text += "<" + branch.data + " ";
    return depth + 1;
  }
  void AfterBranch(char segment, WordTree::Branch&, int depth) { text += FormatText("{}{}> ", segment, depth); }
  void ForValue(const std::string& word, int depth) { text += FormatText("'{}'{} ", word, depth); }

  std::string text;
};

TEST(Tree, WalksSortedBranchesBeforeEntries) {
  Transcriber transcriber;
  TreeOf({"", "b", "ax", "a", "b"}).Visit(transcriber);
  // Branch a holds a:ax because ax came before a in the list. Deeper branches are walked ahead of
  // a branch's own entries, and the repeated b appears once.
  EXPECT_EQ(transcriber.text, "<a:ax <ax:ax 'ax'2 x2> 'a'1 a1> <b:b 'b'1 b1> ''0 end0");
}

TEST(Tree, RemovesOnlyOneLevelDown) {
  WordTree tree = TreeOf({"a", "ax"});
  tree.RemoveValue("ax");
  // The word ax lies two levels down, so the call leaves it in place.
  EXPECT_EQ(tree.nestedCount(), 2u);
  tree.RemoveValue("a");
  EXPECT_EQ(tree.nestedCount(), 1u);
}

}  // namespace
}  // namespace Brimvale
