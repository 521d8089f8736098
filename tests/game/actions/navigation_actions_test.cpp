/*
 * Taps a signpost whose one action sends the camera to another storey, then lets time pass and
 * checks the storey, the camera's place and the errors.
 */
#include "game/actions/navigation_actions.h"

#include "../world/house_test.h"
#include "game/states/clickable.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

class NavigationActionsTest : public HouseTest {
 protected:
  InteractableObjectInitParameters InitParameters() override {
    const InteractableObjectInitParameters usual = HouseTest::InitParameters();
    return {usual.triggerConsumer, usual.audio, usual.particlesPool, isLoadingSave, culling, rig()};
  }

  void TapSignpost(std::string_view action) {
    LoadHouse({{"signpost", Thing(FormatText(R"({{"Clickable": {{"actions": [{}]}}}})", action))}});
    static_cast<void>(PropertyOf<Clickable>("signpost").InvokeAction(commonArgs(), {}));
  }
};

TEST_F(NavigationActionsTest, TheCameraStopsOnEachStoreyAndEndsWithinTheBorders) {
  TapSignpost(R"({"type": "MoveCamera", "_floorIndex": 2, "_positionX": 100})");
  // The tap itself makes the first storey current; the second follows during the wait, so two
  // changes are counted.
  EXPECT_EQ(house().currentFloor(), 1);
  Wait(10);
  EXPECT_EQ(ads->changes, 2);
  // The x of 100 that was asked for is held at the border, 12.
  EXPECT_EQ(cameraAt(), Vector2(12, 24));
}

TEST_F(NavigationActionsTest, TheCameraGivesUpBelowAStoreyThatIsClosed) {
  topFloorFields = R"({"_isFloorEnabled": false})";
  TapSignpost(R"({"type": "MoveCamera", "_floorIndex": 2})");
  Wait(10);
  // It stays on the last open storey on its way and does not return to where it began.
  EXPECT_EQ(house().currentFloor(), 1);
  EXPECT_EQ(log.TakeErrors().size(), 1);
}

TEST_F(NavigationActionsTest, TheCameraStaysWhenThereIsNoSuchStorey) {
  TapSignpost(R"({"type": "MoveCamera", "_floorIndex": 3, "_positionX": 5})");
  Wait(2);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Floor with index 3 not found"));
  EXPECT_EQ(cameraAt(), Vector2(0, 0));
}

}  // namespace
}  // namespace Vozira
