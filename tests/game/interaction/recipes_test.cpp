/*
 * Checks what happens when one food is released on another: the recipe's dish replaces both, and
 * whatever they carried or were held by has to be dealt with. The fixture adds plain foods, a bun
 * that brings its own lid and a doll with hands. LoadRecipes reads and initialises a recipe file
 * before it loads the room, because SceneServices hands that asset to the scene. Tests then use
 * Drop for a finger's whole gesture or Release for the snap alone, and read the outcome from the
 * floor's load, the stacks and the things left.
 */
#include "game/interaction/snap/recipes.h"

#include "game/interaction/hand_held.h"
#include "game/interaction/snap_resolution.h"
#include "game/objects/capabilities/draggable.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class RecipesTest : public SnapTest {
 protected:
  RecipesTest() {
    types().Add<ISerializedInteractable, PlainFood, Hands>();
    for (const char* name : {"dough", "jam", "nuts", "tart", "cake", "pie", "lid"}) {
      AddThing(name, StackableWith(R"("PlainFood": {}, "HandHeld": {})"), kSpotOnTop);
    }
    // The bun's food names a lid as its top; the tests without recipes rely on this.
    AddThing("bun", StackableWith(R"("PlainFood": {"top": "things/lid"})"), kSpotOnTop);
    AddThing("doll", R"({"Hands": {}})");
  }

  // The fields go inside the braces of the asset, so they are passed without braces of their own.
  // A bad set of recipes throws here, before any room is loaded.
  void LoadRecipes(std::string_view fields) {
    AddFile("data/recipes.json", R"({"type": "RecipesSO", )" + std::string(fields) + "}");
    recipes = Use<Content>().Require<RecipesSO>("data/recipes");
    recipes->Init(audio);
    Load(Room());
  }

  // The two recipes form a chain, as the tart made by the first is an ingredient of the second.
  // Dough stands twice in one list, which is accepted, unlike one pair in two recipes.
  void LoadBaking() {
    LoadRecipes(R"("_actionsOnCraft": [{"type": "Note", "text": "poof"}], "_recipes": [
      {"_item1": ["things/dough", "things/dough"], "_item2": ["things/jam"], "_result": "things/tart"},
      {"_item1": ["things/tart"], "_item2": ["things/nuts"], "_result": "things/cake"}])");
  }

  // The services get a bare pointer, so the fixture's reference has to keep the asset while a
  // scene uses it.
  GameSceneServices SceneServices() override {
    GameSceneServices services = SnapTest::SceneServices();
    services.recipes = recipes.get();
    return services;
  }

  // Snaps the thing to the floor directly, with no finger and no fall. The drops at (3.3, -3.5) in
  // the tests are aimed at this spot.
  ObjectInit& OnTheFloor(std::string_view thing) {
    ObjectInit& object = SpawnThing(thing, {3, -4, 0});
    PropertyOf<Surface>("floor").SnapSomethingToIt(object, true);
    return object;
  }

  // Leaves out the finger and the search for a target: the lower thing gives the holder, the
  // dropped one the snapper. The plan is dereferenced unchecked, so the pair must be one for which
  // a plan exists.
  static void Release(ObjectInit& dropped, ObjectInit& over) {
    const SnapPlan plan =
        *SnapPlan::For(*over.GetProperty<ICustomSnapperHolder>(), *dropped.GetProperty<ICustomSnapper>());
    EXPECT_EQ(TrySnappingSnapperToHolder(plan.data, false), OnReleaseResult::Handled);
  }

  // Lists the names from the bottom up, without the base itself.
  static std::vector<std::string> StackOn(const ObjectInit& base) {
    std::vector<std::string> names;
    for (auto* each : base.GetASingleStackOfSnapperHolderStackedObjects()) names.push_back(each->GetObjectName());
    return names;
  }

  AssetRef<RecipesSO> recipes;
};

