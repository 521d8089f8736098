#include "engine/physics/collider.h"
#include "game/flow/flow_test.h"

namespace Vozira {
namespace {

// A doll's hands swing in and out of the body that picks it up. Aimed at a hand, a drag would scroll the wall.
TEST_F(FlowTest, ADollIsTouchedWhereItIsPickedUpWhereverItsHandsAre) {
  Do({"enter 2", "look theo"});
  for (const char* hand : {"rig_LArm3/Reach", "rig_RArm3/Reach"}) {
    Play::FindEntity(hand).GetComponent<CircleCollider>()->SetOffset({0, -3});
  }
  Do({"down 0 theo", "move 0 theo@2,0 in 0.3", "expect dragged theo", "up 0"});
}

// A thing of which only an edge shows is touched at that edge, not where the thing in front of it takes the touch.
TEST_F(FlowTest, ASeenTargetIsTouchedWhereNothingStandsInFrontOfIt) {
  Do({"enter 1", "look hairbrush"});
  Entity& hairbrush = Play::FindEntity("hairbrush");
  const Vector3 middle = Play::WorldPointOf(hairbrush);
  const float front = hairbrush.transform().position().z - 0.05f;
  Play::FindEntity("toothbrush").transform().SetPosition({Vector2(middle), front});
  Do({"down 0 hairbrush", "expect dragged toothbrush", "up 0", "wait 0.5"});
  Do({"down 0 hairbrush@seen", "expect dragged hairbrush", "up 0", "wait 1"});
}

}  // namespace
}  // namespace Vozira
