/*
 * Races snails up a two-lane track and checks positions, gate state and the order of the notes
 * that the track's actions leave. The constructor adds the snails and loads a track, SnapOnto puts
 * a snail in a lane, and TapGate opens the gate that lets it go. Time passes only through the
 * waits, so the expectations rest on adding these up against the race durations of 4 and 6
 * seconds.
 */
#include "game/toys/snail_race.h"
#include "game/toys/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Serves both as the gate's place on the track and as the point that TapGate presses, so the two
// cannot drift apart.
constexpr Vector2 kGate{6, 3};

/// A track with two lanes, at x = -3 and x = 0, that run from y = -2 up to y = 2. Its actions leave notes.
class SnailRaceTest : public SnapTest {
 protected:
  SnailRaceTest() {
    RegisterToys(types());
    // A lane is 4 units long, so the quick snail covers 1 unit a second and the slow one two
    // thirds of a unit.
    for (const auto& [name, seconds] : {std::pair("quick", 4), std::pair("slow", 6)}) {
      AddThing(name, DraggableWith(FormatText(R"("Snapper": {{"_snapTypes": ["A"]}},
        "Snail": {{"_raceDuration": {}, "_moveRoot": "."}})",
                                              seconds)));
    }
    // Fits the lanes like a snail, but has no Snail property.
    AddThing("pebble", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    LoadTrack(Note("finish"));
  }

  // An action list with a single note; the seconds make the action last, which leaves time to
  // interrupt it.
  static std::string Note(std::string_view text, float seconds = 0) {
    return FormatText(R"([{{"type": "Note", "text": "{}", "seconds": {}}}])", text, seconds);
  }

  /// The track, whose finish actions are those given.
  void LoadTrack(std::string_view actionsOnFinish) {
    const auto lane = [](int x) {
      // A lane holds its snail a little below and behind where the snail starts to race.
      return Thing(
          R"({"SnapperHolder": {"_snapTypes": ["A"], "_snapParent": "Spot"}})",
          FormatText(R"({{"position": [{}, -2], "children": {{"Spot": {{"position": [0, -0.15, -0.5]}}}}}})", x));
    };
    // The names here must match the children that laneChildren makes for the same number.
    const auto trail = [](int number) {
      return FormatText(R"({{"_forwarder": "Lane{0}", "_startTransform": "Start{0}", "_finishTransform": "Finish{0}",
                             "_effectTransform": "Effect{0}"}})",
                        number);
    };
    const auto laneChildren = [](int number, int x) {
      return FormatText(R"("Lane{0}": {{"components": {{"SnapperHolderForwarder": {{"_holder": "../../lane{0}"}}}}}},
        "Start{0}": {{"position": [{1}, -2]}}, "Finish{0}": {{"position": [{1}, 2]}}, "Effect{0}": {{"position": [{1}, 2.5]}})",
                        number, x);
    };
    // The lanes are objects of their own, which the track reaches through the forwarders in its
    // children.
    Load({{"lane1", lane(-3)},
          {"lane2", lane(0)},
          {"track", FormatText(R"({{"components": {{"InteractableObjectHolder": {{"_interactableObject": {{
            "type": "SnailRaceController", "_trails": [{}, {}], "_gateButton": "Gate", "_winnerEffectsTransform": "Cheer",
            "_actionsOnStart": {}, "_actionsOnFinish": {}, "_actionsOnFinishCancel": {}, "_actionsOnGateOpen": {},
            "_actionsOnGateClose": {}}}}}}},
            "children": {{{}, {}, "Cheer": {{}},
              "Gate": {{"position": [{}, {}], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
                "ClickablePart": {{"_clickActions": {{"type": "Clickable"}}}}}}}}}}}})",
                               trail(1), trail(2), Note("start"), actionsOnFinish, Note("cancel"), Note("open"),
                               Note("close"), laneChildren(1, -3), laneChildren(2, 0), kGate.x, kGate.y)}});
  }

  void TapGate() {
    Press(kGate);
    Lift();
  }

  // The cast to a reference throws if the track was loaded as another type.
  SnailRaceControllerInit& track() const { return dynamic_cast<SnailRaceControllerInit&>(Object("track")); }
};

TEST_F(SnailRaceTest, TheQuickestSnailWinsAndTheOtherArrivesWithoutEffects) {
  ObjectInit& quick = SnapOnto(Object("lane1"), "quick");
  ObjectInit& slow = SnapOnto(Object("lane2"), "slow");
  TapGate();
  EXPECT_THAT(notes(), ElementsAre("open", "start"));
  EXPECT_TRUE(track().isRaceInProgress());

  // Half of the quick snail's 4 seconds: from y = -2 it has come 2 units, to y = 0.
  Wait(2);
  EXPECT_NEAR(quick.position().y, 0, 0.1f);
  Wait(2.1f);
  EXPECT_THAT(notes(), ElementsAre("open", "start", "close", "finish"));
  EXPECT_FALSE(track().isGateOpened());
  // The cheer has moved from the track to the winner's effect transform, and must still be there
  // after the slow snail arrives.
  EXPECT_TRUE(Object("track").entity().Find("Effect1/Cheer"));
  EXPECT_NEAR(quick.position().y, 2, 1e-4f);

  // 6.1 seconds in all, just past the slow snail's 6.
  Wait(2);
  EXPECT_NEAR(slow.position().y, 2, 1e-4f);
  EXPECT_THAT(notes(), ElementsAre("open", "start", "close", "finish"));
  EXPECT_TRUE(Object("track").entity().Find("Effect1/Cheer"));
}

