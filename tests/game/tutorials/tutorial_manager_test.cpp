#include "game/tutorials/tutorial_manager.h"

#include "engine/system/settings_store.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/tutorials/register.h"
#include "game/tutorials/tutorial_behavior.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The cup may be dragged while a step waits for a touch on it; the touch ends the tutorial.
constexpr std::string_view kTouchTheCup = R"({"components": {"TutorialBehavior": {
  "_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "Cup"},
  "_states": [
    {"_conditions": [{"type": "CheckLocation", "_location": "InGame"},
                     {"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/cup.json"]},
                      "_copyLocationTo": "Object1"},
                     {"type": "Not", "_condition": {"type": "ClickedOnItem",
                                                    "_itemFilter": {"_objectIds": ["things/cup.json"]}}}],
     "_disableCameraScroll": true, "_disableFloorChange": true, "_disableCharacterSelectionTab": true,
     "_draggableWhitelist": [{"_objectIdentifier": "Object1"}],
     "_interactableWhitelist": [{"_objectIdentifier": "Object1"}]},
    {"_conditions": [{"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/cup.json"]}}],
     "_finishThisTutorial": true}
  ]}}})";

/// The moon is to go onto the heart, both blocks that pile up.
constexpr std::string_view kMoonOntoHeart = R"({"components": {"TutorialBehavior": {
  "_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "Blocks"},
  "_states": [
    {"_conditions": [{"type": "CheckLocation", "_location": "InGame"},
                     {"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/heart.json"]}},
                     {"type": "Not", "_condition": {"type": "ItemSnapped",
                                                    "_snapperFilter": {"_objectIds": ["things/moon.json"]},
                                                    "_holderFilter": {"_objectIds": ["things/heart.json"]}}}]},
    {"_conditions": [{"type": "ItemSnapped", "_snapperFilter": {"_objectIds": ["things/moon.json"]},
                      "_holderFilter": {"_objectIds": ["things/heart.json"]}}],
     "_finishThisTutorial": true}
  ]}}})";

class TutorialManagerTest : public TouchTest {
 protected:
  TutorialManagerTest() {
    RegisterTutorials(types());
    SetEnableTutorials("true");
    AddThing("cup", DraggableWith());
    AddThing("plate", DraggableWith());
    for (const char* block : {"moon", "heart", "star"})
      AddThing(block, SnapTest::StackableWith(), SnapTest::kSpotOnTop);
  }

  void SetEnableTutorials(std::string_view value) {
    AddFile("resources/Builder-Generated/RemoteConfigData.json",
            fmt::format(R"({{"m_Data": [{{"Key": "EnableTutorials", "Type": 0, "BoolValue": {}}}]}})", value));
  }

  TutorialBehavior& StartGame(std::string_view tutorialJson) {
    Load();
    SpawnThing("cup");
    SpawnThing("plate", {3, 0, 0});
    EnterGame();
    TutorialBehavior& tutorial = Build(std::string(tutorialJson)).RequireComponent<TutorialBehavior>();
    manager.Add(tutorial);
    Wait(TutorialManager::kPollSeconds + 0.1f);
    return tutorial;
  }
  void EnterGame() { manager.EnteredGame({commonArgs(), pickedUp, trayOpen, trayButton, floorChange}, _game); }
  void LeaveGame() {
    _game.Dispose();
    _game = DisposableTracker();
  }
  void TearDown() override {
    LeaveGame();
    TouchTest::TearDown();
  }

  bool CanDrag(std::string_view name) { return !PropertyOf<IDraggable>(name).IsDraggingBlockedBy("Tutorial"); }
  bool CanTouch(std::string_view name) { return !Object(name).AreInteractionsBlockedBy("Tutorial"); }
  /// Camera, floor buttons and tray.
  std::vector<bool> Controls() { return {camera.interactable, floorChange.value(), trayButton.value()}; }

  TutorialManager manager;
  RxRef<SharedSet<Handle<ObjectInit>>> pickedUp{SharedSet<Handle<ObjectInit>>()};
  RxRef<bool> trayOpen{false}, trayButton{true}, floorChange{true};

 private:
  DisposableTracker _game;
};

TEST_F(TutorialManagerTest, ARestrictedStepLocksAllButItsObjectAndTheAwaitedTouchEndsTheTutorialOnce) {
  StartGame(kTouchTheCup);
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 0);
  EXPECT_TRUE(CanDrag("cup") && CanTouch("cup"));
  EXPECT_FALSE(CanDrag("plate") || CanTouch("plate"));
  EXPECT_THAT(Controls(), ElementsAre(false, false, false));

  manager.OnItemTouch(Object("plate"));
  EXPECT_EQ(manager.active()->stateIndex, 0);
  manager.OnItemTouch(Object("cup"));
  EXPECT_FALSE(manager.active());
  EXPECT_TRUE(CanDrag("plate") && CanTouch("plate"));
  EXPECT_THAT(Controls(), ElementsAre(true, true, true));
  Step();
  EXPECT_THAT(analytics.events, ElementsAre("Tutorial_start [name -> Cup] [timesTutorialWasShown -> 0.00]",
                                            "Tutorial_start [name -> Cup] [timesTutorialWasShown -> 0.00]",
                                            "Tutorial_complete [name -> Cup]"));
  EXPECT_EQ(SettingsStore::Current().GetInt("totalTimesShown_Cup"), 1);

  // Completed as often as it may be: the next scene does not take it.
  Unload();
  LeaveGame();
  StartGame(kTouchTheCup);
  EXPECT_EQ(manager.registeredCount(), 0);
  EXPECT_FALSE(manager.active());
}

