/*
 * Checks how the doll reaches for, takes, swaps, drops and restores things in her hands, and how
 * holds share her with seats and moods. Tests give her things through Offer and Give, then read
 * what she carries with LoadOf, what one hand holds with TryGetHandHeld, and whether an arm is in
 * use from the weight of its animator layer. TryGetHandHeld and TryDropItemWithFall take true for
 * the left hand and false for the right. The later tests save her and load again, where a hold has
 * to come back complete and at once.
 */
#include "engine/animation/animator.h"
#include "game/characters/doll_test.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The mood has the sound Talk.wav in kDoll, so its end can be heard as "stop Talk.wav".
constexpr std::string_view kTalks = R"("_maybePickUpEmotion": null, "_maybePickUpMood": "TalkBackground")";

class HandsTest : public DollTest {
 protected:
  HandsTest() {
    // The cup fits either hand, the bear needs both, and the glove goes on the left hand only and
    // is of the type that a busy hand still takes.
    AddHeld("cup");
    AddHeld("bear", kInBothHands, kTalks);
    AddHeld("glove", R"([{"_holdingHand": "Left"}])", R"("_handHeldType": "Glove")");
  }

  void EnterWithChair() {
    Enter(
        "{}",
        {{"chair",
          Thing(
              R"({"SnapperHolder": {"_snapParent": ".", "_sizeRestriction": null, "_snapTypes": [{"type": "CharacterHolderType",
      "_leftHandBusy": true, "_hasSpecialAnimation": true, "_characterAnimation": "Seat/Sit"}]}})",
              R"({"position": [-5, -4.25]})")}});
  }

  // A failed ASSERT leaves only this helper; the test that called it goes on.
  void SitDown() {
    Drop(doll(), {-5, -4});
    ASSERT_TRUE(doll().IsSnapped());
  }
};

TEST_F(HandsTest, ReachesOutTakesAndSwaps) {
  Enter();
  ObjectInit& first = Offer("cup", kLeftHand);
  // While the cup is offered, the hand's trigger grows and only that arm's layer comes in.
  Wait(0.25f);
  EXPECT_EQ(Part("LeftHand").localScale(), Vector3(1.5f));
  EXPECT_EQ(Weight("LeftArm"), 1);
  EXPECT_EQ(Weight("RightArm"), 0);

  Lift();
  Wait(1);
  EXPECT_EQ(Part("LeftHand").localScale(), Vector3(1));
  EXPECT_EQ(first.transform().parent(), &Part("LeftPalm"));
  EXPECT_THAT(analytics.events, Contains("handheld [item -> cup] [character -> ann]").Times(1));
  // The left hold's _layerOrderOverride brings the arm in front of the hair; once the hand is
  // empty, the arm is behind the pelvis.
  EXPECT_LT(Part("body_LArm1").position().z, Part("HairFront").position().z);

  ObjectInit& second = Give("cup", kLeftHand);
  Wait(1.5f);
  EXPECT_EQ(&doll().TryGetHandHeld(true)->GetInit(), &second);
  EXPECT_TRUE(first.IsSnappedToSurface());
  EXPECT_EQ(Weight("LeftArm"), 1);

  Drop(second, kAside);
  EXPECT_THAT(LoadOf(doll()), IsEmpty());
  EXPECT_EQ(Weight("LeftArm"), 0);
  EXPECT_GT(Part("body_LArm1").position().z, Part("body_Pelvis").position().z);
}

TEST_F(HandsTest, DropsWhatThatHandCannotHold) {
  Enter();
  const ObjectInit& glove = Give("glove", kRightHand);
  Wait(1.5f);
  EXPECT_TRUE(glove.IsSnappedToSurface());
  EXPECT_EQ(Part("RightHand").localScale(), Vector3(1));
  EXPECT_EQ(Weight("RightArm"), 0);
}

TEST_F(HandsTest, TakesNothingThatIsOnlyTapped) {
  AddThing(
      "radio",
      FormatText(
          R"({{"ClickDraggable": {{"_draggable": {{"draggingTransform": ".", "fallSettings": {{}}, "_offsetSettings": {{}}}}}},
    "HandHeld": {{"_characterAnimations": {}}}}})",
          kInOneHand));
  Enter();
  SpawnThing("radio", {kLeftHand - Vector2(0, 0.5f), 0});
  Press(kLeftHand);
  // 0.08 seconds count as a tap, which gives her nothing. The second press lasts 0.3 seconds and
  // also moves the radio, which makes it a drag.
  Wait(0.08f);
  Lift();
  EXPECT_THAT(LoadOf(doll()), IsEmpty());
  EXPECT_EQ(Weight("LeftArm"), 0);

  Press(kLeftHand);
  Wait(0.3f);
  HoldAt(kLeftHand - Vector2(0, 1));
  Lift();
  EXPECT_THAT(LoadOf(doll()), ElementsAre("radio"));
}

