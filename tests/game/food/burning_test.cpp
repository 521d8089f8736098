/*
 * Puts food on a stove, lets time pass and checks how far it has burnt, which stage actions ran
 * and what a save keeps of it. The stove's knob gives the heat, `Burnable` turns heat and time
 * into a level from 0 to 1, and the stages write into `notes()` as the level passes them. Most
 * tests light the stove, place the toast and then wait, and the lengths of the waits sit on either
 * side of a delay or an end. Errors taken from the log are gone from it, so a later check sees
 * only new ones.
 */
#include "engine/system/json.h"
#include "game/food/burnable.h"
#include "game/food/burner_control.h"
#include "game/food/food.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/food/register.h"
#include "support/food_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Every test starts with a room that has an unlit stove, and with `toast` known but not yet
// spawned.
class BurningTest : public FoodTest {
 protected:
  BurningTest() {
    AddThing("toast", DraggableWith(std::string(kToast) + R"(, "Burnable": {})"));
    Load(Room({{"stove", Stove()}}));
  }

  // The first `value()` reads the observed property, the second takes the plain fraction out of
  // it.
  float burnLevel(const ObjectInit& object) const {
    return Deref(object.GetProperty<Burnable>()).burnLevelRx().value().value();
  }

  ObjectInit& ToastOnStove() {
    ObjectInit& toast = SpawnThing("toast");
    PropertyOf<Surface>("stove").SnapSomethingToIt(toast, true);
    return toast;
  }

  // Flips the knob rather than setting it, so a second call turns the stove off again. Tests have
  // to keep count of their calls.
  void SwitchStove() { static_cast<void>(PropertyOf<BurnerControl>("stove").InvokeAction(commonArgs(), {})); }
};

TEST_F(BurningTest, FoodOnALitStoveDarkensAfterTheDelayAndPausesOffScreen) {
  SwitchStove();
  ObjectInit& toast = ToastOnStove();
  // Drops what was noted while the toast was made and placed, so that the lists below begin with
  // the burning.
  notes().clear();
  Wait(0.5f);
  EXPECT_EQ(burnLevel(toast), 0);
  // Nothing has happened after 0.5 seconds and something has after 0.7, which puts the end of the
  // delay between them.
  Wait(0.2f);
  EXPECT_GT(burnLevel(toast), 0);
  EXPECT_THAT(notes(), ElementsAre("start raw"));

  // Hidden food keeps its level to the last bit, though the stove stays lit beneath it.
  culling.hidden.insert(&toast);
  const float paused = burnLevel(toast);
  Wait(1);
  EXPECT_EQ(burnLevel(toast), paused);
  culling.hidden.clear();

  Wait(3.4f);
  EXPECT_EQ(burnLevel(toast), 1);
  // When the level crosses into a stage, the old one's exit and the new one's enter come first.
  // Only then does the old running action end and the new one start. Black is the last stage, so
  // its start has no end.
  EXPECT_THAT(notes(), ElementsAre("start raw", "exit raw", "enter toasted", "end raw", "start toasted", "exit toasted",
                                   "enter black", "end toasted", "start black"));
  // White food takes on the tint of the end of the gradient, #333333.
  const Color darkest = PropertyOf<Food>("toast").GetColor();
  // 0x33 is 51, and 51 / 255 = 0.2. White times the tint is the tint itself, and the food stays
  // opaque.
  EXPECT_FLOAT_EQ(darkest.r, 0.2f);
  EXPECT_FLOAT_EQ(darkest.a, 1);
}

// Culling switches off what it takes out of view. Food that it switched off waiting for the heat, waiting out the
// delay or burning holds its level meanwhile, and burns on to the end once it is back.
TEST_F(BurningTest, FoodSwitchedOffOutOfViewBurnsOnWhenItComesBack) {
  // The three waits reach the three moments in turn: 0 is before the heat has arrived, 0.2 is
  // within the delay, and after 1 second the toast is burning.
  for (const float lit : {0.f, 0.2f, 1.f}) {
    SCOPED_TRACE(lit);
    SwitchStove();
    ObjectInit& toast = ToastOnStove();
    Wait(lit);
    culling.hidden.insert(&toast);
    toast.entity().SetActive(false);
    const float hidden = burnLevel(toast);
    Wait(1);
    EXPECT_EQ(burnLevel(toast), hidden);
    culling.hidden.clear();
    toast.entity().SetActive(true);
    Wait(4.5f);
    EXPECT_EQ(burnLevel(toast), 1);
    Spawning::Destroy(toast);
    // Turns the knob back off, because the next round flips it again to light it. Without this the
    // second round would run on a cold stove.
    SwitchStove();
    Step(2);
  }
}

