/*
 * Plays a treadmill with a doll, a speed button and a pulse clip, through touches and snaps.
 * LoadTreadmill builds a machine with two speeds, each with its own running and range of pulse. A
 * doll gets on by SnapOnto, PressButton changes the speed, and ClipOn drags the clip to a doll,
 * after which the display and the heart are read. Several tests restart the game to tell what is
 * saved from what begins anew.
 */
#include "game/devices/clinic/treadmill.h"

#include "engine/text/register.h"
#include "engine/text/text_mesh.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

// Both points repeat the places of the Button and Clip children in LoadTreadmill and must change
// along with them.
constexpr Vector2 kButton{3, 3};
constexpr Vector2 kClip{-3, 1};

class TreadmillTest : public SnapTest {
 protected:
  TreadmillTest() {
    RegisterDevices(types());
    RegisterText(types());
    // The doll's template names Hands, so the type has to be registered before a doll is built.
    types().Add<ISerializedInteractable, Hands>();
    AddThing("doll", DraggableWith(R"("Snapper": {"_snapTypes": [{"type": "CharacterSnapperType"}]}, "Hands": {})"));
  }

  // The running of the second speed. A test can pass other JSON in its place to give that speed
  // something a doll cannot run with.
  static constexpr std::string_view kRun =
      R"({"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Run"})";

  /// A treadmill at the origin whose button steps through a walk and a run, and a clip on a line to its left.
  void LoadTreadmill(std::string_view run = kRun) {
    std::string treadmill = R"({"components": {"BoxCollider": {"size": [4, 1]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "treadmill", "_interactableObject": {"type": "Treadmill",
        "_heartRateClipperSnapper": {"_snapTypes": [{"type": "CharacterSnapperType"}], "_snapTransform": "Clip"},
        "_placeOnCharacter": {"_snapSound": {"_sound": "sounds/snap.wav"}},
        "_heartRateClipperDraggable": {"draggingTransform": "Clip", "fallSettings": {}, "_offsetSettings": {},
          "_specificTriggerForwarder": "Clip", "_localPosition": [-3, 1, 0], "_duration": 0.2},
        "_characterHolder": {"_snapTypes": [{"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Stand"}],
          "_snapParent": "Spot"},
        "_speedButton": "Button", "_pulseText": "Display", "_heartIcon": "Heart", "_textureMovingUV": "Belt",
        "_treadmillStates": [{"characterAnimation": {"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Walk"}, "minMaxPulseNumber": {"min": 70, "max": 70}, "speed": 0.5},
                             {"characterAnimation": RUN, "minMaxPulseNumber": {"min": 120, "max": 130}, "speed": 2}]}}},
      "children": {"Spot": {}, "Display": {"components": {"TextMesh": {}}}, "Heart": {},
        "Belt": {"components": {"SpriteRenderer": {}, "TextureMovingUV": {"_renderer": "."}}},
        "Clip": {"position": [-3, 1], "components": {"BoxCollider": {"size": [0.5, 0.5]}, "TriggerForwarder": {}}},
        "Button": {"position": [3, 3], "components": {"BoxCollider": {}, "TriggerForwarder": {},
          "ClickablePart": {"_clickActions": {"type": "Clickable"}}}}}})";
    // Only the first RUN is replaced, so the word must not turn up earlier in the text. The search
    // heeds case, and the animation names do not match it.
    treadmill.replace(treadmill.find("RUN"), 3, run);
    Load(Room({{"treadmill", treadmill}}));
  }

  TreadmillInit& treadmill() { return dynamic_cast<TreadmillInit&>(Object("treadmill")); }
  std::string display() { return Object("treadmill").entity().Find("Display")->GetComponent<TextMesh>()->text(); }
  bool heartShown() { return Object("treadmill").entity().Find("Heart")->activeSelf(); }
  bool clipOnDoll() { return treadmill().clipSnapper().snapToCharacterCondition().value().isSnapped; }
  Vector2 clip() { return Vector2(Object("treadmill").entity().Find("Clip")->transform().position()); }

  /// From its place onto a doll there.
  void ClipOn(Vector2 doll) {
    // The clip is taken from wherever it is now, so this also works when it is not at its home
    // place. Because the errors are taken at the end, a test cannot check the log for what
    // happened during the drag.
    Press(clip());
    HoldAt(doll + Vector2(0, 0.5f));
    Lift();
    Wait(0.1f);
    log.TakeErrors();  // The test doll has no body parts for the clip to touch on the way.
  }
  // The doll must be snapped as a character when this is called, since the pair is read without
  // asking. The answer is the animation of the holder type it was paired with, not what is being
  // drawn.
  std::string seatedWith(ObjectInit& doll) {
    const ResolvedSnapTypePair pair = Deref(doll.GetProperty<ICustomSnapper>()).snapData().value()->pair;
    return pair.AsCharacter()->holderType.characterAnimation;
  }
  void PressButton() {
    Press(kButton);
    Lift();
  }
};

