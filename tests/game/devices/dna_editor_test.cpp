/*
 * Runs a machine that grows plants and lets a button change a feature of the plant it holds. The
 * fixture loads the machine in its constructor, so the second before the first plant starts with
 * the test. Tests reach the held plant through the machine's snapper holder, read features of
 * plant and machine with FamilyOf, and read the lights that show how many plants are still to be
 * handed out. Restart checks that the plants and the feature shown survive a save and a load.
 */
#include "game/devices/lab/dna_editor.h"

#include "engine/render/sprite_renderer.h"

#include "game/devices/register.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/snapper.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// The machine stands at (3, 0) and its button at (-2, 3) from it.
constexpr Vector2 kButton{1, 3};
constexpr Vector3 kAside{-3, 0.5f, 0};

/// A machine with two lights, so that it hands out two plants, and one button for the family A of its plants.
constexpr std::string_view kEditor = R"({"position": [3, 0], "components": {
  "BoxCollider": {"offset": [0, 0.5]}, "TriggerForwarder": {},
  "InteractableObjectHolder": {"_sceneObjectId": "dna", "_interactableObject": {"type": "DnaEditor",
    "_dnaPlant": "things/plant", "_buttons": [{"_clickablePart": "Button", "_manyVariantsType": "A"}],
    "_manyVariantsProperty": {"_variants": [{"_type": "A", "_variantEffects": {"_variants": ["x", "y", "z"]}}]},
    "_snapperHolder": {"_snapTypes": ["A"], "_snapParent": "Spot"},
    "_spawnLimitData": {"_spriteRenderers": ["Lights/One", "Lights/Two"], "_spriteOn": "lights#lit",
                        "_spriteOff": "lights#dark"}}}},
  "children": {
    "Spot": {"position": [0, 1.5]},
    "Button": {"position": [-2, 3], "components": {"BoxCollider": {}, "TriggerForwarder": {},
      "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
    "Lights": {"children": {"One": {"components": {"SpriteRenderer": {}}},
                            "Two": {"components": {"SpriteRenderer": {}}}}}}})";

class DnaEditorTest : public TouchTest {
 protected:
  DnaEditorTest() {
    RegisterDevices(types());
    // The sheet the lights take their sprites from: two squares side by side on one page. The
    // names after the # in kEditor are looked up here, and lights() gives them back.
    AddFile("lights.sheet", R"({"pages": [{"file": "atlas.png", "size": [8, 8]}],
      "sprites": {"lit": {"page": 0, "rect": [0, 0, 4, 4]}, "dark": {"page": 0, "rect": [4, 0, 4, 4]}}})");
    // The plant has a family B that the machine lacks, so a test can see that the button leaves
    // other features alone. Its snap type A is what the machine's holder takes.
    AddThing("plant", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "ManyVariantsProperty": {"_variants": [
      {"_type": "A", "_variantEffects": {"_variants": ["x", "y", "z"]}},
      {"_type": "B", "_variantEffects": {"_variants": ["p", "q"]}}]})"));
    Load({{"dna", std::string(kEditor)}});
  }

  ICustomSnapperHolder& holder() const { return Deref(Object("dna").GetProperty<ICustomSnapperHolder>()); }
  std::vector<ObjectInit*> held() const { return holder().GetMembers(); }
  std::vector<std::string> lights() const {
    std::vector<std::string> names;
    for (const char* light : {"Lights/One", "Lights/Two"}) {
      // The result follows the order of the list, One before Two, and a light without a sprite
      // gives "none" instead of a null access.
      const auto& sprite = Object("dna").entity().Find(light)->RequireComponent<SpriteRenderer>().sprite();
      names.push_back(sprite ? std::string(sprite->name()) : "none");
    }
    return names;
  }
  // Works for the plant and for the machine alike, since both carry a ManyVariantsProperty. The
  // family must exist on the object, as the result of the search is dereferenced.
  static std::string FamilyOf(const ObjectInit& object, std::string_view family) {
    const auto& features = Deref(object.GetProperty<ManyVariantsProperty>());
    return Deref(features.TryGetVariantType(Marker<ManyVariantsType>::Named(family))).currentVariant().value();
  }
  void TakeOut(ObjectInit& plant) {
    // The plant is let go first and moved after, so that it is no longer held when its place
    // changes. The short wait gives the machine time to change its lights.
    Deref(plant.GetProperty<ICustomSnapper>()).TryUnsnap(true);
    plant.transform().SetPosition(kAside);
    Wait(0.1f);
  }
};