// What cannot go is no ingredient: the dish would stand beside it, and another at every drop.
TEST_F(RecipesTest, AThingThatCannotGoIsNoIngredient) {
  // Apart from the ban on destroying it, this is another jam. It brings its own Spot because this
  // description takes the place of kSpotOnTop.
  AddThing("glass_jam", StackableWith(R"("PlainFood": {}, "HandHeld": {})"),
           R"({"children": {"Spot": {"position": [0, 1, -0.1]}},
               "components": {"InteractableObjectHolder": {"_interactableObject": {"_canBeDestroyed": false}}}})");
  LoadRecipes(
      R"("_recipes": [{"_item1": ["things/dough"], "_item2": ["things/glass_jam"], "_result": "things/tart"}])");
  OnTheFloor("dough");
  Drop(SpawnThing("glass_jam"), {3.3f, -3.5f});
  EXPECT_THAT(Things("tart"), IsEmpty());
  EXPECT_THAT(Things("glass_jam"), SizeIs(1));
  EXPECT_THAT(Things("dough"), SizeIs(1));
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(RecipesTest, EitherIngredientMayBeDroppedOnTheOther) {
  LoadBaking();
  // The dish must stand where the resting thing stood, at (3, -4), and not where the finger let
  // go. Destroying the tart clears the spot for the second round, which swaps the roles.
  for (const auto& [resting, dropped] : {std::pair("dough", "jam"), std::pair("jam", "dough")}) {
    OnTheFloor(resting);
    Drop(SpawnThing(dropped), {3.3f, -3.5f});
    EXPECT_THAT(LoadOf(Object("floor")), ElementsAre("tart"));
    EXPECT_EQ(Vector2(Object("tart").position()), Vector2(3, -4));
    EXPECT_THAT(Things(dropped), IsEmpty());
    Spawning::Destroy(Object("tart"));
  }
  EXPECT_THAT(notes(), ElementsAre("poof", "poof"));
}

TEST_F(RecipesTest, TheResultStaysInTheHandOrOnTheHolder) {
  LoadBaking();
  SpawnThing("doll").GetProperty<Hands>()->HoldInHand(*SpawnThing("dough").GetProperty<HandHeld>(), true, true);
  Release(SpawnThing("jam"), Object("dough"));
  // The tart takes over the dough's place in the same hand.
  EXPECT_EQ(PropertyOf<HandHeld>("tart").handHeldCondition().value(), (HandHeldCondition{true, true, true}));

  ObjectInit& pie = OnTheFloor("pie");
  Release(SpawnThing("jam"), SnapOnto(pie, "dough"));
  EXPECT_THAT(StackOn(pie), ElementsAre("tart"));
}

TEST_F(RecipesTest, WhatLayOnTheDroppedThingIsCraftedInOrMovesOver) {
  LoadBaking();
  // The jam carries the nuts, and these carry the pie. Jam and dough become a tart, the nuts turn
  // that into a cake, and the pie, which fits no recipe, ends up on the cake.
  SnapOnto(SnapOnto(SpawnThing("jam"), "nuts"), "pie");
  Release(Object("jam"), OnTheFloor("dough"));
  EXPECT_THAT(LoadOf(Object("floor")), ElementsAre("cake"));
  EXPECT_THAT(StackOn(Object("cake")), ElementsAre("pie"));
}

TEST_F(RecipesTest, WhatNothingCanTakeOverFalls) {
  // A crumble carries nothing and fits no hand.
  AddThing("crumble", DraggableWith(R"("PlainFood": {}, "Snapper": {"_snapTypes": ["A"]})"));
  LoadRecipes(R"("_recipes": [{"_item1": ["things/dough"], "_item2": ["things/jam"], "_result": "things/crumble"}])");
  SnapOnto(SpawnThing("jam", {3, 0, 0}), "nuts");
  Release(Object("jam"), OnTheFloor("dough"));
  SpawnThing("doll").GetProperty<Hands>()->HoldInHand(*SpawnThing("dough", {-3, 0, 0}).GetProperty<HandHeld>(), true,
                                                      true);
  // The first dough has already gone into a crumble, so the one still found is in the doll's hand.
  Release(SpawnThing("jam", {-3, 0, 0}), *Things("dough").at(0));
  Wait(1.5f);
  // The order is left open, because the things fall at two places and need not land in a fixed
  // sequence.
  EXPECT_THAT(LoadOf(Object("floor")), testing::UnorderedElementsAre("crumble", "nuts", "crumble"))
      << "the nuts off the jam, and the crumble that the hand cannot hold";
}

TEST_F(RecipesTest, WhatLayLooseMakesADishThatComesToRestOnWhatIsBelow) {
  LoadBaking();
  // Waiting on the floor's top where a dispenser let it out, held by no surface; and held up by a finger.
  ObjectInit& waiting = SpawnThing("dough", {3, -4, 0});
  Release(SpawnThing("jam"), waiting);
  Wait(1.5f);
  EXPECT_THAT(LoadOf(Object("floor")), ElementsAre("tart"));
  EXPECT_EQ(Vector2(Object("tart").position()), Vector2(3, -4));

  // The second finger's dough hangs in the air at (-3, 0), so its tart has to come down to the
  // floor by itself.
  Carry(SpawnThing("dough", {-3, -4, 0}), {-3, 0}, 1);
  Release(SpawnThing("jam"), Object("dough"));
  Wait(1.5f);
  EXPECT_THAT(LoadOf(Object("floor")), ElementsAre("tart", "tart"));
}

