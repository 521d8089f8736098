#include "game/liquids/liquid_machine.h"

#include "game/interaction/snap/snap_plan.h"
#include "game/liquids/liquid_container.h"
#include "game/liquids/register.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

/// A machine with a drink button, whose glasses come by themselves. `{0}` is the button's click actions.
constexpr std::string_view kMachine = R"({{
  "components": {{"BoxCollider": {{"size": [2, 2], "offset": [0, 1]}}, "TriggerForwarder": {{}},
    "InteractableObjectHolder": {{"_interactableObject": {{"type": "LiquidMachine",
      "_snapperHolder": {{"_snapTypes": ["A"], "_snapParent": "Spot"}}, "_autoSpawnContainer": "things/glass.json",
      "_stopPourActions": [{{"type": "Note", "text": "full"}}],
      "_drinks": {{"left": [{{"_button": "Button", "_color": "A"}}]}}}}}}}},
  "children": {{"Spot": {{"position": [0, 0.5]}},
    "Button": {{"position": [1.5, 1], "components": {{"BoxCollider": {{"size": [0.6, 0.6]}},
      "ClickablePartDoor": {{"_clickActions": {{"type": "Clickable", "actions": {0}}}}}}}}}}}}})";

class LiquidMachineTest : public TouchTest {
 protected:
  LiquidMachineTest() {
    RegisterLiquids(types());
    AddThing("glass", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "LiquidContainer": {"_glassTransform": ".",
      "_selfContainerType": "A", "_liquidFillType": {"type": "EmptyLiquidFill"}})"));
  }

  void LoadMachine(std::string_view clickActions, std::string_view holderPatch = "") {
    std::string machine = FormatText(kMachine, clickActions);
    if (!holderPatch.empty()) machine.replace(machine.find("\"_snapParent\""), 0, holderPatch);
    Load({{"machine", machine}});
    Step();
  }

  LiquidMachineInit& machine() const { return dynamic_cast<LiquidMachineInit&>(Object("machine")); }
  ClickablePartInit& button() const { return *machine().GetActiveClickableParts()->at(0).init; }
  LiquidContainer& glass() const { return Deref(Things("glass").at(0)->GetProperty<LiquidContainer>()); }
  bool IsGlassDraggable() const { return Things("glass").at(0)->GetProperty<IDraggable>()->IsInteractable(); }
};

TEST_F(LiquidMachineTest, TheButtonFillsAGlassThatCannotBeTakenMeanwhile) {
  LoadMachine(R"([{"type": "Note", "text": "click", "seconds": 0.2}])");
  ASSERT_EQ(Things("glass").size(), 1);
  button().Start(commonArgs(), false);
  Wait(0.5f);
  EXPECT_FALSE(IsGlassDraggable());
  EXPECT_GT(glass().state().liquids.fillAmount(), 0);
  Wait(2);
  EXPECT_EQ(glass().state().liquids.fillAmount(), 1);
  EXPECT_TRUE(IsGlassDraggable());
  EXPECT_THAT(notes(), testing::ElementsAre("click", "full", "click"));

  // Taking the full glass brings an empty one.
  Deref(Things("glass").at(0)->GetProperty<ICustomSnapper>()).TryUnsnap(true);
  Step();
  EXPECT_EQ(Things("glass").size(), 2);
}

TEST_F(LiquidMachineTest, AGlassPutInOverTheOneThereTakesItsPlaceAndNoThirdComes) {
  LoadMachine("[]");
  ObjectInit& first = *Things("glass").at(0);
  ObjectInit& second = SpawnThing("glass", {3, 0, 0});
  auto& holder = Deref(machine().GetProperty<ICustomSnapperHolder>());
  ASSERT_TRUE(TrySnap(holder, Deref(second.GetProperty<ICustomSnapper>()), false));
  Wait(1);
  EXPECT_THAT(holder.GetMembers(), testing::ElementsAre(&second));
  EXPECT_THAT(Things("glass"), testing::UnorderedElementsAre(&first, &second));

  // And so it is saved, and comes back.
  const ObjectId firstId = first.GetObjectId();
  const ObjectId secondId = second.GetObjectId();
  const Vector3 firstAt = first.position();
  Restart();
  EXPECT_THAT(Deref(machine().GetProperty<ICustomSnapperHolder>()).GetMembers(),
              testing::ElementsAre(resolver().TryGetObjectById(secondId)));
  EXPECT_EQ(Deref(resolver().TryGetObjectById(firstId)).position(), firstAt);
  EXPECT_EQ(Things("glass").size(), 2);
}

TEST_F(LiquidMachineTest, APressOnAFullGlassBouncesBackOnceEvenWhenTheButtonIsQuick) {
  LoadMachine("[]");
  glass().SetState({.liquids = {.drink1 = DrinkState{Marker<LiquidType>::Named("A")->color(), 1}}});
  button().Start(commonArgs(), false);
  Wait(0.5f);
  EXPECT_FALSE(dynamic_cast<ClickablePartDoorInit&>(button()).IsOpened().value());
  EXPECT_TRUE(IsGlassDraggable());
  EXPECT_FALSE(machine().inUse().value());
}

TEST_F(LiquidMachineTest, AFreshGlassThatTheHolderRefusesIsNamedWithTheReason) {
  LoadMachine("[]", R"("_sizeRestriction": {"horizontalExtent": 0.01, "verticalExtent": 0.01}, )");
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Failed to snap `things/glass.json` because: SizeRestriction")));
  EXPECT_FALSE(machine().inUse().value());
}

}  // namespace
}  // namespace Vozira