TEST_F(HandsTest, IgnoresWhatIsTooLarge) {
  Enter(DescriptionPatch(R"({"_handHeldSizeRestriction": {"horizontalExtent": 0.4}})"));
  Offer("cup", kLeftHand);
  EXPECT_EQ(Weight("LeftArm"), 0);
}

TEST_F(HandsTest, ATwoHandedThingMovesOnceAndItsMoodEndsWithIt) {
  Enter();
  ObjectInit& bear = Give("bear", kRightHand);
  Wait(0.5f);
  EXPECT_EQ(doll().TryGetHandHeld(true), doll().TryGetHandHeld(false));
  EXPECT_EQ(face(), ExpressionType::TalkBackground);

  const Vector2 before = bear.sortingPosition();
  // Both hands hold the bear, but it must move by 1 in all, not by 1 for each hand.
  doll().UpdateSortingPosition({1, 0});
  EXPECT_EQ(bear.sortingPosition(), before + Vector2(1, 0));

  doll().TryDropItemWithFall(true, HandHeldType::HandHeld);
  EXPECT_THAT(LoadOf(doll()), IsEmpty());
  EXPECT_EQ(face(), ExpressionType::NeutralBackground);
  EXPECT_THAT(audio.played, Contains("stop Talk.wav"));
}

TEST_F(HandsTest, AMoodLastsWhileTheOtherHandHasItToo) {
  AddHeld("phone", kInOneHand, R"("_maybePickUpEmotion": null, "_maybePickUpMood": "Drink")");
  Enter();
  Give("phone", kLeftHand);
  Give("phone", kRightHand);
  Wait(0.5f);
  // The right phone still asks for Drink, so the mood outlives the left one.
  doll().TryDropItemWithFall(true, HandHeldType::HandHeld);
  EXPECT_EQ(face(), ExpressionType::Drink);
  doll().TryDropItemWithFall(false, HandHeldType::HandHeld);
  EXPECT_EQ(face(), ExpressionType::NeutralBackground);
}

TEST_F(HandsTest, ABusyHandDropsItsThingAndTakesOnlyGloves) {
  EnterWithChair();
  Give("cup", kLeftHand);
  SitDown();
  EXPECT_TRUE(animator().GetBool("Sit"));

  // She has moved to the chair, so kLeftHand no longer points at her hand.
  const Vector2 hand(Part("LeftHand").position());
  Give("cup", hand);
  Give("glove", hand);
  EXPECT_THAT(LoadOf(doll()), ElementsAre("glove"));

  doll().TryUnsnap(false);
  EXPECT_FALSE(doll().IsHandDisabledBySnapperHolder(true));
  EXPECT_FALSE(animator().GetBool("Sit"));
}

TEST_F(HandsTest, AWholeBodyHoldAndASeatExcludeEachOther) {
  EnterWithChair();
  ObjectInit& bear = Give("bear", kRightHand);
  SitDown();
  EXPECT_THAT(LoadOf(doll()), IsEmpty());

  // Now the other way round: she is seated, and taking the bear in both hands must end the
  // sitting.
  bear.LeaveCarrier(true);
  doll().HoldInHand(Deref(bear.GetProperty<IHandHeld>()), false, false);
  EXPECT_FALSE(doll().IsSnapped());
  EXPECT_THAT(LoadOf(doll()), ElementsAre("bear"));
}

TEST_F(HandsTest, HeldThingsAndTheirMoodComeBack) {
  Enter();
  Give("bear", kRightHand);
  Give("glove", kLeftHand);
  Wait(0.5f);
  const auto saved = doll().CreateSaveData()->As<Character::SaveData>();
  // A thing in both hands is recorded once, under the left; the glove is not in the way, though it
  // is on that hand too.
  EXPECT_TRUE(saved.handHeldData.left && !saved.handHeldData.right);

  // Cleared so that the last check sees only the restore, which must not count as a new pick-up.
  analytics.events.clear();
  Restart();
  EXPECT_THAT(LoadOf(doll()), ElementsAre("bear", "glove"));
  EXPECT_TRUE(doll().TryGetHandHeld(false));
  EXPECT_EQ(face(), ExpressionType::TalkBackground);
  EXPECT_THAT(analytics.events, IsEmpty());
}

