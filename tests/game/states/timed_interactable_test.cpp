/*
 * Drives a display whose contents follow the calendar, through loads, saves and frame steps under
 * a clock that the tests set. Scenes are built as text: each entry carries rules, and the display
 * takes one whose rules the clock meets, clears the old things, spawns the new ones and runs the
 * entry's actions. The fixture sets the clock before a test loads its house, since the entry shown
 * depends on it. Notes and the things on the display tell what happened.
 */
#include "game/states/timed_interactable.h"

#include "behaviours_test.h"
#include "game/objects/capabilities/draggable.h"
#include "services/contracts/dev_console.h"

namespace Vozira {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Midnight at the start of 2 June 2025, a Monday, so 24h more is Tuesday and one second less is
// still 1 June.
constexpr std::chrono::local_days kMonday(2025y / 6 / 2);

class TimedInteractableTest : public BehavioursTest {
 protected:
  static SceneObjects Display(std::string_view entries) {
    return Room({{"display", Thing(FormatText(R"({{"Surface": {{}}, "TimedInteractable": {{"_entries": [{}],
      "_switchAnimationSteps": [{{"type": "ClearOldItems"}}, {{"type": "SpawnNewItems"}},
        {{"type": "RunEntryTriggerActions", "_value": true, "_useNewEntry": true, "_isNonSkippable": true}}]}}}})",
                                              entries),
                                   TopAt({0, 0}))}});
  }

  // The three spawn points take the listed items in turn, so bun and pie give bun, pie, bun, and a
  // lone tart gives three. An empty list spawns nothing, which makes Wednesday a day that just
  // clears the display.
  static std::string Day(std::string_view day, std::string_view items) {
    return FormatText(R"({{"_devTitle": "{0}", "_whenToApply": [{{"type": "WeekOfDay", "_dayOfWeek": "{0}"}}],
      "_onEnable": [{{"type": "Note", "text": "{0}", "seconds": 1}}],
      "_surfacesToSpawnItemsOn": [{{"_surface": "Top", "_itemsToSpawn": [{1}], "_spawnPoints": [
        {{"_offset": [-1.5, 0.2], "_scale": 0.8, "_flipX": true}}, {{"_offset": [0, 0.2]}}, {{"_offset": [1.5, 0.2]}}]}}]}})",
                      day, items);
  }

  static SceneObjects Week() {
    return Display(Day("Monday", R"("things/bun", "things/pie")") + ", " + Day("Tuesday", R"("things/tart")") + ", " +
                   Day("Wednesday", ""));
  }

  void SetUp() override {
    for (const char* thing : {"bun", "pie", "tart"}) AddThing(thing, DraggableWith());
    platform.clock().SetLocalTime(kMonday);
  }

  std::vector<std::string> Shown() const { return LoadOf(Object("display")); }

  // The title must match an entry whose control is a plain function, as the search result is used
  // directly. Two steps then let the switch begin.
  void PushConsoleButton(std::string_view title) {
    const auto& entries = DevConsole::Instance().entries();
    std::get<std::function<void()>>(std::ranges::find(entries, title, &DevConsole::Entry::title)->control)();
    Step(2);
  }
};

TEST_F(TimedInteractableTest, SavedOnMondayAndOpenedOnTuesdayItShowsOnlyTuesdaysItemsWhichStayPut) {
  Load(Week());
  Restart();
  Step(3);
  EXPECT_THAT(Shown(), ElementsAre("bun", "pie", "bun"));
  EXPECT_EQ(Vector2(Object("bun").transform().localScale()), Vector2(-0.8f, 0.8f));
  EXPECT_THAT(TakeNotes(), ElementsAre("Monday!"));

  platform.clock().SetLocalTime(kMonday + 24h);
  Restart();
  Wait(2.5f);
  EXPECT_THAT(Shown(), ElementsAre("tart", "tart", "tart"));
  EXPECT_THAT(Things("bun"), IsEmpty());
  // The saved entry comes back immediately, which the exclamation mark shows, and after it the
  // clock's entry takes over as a live switch.
  EXPECT_THAT(notes(), ElementsAre("Monday!", "Tuesday"));
  EXPECT_FALSE(disableSortingWhenDropped);

  Carry(Object("tart"), {6, 0});
  EXPECT_THAT(Shown(), ElementsAre("tart", "tart", "tart"));
}

