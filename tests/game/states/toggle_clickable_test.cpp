/*
 * Checks a lamp that switches between on and off, playing one action list forwards and another
 * backwards. A click changes the state first and then plays the list, and its task ends with the
 * list. Restores run the saved state's list in immediate mode, where notes gain an exclamation
 * mark.
 */
#include "game/states/toggle_clickable.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

class ToggleClickableTest : public GameTest {
 protected:
  void SetUp() override {
    Load({{"lamp", Thing(R"({"ToggleClickable": {
      "actions": [{"type": "Note", "text": "on", "seconds": 1}],
      "_backwardActions": [{"type": "Note", "text": "off", "seconds": 1}]}})")}});
  }

  ToggleClickable& lamp() const { return PropertyOf<ToggleClickable>("lamp"); }
  Task<bool> Click() const { return lamp().InvokeAction(commonArgs(), {}); }
};

TEST_F(ToggleClickableTest, SwitchesAtOnceAndRefusesTapsWhileEitherListPlays) {
  for (const bool on : {true, false}) {
    Task<bool> click = Click();
    // The state has changed although the one-second note still plays; the click's result is what
    // waits for the list.
    EXPECT_EQ(lamp().maybeIsClicked().value().enabled, on);
    EXPECT_FALSE(Click().TakeResult());
    Wait(1.1f);
    EXPECT_TRUE(click.TakeResult());
    EXPECT_FALSE(lamp().ChangeStateTo(on, commonArgs(), false).TakeResult());
  }
  EXPECT_THAT(notes(), ElementsAre("on", "off"));
}

TEST_F(ToggleClickableTest, ARestoreRunsTheSavedStatesListImmediately) {
  for (const bool on : {true, false}) {
    EXPECT_TRUE(lamp().ChangeStateTo(on, commonArgs(), true).TakeResult());
    EXPECT_THAT(resolver().CreateSaveFiles().mainSave.WriteToJson(),
                testing::HasSubstr(on ? R"({"t":6,"tgl":true})" : R"({"t":6,"tgl":false})"));
    // The immediate change above has already noted its own text, so that is cleared to leave just
    // what the restore runs.
    notes().clear();
    Restart();
    EXPECT_EQ(lamp().isOn(), on);
    EXPECT_THAT(notes(), ElementsAre(on ? "on!" : "off!"));
  }
}

TEST_F(ToggleClickableTest, ARestoredBackwardListRunsInOrderAndRefusesTapsUntilItEnds) {
  Load({{"lamp", Thing(R"({"ToggleClickable": {"actions": [{"type": "Note", "text": "on"}], "_backwardActions": [
    {"type": "Note", "text": "dim", "seconds": 1, "waitsWhenImmediate": true}, {"type": "Note", "text": "off"}]}})")}});
  // The first note keeps its second even in an immediate run, so nothing is noted at 0.5 seconds
  // and both are at 1.1.
  ToggleClickable::SaveData record;
  record.isClicked = false;
  lamp().SetStateFromSave(record, commonArgs());
  Wait(0.5f);
  EXPECT_THAT(notes(), testing::IsEmpty());
  EXPECT_FALSE(Click().TakeResult());
  Wait(0.6f);
  EXPECT_THAT(notes(), ElementsAre("dim!", "off!"));
  EXPECT_TRUE(Click().TakeResult());
  EXPECT_TRUE(lamp().isOn());
}

TEST_F(ToggleClickableTest, AFailingBackwardActionIsLoggedAndTheSwitchStillWorks) {
  Load({{"lamp", Thing(R"({"ToggleClickable": {"_backwardActions": [
    {"type": "Note", "text": "bang", "fails": true}, {"type": "Note", "text": "off"}]}})")}});
  // The taps go on, off, on. The failing list belongs to the second, so ending on shows that the
  // failure did not block the third.
  for (int tap = 0; tap < 3; ++tap) static_cast<void>(Click());
  EXPECT_TRUE(lamp().isOn());
  EXPECT_THAT(notes(), testing::Contains("off"));
  EXPECT_THAT(log.TakeErrors(), testing::Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace Vozira