TEST_F(RecipesTest, OneVariantTurnsIntoAnother) {
  // A result counts as a starting item for the other inputs: dough with jam gives a tart, that
  // with nuts a cake, and the cake with jam a tart again.
  LoadRecipes(R"("_recipeReplacements": [{"_startingItems": ["things/dough"], "_secondItemAndResult": [
    {"_inputs": ["things/jam"], "_result": "things/tart"}, {"_inputs": ["things/nuts"], "_result": "things/cake"}]}])");
  ObjectInit* dish = &OnTheFloor("dough");
  for (const auto& [input, result] : {std::pair("jam", "tart"), {"nuts", "cake"}, {"jam", "tart"}}) {
    Release(SpawnThing(input), *dish);
    ASSERT_THAT(LoadOf(Object("floor")), ElementsAre(result));
    // The old dish is gone after each step, so the pointer must move on to the new one.
    dish = &Object(result);
  }
}

TEST_F(RecipesTest, APairMayHaveOnlyOneSource) {
  EXPECT_THAT(
      [this] {
        // The two recipes name the same pair in opposite order. They are refused although the
        // result is the same, since either thing may be dropped on the other.
        LoadRecipes(R"("_recipes": [
    {"_item1": ["things/dough"], "_item2": ["things/jam"], "_result": "things/tart"},
    {"_item1": ["things/jam"], "_item2": ["things/dough"], "_result": "things/tart"}])");
      },
      testing::ThrowsMessage<std::exception>(HasSubstr("Two recipes combine")));
}

TEST_F(RecipesTest, ABunGetsOneLidThatStaysOnTop) {
  Load(Room());
  ObjectInit& bun = OnTheFloor("bun");
  Drop(SpawnThing("jam"), {3.3f, -3.5f});
  EXPECT_THAT(StackOn(bun), ElementsAre("jam", "lid"));
  EXPECT_FALSE(PropertyOf<IDraggable>("lid").IsInteractable());

  Drop(SpawnThing("nuts"), {3.3f, -3.5f});
  // The second filling goes in below the lid that the first one brought, and no second lid
  // appears.
  EXPECT_THAT(StackOn(bun), ElementsAre("jam", "nuts", "lid"));
  EXPECT_THAT(Things("lid"), SizeIs(1));
}

TEST_F(RecipesTest, AFillingThatCannotCarryTheLidLeavesNoneBehind) {
  // The olive takes things of type B alone, so the lid finds no place on it and must not be left
  // lying about.
  AddThing("olive", R"({"Snapper": {"_snapTypes": ["A"]}, "SnapperHolder": {"_snapTypes": ["B"]}})");
  Load(Room());
  Release(SpawnThing("olive"), OnTheFloor("bun"));
  EXPECT_THAT(StackOn(Object("bun")), ElementsAre("olive"));
  EXPECT_THAT(Things("lid"), IsEmpty());
}

TEST_F(RecipesTest, AHeldThingIsMirroredInOneHandAndRestoredOnRelease) {
  // A scale of 2 shows that mirroring turns the sign and keeps the size, and that release restores
  // 2 rather than 1.
  AddThing("fan", R"({"HandHeld": {"_maybeNeedFlip": "FlipInRightHand"}, "SnapperHolder": {}})", R"({"scale": 2})");
  Load(Room());
  ObjectInit& doll = SpawnThing("doll");
  ObjectInit& fan = SpawnThing("fan", {1, 1, 0});
  auto& handHeld = PropertyOf<HandHeld>("fan");
  for (const bool isLeftHand : {false, true}) {
    PropertyOf<Hands>("doll").HoldInHand(handHeld, isLeftHand, false);
    EXPECT_EQ(fan.transform().localScale().x, isLeftHand ? 2 : -2);
    // While it is in a hand the fan takes nothing, and it names the hand as the reason.
    EXPECT_EQ(PropertyOf<ICustomSnapperHolder>("fan").CanSnapSomethingOnIt(doll),
              CanSnapSomethingOnItResult::HandheldAlreadySnapped);
    handHeld.TryUnsnap();
    Wait(0.3f);
    EXPECT_EQ(Vector2(fan.position()), Vector2(1, 1));
    EXPECT_EQ(fan.transform().localScale().x, 2);
    // The condition still tells which hand held the fan last; its other flags are back at their
    // defaults.
    EXPECT_EQ(handHeld.handHeldCondition().value(), (HandHeldCondition{.isLeftHand = isLeftHand}));
  }
}

}  // namespace
}  // namespace Vozira