TEST_F(TimedInteractableTest, SwitchesTakeTurnsAndLeaveOtherThingsFree) {
  Load(Week());
  Step(2);
  ObjectInit& stray = SpawnThing("tart");
  PropertyOf<ISurface>("display").SnapSomethingToIt(stray, true);
  PushConsoleButton("Turn on `display/Wednesday`");
  PushConsoleButton("Turn off overrides for `display`");
  EXPECT_THAT(Shown(), IsEmpty());
  EXPECT_TRUE(stray.GetProperty<IDraggable>()->IsInteractable());
  // Each switch plays a one-second note and the second waits for the first, so both need just over
  // two seconds.
  Wait(2.2f);
  EXPECT_THAT(Shown(), ElementsAre("bun", "pie", "bun"));
  EXPECT_THAT(notes(), ElementsAre("Wednesday", "Monday"));
}

TEST_F(TimedInteractableTest, TheConsoleHasEachButtonOnceAndItWorksTheHouseThatIsShown) {
  Load(Week());
  Restart();
  Step(2);
  PushConsoleButton("Turn on `display/Wednesday`");
  EXPECT_THAT(Shown(), IsEmpty());
  Wait(1.2f);
  EXPECT_THAT(notes(), ElementsAre("Monday!", "Wednesday"));
  EXPECT_EQ(
      std::ranges::count(DevConsole::Instance().entries(), "Turn on `display/Wednesday`", &DevConsole::Entry::title),
      1);
}

TEST_F(TimedInteractableTest, FollowsTheClockWhileTheGameRuns) {
  Load(Display(R"({"_whenToApply": [{"type": "SecondsRange", "_fromSeconds": 2, "_toSeconds": 3}]})"));
  for (const bool passes : {false, true, false}) {
    // The clock reads about 0, 2.7 and 5.4 seconds past midnight at the three checks, and only the
    // middle one lies in the range from 2 to 3.
    EXPECT_EQ(PropertyOf<TimedInteractable>("display").state().isSome(), passes);
    Wait(2.7f);
  }
}

TEST_F(TimedInteractableTest, ARecordBelowZeroIsSaidAndCountsAsTheFirstEntryAndOneOfNoEntryAsNone) {
  // Below zero is said, and counts as the first entry on, which is the one whose things the record's own come back.
  for (const auto& [saved, key] :
       {std::pair(R"("idx":-1)", R"("idx")"), std::pair(R"("idx":0,"o":-2147483648)", R"("o")")}) {
    SCOPED_TRACE(saved);
    Load(Week());
    RestartWith(Week(), R"("idx":0,"o":0)", saved);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(key)));
    EXPECT_THAT(TakeNotes(), ElementsAre("Monday!"));
    EXPECT_THAT(Shown(), ElementsAre("bun", "pie", "bun")) << "once, as saved";
  }
  // This house has no entry for index 2 to name, so the display shows none, and the next save
  // holds index 0.
  RestartWith(Display(""), R"("idx":0)", R"("idx":2)");
  Step(2);
  EXPECT_THAT(SavedText(), HasSubstr(R"({"t":1,"idx":0,"o":0})"));
}

TEST_F(TimedInteractableTest, Rules) {
  const auto days = [](int monthStart, int dayStart, int monthEnd, int dayEnd) {
    return FormatText(R"({{"type": "DaysInYear", "_monthStart": {}, "_dayStart": {}, "_monthEnd": {}, "_dayEnd": {}}})",
                      monthStart, dayStart, monthEnd, dayEnd);
  };
  // All rules must hold, and an empty list passes. The end day is excluded: 1 to 2 June passes at
  // 23:59:59 on 1 June and fails a second past midnight. A range from May back to January does not
  // wrap round the year, and 2025 has no 29 February. Month 257 cut to eight bits would be January
  // and pass, so it must be refused whole.
  const std::tuple<std::string, LocalTime, bool> cases[] = {
      {"", kMonday, true},
      {R"({"type": "Minute", "_minute": 5})", kMonday + 5min, true},
      {R"({"type": "Minute", "_minute": 5}, {"type": "Constant", "_value": false})", kMonday + 5min, false},
      {days(6, 1, 6, 2), kMonday - 1s, true},
      {days(6, 1, 6, 2), kMonday + 1s, false},
      {days(5, 1, 1, 5), kMonday, false},
      {days(2, 29, 12, 1), kMonday, false},
      {days(257, 1, 12, 1), kMonday, false},
  };
  for (const auto& [rules, now, passes] : cases) {
    platform.clock().SetLocalTime(now);
    Load(Display(R"({"_whenToApply": [)" + rules + "]}"));
    EXPECT_EQ(PropertyOf<TimedInteractable>("display").state().isSome(), passes) << rules;
  }
}

}  // namespace
}  // namespace Vozira
