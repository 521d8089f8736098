/*
 * Runs tutorials written as JSON through the manager and checks which step is shown and what it
 * locks. A test loads a scene, spawns things, enters the game and adds a tutorial; from then on
 * polls, touches and snaps make the manager weigh the conditions of the steps. Touches are handed
 * to it by direct calls, while polls come from waiting. A scene is ended with Unload() and
 * LeaveGame(), and as the manager and the settings outlive it, a test can run several scenes and
 * see what carries over.
 */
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
  // Types, config and things are set up here, ahead of the Load() in each test. Moon, heart and
  // star are stackable with a spot on top, so that one can lie on another and be in the way of the
  // third.
  TutorialManagerTest() {
    RegisterTutorials(types());
    SetEnableTutorials("true");
    AddThing("cup", DraggableWith());
    AddThing("plate", DraggableWith());
    for (const char* block : {"moon", "heart", "star"})
      AddThing(block, SnapTest::StackableWith(), SnapTest::kSpotOnTop);
  }

  // The value lands in the JSON as it stands, so it must be true or false. A test that wants
  // another one sets it before StartGame(), which begins with Load(). Doubled braces are how fmt
  // writes a single one.
  void SetEnableTutorials(std::string_view value) {
    AddFile("resources/Builder-Generated/RemoteConfigData.json",
            fmt::format(R"({{"m_Data": [{{"Key": "EnableTutorials", "Type": 0, "BoolValue": {}}}]}})", value));
  }

  // The things are spawned before the tutorial is added, so the first poll can find them. The wait
  // is a little longer than the poll interval, so on return a step that can start at a poll has
  // started.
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
  // The disposed tracker is replaced by a new one for the next EnterGame(). This also makes a
  // second call harmless, as when TearDown() follows a test that has already left.
  void LeaveGame() {
    _game.Dispose();
    _game = DisposableTracker();
  }
  void TearDown() override {
    LeaveGame();
    TouchTest::TearDown();
  }

  // Asks just for the block laid under the name Tutorial; a block for another reason does not
  // count.
  bool CanDrag(std::string_view name) { return !PropertyOf<IDraggable>(name).IsDraggingBlockedBy("Tutorial"); }
  bool CanTouch(std::string_view name) { return !Object(name).AreInteractionsBlockedBy("Tutorial"); }
  /// Camera, floor buttons and tray.
  std::vector<bool> Controls() { return {camera.interactable, floorChange.value(), trayButton.value()}; }

  TutorialManager manager;
  RxRef<SharedSet<Handle<ObjectInit>>> pickedUp{SharedSet<Handle<ObjectInit>>()};
  // The tray button and floor changes start out allowed, so a false in Controls() is a step's
  // doing.
  RxRef<bool> trayOpen{false}, trayButton{true}, floorChange{true};

 private:
  // Declared after the manager and the values it is given, so it is destroyed before them.
  DisposableTracker _game;
};

TEST_F(TutorialManagerTest, ARestrictedStepLocksAllButItsObjectAndTheAwaitedTouchEndsTheTutorialOnce) {
  const TutorialId& id = *StartGame(kTouchTheCup).id();
  // Being shown does not count yet; the number goes up with the completion below.
  EXPECT_EQ(id.timesTutorialWasShown(), 0);
  EXPECT_FALSE(id.wasCompletedOnce() || manager.WasCompletedOnce("Cup"));
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 0);
  EXPECT_TRUE(CanDrag("cup") && CanTouch("cup"));
  EXPECT_FALSE(CanDrag("plate") || CanTouch("plate"));
  EXPECT_THAT(Controls(), ElementsAre(false, false, false));

  manager.OnItemTouch(Object("plate"));
  EXPECT_EQ(manager.active()->stateIndex, 0);
  // This touch makes the first step's negated condition false and the second step's condition
  // true. The second step finishes the tutorial, which frees the plate and the controls before the
  // call returns.
  manager.OnItemTouch(Object("cup"));
  EXPECT_FALSE(manager.active());
  EXPECT_TRUE(CanDrag("plate") && CanTouch("plate"));
  EXPECT_THAT(Controls(), ElementsAre(true, true, true));
  Step();
  // Both starts carry a count of 0, since it rises to 1 with the completion.
  EXPECT_THAT(analytics.events, ElementsAre("Tutorial_start [name -> Cup] [timesTutorialWasShown -> 0.00]",
                                            "Tutorial_start [name -> Cup] [timesTutorialWasShown -> 0.00]",
                                            "Tutorial_complete [name -> Cup]"));
  EXPECT_EQ(SettingsStore::Current().GetInt("totalTimesShown_Cup"), 1);
  EXPECT_EQ(id.timesTutorialWasShown(), 1);
  EXPECT_TRUE(id.wasCompletedOnce() && manager.WasCompletedOnce("Cup"));

  // Completed as often as it may be: the next scene does not take it.
  Unload();
  // The count is kept in the settings and not in the scene, so it also bars a tutorial built anew
  // from the same JSON.
  LeaveGame();
  StartGame(kTouchTheCup);
  EXPECT_EQ(manager.registeredCount(), 0);
  EXPECT_FALSE(manager.active());
}

