/*
 * Checks that a washing machine cleans what lies in its drum, and that door and button hold each
 * other back while it does. The fixture loads the machine and puts one sock with a dirt sprite
 * into the drum. Tests then start the door or the button directly and read which parts can be
 * clicked and whether the sock is clean.
 */
#include "game/household/washing_machine.h"

#include "game/household/register.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/traits.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

constexpr std::string_view kMachine = R"({
  "components": {"BoxCollider": {"size": [2, 2], "offset": [0, 1]}, "TriggerForwarder": {},
    "InteractableObjectHolder": {"_interactableObject": {"type": "WashingMachine", "door": "Door", "button": "Button",
      "_snapperHolder": {"_snapTypes": ["A"], "_snapParent": "Drum"}}}},
  "children": {"Drum": {"position": [0, 1]},
    "Door": {"components": {"BoxCollider": {}, "ClickablePartDoor": {"_clickActions": {"type": "Clickable"}}}},
    "Button": {"position": [1, 2], "components": {"BoxCollider": {}, "ClickablePart": {"_clickActions": {"type": "Clickable",
      "actions": [{"type": "Note", "text": "washing", "seconds": 1}]}}}}}})";

class WashingMachineTest : public TouchTest {
 protected:
  WashingMachineTest() {
    RegisterHousehold(types());
    AddThing("sock", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "Washable": {"_dirtSprite": "Mud"})"),
             R"({"children": {"Mud": {"components": {"SpriteRenderer": {}}}}})");
    Load({{"machine", std::string(kMachine)}});
    ObjectInit& sock = SpawnThing("sock");
    // Sock and drum share snap type A. The result is checked here because without a sock in the
    // drum the tests below would prove nothing.
    EXPECT_TRUE(
        TrySnap(Deref(machine().GetProperty<ICustomSnapperHolder>()), Deref(sock.GetProperty<ICustomSnapper>()), true));
  }

  WashingMachineInit& machine() const { return dynamic_cast<WashingMachineInit&>(Object("machine")); }
  bool IsClean() const { return Things("sock").at(0)->GetProperty<IWashable>()->IsClean(); }
  // The door's answer comes first and the button's second.
  std::vector<bool> Clickable() const {
    std::vector<bool> answers;
    for (const ClickableData& part : *machine().GetActiveClickableParts()) answers.push_back(part.canBeClicked);
    return answers;
  }
};

TEST_F(WashingMachineTest, TheButtonWorksOnlyWithTheDoorShutAndCleansWhenItsActionsEnd) {
  machine().door().Start(commonArgs(), false);
  Step();
  EXPECT_EQ(Clickable(), (std::vector<bool>{true, false}));
  machine().door().Start(commonArgs(), false);
  Step();
  EXPECT_EQ(Clickable(), (std::vector<bool>{true, true}));
  // The button's action lasts one second. After 0.5 the door is barred and the sock still dirty;
  // after 1.1 the action has ended and the sock is clean.
  machine().button().Start(commonArgs(), false);
  Wait(0.5f);
  EXPECT_EQ(Clickable(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(IsClean());
  Wait(0.6f);
  EXPECT_TRUE(IsClean());
}

TEST_F(WashingMachineTest, AnOpenDoorAndTheDrumAreSaved) {
  machine().door().Start(commonArgs(), false);
  Step();
  Restart();
  EXPECT_TRUE(machine().door().IsOpened().value());
  // The sock is found in the drum again after the restart, although the door was open when the
  // game was saved.
  EXPECT_EQ(Deref(machine().GetProperty<ICustomSnapperHolder>()).currentlySnapped().value().size(), 1);
}

}  // namespace
}  // namespace Vozira