TEST_F(BurningTest, AKnobTurnedOffStopsTheBurningAndTurnedOnWaitsTheWholeDelayAgain) {
  SwitchStove();
  ObjectInit& toast = ToastOnStove();
  Wait(1);
  notes().clear();
  SwitchStove();
  Step(2);
  const float stopped = burnLevel(toast);
  // The action of the stage ends, but there is no exit: the toast is still raw and only the heat
  // has gone.
  EXPECT_THAT(notes(), ElementsAre("end raw"));
  Wait(1);
  EXPECT_EQ(burnLevel(toast), stopped);

  SwitchStove();
  // 0.45 seconds is less than the delay, and 0.75 in all is more. Time burnt before the knob was
  // turned off does not shorten the new wait.
  Wait(0.45f);
  EXPECT_EQ(burnLevel(toast), stopped);
  Wait(0.3f);
  EXPECT_GT(burnLevel(toast), stopped);
}

TEST_F(BurningTest, TheLevelAndTheKnobAreSavedButTheSpeedStartsAnew) {
  SwitchStove();
  ObjectInit& toast = ToastOnStove();
  // A level of nothing is left out of the record, so untouched food saves no `b`.
  EXPECT_EQ(WriteRecord(Deref(toast.GetProperty<Burnable>()).CreateSaveData()), R"({"t":17})");
  PropertyOf<BurnerControl>("stove").SetSpeed(2);
  Wait(1.5f);
  const float level = burnLevel(toast);
  EXPECT_NEAR(level, 0.6f, 0.03f);
  // The speed of 2 is nowhere in the record, which is why it reads 1 after the restart although
  // the knob is still on.
  EXPECT_EQ(WriteRecord(PropertyOf<BurnerControl>("stove").CreateSaveData()), R"({"t":21,"tgl":{"t":6,"tgl":true}})");

  notes().clear();
  Restart();
  // Nothing runs for what a torn-down object leaves: no end and no exit actions.
  EXPECT_THAT(notes(), ElementsAre("enter toasted!"));
  EXPECT_NEAR(burnLevel(Object("toast")), level, 1e-6f);
  EXPECT_TRUE(PropertyOf<BurnerControl>("stove").isEnabled().value());
  EXPECT_EQ(PropertyOf<BurnerControl>("stove").cookSpeed().value(), Some(1.f));
}

TEST_F(BurningTest, AKnobWhoseRecordHoldsSomethingElseThanAToggleStartsOffAndSaysSo) {
  SwitchStove();
  RestartWithRecord("stove", [](Json& record) {
    for (Json& property : record["prs"]) {
      // Puts a burnable's record where the toggle's should be. It is well-formed and can be read,
      // but it is of the wrong kind.
      if (property["t"] == 21) property["tgl"] = {{"t", 17}, {"b", 0.5}};
    }
  });
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("The record of the toggle of stove")));
  // The stove was lit when it was saved. A toggle that cannot be used is not guessed from that:
  // the knob falls back to off.
  EXPECT_FALSE(PropertyOf<BurnerControl>("stove").isEnabled().value());
}

