/*
 * Taps the storey arrows and the storeys' own buttons in a running house and checks which storey
 * is reached, in what order and which state the buttons show. Steps given to `Do` play out in game
 * time, so the waits are bounds around how long a move or an effect takes. Where no tap will do,
 * the fixture reaches into private fields of a floor by their names, and a renamed field has to be
 * renamed here too.
 */
#include "engine/content/fields.h"
#include "flow_test.h"
#include "game/actions/triggered_actions.h"
#include "game/flow/game_controller.h"
#include "game/interaction/interactions_manager.h"
#include "game/world/floor_manager.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

using enum UIButton::State;

// Takes one second whatever run it is given, so the tests can time the end of the effect that
// plays it.
struct Linger final : TriggeredAction {
  Task<> PlayAction(ActionRun) override { return Delay(1); }
};

class HudTest : public FlowTest {
 protected:
  static UIButton::State StateOf(std::string_view button) {
    return Play::FindEntity(button).RequireComponent<UIButton>().currentState();
  }

  /// The storey's own button, as a finger would.
  static void PressFloorButton(int on, int target) {
    // The index into the list is the storey to go to, and `at` throws if the floor has no such
    // button.
    const auto buttons = Fields::Find(Only<FloorManager>().floor(on), "_floorButtons");
    buttons.As<std::vector<Handle<UIButton>>>()->at(target)->OnPointerClick({});
  }

  static void Close(int storey) {
    *Fields::Find(Only<FloorManager>().floor(storey), "_isFloorEnabled").As<bool>() = false;
  }
};

TEST_F(HudTest, TheArrowsLeadOneStoreyAndRestAtTheEnds) {
  Do({"enter 0"});
  EXPECT_EQ(StateOf("FloorDown"), Disabled);
  Do({"tap FloorDown", "tap FloorUp", "wait 1.9", "expect active Street", "expect active Home", "wait 0.3",
      "expect not active Street", "expect storey 1"});
  EXPECT_EQ(StateOf("FloorDown"), Normal);
  Do({"tap FloorUp", "tap FloorUp", "until storey 3", "wait 2.2", "tap FloorUp", "wait 1", "expect storey 3"});
  EXPECT_EQ(StateOf("FloorUp"), Disabled);
}

TEST_F(HudTest, NoButtonChangesTheStoreyWhileSomethingIsHeld) {
  Do({"enter 1", "look cup", "down 1 cup", "wait 0.2"});
  EXPECT_EQ(StateOf("FloorUp"), Alternative);
  PressFloorButton(1, 3);
  Do({"tap FloorUp", "wait 1", "expect storey 1"});
}

TEST_F(HudTest, AWalkShowsEachStoreyAndALaterPressTakesOverFromWhereItHasGot) {
  Do({"enter 0"});
  std::vector<int> visited;
  Only<FloorManager>().onFloorChange().Subscribe(Only<FloorManager>().tracker(),
                                                 [&](int floor) { visited.push_back(floor); });
  // The walk has reached storey 2 after 2.5 seconds. The second press is made there, so the way
  // back starts with 1 and storey 3 is not visited.
  PressFloorButton(0, 3);
  app.Wait(2.5);
  PressFloorButton(2, 0);
  app.Wait(10);
  EXPECT_THAT(visited, testing::ElementsAre(1, 2, 1, 0));
}

TEST_F(HudTest, AWalkEndsBeforeAClosedStorey) {
  Do({"enter 0"});
  Close(2);
  PressFloorButton(0, 3);
  Do({"wait 6", "expect storey 1"});
  // Closed storey 2 stops the walk at 1 with a single error, and the arrow upwards rests there as
  // it does at the top.
  EXPECT_EQ(log.TakeErrors().size(), 1u);
  EXPECT_EQ(StateOf("FloorUp"), Disabled);
}

TEST_F(HudTest, AnOverlayEffectReplacesTheOneBeforeAndGoesWhenItsActionsEnd) {
  AddActions<Linger>(Use<Content>().types());
  AddFile("Flash.json", R"({"components": {"UIOverlayEffect": {"_triggeredActions": [{"type": "Linger"}]}}})");
  Do({"enter 0"});
  const PostLoadInitCommonArgs& args = Only<InteractionsManager>().commonArgs();
  TriggeredActions flash;
  StoredValue::Parse(R"([{"type": "UIOverlayEffectAction", "_template": "Flash"}])").Read(flash);
  flash.Start(args, {.isImmediate = true});
  Do({"wait 0.5"});
  flash.Start(args);
  app.Step();
  EXPECT_EQ(Play::FindEntities("Flash").size(), 1u);
  // The second start is 0.9 seconds old here and the first 1.4. If the end of the first still took
  // the overlay away, it would be gone by now.
  Do({"wait 0.9", "expect exists Flash"});
  EXPECT_TRUE(flash.isPlaying());
  Do({"wait 0.2", "expect not exists Flash"});
}

}  // namespace
}  // namespace Vozira
