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

}  // namespace
}  // namespace Vozira
