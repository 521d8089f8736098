/*
 * Runs action lists that change a thing's size, colour, material or variant and reads the result
 * back from the entity, its renderer or its properties. Lists that need no room object go through
 * Stage, Run and SecondsOf, which build a bare entity and step until the run is over; the others
 * sit on a thing that is spawned or loaded from a save. Random picks are made predictable by
 * handing the action a number before it runs. Seed has to come after Stage, which builds a new
 * entity with new lists.
 */
#include <climits>

#include "effect_test.h"
#include "engine/physics/collider.h"
#include "game/actions/randomized_actions.h"
#include "game/states/clickable.h"
#include "game/states/many_variants_property.h"
#include "game/states/transmute_on_condition.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LookActionsTest : public EffectTest {
 protected:
  // Reaches the first action of the first plain list; the cast to a reference throws if that
  // action is not a randomized one.
  void Seed(int number) const {
    dynamic_cast<RandomizedAction&>(*Get<ActionLists>().plain.at(0).actions()[0]).SetRandomValue(number);
  }
};

TEST(SeededFractionTest, SavedSeedsKeepTheirFractionsAndNoSeedOverflows) {
  EXPECT_EQ(SeededFraction(0), 0.726f);
  EXPECT_EQ(SeededFraction(1), 0.248f);
  EXPECT_EQ(SeededFraction(999), 0.629f);
  // Arithmetic on the outermost ints can overflow and a negative seed can give a negative
  // fraction, yet the result has to stay in [0, 1).
  for (const int seed : {INT_MIN, INT_MAX, 2'000'000'000, -1}) {
    EXPECT_THAT(SeededFraction(seed), testing::AllOf(testing::Ge(0), testing::Lt(1))) << seed;
  }
}

TEST_F(LookActionsTest, AnOpenedGiftHasTheSameSizeAfterEveryRestart) {
  AddThing("gift", R"({"TransmuteOnCondition": {"_condition": {"type": "TransmuteOnSurfaceSnap"},
                       "_transmuteActions": [{"type": "RandomizedChangeScale", "_target": "."}]}})");
  Load();
  TransmuteOnCondition::SaveData opened;
  opened.isTransmuted = true;
  opened.randomValue = 0;
  SpawnThing("gift").GetProperty<TransmuteOnCondition>()->SetStateFromSave(opened);
  for (int i = 0; i < 2; ++i) {
    Restart();
    // The saved number 0 has to lead to this scale on both loads; a fresh draw at a restart would
    // give another size.
    EXPECT_FLOAT_EQ(Object("gift").transform().localScale().x, 1.0904f);
  }
}

TEST_F(LookActionsTest, ANumberDecidesThePickAndANegativeOneFailsCleanly) {
  Stage(R"({"plain": [[{"type": "RandomizedChangeScale", "_target": ".", "_possibleValues": [1, 2, 3, 4]}]]})");
  // The pick is the remainder by the count of values: 999 % 4 is 3, which is the last value, 4.
  Seed(999);
  SecondsOf(Run(0));
  EXPECT_EQ(stage->transform().localScale(), Vector3(4));

  // The remainder of -4 by 4 is 0 and would quietly pick the first value, so a negative number has
  // to be refused before that. The scale stays at 4 from the run before.
  Seed(-4);
  SecondsOf(Run(0));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("0th action RandomizedChangeScale"), HasSubstr("-4")));
  EXPECT_EQ(stage->transform().localScale(), Vector3(4));
}