/// A step that follows one that has ended holds the objects that its own conditions found, and none that a step tried
/// and turned down on the way had found.
TEST_F(TutorialManagerTest, TheStepThatFollowsHoldsOnlyWhatItsOwnConditionsFound) {
  StartGame(R"({"components": {"TutorialBehavior": {
    "_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "CupThenPlate"},
    "_states": [
      {"_conditions": [{"type": "CheckLocation", "_location": "InGame"},
                       {"type": "Not", "_condition": {"type": "ClickedOnItem",
                                                      "_itemFilter": {"_objectIds": ["things/cup.json"]}}}]},
      {"_conditions": [{"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/cup.json"]},
                        "_copyLocationTo": "Object1"},
                       {"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/plate.json"]}}]},
      {"_conditions": [{"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/plate.json"]},
                        "_copyLocationTo": "Object1"}],
       "_draggableWhitelist": [{"_objectIdentifier": "Object1"}]}
    ]}}})");
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 0);

  manager.OnItemTouch(Object("cup"));
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 2);
  EXPECT_TRUE(CanDrag("plate"));
  EXPECT_FALSE(CanDrag("cup")) << "the cup was found only by the step that was turned down";
}

TEST_F(TutorialManagerTest, LeavingTheSceneMidStepLeavesNothingBlockedForTheNextOne) {
  StartGame(kTouchTheCup);
  ASSERT_TRUE(manager.active());
  Unload();
  LeaveGame();
  EXPECT_FALSE(manager.active());
  EXPECT_EQ(manager.registeredCount(), 0);

  Load();
  SpawnThing("plate");
  EnterGame();
  EXPECT_TRUE(CanDrag("plate") && CanTouch("plate"));
}

TEST_F(TutorialManagerTest, SwitchedOffFromAfarOnlyATutorialThatIgnoresTheSwitchStarts) {
  SetEnableTutorials("false");
  StartGame(kTouchTheCup);
  EXPECT_FALSE(manager.active());

  std::string ignoring(kTouchTheCup);
  ignoring.insert(ignoring.find(R"("_states")"), R"("_ignoreRemoteConfigDisableFlag": true, )");
  manager.Add(Build(ignoring).RequireComponent<TutorialBehavior>());
  Wait(TutorialManager::kPollSeconds + 0.1f);
  EXPECT_TRUE(manager.active());
}

TEST_F(TutorialManagerTest, ATutorialWithoutAnIdIsNeitherCountedNorReportedButStillEnds) {
  std::string withoutId(kTouchTheCup);
  constexpr std::string_view kId = R"("_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "Cup"},)";
  withoutId.erase(withoutId.find(kId), kId.size());
  TutorialBehavior& tutorial = StartGame(withoutId);
  ASSERT_TRUE(manager.active());
  tutorial.CompleteTutorialOnce();
  EXPECT_FALSE(manager.active());
  EXPECT_EQ(log.TakeErrors().size(), 3);
  Step();
  EXPECT_THAT(analytics.events, IsEmpty());
}

TEST_F(TutorialManagerTest, AStepThatWaitsForASnapHoldsOnlyWhileTheSnapCanComeAbout) {
  const auto snap = [this](std::string_view snapper, std::string_view holder) {
    ASSERT_TRUE(TrySnap(PropertyOf<ICustomSnapperHolder>(holder), PropertyOf<ICustomSnapper>(snapper), true));
  };
  const auto unsnap = [this](std::string_view snapper) { PropertyOf<ICustomSnapper>(snapper).TryUnsnap(true); };
  struct Case {
    std::string_view what;
    std::function<void()> arrange;
    bool shown;
  };
  const Case cases[] = {
      {"the heart is free", [] {}, true},
      {"the star lies on the heart, so the moon would go onto the star", [&] { snap("star", "heart"); }, false},
      {"the heart lies on the moon", [&] { snap("heart", "moon"); }, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Load();
    SpawnThing("moon", {-3, 0, 0});
    SpawnThing("heart");
    SpawnThing("star", {3, 0, 0});
    each.arrange();
    EnterGame();
    manager.Add(Build(std::string(kMoonOntoHeart)).RequireComponent<TutorialBehavior>());
    Wait(TutorialManager::kPollSeconds + 0.1f);
    EXPECT_EQ(manager.active().isSome(), each.shown);

    // Once the heart is free again, the step comes.
    unsnap("star");
    unsnap("heart");
    Wait(TutorialManager::kPollSeconds + 0.1f);
    EXPECT_TRUE(manager.active());
    Unload();
    LeaveGame();
  }
}

}  // namespace
}  // namespace Vozira
