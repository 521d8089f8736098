/*
 * Snaps plates into a testing machine and checks that it runs only while its first plate holds
 * something. Each test loads the machine, snaps plates on and changes their contents through Pour.
 * The result is read from the Viruses child, whose active flag stands for the machine being on.
 */
#include "game/devices/clinic/testing_machine.h"

#include "game/devices/register.h"
#include "game/liquids/liquid_container.h"
#include "game/liquids/register.h"
#include "game/objects/capabilities/snapper.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

class TestingMachineTest : public SnapTest {
 protected:
  TestingMachineTest() {
    RegisterDevices(types());
    RegisterLiquids(types());
    AddThing("plate", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "LiquidContainer": {"_glassTransform": ".",
      "_selfContainerType": "A", "_liquidFillType": {"type": "EmptyLiquidFill"}})"));
  }

  void LoadMachine() {
    // The holder takes two plates at once, which the handover from the first to the next needs.
    Load(Room({{"machine", R"({"components": {"BoxCollider": {"size": [2, 2]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "machine", "_interactableObject": {"type": "TestingMachine",
        "_snapperHolder": {"_snapTypes": ["A"], "_snapParent": "Tray", "_simultaneouslySnapped": 2},
        "_testActions": {"type": "TestingProcessVirus", "_virusTesting": "Viruses"}}}},
      "children": {"Tray": {}, "Viruses": {}}})"}}));
  }

  bool isTesting() { return Object("machine").entity().Find("Viruses")->activeSelf(); }
  // Sets the whole state rather than adding to it, so pouring an empty state empties the plate.
  static void Pour(ObjectInit& plate, LiquidState state) {
    Deref(plate.GetProperty<LiquidContainer>()).SetState(state);
  }
  static constexpr LiquidState kBlood{.liquids = {.drink1 = DrinkState{.color = {1, 0, 0, 1}, .percentage = 0.5f}}};
};

TEST_F(TestingMachineTest, ItTestsWhileTheFirstPlateHoldsSomething) {
  LoadMachine();
  EXPECT_FALSE(isTesting()) << "it starts switched off";
  ObjectInit& plate = SnapOnto(Object("machine"), "plate");
  EXPECT_FALSE(isTesting()) << "the plate is empty";
  Pour(plate, {.floater = FloaterState{.floaterName = "Ice", .percentage = 0}});
  EXPECT_FALSE(isTesting()) << "a floater of nothing is nothing";
  Pour(plate, kBlood);
  EXPECT_TRUE(isTesting()) << "pouring into the plate in the machine switches it on";

  Restart();
  EXPECT_TRUE(isTesting()) << "the restored plate holds blood";
  // Looked up again, because the plate from before the restart belongs to the scene that is gone.
  Pour(*Things("plate").at(0), {});
  EXPECT_FALSE(isTesting()) << "an emptied plate switches it off";
}

TEST_F(TestingMachineTest, TheFirstPlateDecidesAndTakingItOutHandsOverToTheNext) {
  LoadMachine();
  ObjectInit& first = SnapOnto(Object("machine"), "plate");
  ObjectInit& second = SnapOnto(Object("machine"), "plate");
  // Filling the second plate while the first is still empty separates a machine that watches its
  // first plate from one that would react to either.
  Pour(second, kBlood);
  EXPECT_FALSE(isTesting()) << "only the first plate is watched";
  Deref(first.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  EXPECT_TRUE(isTesting()) << "the plate that is now first holds blood";
  // With no plate left there is nothing to test, even though the one taken out still holds its
  // liquid.
  Deref(second.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  EXPECT_FALSE(isTesting());
}

}  // namespace
}  // namespace Vozira
