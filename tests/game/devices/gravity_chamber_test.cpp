#include "game/devices/lab/gravity_chamber.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register.h"
#include "game/devices/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

/// A chamber 4 wide and high around (5, 1), in which nothing drifts by itself, with a joystick beside it.
constexpr std::string_view kChamber = R"({"position": [5, 0], "components": {
  "InteractableObjectHolder": {"_interactableObject": {"type": "GravityChamber",
    "_template": {"mass": 1, "linearDamping": 50, "angularDamping": 50}, "_randomForceMultiplier": 0,
    "_forceMultiplier": 0, "_torqueMultiplier": 0,
    "_triggerForwarder": "Inside", "_joystick": "Joystick", "_canvas": "Joystick", "_boundsTr": "Bounds", "_2dObjectsParent": "Floating"}}},
  "children": {
    "Inside": {"components": {"BoxCollider": {"size": [4, 4], "offset": [0, 1]}, "TriggerForwarder": {}}},
    "Bounds": {"position": [0, 1], "scale": [4, 4, 1]},
    "Floating": {},
    "Joystick": {"position": [4, 0], "components": {"Canvas": {"mode": "World"}, "RectTransform": {"size": [1, 1]},
      "Joystick": {"_joystick": "Knob", "_bounds": "."}},
      "children": {"Knob": {"components": {"RectTransform": {"size": [0.5, 0.5]}}}}}}})";

class GravityChamberTest : public SnapTest {
 protected:
  GravityChamberTest() {
    RegisterUi(types());
    RegisterDevices(types());
    AddThing("ball", DraggableWith());
    // Touches the glass with its tail apart from its body, as a doll does with her hands.
    AddThing("kite", DraggableWith(),
             R"({"children": {"Tail": {"position": [0.5, 0.5], "components": {
               "BoxCollider": {"size": [0.5, 0.5]}, "TriggerForwarder": {}}}}})");
    Load(Room({{"chamber", std::string(kChamber)}}));
  }

  GravityChamberInit& chamber() const { return dynamic_cast<GravityChamberInit&>(Object("chamber")); }
  Entity& joystick() const { return *Object("chamber").entity().Find("Joystick"); }
};

TEST_F(GravityChamberTest, AThingLetGoInsideFloatsWhereItWasLetGo) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(1);

  EXPECT_TRUE(ball.isInGravityChamber());
  EXPECT_TRUE(ball.AreInteractionsBlockedBy("GravityChamber"));
  // The body is held a fifth of the way in toward the middle while it is carried, and no nearer.
  EXPECT_LT(Distance(Vector2(ball.position()), Vector2(6, 1.5f)), 0.6f);
}

TEST_F(GravityChamberTest, AThingCarriedOutTurnsUprightAndFalls) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(0.5f);
  ball.transform().SetLocalAngle(40);
  Carry(ball, {-5, -3});
  Lift();
  Wait(0.3f);
  EXPECT_FALSE(ball.isInGravityChamber());
  EXPECT_FALSE(ball.AreInteractionsBlockedBy("GravityChamber"));
  EXPECT_NEAR(ball.transform().localAngle(), 0, 0.5f);
  Wait(1.5f);
  EXPECT_NEAR(ball.position().y, -4.5f, 0.6f);
}

TEST_F(GravityChamberTest, AThingFloatsWhileAnyPartOfItIsInsideAndFallsWhenTheLastLeaves) {
  ObjectInit& kite = SpawnThing("kite", {-4, -4.4f, 0});
  Transform& tail = kite.entity().Find("Tail")->transform();
  Wait(1);
  Carry(kite, {5, 0.5f});
  Lift();
  Wait(0.5f);
  ASSERT_TRUE(kite.isInGravityChamber());
  // It waves its tail out through the glass, as a doll that floats in the chamber reaches out with an arm.
  tail.SetLocalPosition({10, 0, 0});
  Wait(0.5f);
  EXPECT_TRUE(kite.isInGravityChamber()) << "the tail took the kite out with it";

  // Switched off, as when it is out of view, the chamber forgets what touched it, and meets anew what still does.
  tail.SetLocalPosition({0.5f, 0.5f, 0});
  Wait(0.1f);
  chamber().entity().SetActive(false);
  tail.SetLocalPosition({10, 0, 0});
  Wait(0.1f);
  chamber().entity().SetActive(true);
  Wait(0.5f);
  EXPECT_TRUE(kite.isInGravityChamber());

  Carry(kite, {-5, -3});
  Lift();
  Wait(0.3f);
  EXPECT_FALSE(kite.isInGravityChamber()) << "it is out once the last of it is";
  EXPECT_FALSE(kite.AreInteractionsBlockedBy("GravityChamber"));
}

TEST_F(GravityChamberTest, TheJoystickSteersWhatFloatsGentlyAndKeepsItsDirectionAfterARestart) {
  EXPECT_EQ(joystick().GetComponent<Canvas>()->camera(), &commonArgs().cameraController.MainCamera())
      << "the joystick is touched through the game camera";
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(0.5f);

  joystick().GetComponent<Joystick>()->SetDataFromSave({-1, 0});
  EXPECT_EQ(chamber().steering(), Vector2(-1, 0));
  const float before = ball.position().x;
  Wait(1);
  EXPECT_LT(ball.position().x, before - 0.5f) << "a full push to the left carries it left";
  EXPECT_TRUE(ball.isInGravityChamber());

  joystick().GetComponent<Joystick>()->SetDataFromSave({0.5f, 0});
  Restart();
  EXPECT_EQ(joystick().GetComponent<Joystick>()->direction().value(), Vector2(0.5f, 0));
  EXPECT_EQ(chamber().steering(), Vector2(0.03125f, 0)) << "half way steers a thirty-second as hard";
}

}  // namespace
}  // namespace Vozira
