/*
 * Checks how typed settings travel to the settings store and back. Values are set through a
 * PrefVal, then compared with the raw entries of the live store or of a second store opened on the
 * same files, which sees just what was saved. Further cases cover unreadable entries, texts that
 * contain a separator, notification of subscribers and a failing save. The captured log tells a
 * quiet fallback from a reported one.
 */
#include "services/settings/pref_val.h"

#include <gmock/gmock.h>

#include "engine/system/settings_store.h"
#include "support/platform_test.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;
using namespace std::chrono_literals;

// The gaps matter: 2 and 9 are used below as stored numbers that have no name here.
enum class Meal { Soup = 1, Cake = 5 };

class PrefValTest : public PlatformTest {
 protected:
  static SettingsStore& store() { return SettingsStore::Current(); }
  /// What the next start would find, were the app killed now.
  SettingsStore OnDisk() { return SettingsStore(platform.files()); }

  // Makes a new setting on the same key at each call, so a Get after a Set does not lean on one
  // shared object.
  static auto Menu() {
    return PrefVal::Dict("menu", IdentitySerializer<std::string>(), EnumStringSerializer<Meal>(),
                         SharedDict<std::string, Meal>());
  }
};

TEST_F(PrefValTest, AChangeIsOnTheDiskAtOnceInItsStoredForm) {
  PrefVal::UInt("low", 1).Set(0);
  PrefVal::UInt("high", 1).Set(4294967295);
  PrefVal::Float("float", 0).Set(0.1f);
  PrefVal::Enum("meal", Meal::Soup).Set(Meal::Cake);
  PrefVal::StringArray("list", {}).Set({"a", "", "b"});
  PrefVal::DateTime("date", {}).Set(StoredTime(1s));
  Menu().Set({{"noon", Meal::Soup}, {"tea", Meal::Cake}});
  // Setting the default on a key that is absent writes nothing, hence the HasKey check below.
  PrefVal::Int("untouched", 7).Set(7);

  const SettingsStore disk = OnDisk();
  // The unsigned range is shifted down by 2147483648 to fit a signed int: 0 is stored as the
  // lowest int and 4294967295 as the highest.
  EXPECT_EQ(disk.GetInt("low"), -2147483648);
  EXPECT_EQ(disk.GetInt("high"), 2147483647);
  EXPECT_EQ(disk.GetFloat("float"), 0.1f);
  EXPECT_EQ(disk.GetInt("meal"), 5);
  // The empty element leaves two separators side by side, and reading drops it: the list comes
  // back as "a", "b".
  EXPECT_EQ(disk.GetString("list"), "aオオb");
  EXPECT_EQ(disk.GetString("date"), "621355968010000000");
  // カ parts a key from its value and オ parts the entries; enum values are written as numbers.
  EXPECT_EQ(disk.GetString("menu"), "noonカ1オteaカ5");
  EXPECT_FALSE(disk.HasKey("untouched"));

  EXPECT_EQ(PrefVal::UInt("low", 1).Get(), 0u);
  EXPECT_EQ(PrefVal::DateTime("date", {}).Get(), StoredTime(1s));
  EXPECT_THAT(PrefVal::StringArray("list", {}).Get(), ElementsAre("a", "b"));
  EXPECT_EQ(Menu().Get().items().at("tea"), Meal::Cake);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PrefValTest, WhatCannotBeParsedGivesTheDefaultAndStays) {
  store().SetInt("two", 2);
  // The default is true, so a 2 that was read as false would show up here.
  EXPECT_TRUE(PrefVal::Bool("two", true).Get());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Error parsing: key=two, result=2. Falling back to default value."));
  EXPECT_EQ(PrefVal::Enum("two", Meal::Cake).Get(), Meal::Cake);
  // Get already gives true through the default, so this Set changes nothing and the unreadable 2
  // stays stored.
  PrefVal::Bool("two", true).Set(true);
  EXPECT_EQ(store().GetInt("two"), 2);

  // 3155378976000000000 still fits a signed 64-bit integer, so it takes a range check to refuse
  // it; the longer number overflows even the unsigned type.
  for (const char* ticks : {"soon", "", "-1", "3155378976000000000", "99999999999999999999", "1 2"}) {
    EXPECT_EQ(DateTimeSerializer::Read(ticks).isSome(), false) << ticks;
  }
  EXPECT_TRUE(DateTimeSerializer::Read(" +0 "));
  // In turn: no value, one separator too many, and a name in the wrong case.
  for (const char* text : {"noon", "noonカ1カ1", "noonカsoup"}) {
    store().SetString("menu", text);
    EXPECT_TRUE(Menu().Get().empty()) << text;
  }
  // An empty key is kept, a number without a name is kept as Meal{9}, a value may be given by
  // name, and the later of two equal keys wins.
  store().SetString("menu", "カ9オnoonカ1オnoonカCake");
  EXPECT_THAT(Menu().Get(), ElementsAre(std::pair("", Meal{9}), std::pair("noon", Meal::Cake)));
}

TEST_F(PrefValTest, ATextWithASeparatorIsRefusedAndNothingIsLost) {
  const auto names = PrefVal::StringSet("names", {});
  // In a set only オ separates, so カ is an ordinary character here, while a dictionary refuses
  // both.
  names.Set({"カ"});
  const auto namesRx = names.rxRef();
  names.Set({"aオb"});
  Menu().Set({{"noon", Meal::Soup}});
  Menu().Set({{"カ", Meal::Cake}});
  Menu().Set({{"オ", Meal::Cake}});

  EXPECT_EQ(log.errors().size(), 3u);
  EXPECT_THAT(names.Get(), ElementsAre("カ"));
  EXPECT_THAT(namesRx.value(), ElementsAre("カ"));
  EXPECT_EQ(store().GetString("menu"), "noonカ1");
}

TEST_F(PrefValTest, SubscribersHearOnlyOfChangesThroughTheirOwnSetting) {
  const auto count = PrefVal::Int("count", 0);
  std::vector<int> seen;
  // Subscribing delivers the current value at once, which is the 0 at the front of the expected
  // list.
  count.Subscribe(AppTracker(), [&](int value) { seen.push_back(value); });
  count.Set(1);
  count.Set(1);
  count.rxRef().Set(2);
  EXPECT_EQ(OnDisk().GetInt("count"), 2);
  // A second setting on the same key changes what count.Get() returns, but count's subscriber is
  // not called.
  PrefVal::Int("count", 0).Set(3);

  EXPECT_THAT(seen, ElementsAre(0, 1, 2));
  EXPECT_EQ(count.Get(), 3);
}

TEST_F(PrefValTest, AFailedSaveIsLogged) {
  // The store is fetched before the fault is planned, so that the fault meets the save.
  store();
  platform.files().Plan(FileFault::Failure);
  PrefVal::Int("count", 0).Set(1);
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace Brimvale
