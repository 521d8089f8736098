/*
 * Opens the menu with a fake popup, reset dialog and tutorial manager, then taps through it and
 * checks what it asked of them. The fakes record calls and answer at once, while `loads` keeps
 * each scene the menu wanted as text instead of loading it. A test calls `Open` first, and may
 * call it again for a fresh menu with other settings. The last test leaves the menu aside and
 * watches the numbers on the loading screen.
 */
#include "engine/content/template.h"
#include "engine/render/camera.h"
#include "engine/text/text_label.h"
#include "flow_test.h"
#include "game/flow/loading_screen.h"
#include "game/flow/menu_floored_controller.h"
#include "game/save/game_play_saving.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One component plays both parts, so the path `/Fakes` in the menu's JSON serves the reset dialog
// and the same object is handed over as the promo popup.
struct FakePopups final : Component, IPromoPopup, IResetDialog {
  void SetCustomAction(std::function<void()> action) override { accept = std::move(action); }
  void ShowIfNeededNonStatic() override { ++timesShown; }
  // The answer is complete on return, so a tap on the reset button needs no further step to
  // confirm or refuse. It is read at each call, which lets a test change its mind between two
  // taps.
  Future<bool> Ask() override { return Future<bool>::CreateCompleted(isSure); }

  std::function<void()> accept;
  int timesShown = 0;
  bool isSure = false;
};

struct FakeTutorials final : ITutorialManager {
  void Initialize() override {}
  void Add(ITutorial&) override {}
  void EnteredMenu(UIAnimationState state) override { states.push_back(state); }
  void EnteredGame(const InGameInits&, const ITracker&) override {}
  // Only the id `done` counts as completed. Any other id in the gating list holds the promo back.
  bool WasCompletedOnce(std::string_view id) const override { return id == "done"; }
  void OnItemTouch(ObjectInit&) override {}
  void OnItemSnapped(ICustomSnapper&, ICustomSnapperHolder&) override {}

  std::vector<UIAnimationState> states;
};

/// Puts a menu with fake surroundings in place of the app's own.
class MenuTest : public FlowTest {
 protected:
  // `gatingTutorials` is pasted as it stands between the brackets of a JSON list, so the caller
  // supplies the quotes and commas: `"done", "unseen"`. Empty text gives an empty list.
  void Open(std::string_view gatingTutorials = "", bool forceGoToFloorSelection = false) {
    Only<MenuFlooredController>().entity().DestroyNow();
    // Each call gets its own file name, menu1.json and then menu2.json, so a second menu in one
    // test is not read from the file of the first.
    const std::string path = fmt::format("menu{}.json", ++_menuCount);
    AddFile(path, fmt::format(R"({{"extends": "scenes/Menu", "components": {{"MenuFlooredController": {{
      "_resetDialog": "/Fakes", "_tutorialsThatNeedToBeCompletedBeforeShowingPromoPopup": [{}]}}}},
      "children": {{"Fakes": {{"components": {{"FakePopups": {{}}}}}}}}}})",
                              gatingTutorials));
    Instantiate(path).RequireComponent<MenuFlooredController>().Init({
        .loadGame =
            [this](const GameSceneArgs& args) { loads.push_back(FormatText("{} {}", args.floor, args.floorPosition)); },
        .forceGoToFloorSelection = forceGoToFloorSelection,
        .uiCamera = Only<Camera>(),
        .tutorialManager = &tutorials,
        .mainScreenVisibleRx = isMainScreenVisible,
        .promoPopup = Only<FakePopups>(),
    });
    app.Step();
  }

  void SetUp() override {
    FlowTest::SetUp();
    // The type must be known before `Open` instantiates JSON that names it.
    Use<Content>().types().AddComponents<FakePopups>();
  }

  FakeTutorials tutorials;
  RxRef<bool> isMainScreenVisible{false};
  std::vector<std::string> loads;

 private:
  int _menuCount = 0;
};

