/*
 * Rides the cabin between the storeys of a loaded house with a toy on board, and checks doors,
 * heights, depth and whether the toy can be touched along the way. A change of storey sets the
 * cabin off: the doors shut in 0.5 s, it moves at 4 a second, and the doors open in 0.5 s. One
 * storey of 12 thus takes 0.5 + 3 + 0.5 = 4 s, and the waits are chosen just before and after
 * these moments. The notes record the order in which the effects ran.
 */
#include "game/world/elevator.h"

#include "engine/animation/animator.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/house_test.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

class ElevatorTest : public HouseTest {
 protected:
  // By default the cabin is its own collider and snap parent. Passing "{}" leaves out the surface,
  // and with it the place for passengers.
  void LoadWithCabin(std::string_view properties = R"({"Surface": {"_cachedCollider": ".", "_snapParent": "."}})") {
    LoadHouse({{"toy", Thing(TouchTest::DraggableWith(), R"({"position": [0, -2]})")},
               {"Elevator", Thing(properties, R"({"components": {"Elevator": {
                 "_elevator": ".", "_doorDuration": 0.5, "_moveSpeed": 4,
                 "_travelEffects": [{"type": "Note", "text": "hum"}],
                 "_doorOpen": {"actions": [{"type": "Note", "text": "open"}],
                               "_backwardActions": [{"type": "Note", "text": "shut"}]}}}})")}});
    Wait(1);
  }

  float cabinY() const { return Object("Elevator").position().y; }
  // The doors belong to the storeys and not to the cabin, so each floor has its own animator to
  // ask.
  bool AreDoorsOpen(int floor) const { return house().floor(floor).elevatorAnimator()->GetBool("Open"); }
};

TEST_F(ElevatorTest, CarriesAToyThatIsUntouchableOnTheWay) {
  LoadWithCabin();
  ObjectInit& toy = Object("toy");
  // The toy counts as untouchable only when it both blocks interactions and has a draggable that
  // refuses them.
  const auto isTouchable = [&] {
    return !toy.shouldBlockInteractions() || PropertyOf<IDraggable>("toy").IsInteractable();
  };
  house().elevatorSurface()->SnapSomethingToIt(toy, true);
  EXPECT_TRUE(AreDoorsOpen(0));

  GoUp();
  EXPECT_FALSE(AreDoorsOpen(0));
  // 0.45 s is just before the doors are shut, so the cabin stands still and the toy can still be
  // taken; 0.1 s later it is moving.
  Wait(0.45f);
  EXPECT_EQ(cabinY(), -2);
  EXPECT_TRUE(isTouchable());
  Wait(0.1f);
  EXPECT_GT(cabinY(), -2);
  // Now 3.45 s have passed and the cabin arrives at 3.5, so the toy is still locked and the upper
  // doors are shut.
  Wait(2.9f);
  EXPECT_FALSE(isTouchable());
  EXPECT_FALSE(AreDoorsOpen(1));
  Wait(0.1f);
  EXPECT_FALSE(toy.shouldBlockInteractions());
  EXPECT_TRUE(PropertyOf<IDraggable>("toy").IsInteractable());
  EXPECT_TRUE(AreDoorsOpen(1));
  // The cabin stops 2 below its storey: 12 - 2 = 10. The sorting position has to come along with
  // the toy.
  EXPECT_NEAR(toy.position().y, 10, 1e-3);
  EXPECT_NEAR(toy.sortingPosition().y, 10, 1e-3);
  Wait(0.6f);
  EXPECT_THAT(notes(), ElementsAre("open!", "shut", "hum", "open"));
}

TEST_F(ElevatorTest, ANewCallRedirectsItAndFreesAPassengerThatHasLeft) {
  LoadWithCabin();
  house().elevatorSurface()->SnapSomethingToIt(Object("toy"), true);
  GoUp();
  GoUp();
  Wait(1);
  Object("toy").LeaveCarrier(true);
  // Two storeys take 0.5 + 24 / 4 + 0.5 = 7 s, and 7.2 have passed. A single "shut" and "open" in
  // the notes show that it did not stop in between.
  Wait(6.2f);
  EXPECT_NEAR(cabinY(), 22, 1e-3);
  EXPECT_THAT(notes(), ElementsAre("open!", "shut", "hum", "open"));
  EXPECT_FALSE(Object("toy").shouldBlockInteractions());
}

// A second start of the house cuts the ride short: whoever rode is free again.
TEST_F(ElevatorTest, StartedAgainOnTheWayItFreesItsPassengers) {
  LoadWithCabin();
  house().elevatorSurface()->SnapSomethingToIt(Object("toy"), true);
  GoUp();
  Wait(1);
  // Without this the checks below would also pass for a toy that had never been locked.
  ASSERT_TRUE(Object("toy").shouldBlockInteractions());
  house().PostLoad(commonArgs());
  EXPECT_FALSE(Object("toy").shouldBlockInteractions());
  EXPECT_TRUE(PropertyOf<IDraggable>("toy").IsInteractable());
}

// At a stop with the doors open, what rides stands in the doorway, from the start too, as a load finds it; while the
// doors shut, ride and open, it is behind them.
TEST_F(ElevatorTest, WhatRidesStandsInTheDoorwayWhileTheDoorsStandOpen) {
  LoadHouse({{"toy", Thing(TouchTest::DraggableWith(), R"({"position": [0, -2]})")},
             {"Elevator", Thing(R"({"Surface": {"_cachedCollider": ".", "_snapParent": "Passengers"}})", R"({
               "children": {"Passengers": {"position": [0, 0, -1]}, "InTheDoorway": {"position": [0, 0, -90]}},
               "components": {"Elevator": {"_elevator": ".", "_inTheDoorway": "InTheDoorway", "_doorDuration": 0.5,
                                           "_moveSpeed": 4}}})")}});
  Transform& passengers = Deref(Object("Elevator").entity().Find("Passengers")).transform();
  // The cabin stands at z = 600, so the doorway is at 600 - 90 = 510, and the place behind the
  // doors at 600 - 1 = 599.
  EXPECT_NEAR(passengers.position().z, 510, 1e-3) << "at the start";
  house().elevatorSurface()->SnapSomethingToIt(Object("toy"), true);
  Wait(1);
  const auto toyZ = [&] { return Object("toy").position().z; };
  EXPECT_LT(toyZ(), 510);
  GoUp();
  Wait(0.1f);
  EXPECT_GT(toyZ(), 599 - 1) << "as the doors shut";
  // 3.6 s in, the cabin has arrived but the doors need until 4 s, so the toy must still be behind
  // them.
  Wait(3.5f);
  EXPECT_TRUE(AreDoorsOpen(1));
  EXPECT_GT(toyZ(), 599 - 1) << "as the doors open";
  Wait(0.6f);
  EXPECT_LT(toyZ(), 510) << "with the doors open";
  EXPECT_NEAR(toyZ() - passengers.position().z, 0, 1) << "on the cabin's floor";
}

TEST_F(ElevatorTest, TheHouseWorksWithoutACabinThatHasNoSurface) {
  LoadWithCabin("{}");
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Elevator object has no surface")));
  GoUp();
  Wait(3);
  // The change of storey goes through for the camera, while the cabin stays where it was.
  EXPECT_EQ(cameraAt().y, 12);
  EXPECT_EQ(cabinY(), -2);
}

}  // namespace
}  // namespace Vozira
