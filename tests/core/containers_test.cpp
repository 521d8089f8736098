/*
 * Tests the containers for the order of their items, for what a copy shares with its source, and
 * for failing lookups. The last test covers objects created on first use and destroyed together by
 * a reset, where one object's destructor still needs another.
 */
#include <gmock/gmock.h>

#include "core/app_local.h"
#include "core/ordered_map.h"
#include "core/shared_list.h"
#include "core/slot_list.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
  OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
  map["c"] = 4;
  map.erase("a");
  // Erasing gave up a's place, so it returns at the end, while the assignment to c kept its
  // position.
  map.insert_or_assign("a", 5);
  OrderedMap<std::string, int> copy = map;
  map.clear();
  copy.at("b") = 6;
  EXPECT_EQ(ToText(copy), "[(c, 4), (b, 6), (a, 5)]");
  EXPECT_EQ(copy.Get("x"), None);
  EXPECT_THROW(copy.at("x"), MissingKeyError);
  EXPECT_NE(copy, map);
}

TEST(SlotList, ReusesTheSlotFreedLast) {
  SlotList<char> list;
  for (const char item : {'a', 'b', 'c', 'd'}) list.Add(item);
  list.RemoveAt(0);
  list.RemoveAt(2);
  EXPECT_EQ(list.RemoveAt(2), None);
  // Slot 2 was freed last and is filled first, giving b x d; y then takes slot 0, and z is
  // appended.
  list.Add('x');
  EXPECT_EQ(JoinText(list.items(), ""), "bxd");
  list.Add('y');
  list.Add('z');
  EXPECT_EQ(JoinText(list.items(), ""), "ybxdz");
}

TEST(SharedCollection, EqualsOnlyItsOwnCopies) {
  const SharedList<int> list{1, 2};
  EXPECT_EQ(list, SharedList<int>(list));
  // Equal items are not enough: a list built anew from them is a different collection.
  EXPECT_NE(list, SharedList<int>(list.items()));
  EXPECT_THROW(list[2], BadIndexError);
  EXPECT_THAT((SharedSet<int>{3, 1, 3}), ElementsAre(3, 1));
}

TEST(AppLocal, OutlivesWhatWasBuiltOnItAndStartsAfresh) {
  struct Counter {
    int users = 0;
    // Fails if Counter is destroyed before the User that counts itself out.
    ~Counter() { EXPECT_EQ(users, 0); }
  };
  struct User {
    User() { ++AppLocal<Counter>().users; }
    ~User() { --AppLocal<Counter>().users; }
  };
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(&AppLocal<User>(), &AppLocal<User>());
    EXPECT_EQ(AppLocal<Counter>().users, 1);
    ResetAppLocals();
    EXPECT_EQ(FindAppLocal<Counter>(), nullptr);
  }
}

}  // namespace
}  // namespace Brimvale
