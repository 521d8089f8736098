#include "game/world/house_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class FloorManagerTest : public HouseTest {
 protected:
  std::vector<int> LiveFloors() const {
    std::vector<int> live;
    for (int i = 0; i < house().floorCount(); ++i) {
      if (house().floor(i).entity().activeSelf()) live.push_back(i);
    }
    return live;
  }
};

TEST_F(FloorManagerTest, BothStoreysAreLiveWhileTheCameraMovesAndTheAdComesAfter) {
  LoadHouse();
  EXPECT_THAT(LiveFloors(), ElementsAre(0));
  GoUp();
  Wait(1.9f);
  EXPECT_THAT(LiveFloors(), ElementsAre(0, 1));
  EXPECT_LT(cameraAt().y, 12);
  EXPECT_EQ(ads->changes, 0);
  Wait(0.15f);
  EXPECT_THAT(LiveFloors(), ElementsAre(1));
  EXPECT_EQ(cameraAt(), Vector2(0, 12));
  EXPECT_EQ(ads->changes, 1);
  EXPECT_EQ(ads->shown, 1);
}

TEST_F(FloorManagerTest, ChangesTakeTurnsEvenAfterOneHasFailed) {
  LoadHouse();
  std::vector<int> entered;
  house().onFloorChange().Subscribe(managers().tracker(), [&](int floor) { entered.push_back(floor); });
  GoUp();
  Task<bool> failing = house().ChangeCurrentFloor(false, [](Floor&) -> Task<> { throw Exception("stuck"); });
  Task<bool> down = Change(true);
  Wait(1.9f);
  EXPECT_THAT(entered, ElementsAre(1));
  Wait(2.5f);
  EXPECT_THAT(entered, ElementsAre(1, 2, 1));
  EXPECT_THROW(failing.TakeResult(), Exception);
  EXPECT_TRUE(down.TakeResult());
  EXPECT_THAT(LiveFloors(), ElementsAre(1));
}

TEST_F(FloorManagerTest, RefusesAStoreyThatIsMissingOrClosed) {
  topFloorFields = R"({"_isFloorEnabled": false})";
  LoadHouse();
  EXPECT_FALSE(Change(true).TakeResult());
  GoUp();
  Wait(2.1f);
  EXPECT_FALSE(Change(false).TakeResult());
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(HasSubstr("target floor is not existing"), HasSubstr("target floor is not enabled: 2")));
  EXPECT_THAT(LiveFloors(), ElementsAre(1));
}

TEST_F(FloorManagerTest, ATapTooManyWhileTheStoreyChangesGoesNowhereWithoutAnError) {
  LoadHouse();
  Task<bool> first = Change(false);
  Task<bool> second = Change(false);
  Task<bool> third = Change(false);
  Wait(4.5f);
  EXPECT_TRUE(first.TakeResult());
  EXPECT_TRUE(second.TakeResult());
  EXPECT_FALSE(third.TakeResult());
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  EXPECT_THAT(LiveFloors(), ElementsAre(2));
}

TEST_F(FloorManagerTest, OfTwoWalksToOppositeEndsTheLaterTakesOverInsteadOfTakingTurns) {
  storeys = 4;
  LoadHouse();
  GoUp();
  Wait(2.1f);
  std::vector<int> entered;
  house().onFloorChange().Subscribe(managers().tracker(), [&](int floor) { entered.push_back(floor); });
  const auto camera = [this](Floor& floor) { return rig().SwitchFloor(floor); };
  Task<bool> up = house().WalkTo(3, camera);
  Wait(0.5f);
  // Each asks for its next step while the other's waits its turn, so each step undoes the one before.
  Task<bool> down = house().WalkTo(0, camera);
  Wait(30);
  EXPECT_THAT(entered, ElementsAre(2, 1, 0));
  EXPECT_FALSE(up.TakeResult());
  EXPECT_TRUE(down.TakeResult());
  EXPECT_TRUE(house().WalkTo(0, camera).TakeResult());
  EXPECT_THAT(LiveFloors(), ElementsAre(0));
}