// Her right hand's grip sits on her upper arm, which the arm's clips turn: reaching out, and further in to hold.
constexpr std::string_view kTurningRightArm = R"({
  "components": {"InteractableObjectHolder": {"_interactableObject": {
    "_rightHand": {"_forwarder": "RightHand", "_snapParent": "Root/rig_Pelvis/rig_Torso/rig_RArm1/RightGrip"}}}},
  "children": {"Root": {
    "components": {"Animator": {"controller": {"layers": {"RightArm": {
      "states": {"Rest": null, "Reach": "arm#reach", "Hold": "arm#hold"},
      "transitions": [{"from": "Reach", "to": "Hold", "when": "Right", "duration": 0.15},
                      {"from": "Hold", "to": "Reach", "when": "!Right", "duration": 0.15}]}}}}},
    "children": {"rig_Pelvis": {"children": {"rig_Torso": {"children": {"rig_RArm1": {"children": {
      "RightGrip": {"position": [-1.5, 1.25]}}}}}}}}}}})";

TEST_F(HandsTest, AThingInHerHandComesBackWhereItWasHeld) {
  AddFile("arm.json", R"({"type": "AnimationClip", "assets": {
    "reach": {"tracks": {"rig_Pelvis/rig_Torso/rig_RArm1:rotation": 40}},
    "hold": {"tracks": {"rig_Pelvis/rig_Torso/rig_RArm1:rotation": -30}}}})");
  // The patch sets Rest to null, which removes it and leaves the layer only Reach and Hold.
  Enter(kTurningRightArm);
  Give("cup", kRightHand);
  Wait(1);
  const auto cupPlace = [this] { return Vector2(Things("cup").at(0)->position()); };
  const Vector2 held = cupPlace();
  // Without that turn, the check after the restart would also pass for an arm at rest.
  ASSERT_GT(glm::distance(held, kRightHand), 0.5f) << "the hold turns the arm";

  Restart();
  // The step comes after the body, so frame 0 is checked before any step: a transition of 0.15
  // seconds that played on loading would be caught.
  for (int frame = 0; frame < 4; Step(), ++frame) {
    EXPECT_EQ(Weight("RightArm"), 1) << "frame " << frame;
    EXPECT_EQ(animator().currentState(animator().LayerIndex("RightArm")).name, "Hold") << "frame " << frame;
    EXPECT_LT(glm::distance(cupPlace(), held), 0.01f) << "frame " << frame;
  }
}

// A thing that came into the house before her is saved, and so restored, before her: its own record puts it at its
// place in her hand, but as seen from what it was loaded under, and her hand then takes it from there. She lies loose
// on the storey above, out of view, where no sort of her puts its depth right.
TEST_F(HandsTest, WhatCameBeforeHerComesBackAtItsDepthInHerHand) {
  floors.floors.resize(2);
  // Run for the file of her template that it writes; its room is replaced below.
  Enter();
  // Again, with the cup first.
  Load(Room());
  ObjectInit& cup = SpawnThing("cup", {kAside, 0});
  SpawnThing("ann", {0, -4.25f, 0});
  doll().Fall(true);
  Carry(cup, kRightHand - Vector2(0, 0.5f));
  Lift();
  Wait(0.5f);
  ASSERT_TRUE(doll().TryGetHandHeld(false));
  doll().LeaveCarrier(true);
  doll().transform().SetPosition({0, 14, -6});
  const auto cupInHand = [this] { return Things("cup").at(0)->transform().localPosition(); };
  const Vector3 held = cupInHand();

  Restart();
  ASSERT_TRUE(doll().TryGetHandHeld(false));
  // All three axes count here, so a wrong depth fails even where x and y are right.
  EXPECT_LT(glm::distance(cupInHand(), held), 1e-4f) << FormatText("{} in place of {}", cupInHand(), held);
}

TEST_F(HandsTest, ARecordNeedsNoGlovesAndSurvivesALostThing) {
  Enter();
  std::string text = WriteRecord(doll().CreateSaveData());
  const std::string_view empty = R"("cl":[],"hh":{},"gl":{})";
  // Checked first, because replacing at a position that find did not get would throw.
  ASSERT_THAT(text, testing::HasSubstr(empty));
  const SavedId lost = StaticObjectId{"lost"};
  // No object has this id, and the "gl" member is left out altogether.
  text.replace(text.find(empty), empty.size(), R"("cl":[],"hh":{"LeftHand":)" + WriteRecord(lost) + "}");

  SaveFiles save;
  save.mainSave.saveDatas.push_back(ReadRecord<SaveDataPtr>(text));
  Load(Room(), save);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("Could not resolve HandHeld for")));
  EXPECT_THAT(WriteRecord(doll().CreateSaveData()), testing::HasSubstr(empty));
}

}  // namespace
}  // namespace Vozira