TEST_F(BurningTest, RecordsOfABurnableOrAKnobThatATemplateNoLongerHasAreSkippedWithoutAWord) {
  const auto record = std::make_shared<CustomInteractable::SaveData>();
  // Built by hand for a plate that has neither a `Burnable` nor a knob, so neither of its two
  // property records finds a taker.
  record->baseSaveData = {SceneLocation{{"plate"}}, Vector3(0)};
  record->propertyStates = ReadRecord<std::vector<PropertySaveDataPtr>>(R"([{"t":17,"b":0.5},
    {"t":21,"tgl":{"t":6,"tgl":true}}])");
  Load(Room({{"stove", Stove()}, {"plate", Thing()}}), {{{record}}});
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// A level below nothing would brighten the food and raise its chance of staining; one past burnt would darken it
// beyond its colours.
TEST_F(BurningTest, ASavedLevelOutsideNothingToBurntIsSaidAndReadAsTheNearestEnd) {
  struct Case {
    double saved;
    float read;
    bool isAnError;
  };
  // A level below 0 reads as 0 and one above 1 as 1, each with an error. 3.4e38 still fits a
  // float, so it is the range and not an overflow that is tested. 1e-30 is tiny but within the
  // range, and must come through unrounded and unreported.
  for (const Case& each : {Case{-1e30, 0, true}, Case{-0.5, 0, true}, Case{3.4e38, 1, true}, Case{1e-30, 1e-30f, false},
                           Case{1, 1, false}}) {
    SCOPED_TRACE(each.saved);
    const auto record =
        ReadRecord<Burnable::SaveData>(FormatText(R"({{"t":17,"b":{}}})", each.saved), "Save_Global.dat");
    EXPECT_EQ(record.burnLevel.value(), each.read);
    // Exactly one message, which begins with the file name handed to the reader and names the
    // faulty key.
    const auto said = testing::ElementsAre(testing::StartsWith("Save_Global.dat: in the record, \"b\""));
    if (each.isAnError) {
      EXPECT_THAT(log.TakeErrors(), said);
    } else {
      EXPECT_THAT(log.TakeErrors(), IsEmpty());
    }
  }
}

TEST_F(BurningTest, APanOnTheStoveHeatsWhatIsInIt) {
  AddThing("pan", DraggableWith(R"("SnapperHolder": {"_snapTypes": ["B"], "_snapParent": "Spot"})"), kSpotOnTop);
  AddThing("egg", DraggableWith(std::string(kToast) + R"(, "Burnable": {}, "Snapper": {"_snapTypes": ["B"]})"));
  SwitchStove();
  ObjectInit& pan = SpawnThing("pan");
  PropertyOf<Surface>("stove").SnapSomethingToIt(pan, true);
  // The egg is snapped to the pan and never to the stove, so its heat can only come by way of what
  // carries it. Both sides name the snap type `B`.
  ObjectInit& egg = SnapOnto(pan, "egg");
  Wait(1);
  EXPECT_GT(burnLevel(egg), 0);
  egg.LeaveCarrier(true);
  // Gives the loss of heat two frames to arrive before the level is taken as the one that must
  // hold.
  Step(2);
  const float taken = burnLevel(egg);
  Wait(1);
  EXPECT_EQ(burnLevel(egg), taken);
}

class StagelessBurningTest : public FoodTest {
 protected:
  // An empty list, so there is no stage whose actions could run at any level.
  std::string burnStages() const override { return "[]"; }
};

TEST_F(StagelessBurningTest, WithoutStagesFoodBurnsAndSaysSoOnce) {
  AddThing("toast", DraggableWith(std::string(kToast) + R"(, "Burnable": {})"));
  Load(Room({{"stove", Stove()}}));
  static_cast<void>(PropertyOf<BurnerControl>("stove").InvokeAction(commonArgs(), {}));
  ObjectInit& toast = SpawnThing("toast");
  PropertyOf<Surface>("stove").SnapSomethingToIt(toast, true);
  // The complaint comes as the toast is set up and placed, before any burning. Taking it here lets
  // the last check show that five seconds of burning add no second one.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("without stage actions")));
  Wait(5);
  EXPECT_EQ(Deref(toast.GetProperty<Burnable>()).burnLevelRx().value().value(), 1);
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// A stove whose looks follow its own toggle, which it has not: the knob's toggle is the knob's, not the stove's. The
// content says so when the stove comes, and the stove keeps its looks when the knob is turned.
TEST_F(FoodTest, AKnobsToggleIsNotTheToggleOfTheObjectThatHasIt) {
  Load(Room({{"stove", Thing(R"({"BurnerControl": {}, "ObjectStateController": {"_states": [
    {"type": "RunTriggerActionsState", "_requirements": [{"_stateRequirements": ["IsToggleableEnabledRequirement"],
      "_stateSettings": {"_actionsOnStart": [{"type": "Note", "text": "on"}]}}],
     "_defaultState": {"_actionsOnStart": [{"type": "Note", "text": "off"}]}}]}})")}}));
  // The error is raised on loading, before the knob is touched. Afterwards neither `on` nor `off`
  // may be noted: the turn must not even apply the default look again.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Property of type ToggleClickable not found")));
  notes().clear();
  static_cast<void>(PropertyOf<BurnerControl>("stove").InvokeAction(commonArgs(), {}));
  Wait(0.1f);
  EXPECT_THAT(notes(), IsEmpty());
}

}  // namespace
}  // namespace Vozira
