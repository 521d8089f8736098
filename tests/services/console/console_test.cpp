/*
 * Drives the developer console as a tester would, with scripted touches: a gesture across the
 * screen's quarters brings up the pin entry, and the right pin opens the panel. Configure must
 * come before Swipe and Type, because it writes the pin and gesture and puts a fresh console in
 * place.
 */
#include "game/flow/flow_test.h"
#include "services/console/console_entrance.h"
#include "services/contracts/operator_settings.h"

namespace Vozira {
namespace {

// Each digit is an index into the quarters listed in Swipe, so the finger visits all four in turn,
// two and a half times.
constexpr std::string_view kGesture = "0132013201";

class ConsoleTest : public FlowTest {
 protected:
  void Configure(std::string_view pin) {
    AddFile(std::string(kOperatorSettingsFile),
            FormatText(R"({{"consolePin": "{}", "consoleGesture": "{}"}})", pin, kGesture));
    // The old entrance goes at once, not at the end of the frame, so only the new one is there to
    // react to the touches that follow.
    Only<ConsoleEntrance>().entity().DestroyNow();
    Instantiate("resources/DevConsole");
  }

  /// After a stray touch in another quarter.
  void Swipe(float secondsInEachQuarter) {
    constexpr std::array kQuarters{"5%,95%", "95%,95%", "5%,5%", "95%,5%"};
    // The finger lands in quarter 2 while the gesture begins with 0, so this touch is the stray
    // one that has to be ignored.
    Do({"down 0 5%,5%"});
    for (const char region : kGesture) {
      Do({FormatText("move 0 {}", kQuarters[region - '0']), FormatText("wait {}", secondsInEachQuarter)});
    }
    Do({"up 0", "wait 0.4"});
  }

  void Type(std::string_view pin) {
    for (const char digit : pin) Do({FormatText("tap Keys/{}", digit)});
    Do({"wait 0.4"});
  }
};

TEST_F(ConsoleTest, OnlyTheQuickGestureAndTheRightPinOpenIt) {
  // With an empty pin even the quick gesture leads nowhere.
  Configure("");
  Swipe(0.1f);
  Do({"expect not active PinEntry"});

  Configure("4071");
  // Ten moves at 0.25 seconds take 2.5 seconds, which is too slow; at 0.1 they take one second and
  // are accepted.
  Swipe(0.25f);
  Do({"expect not active PinEntry"});
  Swipe(0.1f);
  Type("4072");
  Do({"expect not active PinEntry", "expect not active DebugPanel"});
  EXPECT_FALSE(DevConsole::Instance().onFirstOpen().isCompleted());

  Swipe(0.1f);
  Type("4071");
  EXPECT_TRUE(DevConsole::Instance().onFirstOpen().isCompleted());
  // Back closes the panel and goes no further, or the exit dialog would open too.
  Do({"expect active DebugPanel", "back", "expect not active DebugPanel", "expect not active ExitDialog"});
}

TEST_F(ConsoleTest, ThePanelRunsButtonsStepsSettingsAndScrolls) {
  DevConsole& console = DevConsole::Instance();
  int lamps = 1;
  console.CreateButton("Check", "A", [&console] { console.ShowMessage("Fail", "No lamp", MessageStyle::Error); });
  console.CreateOption<int>(
      "Lamps", "A", [&] { return lamps; }, [&](int value) { lamps = value; }, Some(MinMaxFloat{0, 2}));
  Only<DebugPanel>().Show();
  // Lamps start at 1 and the range ends at 2, so the second tap must leave the value where it is.
  Do({"wait 0.4", "tap Lamps/More", "tap Lamps/More", R"(expect text Lamps/Label "Lamps: 2")"});
  Do({"tap Check", "wait 0.4", R"(expect text PopupMessage/Description "No lamp")", "tap PopupMessage/Close"});
  Do({"expect not active PopupMessage", "drag 50%,80% to 50%,20%", "expect not tappable Check"});
}

}  // namespace
}  // namespace Vozira