TEST_F(SnailRaceTest, AnOpenGateWithoutSnailsClosesByItselfWhateverElseIsPutIn) {
  TapGate();
  Wait(2);
  // Not a snail: it neither starts a race nor keeps the gate open.
  SnapOnto(Object("lane1"), "pebble");
  EXPECT_FALSE(track().isRaceInProgress());
  // The waits reach 4.9 seconds with the gate open, and 5.1 after the next one, when it must be
  // shut.
  Wait(2.9f);
  EXPECT_TRUE(track().isGateOpened());
  Wait(0.2f);
  EXPECT_FALSE(track().isGateOpened());
  EXPECT_THAT(notes(), ElementsAre("open", "close"));

  TapGate();
  EXPECT_TRUE(track().isGateOpened());
}

// Nothing of a race is saved: whether it had yet to start, was on its way or had finished, a snail waits at its lane's
// start after a load, and the next save says so.
TEST_F(SnailRaceTest, ALoadStandsEverySnailAtItsLanesStartInEachPhaseOfARace) {
  SnapOnto(Object("lane1"), "quick");
  SnapOnto(Object("lane2"), "slow");
  Wait(0.5f);
  const auto saved = [this] { return resolver().CreateSaveFiles().mainSave.WriteToJson(); };
  // At 0 the gate is not even tapped, at 2 both snails are on their way, and at 5 the quick one
  // has arrived while the slow one still races.
  for (const float seconds : {0.f, 2.f, 5.f}) {
    if (seconds > 0) TapGate();
    Wait(seconds);
    // Read before the restart, as the object is looked up anew afterwards.
    const float depth = Object("quick").position().z;
    Restart();
    Wait(0.5f);
    EXPECT_EQ(Vector2(Object("quick").position()), Vector2(-3, -2)) << seconds << " s";
    EXPECT_EQ(Vector2(Object("slow").position()), Vector2(0, -2)) << seconds << " s";
    EXPECT_NEAR(Object("quick").position().z, depth, 1e-3f) << "it keeps its lane's depth";
    // Taken after one load and compared after another, so a load that shifted anything would show
    // up as a difference.
    const std::string firstSave = saved();
    Restart();
    EXPECT_EQ(saved(), firstSave) << seconds << " s";
  }
}

TEST_F(SnailRaceTest, APickedUpSnailDropsOutAndASnailPutInAnOpenGateStarts) {
  TapGate();
  // With the gate already open, putting the snail in is enough to start the race.
  ObjectInit& quick = SnapOnto(Object("lane1"), "quick");
  EXPECT_THAT(notes(), ElementsAre("open", "start"));
  EXPECT_TRUE(track().isRaceInProgress());
  Wait(1);

  // There is no Lift after this, so the snail stays in the hand for the rest of the test.
  Carry(quick, {-6, -2});
  const float stoppedAt = quick.position().y;
  Wait(1);
  EXPECT_FALSE(track().isRaceInProgress());
  EXPECT_FLOAT_EQ(quick.position().y, stoppedAt);
  // By now 6.2 seconds have passed since the start, well beyond the 4 that the snail needed, yet
  // neither a finish nor a cancel note may appear.
  Wait(4.2f);
  EXPECT_FALSE(track().isGateOpened());
  EXPECT_THAT(notes(), ElementsAre("open", "start", "close"));
}

// The winner's finish actions take a second; picked up meanwhile it takes its effects away, and later not.
TEST_F(SnailRaceTest, OnlyTheWinnerPickedUpDuringItsFinishActionsCancelsThem) {
  LoadTrack(Note("finish", 1));
  // The finish actions run from 4 to 5 seconds, so a pick-up at 4.5 falls within them and one at
  // 5.5 comes after.
  for (const float afterArrival : {0.5f, 1.5f}) {
    // Both rounds use the same track, and the notes of the first would spoil the second.
    notes().clear();
    ObjectInit& quick = SnapOnto(Object("lane1"), "quick");
    ObjectInit& slow = SnapOnto(Object("lane2"), "slow");
    TapGate();
    Wait(4 + afterArrival);
    Carry(quick, {-6, -2});
    Lift();
    // Brings the time to 7 or 8 seconds, so the slow snail has arrived too; carrying it off must
    // add no note.
    Wait(2.5f);
    Carry(slow, {6, -2});
    Lift();
    Wait(1);
    // The finish note still comes after the cancelling one.
    if (afterArrival < 1) {
      EXPECT_THAT(notes(), ElementsAre("open", "start", "close", "cancel!", "finish"));
    } else {
      EXPECT_THAT(notes(), ElementsAre("open", "start", "close", "finish"));
    }
  }
}

}  // namespace
}  // namespace Vozira
