/*
 * Checks things that wrap a draggable inside another behaviour, so that one touch can mean a click
 * or a drag. The tests press for a chosen time and then look at sounds, notes, saved text or
 * position to see which of the two happened. A gauge, which can be dragged only within limits, is
 * covered as well.
 */
#include "behaviours_test.h"
#include "engine/text/text_mesh.h"
#include "game/states/click_draggable.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class WrappedDraggablesTest : public BehavioursTest {
 protected:
  // Every kind gets the same inner draggable, followed by its own fields, which must not be empty
  // because a comma precedes them. Further properties in `others` must bring their own leading
  // comma.
  static std::string Wrapping(std::string_view kind, std::string_view fields, std::string_view others = "") {
    return FormatText(R"({{"{}": {{"_draggable": {{"draggingTransform": ".", "fallSettings": {{}},
      "_offsetSettings": {{}}}}, {}}}{}}})",
                      kind, fields, others);
  }

  // The length of the press decides the outcome: 0.05 and 0.1 seconds count as clicks in these
  // tests, while a press of 0.2 seconds already drags the speaker. The press lands half a unit
  // above the thing's position.
  void Touch(const ObjectInit& thing, float seconds) {
    Press(Vector2(thing.position()) + Vector2(0, 0.5f));
    Wait(seconds);
    Lift();
    Step();
  }
};

TEST_F(WrappedDraggablesTest, AShortTouchStepsTheMusicAndALongOneLiftsTheSpeaker) {
  AddThing("speaker", Wrapping("MusicSpeaker", R"("_states": [{}, {"_maybeAudioContainer": {"_sound": "a.wav"}},
                                                              {"_maybeAudioContainer": {"_sound": "b.wav"}}])"));
  Load(Room());
  ObjectInit& speaker = SpawnThing("speaker");
  Drop(speaker, {2, -3});
  const Vector3 place = speaker.position();

  // The states are silence, a and b, starting at silence. Each click stops the sounds that the new
  // state does not play, whether or not they were running, and the third click wraps round to
  // silence, where both are stopped.
  for (const auto& heard : {ElementsAre("stop b.wav", "loop a.wav"), ElementsAre("stop a.wav", "loop b.wav"),
                            ElementsAre("stop a.wav", "stop b.wav")}) {
    audio.played.clear();
    Touch(speaker, 0.1f);
    Wait(0.5f);
    EXPECT_THAT(audio.played, heard);
    EXPECT_EQ(Vector2(speaker.position()), Vector2(place));
    EXPECT_TRUE(speaker.IsSnappedToSurface());
  }

  audio.played.clear();
  Press(Vector2(place) + Vector2(0, 0.5f));
  Wait(0.2f);
  EXPECT_TRUE(speaker.GetProperty<IDraggable>()->IsDragged());
  HoldAt({-3, 0});
  Lift();
  Wait(1.5f);
  EXPECT_NEAR(speaker.position().x, -3, 0.1f);
  EXPECT_THAT(audio.played, IsEmpty());
}

TEST_F(WrappedDraggablesTest, ASpeakerWithoutTunesTakesClicks) {
  AddThing("speaker", Wrapping("MusicSpeaker", R"("_states": [])"));
  Load(Room());
  Touch(SpawnThing("speaker"), 0.05f);
  EXPECT_THAT(audio.played, IsEmpty());
}

TEST_F(WrappedDraggablesTest, AClickLeavesASnappedToggleInItsHolderAndIsSaved) {
  AddThing("torch", Wrapping("ToggleClickDraggable", R"("_clickable": {"actions": [{"type": "Note", "text": "on"}]})",
                             R"(, "Snapper": {"_snapTypes": ["A"]})"));
  Load(Room({{"stand", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"], "_snapParent": "Spot"}})",
                             R"({"children": {"Spot": {"position": [0, 2]}}})")}}));
  Snap(SpawnThing("torch"), Object("stand"));
  Wait(1);
  Touch(Object("torch"), 0.05f);
  // The wrapper saves a record of its own with the toggle's record nested inside, so the lamp
  // state survives together with the snap.
  EXPECT_THAT(SavedText(), HasSubstr(R"({"t":11,"tgl":{"t":6,"tgl":true}})"));
  Restart();
  EXPECT_THAT(notes(), ElementsAre("on", "on!"));
  EXPECT_THAT(LoadOf(Object("stand")), ElementsAre("torch"));

  Carry(Object("torch"), {5, 0});
  EXPECT_THAT(LoadOf(Object("stand")), IsEmpty());
}

TEST_F(WrappedDraggablesTest, AGaugeSlidesOnlyWithinItsBoxAndReadsInFiftieths) {
  Load({{"post", R"({"position": [1, -1]})"},
        {"gauge", Thing(Wrapping("RestrictedDraggable", R"("_startingPoint": "../post",
          "_allowedMovementY": {"min": 0, "max": 4},
          "_dragBehaviour": {"type": "RestrictedDraggableHeightDisplay", "totalHeight": 1, "_displayText": "Text"})"),
                        R"({"position": [1, 0], "children": {"Text": {"components": {"TextMesh": {}}}}})")}});
  // The allowed height of 0 to 4 counts from the post at y = -1, so the gauge moves between y = -1
  // and 3 while x stays at 1. At y = 0 it is a quarter of the way up: 0.25 is 12.5 fiftieths,
  // which reads as 12, or 0.24.
  ObjectInit& gauge = Object("gauge");
  const TextMesh& reading = Deref(gauge.entity().GetComponentInChildren<TextMesh>());
  EXPECT_EQ(reading.text(), "0.24");

  Carry(gauge, {5, 4.5f});
  EXPECT_LT(Distance(Vector2(gauge.position()), Vector2(1, 3)), 0.001f);
  EXPECT_EQ(reading.text(), "1.00");
  HoldAt({-5, -4.5f});
  EXPECT_LT(Distance(Vector2(gauge.position()), Vector2(1, -1)), 0.001f);
  EXPECT_EQ(reading.text(), "0.00");
}

}  // namespace
}  // namespace Vozira
