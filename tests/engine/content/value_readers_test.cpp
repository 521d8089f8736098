/*
 * Reads values from JSON in their short and their stored form and compares them, largely as text.
 * Loaded does the parsing, reading and printing in one go, so a failure may lie in the reader or
 * in ToText. Later tests go through whole assets and resource files, where a mistake comes back as
 * a check result or a Left and not as an exception.
 */
#include <gmock/gmock.h>

#include "engine/content/fields.h"
#include "engine/content/parsed_resource.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Drink { Water, Juice, Milk };

struct Menu : Asset {
  void Describe(Fields& fields) override { fields.Add("_prices", prices); }

  SerializableDictionary<Drink, int> prices;
};

template <class T>
std::string Loaded(std::string_view json) {
  return ToText(StoredValue::Parse(json).As<T>());
}

using ValueReaders = EngineTest;

TEST_F(ValueReaders, ShortAndStoredFormsGiveTheSameValue) {
  for (const char* json : {"90", R"({"_seconds": 90})"}) EXPECT_EQ(Loaded<Duration>(json), "1.5m 30s");
  for (const char* json : {"0.25", R"({"_value": 0.25})"}) EXPECT_EQ(Loaded<Percentage>(json), "25%");
  for (const char* json : {"[[0, 1], [2, 3]]", R"({"_min": [0, 1], "_max": {"x": 2, "y": 3}})"}) {
    EXPECT_EQ(StoredValue::Parse(json).As<MinMaxVector2>(), (MinMaxVector2{{0, 1}, {2, 3}}));
  }
  // Keys may be names or numbers, 0 for Water and 2 for Milk, and the order is that of the text,
  // not of the enum.
  for (const char* json : {R"({"Milk": 1, "Water": 2})", R"([["Milk", 1], [0, 2]])",
                           R"({"_pairs": [{"_key": 2, "_value": 1}, {"_key": "Water", "_value": 2}]})"}) {
    EXPECT_EQ((Loaded<SerializableDictionary<Drink, int>>(json)), "[(Milk, 1), (Water, 2)]");
  }
  EXPECT_EQ((Loaded<SerializableDictionary<int, bool>>(R"({"7": true})")), "[(7, True)]");
}

TEST_F(ValueReaders, OnlyTheAlternativeInUseIsRead) {
  using Pair = Either<int, int>;
  using Triple = OneOf<int, int, Drink>;
  EXPECT_EQ(Loaded<Pair>(R"({"left": 1})"), "Left(1)");
  EXPECT_EQ(Loaded<Pair>(R"({"left": null, "right": 2})"), "Right(2)");
  // `left over` is no int, so reading the unused side would throw.
  EXPECT_EQ(Loaded<Pair>(R"({"_isRight": false, "_right": "left over", "_left": 1})"), "Left(1)");
  EXPECT_EQ(Loaded<Triple>(R"({"c": "Juice"})"), "C(Juice)");
  // Cases count from 0, so 1 is B; with no `_b` given it holds 0.
  EXPECT_EQ(Loaded<Triple>(R"({"_case": 1, "_a": 5, "_c": "left over"})"), "B(0)");
  EXPECT_EQ((Loaded<Ior<int, int>>(R"({"__left": 1, "__right": 2, "__case": "Right"})")), "Right(2)");
  EXPECT_EQ(Loaded<Option<int>>(R"({"_isSome": false, "_value": 3})"), "None");
  EXPECT_EQ(Loaded<Option<int>>(R"({"_isSome": true, "_value": 0})"), "Some(0)");
}

TEST_F(ValueReaders, MistakesAreContentErrors) {
  EXPECT_THROW(Loaded<Duration>(R"({"seconds": 1})"), ContentError);
  EXPECT_THROW(Loaded<MinMaxInt>("[1]"), ContentError);
  EXPECT_THROW((Loaded<Either<int, int>>(R"({"left": 1, "right": 2})")), ContentError);
  // Three alternatives have the cases 0 to 2.
  EXPECT_THROW((Loaded<OneOf<int, int, int>>(R"({"_case": 3})")), ContentError);
  EXPECT_THROW((Loaded<SerializableDictionary<int, int>>(R"({"one": 1})")), ContentError);
}

TEST_F(ValueReaders, ATableMayHoldWhatCannotBeCopied) {
  // The unique_ptr has to be moved on its way into the table; a copy would not compile.
  const auto table = StoredValue::Parse(R"({"a": 1})").As<SerializableDictionary<std::string, std::unique_ptr<int>>>();
  EXPECT_EQ(*table.at("a"), 1);
}

TEST_F(ValueReaders, TheContentCheckFindsAKeyGivenTwice) {
  types().AddAssets<Menu>();
  // `Milk` and 2 are the same key.
  AddFile("menu.json", R"({"type": "Menu", "_prices": [["Milk", 1], [2, 3]]})");
  EXPECT_THAT(content().Check("menu.json"), ElementsAre(HasSubstr("given twice")));
}

TEST_F(EngineTest, FreeingMemoryKeepsWhatIsInUse) {
  AddFile("kept.json", "{}");
  AddFile("dropped.json", "{}");
  const Entity& instance = Build("{}");
  const AssetRef<Menu> kept = content().Require<Menu>("kept");
  // The reference returned by Require is gone at the end of this statement, so the weak pointer
  // watches an asset that the test itself no longer holds.
  const std::weak_ptr<Menu> dropped = content().Require<Menu>("dropped").shared();
  content().FreeUpMemory();
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(content().Require<Menu>("kept"), kept);
  EXPECT_EQ(Clone(instance).name(), instance.name());
}

TEST_F(ValueReaders, AResourceThatFailsToLoadIsALeftAndNullIsAMissingOne) {
  AddFile("resources/Good.json", R"({"_prices": {"Milk": 1}})");
  AddFile("resources/Extra.json", R"({"_prices": {}, "_tips": 1})");
  AddFile("resources/Broken.json", "{");
  AddFile("resources/Null.json", "null");
  EXPECT_EQ(LoadAndParseResource<Menu>("Good").GetRightOrThrow().prices.at(Drink::Milk), 1);
  // An unknown field, broken JSON and no file at all: each Left names its resource.
  for (const char* name : {"Extra", "Broken", "Missing"}) {
    EXPECT_THAT(ToText(LoadAndParseResource<Option<Menu>>(name).GetLeftOrThrow()), HasSubstr(name));
  }
  EXPECT_TRUE(LoadAndParseResource<Option<Menu>>("Null").GetRightOrThrow().isNone());
  EXPECT_EQ(LoadAndParseResource<std::unique_ptr<Menu>>("Null").GetRightOrThrow(), nullptr);
  // The failures are in the returned values and are not logged as well.
  EXPECT_THAT(log.lines(), ElementsAre());
}

}  // namespace
}  // namespace Engine