TEST_F(TreadmillTest, EachTapChangesTheSpeedAndTheRunningWithoutDroppingTheDoll) {
  LoadTreadmill();
  ObjectInit& doll = SnapOnto(treadmill(), "doll");
  Wait(0.5f);
  // The holder itself offers Stand. The doll is therefore seated a second time, with the Walk of
  // speed 0, and the wait leaves time for that.
  EXPECT_EQ(seatedWith(doll), "Walk") << "a doll that steps on gets the running of the speed";

  // Two speeds make a ring, so the third tap comes to the same state as the first. The size is
  // checked after each tap, because changing the running must not leave the doll off the holder.
  for (const auto& [state, snapType] : {std::pair(1, "Run"), std::pair(0, "Walk"), std::pair(1, "Run")}) {
    PressButton();
    EXPECT_EQ(treadmill().currentState(), state);
    EXPECT_EQ(treadmill().currentlySnapped().value().size(), 1u);
    EXPECT_EQ(seatedWith(doll), snapType);
  }
  Restart();
  // The last tap left speed 1, so a 0 here can only be the starting value.
  EXPECT_EQ(treadmill().currentState(), 0) << "the speed is not saved";
  EXPECT_EQ(treadmill().currentlySnapped().value().size(), 1u);
}

TEST_F(TreadmillTest, ADollThatASpeedHasNoRunningForGetsOffAndLands) {
  // The plain type A takes the place of the character type that the second speed would have, so no
  // seat fits the doll once the button is pressed.
  LoadTreadmill(R"("A")");
  ObjectInit& doll = SnapOnto(treadmill(), "doll");
  Wait(0.5f);
  PressButton();
  // Long enough for the fall as well, since the last check wants the floor to be carrying the
  // doll.
  Wait(1.5f);
  EXPECT_TRUE(treadmill().currentlySnapped().value().empty());
  EXPECT_EQ(Carrying::CarrierOf(doll), &Object("floor"));
}

