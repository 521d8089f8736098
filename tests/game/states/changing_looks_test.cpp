/*
 * Tests ManyVariantsProperty, which keeps a current state for each of its types, and
 * TransmuteOnCondition, which runs actions when its condition is met. Both are checked across
 * restarts, partly from save text edited to hold stale entries. The Note action leaves a text
 * whenever it runs, so the notes show how often the actions ran, and a trailing "!" marks an
 * immediate run.
 */
#include "behaviours_test.h"
#include "core/random.h"
#include "game/objects/capabilities/snapper.h"
#include "game/states/many_variants_property.h"
#include "game/states/transmute_on_condition.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ManyVariantsTest = BehavioursTest;

TEST_F(ManyVariantsTest, StepsEachLineByItselfAndSurvivesStaleRecords) {
  const SceneObjects toy = {{"toy", Thing(R"({"ManyVariantsProperty": {"_variants": [
    {"_type": "A", "_variantEffects": {"_variants": ["small", "big"],
                                       "_elements": [{"type": "LocalScale", "_target": ".", "_values": [1, 2]}]}},
    {"_type": "B", "_variantEffects": {"_variants": ["x", "y", "z"]}}]}})")}};
  Load(toy);
  // Without a state the line steps to its next one, wrapping at the end; with a state it goes
  // straight there. A type that the toy lacks gives false.
  const auto advance = [this](std::string_view type, Option<std::string> state = None) {
    return PropertyOf<ManyVariantsProperty>("toy").TryAdvanceState(Marker<ManyVariantsType>::Named(type), state, false);
  };
  EXPECT_TRUE(advance("A"));
  EXPECT_TRUE(advance("B", "z"));
  EXPECT_FALSE(advance("C"));
  EXPECT_THAT(SavedText(), HasSubstr(R"({"t":19,"vrt":["big","z"]})"));

  // The record becomes "big", "gone", "extra". The first entry still applies, hence scale 2. The
  // unknown "gone" makes the next step of B land on its first state, x, and "extra" has no line
  // and is dropped from the next save.
  RestartWith(toy, R"("z"])", R"("gone","extra"])");
  EXPECT_EQ(Object("toy").transform().localScale().x, 2);
  advance("A");
  advance("B");
  EXPECT_THAT(SavedText(), HasSubstr(R"(["small","x"])"));

  // A state that no look answers to, as a damaged save may give, shows nothing and is kept.
  RestartWith(toy, R"(["small")", R"(["huge")");
  EXPECT_EQ(Object("toy").transform().localScale().x, 1);
  EXPECT_THAT(SavedText(), HasSubstr(R"(["huge","x"])"));
}

class TransmuteTest : public BehavioursTest {
 protected:
  // The seed fits both holders, pot by type A and jar by type B, so a condition that lists one
  // type can be tried against the other.
  ObjectInit& Seed(std::string_view condition, bool hasInfiniteUses) {
    AddThing("seed", DraggableWith(FormatText(R"("Snapper": {{"_snapTypes": ["A", "B"]}}, "TransmuteOnCondition": {{
      "_condition": {}, "_hasInfiniteUses": {}, "_transmuteActions": [{{"type": "Note", "text": "grew"}}]}})",
                                              condition, hasInfiniteUses ? "true" : "false")));
    Load(Room({{"pot", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"], "_snapParent": "."}})")},
               {"jar", Thing(R"({"SnapperHolder": {"_snapTypes": ["B"], "_snapParent": "."}})")}}));
    return SpawnThing("seed", {4, 0, 0});
  }

  void TakeOut() const { PropertyOf<ICustomSnapper>("seed").TryUnsnap(true); }
};

TEST_F(TransmuteTest, ASingleUseHappensOnceAndEachLoadRepeatsItImmediately) {
  ObjectInit& seed = Seed(R"({"type": "TransmuteOnSnap", "_snapType": ["A"]})", false);
  // The jar takes type B, which the condition does not list, so this snap leaves the single use
  // unspent. Of the two snaps into the pot, the first spends it.
  Snap(seed, Object("jar"));
  TakeOut();
  EXPECT_THAT(notes(), IsEmpty());
  Snap(seed, Object("pot"));
  TakeOut();
  Snap(seed, Object("pot"));
  EXPECT_THAT(TakeNotes(), ElementsAre("grew"));

  const auto record = [this] { return WriteRecord(PropertyOf<TransmuteOnCondition>("seed").CreateSaveData()); };
  const std::string saved = record();
  EXPECT_THAT(saved, HasSubstr(R"({"t":18,"trs":true,"rnd":)"));
  // With another seed a newly drawn number would almost surely differ, so an unchanged record
  // shows that rnd came from the save.
  Random::Seed(99);
  Restart();
  EXPECT_THAT(notes(), ElementsAre("grew!"));
  EXPECT_EQ(record(), saved);
}

TEST_F(TransmuteTest, InfiniteUsesRunEachTimeThatAListedHolderLetsGo) {
  ObjectInit& seed = Seed(R"({"type": "TransmuteOnUnSnap", "_snapType": ["A"]})", true);
  for (const char* holder : {"pot", "jar", "pot"}) {
    Snap(seed, Object(holder));
    TakeOut();
  }
  EXPECT_THAT(notes(), ElementsAre("grew", "grew"));
  EXPECT_THAT(SavedText(), HasSubstr(R"("trs":false)"));
}

TEST_F(TransmuteTest, ASurfaceConditionWaitsForALanding) {
  ObjectInit& seed = Seed(R"({"type": "TransmuteOnSurfaceSnap"})", false);
  EXPECT_THAT(notes(), IsEmpty());
  Drop(seed, {4, -3});
  EXPECT_THAT(notes(), ElementsAre("grew"));
}

TEST_F(TransmuteTest, AStartConditionWithInfiniteUsesIsAnimatedAtEveryLoad) {
  Seed(R"({"type": "TransmuteOnStart"})", true);
  // Unlike a spent single use, which is repeated as "grew!", this one runs anew at the load and
  // notes a plain "grew".
  Restart();
  EXPECT_THAT(notes(), ElementsAre("grew", "grew"));
}

}  // namespace
}  // namespace Vozira