TEST_F(LookActionsTest, VariantsArePickedOrSteppedThroughAndAMissingOneIsOnlyLogged) {
  AddThing(
      "toy",
      R"({"ManyVariantsProperty": {"_variants": [{"_type": "A", "_variantEffects": {"_variants": ["x", "y", "z"]}}]},
      "Clickable": {"actions": [{"type": "RandomizedManyVariantsProperty", "_target": ".", "_type": "A"},
                                {"type": "ManyVariantsPropertyNextState", "_target": ".", "_type": "B"},
                                {"type": "ManyVariantsPropertyNextState", "_target": ".", "_type": "A"}]}})",
      R"({"components": {"ManyVariantsPropertyForwarder": {}}})");
  Load();
  SpawnThing("toy");
  const TriggeredActions& list = PropertyOf<Clickable>("toy").actions();
  // The third action steps on from the pick: 7 % 3 is 1, "y", and the step leads to "z"; 998 % 3
  // is 2, "z", and the step wraps round to "x".
  for (const auto& [number, state] : {std::pair(7, "z"), std::pair(998, "x")}) {
    dynamic_cast<RandomizedAction&>(*list.actions()[0]).SetRandomValue(number);
    list.Start(commonArgs());
    EXPECT_EQ(PropertyOf<ManyVariantsProperty>("toy").variants()[0]->currentVariant().value(), state);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Variant type not found`B` in `")));
  }
  // The content check finds the missing type from the asset, without running the list.
  EXPECT_THAT(ToText(Use<Content>().Check(AddressOf("toy").v)), HasSubstr("Variant type not found`B`"));
}

TEST_F(LookActionsTest, AMultipliedColourWaitsForWhatElseSetsTheColour) {
  Stage(R"({"plain": [[{"type": "RandomizedChangeSpriteRendererColor", "_target": ".", "_multiplyExisting": true,
                        "_possibleValues": ["#FFFF00"]}]]})",
        R"("SpriteRenderer": {})");
  SecondsOf(Run(0, kImmediate));
  Step();
  // Set after the action has run, and still multiplied: (1, 1, 0) times (1, 0, 1) is (1, 0, 0),
  // red.
  Get<SpriteRenderer>().SetColor({1, 0, 1, 1});
  Step();
  EXPECT_EQ(Get<SpriteRenderer>().color(), Color::kRed);
}

TEST_F(LookActionsTest, AShaderPropertyTakesItsKindAndLeavesTheSharedMaterialAlone) {
  AddFile("dye.glsl",
          "#pragma shader Dye\n#pragma property color _Dye 1 1 1 1\n#pragma property range _Level 0 0 1\n"
          "#pragma property int _Count 0\nvec4 Shade() { return MainColor(); }");
  AddFile("dye.json", R"({"type": "Material", "shader": "dye.glsl"})");
  Stage(R"({"plain": [[{"type": "ChangeMaterial", "_renderer": ".", "_material": "dye"},
      {"type": "ChangeMaterialBlockProperty", "_renderer": ".", "_propertyName": "_Dye", "colorValue": "#FF0000"},
      {"type": "ChangeMaterialBlockProperty", "_renderer": ".", "_propertyName": "_Level", "floatValue": 5},
      {"type": "ChangeMaterialBlockProperty", "_renderer": ".", "_propertyName": "_Lost"},
      {"type": "ChangeMaterialBlockProperty", "_renderer": ".", "_propertyName": "_Count",
       "_vector4Value": [-2.7, 0, 0, 0]}]]})",
        R"("SpriteRenderer": {})");
  SecondsOf(Run(0));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("No such shader property `_Lost` in `Dye`")));
  const PropertyBlock& own = Get<SpriteRenderer>().overrides();
  EXPECT_THAT(own.Find<Color>("_Dye"), testing::Pointee(Color::kRed));
  // The declared range of 0 to 1 does not clamp the value.
  EXPECT_THAT(own.Find<float>("_Level"), testing::Pointee(5));
  // An int property takes the vector's x and cuts it towards zero; rounding down would give -3.
  EXPECT_THAT(own.Find<int>("_Count"), testing::Pointee(-2));
  EXPECT_TRUE(Use<Content>().Require<Material>("dye")->properties().empty());
}

TEST_F(LookActionsTest, ANewExtentBelongsToOneInstanceOfATemplate) {
  AddThing("box", R"({"Clickable": {"actions": [
      {"type": "ChangeSortingData", "_holder": ".", "_sortingData": {"_size": [3, 2, 0.1]}},
      {"type": "ChangeBoxCollider2DSize", "_collider": ".", "_size": [3, 2], "_offset": [0, 1]}]}})");
  Load();
  const ObjectInit& grown = SpawnThing("box");
  SecondsOf(grown.GetProperty<IClickable>()->InvokeAction(commonArgs(), {}));
  EXPECT_EQ(grown.sortingData().size.x, 3);
  EXPECT_EQ(grown.entity().RequireComponent<BoxCollider>().size(), Vector2(3, 2));
  // A second box still has the old extent, so the action wrote to the first instance and not to
  // data that both share.
  EXPECT_EQ(SpawnThing("box").sortingData().size.x, 1);
}

}  // namespace
}  // namespace Vozira