/// In a search from a shown step, a step that is turned down leaves what its conditions found to the step chosen after
/// it in the same tutorial, so that one step can find an object for the next; a search from idle asks each step anew.
TEST_F(TutorialManagerTest, AStepTurnedDownWhileOneIsShownPassesOnWhatItFound) {
  // The cup is found by the middle step, which the touch on the cup turns down; the last step finds the plate.
  const auto tutorial = [](std::string_view middleStep) {
    // The lone {} takes the middle step. The first step holds from the first poll until the cup is
    // touched.
    return fmt::format(R"({{"components": {{"TutorialBehavior": {{
      "_tutorialIdentifier": {{"type": "TutorialId", "_prefValName": "CupThenPlate"}},
      "_states": [
        {{"_conditions": [{{"type": "CheckLocation", "_location": "InGame"}},
                         {{"type": "Not", "_condition": {{"type": "ClickedOnItem",
                                                        "_itemFilter": {{"_objectIds": ["things/cup.json"]}}}}}}]}},
        {{"_conditions": [{}]}},
        {{"_conditions": [{{"type": "ItemStateExists", "_itemFilter": {{"_objectIds": ["things/plate.json"]}},
                           "_copyLocationTo": "Object1"}}],
         "_draggableWhitelist": [{{"_objectIdentifier": "Object1"}}]}}
      ]}}}}}})",
                       middleStep);
  };
  const std::string_view middleSteps[] = {
      // it holds the cup and waits for the plate
      R"({"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/cup.json"]}, "_copyLocationTo": "Object1"},
         {"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/plate.json"]}})",
      // the negation of a touch keeps what the touch found, though it then answers false
      R"({"type": "Not", "_condition": {"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/cup.json"]},
                                        "_copyLocationTo": "Object1"}})",
  };
  for (std::string_view middleStep : middleSteps) {
    SCOPED_TRACE(middleStep);
    StartGame(tutorial(middleStep));
    ASSERT_TRUE(manager.active());
    EXPECT_EQ(manager.active()->stateIndex, 0);

    // The touch fails the first step and the search goes on: the middle step puts the cup into
    // Object1 and is turned down, then the last step finds the plate and holds. Its whitelist
    // names Object1, so both may be dragged.
    manager.OnItemTouch(Object("cup"));
    ASSERT_TRUE(manager.active());
    EXPECT_EQ(manager.active()->stateIndex, 2);
    EXPECT_TRUE(CanDrag("plate"));
    EXPECT_TRUE(CanDrag("cup")) << "the step turned down before it had found the cup";
    // Neither round completes the tutorial, so the second can start it again under the same id.
    Unload();
    LeaveGame();
  }

  // From idle, the cup that the first step finds before it is turned down is not the second step's.
  StartGame(R"({"components": {"TutorialBehavior": {
    "_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "PlateAlone"},
    "_states": [
      {"_conditions": [{"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/cup.json"]},
                        "_copyLocationTo": "Object1"},
                       {"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/plate.json"]}}]},
      {"_conditions": [{"type": "ItemStateExists", "_itemFilter": {"_objectIds": ["things/plate.json"]},
                        "_copyLocationTo": "Object1"}],
       "_draggableWhitelist": [{"_objectIdentifier": "Object1"}]}
    ]}}})");
  // At the poll the first step finds the cup but lacks the touch on the plate. The second step
  // starts with an empty Object1 and puts just the plate there, so the cup stays locked.
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 1);
  EXPECT_TRUE(CanDrag("plate"));
  EXPECT_FALSE(CanDrag("cup"));
}

/// The negation of a touch holds at every poll, at a touch on anything else and at a snap, and fails only at the touch
/// it names; a negation of that negation never holds at a poll.
TEST_F(TutorialManagerTest, TheNegationOfATouchFailsOnlyAtThatTouch) {
  // The first step cannot hold at a poll: without a touch the inner negation is true and the outer
  // one false. So the second step is shown.
  StartGame(R"({"components": {"TutorialBehavior": {
    "_tutorialIdentifier": {"type": "TutorialId", "_prefValName": "NotTheCup"},
    "_states": [
      {"_conditions": [{"type": "Not", "_condition": {"type": "Not", "_condition": {"type": "ClickedOnItem",
                                                      "_itemFilter": {"_objectIds": ["things/plate.json"]}}}}]},
      {"_conditions": [{"type": "CheckLocation", "_location": "InGame"},
                       {"type": "Not", "_condition": {"type": "ClickedOnItem",
                                                      "_itemFilter": {"_objectIds": ["things/cup.json"]}}}]},
      {"_conditions": [{"type": "ClickedOnItem", "_itemFilter": {"_objectIds": ["things/cup.json"]}}],
       "_exitStateIfConditionsNotMet": false}
    ]}}})");
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 1);
  Wait(3 * TutorialManager::kActivePollSeconds);
  // The first step's double negation names this very touch, yet the shown step stays, as its own
  // conditions still hold.
  manager.OnItemTouch(Object("plate"));
  EXPECT_EQ(manager.active()->stateIndex, 1);
  SpawnThing("moon", {-3, 0, 0});
  SpawnThing("heart", {6, 0, 0});
  // The snap is merely reported here; the blocks are not snapped together.
  manager.OnItemSnapped(PropertyOf<ICustomSnapper>("moon"), PropertyOf<ICustomSnapperHolder>("heart"));
  EXPECT_EQ(manager.active()->stateIndex, 1);

  manager.OnItemTouch(Object("cup"));
  ASSERT_TRUE(manager.active());
  EXPECT_EQ(manager.active()->stateIndex, 2);
}