TEST_F(DnaEditorTest, APlantGrowsASecondAfterTheMachineIsEmptyAndEachTakenOutDarkensALight) {
  Wait(0.5f);
  EXPECT_TRUE(Things("plant").empty()) << "a plant grows only after a second";
  Wait(0.7f);
  ASSERT_THAT(Things("plant"), SizeIs(1));
  EXPECT_THAT(held(), ElementsAre(Things("plant")[0]));
  // A plant that has grown but is still in the machine costs no light; taking it out does.
  EXPECT_THAT(lights(), ElementsAre("lit", "lit"));

  TakeOut(*Things("plant")[0]);
  // The lights go out from the last to the first.
  EXPECT_THAT(lights(), ElementsAre("lit", "dark"));
  // The next second of growing starts when the machine is emptied, so 1.2 seconds are enough for a
  // second plant.
  Wait(1.2f);
  ASSERT_THAT(Things("plant"), SizeIs(2));
  ASSERT_THAT(held(), SizeIs(1));
  TakeOut(*held()[0]);
  // Longer than a plant needs to grow, so the count stays at two because of the limit and not for
  // want of time.
  Wait(1.5f);
  EXPECT_THAT(Things("plant"), SizeIs(2)) << "two lights hand out two plants";
  EXPECT_THAT(lights(), ElementsAre("dark", "dark"));

  Restart();
  Wait(1.5f);
  EXPECT_THAT(Things("plant"), SizeIs(2)) << "the plants handed out are remembered";
  EXPECT_THAT(lights(), ElementsAre("dark", "dark"));
}

TEST_F(DnaEditorTest, AButtonChangesTheSameFeatureOfThePlantAndOfTheMachine) {
  Wait(1.2f);
  ASSERT_THAT(Things("plant"), SizeIs(1));
  ObjectInit& plant = *Things("plant")[0];
  // The variants are read and not assumed: the test asks only that A changes and B does not,
  // whichever the plant began with.
  const std::string before = FamilyOf(plant, "A");
  const std::string other = FamilyOf(plant, "B");
  EXPECT_EQ(FamilyOf(Object("dna"), "A"), before) << "the machine shows the plant it holds";

  Press(kButton);
  Lift();
  Wait(0.2f);
  EXPECT_NE(FamilyOf(plant, "A"), before);
  EXPECT_EQ(FamilyOf(Object("dna"), "A"), FamilyOf(plant, "A"));
  EXPECT_EQ(FamilyOf(plant, "B"), other);
}

TEST_F(DnaEditorTest, AfterARestartTheMachineShowsThePlantThatItHolds) {
  Wait(1.2f);
  ASSERT_THAT(held(), SizeIs(1));
  // Not the first of the family, which the machine starts with.
  for (int press = 0; press < 3 && FamilyOf(*held()[0], "A") != "z"; ++press) {
    Press(kButton);
    Lift();
    Wait(0.2f);
  }
  // Kept as text, since the plant is looked up afresh with held() after the restart.
  const std::string shown = FamilyOf(*held()[0], "A");
  ASSERT_EQ(shown, "z");
  ASSERT_EQ(FamilyOf(Object("dna"), "A"), shown);

  Restart();
  Wait(0.1f);
  ASSERT_THAT(held(), SizeIs(1));
  EXPECT_EQ(FamilyOf(*held()[0], "A"), shown);
  EXPECT_EQ(FamilyOf(Object("dna"), "A"), shown);
}

TEST_F(DnaEditorTest, APlantPutIntoTheMachineReplacesTheOneInIt) {
  Wait(1.2f);
  ASSERT_THAT(Things("plant"), SizeIs(1));
  ObjectInit& mine = SpawnThing("plant", kAside);
  // The plant gets "z" while it is still outside, so the machine can only learn of it from the
  // plant when it snaps in.
  Deref(mine.GetProperty<ManyVariantsProperty>())
      .TryAdvanceState(Marker<ManyVariantsType>::Named("A"), std::string("z"), true);
  ASSERT_TRUE(TrySnap(holder(), Deref(mine.GetProperty<ICustomSnapper>()), false));
  Wait(0.5f);
  // Compares addresses, so it is this very plant that stays and not just one of the same kind.
  EXPECT_THAT(Things("plant"), ElementsAre(&mine)) << "the one that was in it shrinks away";
  EXPECT_THAT(held(), ElementsAre(&mine));
  EXPECT_EQ(FamilyOf(Object("dna"), "A"), "z");
  // Half as long again as a plant takes to grow.
  Wait(1.5f);
  EXPECT_THAT(Things("plant"), SizeIs(1)) << "a full machine grows nothing";
}

}  // namespace
}  // namespace Vozira