struct Walks {
  std::vector<int> asked;  ///< A third of a second apart, from the lowest of four storeys.
  std::vector<int> entered;
};

class WalksAskedDuringAStepTest : public FloorManagerTest, public testing::WithParamInterface<Walks> {};

// Each walk takes its steps from where the house stands when its turn comes, so the one asked for last is where the
// house ends, and it is where the buttons step on from as soon as it is asked for.
TEST_P(WalksAskedDuringAStepTest, EndOnTheLastAskedAndTakeNoStepMore) {
  storeys = 4;
  LoadHouse();
  std::vector<int> entered;
  house().onFloorChange().Subscribe(managers().tracker(), [&](int floor) { entered.push_back(floor); });
  const auto camera = [this](Floor& floor) { return rig().SwitchFloor(floor); };
  std::vector<Task<bool>> walks;
  for (const int target : GetParam().asked) {
    walks.push_back(house().WalkTo(target, camera));
    EXPECT_EQ(house().destination().value(), target);
    Wait(0.3f);
  }
  Wait(15);
  EXPECT_THAT(entered, testing::ElementsAreArray(GetParam().entered));
  EXPECT_TRUE(walks.back().TakeResult());
  EXPECT_EQ(house().currentFloor(), GetParam().asked.back());
  EXPECT_EQ(house().destination().value(), GetParam().asked.back());
  EXPECT_THAT(LiveFloors(), ElementsAre(GetParam().asked.back()));
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(FloorManagerTest, WalksAskedDuringAStepTest,
                         testing::Values(Walks{{1, 0}, {1, 0}}, Walks{{1, 0, 1}, {1}}, Walks{{2, 1, 2, 1}, {1}},
                                         Walks{{3, 0}, {1, 0}}, Walks{{2, 3}, {1, 2, 3}}, Walks{{3, 1, 2}, {1, 2}},
                                         Walks{{0}, {}}));

TEST_F(FloorManagerTest, AWalkThatStopsShortLeavesTheButtonsSteppingOnFromWhereItStopped) {
  topFloorFields = R"({"_isFloorEnabled": false})";
  LoadHouse();
  Task<bool> walk = house().WalkTo(2, [this](Floor& floor) { return rig().SwitchFloor(floor); });
  EXPECT_EQ(house().destination().value(), 2);
  Wait(5);
  EXPECT_FALSE(walk.TakeResult());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("target floor is not enabled: 2")));
  EXPECT_EQ(house().destination().value(), 1);
  // A step asked for by itself shows where it leads too.
  Spawn(scene().lifetime(), Change(true));
  EXPECT_EQ(house().destination().value(), 0);
}

TEST_F(FloorManagerTest, AHeightBelongsToTheNearestStoreyAndATieToTheLower) {
  LoadHouse();
  for (const auto& [y, floor] : {std::pair(-50.f, 0), {6.f, 0}, {6.1f, 1}, {900.f, 2}}) {
    EXPECT_EQ(house().GetFloorByPosition(y), floor) << y;
  }
}

// Three storeys at y = 0, 12 and 24, their ends at x = ±22. A ball rolls in front of the lowest storey's foot, which
// a finger still reaches; only what lies well beyond an end, below the house or over its top is out of reach.
TEST_F(FloorManagerTest, AFingerReachesTheHouseWithRoomToSpareAndNoFurther) {
  LoadHouse();
  for (const auto& [at, isWithin] : {std::pair(Vector2(3, -1.6f), true),
                                     {{3, -5.9f}, true},
                                     {{3, -6.1f}, false},
                                     {{3, 41.9f}, true},
                                     {{3, 42.1f}, false},
                                     {{-27.9f, 13}, true},
                                     {{-28.1f, 13}, false},
                                     {{28.1f, 1}, false}}) {
    EXPECT_EQ(house().IsWithinReach(at), isWithin) << at.x << ", " << at.y;
  }
}

}  // namespace
}  // namespace Vozira