TEST_F(TreadmillTest, ADollRestoredOnItIsReseatedAndCanBeTakenOff) {
  LoadTreadmill();
  SnapOnto(treadmill(), "doll");
  Wait(0.5f);
  Restart();
  Wait(0.5f);
  ASSERT_EQ(treadmill().currentlySnapped().value().size(), 1u) << "the reseat of the first frame keeps it on";
  // The restart has built a new doll, so the one to take off is fetched from the new scene.
  ObjectInit& doll = *Things("doll").at(0);
  EXPECT_EQ(seatedWith(doll), "Walk");

  Deref(doll.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  // Checked by name here, since taking off a doll that was seated twice must leave no complaint
  // behind.
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
  EXPECT_TRUE(treadmill().currentlySnapped().value().empty());
}

TEST_F(TreadmillTest, TheClipOnADollShowsItsPulseUntilItIsTakenOff) {
  LoadTreadmill();
  EXPECT_EQ(display(), "---");
  ObjectInit& doll = SpawnThing("doll", {-6, -4, 0});
  Wait(1);
  // The button goes to the second speed, whose pulse is 120 to 130. A display of 70 later on thus
  // shows that the speed is left out for a doll beside the machine.
  PressButton();
  // Cleared after the button so that the list holds just the snap of the clip.
  audio.played.clear();
  ClipOn({-6, -4});
  EXPECT_TRUE(clipOnDoll());
  EXPECT_THAT(audio.played, testing::ElementsAre("sounds/snap.wav"));
  EXPECT_THAT(analytics.events, testing::Contains("snap [snapper -> treadmill] [holder -> doll]"));
  EXPECT_LT(Object("treadmill").entity().Find("Clip")->transform().position().z, doll.position().z)
      << "the doll does not hide the clip, nor take the touch that lifts it off";
  EXPECT_EQ(display(), "70") << "a doll beside the treadmill has the pulse of its first speed, whatever its speed";
  const bool heart = heartShown();
  Wait(0.5f);
  EXPECT_NE(heartShown(), heart) << "the heart blinks";

  // The clip goes along with the doll.
  doll.transform().SetPosition(doll.position() + Vector3(4, 0, 0));
  Wait(0.1f);
  // The doll went from -6 to -2, and the clip has to be there without being touched.
  EXPECT_NEAR(Object("treadmill").entity().Find("Clip")->transform().position().x, -2, 0.01f);

  // The touch alone takes the clip off; the checks come before the finger is lifted.
  Press(clip());
  EXPECT_FALSE(clipOnDoll());
  EXPECT_EQ(display(), "---");
  EXPECT_FALSE(heartShown());
  Lift();
  log.TakeErrors();
}

TEST_F(TreadmillTest, TheClipOnTheDollOnItShowsThePulseOfItsSpeedAndNoSaveKeepsIt) {
  LoadTreadmill();
  ObjectInit& doll = SnapOnto(treadmill(), "doll");
  Wait(0.5f);
  ClipOn(Vector2(doll.position()));
  ASSERT_TRUE(clipOnDoll()) << "the treadmill's own clip goes onto the doll that stands on it";
  PressButton();
  Wait(0.1f);
  EXPECT_TRUE(clipOnDoll()) << "her new running keeps the clip on";
  // The range allows any number from 120 to 130, so the test checks the bounds rather than one
  // value.
  const int pulse = std::stoi(display());
  EXPECT_GE(pulse, 120);
  EXPECT_LE(pulse, 130);

  Restart();
  EXPECT_FALSE(clipOnDoll());
  // The clip is back at its home place and the display is blank, while the doll is still on the
  // treadmill: the seat is saved and the clip is not.
  EXPECT_EQ(clip(), kClip);
  EXPECT_EQ(display(), "---");
  EXPECT_EQ(treadmill().currentlySnapped().value().size(), 1u);
}

TEST_F(TreadmillTest, AClipLeftOnADollLetsTheTreadmillBackToItsDepth) {
  for (const bool isSavedWhileHeld : {false, true}) {
    SCOPED_TRACE(isSavedWhileHeld ? "the game saves while a finger holds the clip over the doll" : "let go");
    LoadTreadmill();
    // As the draw order does with whatever is picked up: it comes to the front.
    sortingEvents.onPickUp.Subscribe(
        [](const PickUpData& drag) { drag.init->transform().SetPosition({Vector2(drag.init->position()), -9}); });
    // Read before the press, because the clip belongs to the treadmill and picking it up brings
    // the whole treadmill to -9.
    const float depth = treadmill().position().z;
    SpawnThing("doll", {-6, -4, 0});
    Wait(1);
    Press(kClip);
    // The steps of ClipOn are written out here, as the depth has to be checked while the finger is
    // still down.
    HoldAt({-6, -3.5f});
    ASSERT_EQ(treadmill().position().z, -9);
    // Ends the drag before the finger lifts, so the later Lift finds nothing held. The depth must
    // come back on this path as well.
    if (isSavedWhileHeld) manager().EndAllDrags();
    Lift();
    Wait(0.1f);
    log.TakeErrors();  // The test doll has no body parts for the clip to touch on the way.
    ASSERT_TRUE(clipOnDoll());
    EXPECT_EQ(treadmill().position().z, depth) << "nothing that the treadmill stands behind is hidden by it";
  }
}

}  // namespace
}  // namespace Vozira