/// A step that is not to be left when its conditions fail stays through every poll and event, also out of the house;
/// the same step that is left so goes at the next poll.
TEST_F(TutorialManagerTest, AStepThatIsNotLeftWhenItsConditionsFailStaysThroughPollsAndEvents) {
  for (const bool exits : {false, true}) {
    SCOPED_TRACE(exits ? "left when unmet" : "never left");
    StartGame(fmt::format(R"({{"components": {{"TutorialBehavior": {{
      "_tutorialIdentifier": {{"type": "TutorialId", "_prefValName": "TouchedCup"}},
      "_states": [
        {{"_conditions": [{{"type": "ClickedOnItem", "_itemFilter": {{"_objectIds": ["things/cup.json"]}}}}],
         "_exitStateIfConditionsNotMet": {}}},
        {{"_conditions": [{{"type": "ClickedOnItem", "_itemFilter": {{"_objectIds": ["things/plate.json"]}}}}]}}
      ]}}}}}})",
                          exits));
    EXPECT_FALSE(manager.active()) << "a poll never finds a touch";
    manager.OnItemTouch(Object("cup"));
    ASSERT_TRUE(manager.active());
    EXPECT_EQ(manager.active()->stateIndex, 0);
    if (exits) {
      // By the next poll the touch is over, so the condition fails, and no other step holds in its
      // place.
      Wait(TutorialManager::kPollSeconds + 0.1f);
      EXPECT_FALSE(manager.active());
    } else {
      Wait(3 * TutorialManager::kActivePollSeconds);
      // The plate is what the second step waits for, but it does not get its turn while the first
      // is not left.
      manager.OnItemTouch(Object("plate"));
      manager.OnItemTouch(Object("cup"));
      ASSERT_TRUE(manager.active());
      EXPECT_EQ(manager.active()->stateIndex, 0);
      // The game is left while the scene stays loaded, and that alone does not take the step down.
      LeaveGame();
      Wait(TutorialManager::kPollSeconds);
      ASSERT_TRUE(manager.active());
      EXPECT_EQ(manager.active()->stateIndex, 0);
    }
    Unload();
    LeaveGame();
  }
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
  // No tutorial was added to this scene, so a block on the plate could only be left over from the
  // first, where the step had locked it.
  EXPECT_TRUE(CanDrag("plate") && CanTouch("plate"));
}

TEST_F(TutorialManagerTest, SwitchedOffFromAfarOnlyATutorialThatIgnoresTheSwitchStarts) {
  SetEnableTutorials("false");
  StartGame(kTouchTheCup);
  EXPECT_FALSE(manager.active());

  std::string ignoring(kTouchTheCup);
  // The flag goes in front of the _states key and the rest stays the same, id included, so the
  // switch is the one thing that tells the two tutorials apart.
  ignoring.insert(ignoring.find(R"("_states")"), R"("_ignoreRemoteConfigDisableFlag": true, )");
  manager.Add(Build(ignoring).RequireComponent<TutorialBehavior>());
  Wait(TutorialManager::kPollSeconds + 0.1f);
  EXPECT_TRUE(manager.active());
}

TEST_F(TutorialManagerTest, ATutorialWithoutAnIdIsNeitherCountedNorReportedButStillEnds) {
  std::string withoutId(kTouchTheCup);
  // Must match kTouchTheCup to the letter: if it is not found, find() gives npos and erase()
  // throws std::out_of_range.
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
  // Takes the snapper first, though TrySnap() wants the holder first. A failed ASSERT_TRUE leaves
  // just this lambda, and the test goes on.
  const auto snap = [this](std::string_view snapper, std::string_view holder) {
    ASSERT_TRUE(TrySnap(PropertyOf<ICustomSnapperHolder>(holder), PropertyOf<ICustomSnapper>(snapper), true));
  };
  // The result is ignored, since star and heart are both unsnapped after every case, also where
  // they were never snapped.
  const auto unsnap = [this](std::string_view snapper) { PropertyOf<ICustomSnapper>(snapper).TryUnsnap(true); };
  struct Case {
    std::string_view what;
    std::function<void()> arrange;
    bool shown;
  };
  // In none of these cases does the moon lie on the heart, so the plain negation of that snap
  // would hold in all three. Yet the step is shown just in the first, where the heart is free to
  // take the moon.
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
    // The blocks are arranged before the tutorial is added, so its first poll meets them as they
    // lie. StartGame() would leave no room for this.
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