TEST_F(MenuTest, TheMainScreenGoesAsTheTitleLeavesAndComesBackOnceItHasReturned) {
  Open();
  EXPECT_TRUE(isMainScreenVisible.value());
  // The storey is tapped while the title is still up, which must load nothing: of the two taps on
  // it in this test only the later one shows in `loads`.
  Do({"tap Storey2Right", "tap PlayButton", "wait 0.1"});
  EXPECT_FALSE(isMainScreenVisible.value());
  Do({"wait 1", "tap Storey2Right", "tap BackButton", "wait 0.5"});
  EXPECT_FALSE(isMainScreenVisible.value());
  Do({"wait 0.5"});
  EXPECT_TRUE(isMainScreenVisible.value());

  EXPECT_THAT(loads, ElementsAre("2 FloorPosition(Side, Right)"));
  using enum UIAnimationState;
  EXPECT_THAT(tutorials.states,
              ElementsAre(Initial, InitialToFloorSelection, FloorSelection, FloorSelectionToInitial, Initial));
}

TEST_F(MenuTest, ThePromoWaitsForItsTutorialsAndLeadsToItsPlaceAfterAMoment) {
  // One unfinished tutorial among the two is enough to keep the popup away.
  Open(R"("done", "unseen")");
  EXPECT_EQ(Only<FakePopups>().timesShown, 0);

  Open(R"("done")");
  ASSERT_EQ(Only<FakePopups>().timesShown, 1);
  Only<FakePopups>().accept();
  EXPECT_FALSE(isMainScreenVisible.value());
  // The load has not come after 0.7 seconds but has after 0.9, so the wait before it ends between
  // the two.
  app.Wait(0.7);
  EXPECT_THAT(loads, IsEmpty());
  app.Wait(0.2);
  EXPECT_THAT(loads, ElementsAre("3 FloorPosition(ScrollPosition, -16)"));

  Only<MenuFlooredController>().Destroy();
  app.Step();
  // The popup outlives the menu component here. An action left in it would call into a menu that
  // is gone.
  EXPECT_FALSE(Only<FakePopups>().accept);
}

TEST_F(MenuTest, OnlyAConfirmedResetWipesTheHouse) {
  GamePlaySaving::Save({});
  files().Write("DrawingBoard.png", "picture");
  Open("", true);
  EXPECT_FALSE(isMainScreenVisible.value());
  // `isSure` is still false, so this tap must leave the save alone.
  Do({"tap ResetButton", "expect file Save_Global.dat"});
  Only<FakePopups>().isSure = true;
  Do({"tap ResetButton", "expect not file DrawingBoard.png"});
  EXPECT_THAT(files().List("Save_"), IsEmpty());
}

TEST_F(FlowTest, TheLoadingScreenRisesTowardsItsGoalAndNeverFalls) {
  LoadingScreen& screen = Only<LoadingScreen>();
  const auto shownAfter = [&](double seconds) {
    app.Wait(seconds);
    return screen.entity().GetComponentInChildren<TextLabel>()->text();
  };
  screen.SetEnabled(true);
  screen.Reset();
  screen.SetGoalProgress(0.5f);
  // Half a second gets halfway to the goal of 50. The next second would carry it past, but it
  // stops at the goal.
  EXPECT_EQ(shownAfter(0.5), "25 %");
  EXPECT_EQ(shownAfter(1), "50 %");
  screen.StartSceneLoadingProgress(0.3f);
  // The scene's share is added to the 50 already shown rather than replacing it, so 0.3 leads to
  // 80 and the number does not drop to 30.
  EXPECT_EQ(shownAfter(1), "50 %");
  EXPECT_EQ(shownAfter(6), "80 %");
  screen.SetSpawnProgress(1, 2);
  EXPECT_EQ(shownAfter(1), "85 %");
}

}  // namespace
}  // namespace Vozira
