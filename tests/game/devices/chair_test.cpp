/*
 * Holds a chair's buttons and an ultrasound's scanner and checks what the chair, the seated doll
 * and the monitor make of it. The two devices are joined by a forwarder, through which the
 * ultrasound learns who sits in the chair and how far it reclines. LoadClinic must run before the
 * other helpers, which look both devices up by name. Times and speeds are chosen so that the
 * expected positions can be worked out by hand.
 */
#include "engine/animation/animator.h"
#include "engine/system/json.h"
#include "engine/text/register.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register.h"
#include "game/devices/clinic/adjustable_chair.h"
#include "game/devices/clinic/ultrasound.h"
#include "game/devices/register.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"
#include "toolkit/register.h"
#include "toolkit/ui/ui_button.h"

namespace Vozira {
namespace {

class ChairTest : public SnapTest {
 protected:
  ChairTest() {
    // The types must be known before LoadClinic reads descriptions that name them.
    for (const auto add : {RegisterText, RegisterUi, RegisterToolkit, RegisterDevices}) add(types());
    types().Add<ISerializedInteractable, Hands>();
    // The doll and the mother differ in _isPregnant alone, so a different picture on the monitor
    // can come from nothing else.
    AddThing("doll", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "Hands": {})"));
    AddThing("mother", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "Hands": {"_isPregnant": true})"));
  }

  /// A chair at x = 0 whose back reclines at 0.5 a second, and an ultrasound machine at x = 4 whose scanner is held
  /// over a zone from (3, 3) to (5, 1).
  void LoadClinic() {
    // Saved parameters come in the order of _buttons: 0 is Recline, 1 is Height. Only Recline also
    // turns the character. The image's ranges, 0 to 40 for the angle and -1 to 1 for the position,
    // are what the last test computes with.
    Load({{"chair", R"({"components": {"BoxCollider": {}, "TriggerForwarder": {}, "Animator": {"controller":
        {"parameters": {"Recline": "Float", "Height": "Float"}, "states": {"Idle": {}}}},
      "InteractableObjectHolder": {"_sceneObjectId": "chair", "_interactableObject": {"type": "AdjustableChair",
        "_characterHolder": {"_snapTypes": ["A"], "_snapParent": "Spot"}, "_chairAnimator": ".", "_canvas": "Ui",
        "_buttons": [{"_button": "Ui/Back", "_animatorParameter": "Recline", "_speed": 0.5,
                      "_needUpdateCharacterRotation": true},
                     {"_button": "Ui/Up", "_animatorParameter": "Height", "_speed": 2}]}}},
      "children": {"Spot": {}, "Ui": {"components": {"Canvas": {"mode": "World"}},
        "children": {"Back": {"components": {"UIButton": {}}}, "Up": {"components": {"UIButton": {}}}}}}})"},
          {"ultrasound", R"({"position": [4, 0], "components": {"BoxCollider": {}, "TriggerForwarder": {},
      "AdjustableChairForwarder": {"_holder": "../chair"},
      "InteractableObjectHolder": {"_sceneObjectId": "ultrasound", "_interactableObject": {"type": "Ultrasound",
        "_ultrasoundChairForwarder": ".", "_ultrasoundScanner": {"draggingTransform": "Scanner", "fallSettings": {}, "_offsetSettings": {}, "_duration": 0.3},
        "_topRightUltrasoundZone": "TopRight", "_bottomLeftUltrasoundZone": "BottomLeft",
        "_wireElement": {"_dragTransform": "Scanner", "_endTransform": "Socket", "_lineRendererBack": "Socket"},
        "_image": {"_imageRotation": {"min": 0, "max": 40}, "_movingRoot": "Screen/Rotation/Image",
          "_rotationRoot": "Screen/Rotation", "_monitorIdle": "Screen/Idle", "_monitorWorking": "Screen/Working",
          "_pregnantUltrasoundImage": "Screen/Rotation/Image/Baby", "_defaultUltrasoundImage": "Screen/Rotation/Image/Heart",
          "_imagePosition": {"min": [-1, -1], "max": [1, 1]}}}}},
      "children": {"Scanner": {"position": [0, 1]}, "Socket": {"components": {"LineRenderer": {}}}, "TopRight": {"position": [1, 3]}, "BottomLeft": {"position": [-1, 1]},
        "Screen": {"children": {"Idle": {}, "Working": {},
          "Rotation": {"children": {"Image": {"children": {"Baby": {}, "Heart": {}}}}}}}}})"}});
  }

  AdjustableChairInit& chair() { return dynamic_cast<AdjustableChairInit&>(Object("chair")); }
  // The name must be that of a button under "Ui", as the result is used without a check.
  UIButton& Button(std::string_view name) {
    return *Object("chair").entity().Find(FormatText("Ui/{}", name))->GetComponent<UIButton>();
  }
  // Sends the press and the release straight to the button, so no place on the screen is involved.
  // A part moves by its speed times the seconds: "Back" held for one second goes 0.5.
  void Hold(std::string_view button, float seconds) {
    Button(button).OnPointerDown({});
    Wait(seconds);
    Button(button).OnPointerUp({});
  }
  bool Shown(std::string_view path) { return Object("ultrasound").entity().Find(path)->activeSelf(); }
  /// The doll now sitting in the chair.
  ObjectInit& Seat(std::string_view doll) { return SnapOnto(chair(), doll); }
};

TEST_F(ChairTest, AHeldButtonReclinesChairAndDollToTheEndAndTheNextPressGoesBack) {
  LoadClinic();
  EXPECT_EQ(Object("chair").entity().Find("Ui")->GetComponent<Canvas>()->camera(),
            &commonArgs().cameraController.MainCamera())
      << "the buttons are touched through the game camera";
  ObjectInit& doll = Seat("doll");
  Hold("Back", 1);
  EXPECT_NEAR(chair().GetSavedParameters()[0], 0.5f, 0.02f);
  Hold("Back", 1.5f);
  // The holds add up to 2.5 seconds, which would give 1.25, but the part stops at exactly 1.
  EXPECT_EQ(chair().GetSavedParameters()[0], 1);
  // The seated doll is told the same value, so its body follows the back of the chair.
  EXPECT_EQ(doll.GetProperty<Hands>()->chairValue, 1);
  EXPECT_EQ(chair().currentChairRotation().value(), 1);
  EXPECT_EQ(chair().GetSavedParameters()[1], 0) << "only the held button moves its part";

  Hold("Back", 0.5f);
  // Having reached the end, the next press turns round: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(chair().GetSavedParameters()[0], 0.75f, 0.02f);
  // A press let go on the way keeps going the same way.
  Hold("Back", 0.5f);
  EXPECT_NEAR(chair().GetSavedParameters()[0], 0.5f, 0.02f);
}

TEST_F(ChairTest, TheChairKeepsItsDollAndItsPositionAfterARestart) {
  LoadClinic();
  Seat("doll");
  // Enough to reach the end, since 2.2 * 0.5 = 1.1, so the value to restore is exactly 1.
  Hold("Back", 2.2f);
  Restart();
  EXPECT_EQ(chair().GetSavedParameters()[0], 1);
  ASSERT_TRUE(chair().snappedCharacter().value());
  EXPECT_EQ(Things("doll")[0]->GetProperty<Hands>()->chairValue, 1);
  // The animator must get the value too, or the chair would look upright while its record says
  // reclined.
  EXPECT_EQ(Object("chair").entity().GetComponent<Animator>()->GetFloat("Recline"), 1);
}

// A part moves between its ends, 0 and 1, and may pass one by a frame's step of its button, which the next step takes
// back. A saved place further out is said and starts at the nearest end, or a press could never bring it back.
TEST_F(ChairTest, ASavedPlaceBeyondAStepPastItsEndsIsSaidAndStartsAtTheNearestEnd) {
  // With the steps given below, Recline may be read from about -0.17 to 1.17 and Height from about
  // -0.67 to 1.67. So 1.5 is said and becomes 1, while 1.1 and -0.5 lie within a step and are kept
  // as they are.
  struct Case {
    std::vector<double> saved;
    std::vector<float> read;
    std::vector<const char*> said;  ///< The parts that the errors name.
  };
  // The back moves 0.5 a second and the seat 2, so a step of the longest frame is a sixth or two thirds.
  for (const Case& each :
       {Case{{-1e38, 3.4e38}, {0, 1}, {"\"Recline\"", "\"Height\""}},
        Case{{1.5, 0.3}, {1, 0.3f}, {"\"Recline\" was saved at 1.5"}}, Case{{1.1, -0.5}, {1.1f, -0.5f}, {}}}) {
    SCOPED_TRACE(testing::PrintToString(each.saved));
    LoadClinic();
    // Changes the chair's record between the save and the load; "prm" holds the parts' places.
    RestartWithRecord("chair", [&](Json& record) { record["prm"] = each.saved; });
    const std::vector<std::string> errors = log.TakeErrors();
    // Checked before the loop, which uses the same index for both lists. The errors come in the
    // order of the parts.
    ASSERT_EQ(errors.size(), each.said.size()) << testing::PrintToString(errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_THAT(errors[i], testing::AllOf(testing::StartsWith("Chair `chair`"), testing::HasSubstr(each.said[i])));
    }
    EXPECT_EQ(chair().GetSavedParameters(), each.read);
    EXPECT_EQ(Object("chair").entity().GetComponent<Animator>()->GetFloat("Recline"), each.read[0]);
    // Moves the back by 0.2, enough to bring even 1.1 inside its ends again.
    Hold("Back", 0.4f);
    EXPECT_THAT(chair().GetSavedParameters()[0], testing::AllOf(testing::Ge(0), testing::Le(1)));
  }
}

TEST_F(ChairTest, TheScannerShowsABabyOnlyForAMotherInTheChairAndOnlyWhileItIsHeld) {
  LoadClinic();
  // The middle of the zone, so the empty chair is the one reason for the idle monitor.
  Carry(Object("ultrasound"), {4, 2});
  EXPECT_TRUE(Shown("Screen/Idle")) << "nobody sits in the chair";
  Lift();
  Wait(0.5f);

  for (const auto& [doll, picture] :
       {std::pair("doll", "Screen/Rotation/Image/Heart"), std::pair("mother", "Screen/Rotation/Image/Baby")}) {
    ObjectInit& patient = Seat(doll);
    // Also inside the zone, which reaches from 3 to 5 across and from 1 to 3 up.
    Carry(Object("ultrasound"), {3.5f, 1.5f});
    EXPECT_TRUE(Shown("Screen/Working"));
    EXPECT_TRUE(Shown(picture)) << doll;
    // Exactly one of the two pictures is on; a picture left over from the patient before would
    // break this.
    EXPECT_NE(Shown("Screen/Rotation/Image/Baby"), Shown("Screen/Rotation/Image/Heart"));
    Lift();
    EXPECT_TRUE(Shown("Screen/Idle"));
    EXPECT_FALSE(Shown("Screen/Working"));
    // Frees the chair for the next patient.
    Deref(patient.GetProperty<ICustomSnapper>()).TryUnsnap(true);
    Wait(0.5f);
  }
}

TEST_F(ChairTest, TheMonitorPictureFollowsTheScannerInsideTheZoneAndTurnsWithTheChair) {
  LoadClinic();
  Seat("mother");
  // Left of the zone and below it, so both axes are held at their limits.
  Carry(Object("ultrasound"), {2, 0});
  const Transform& image = Object("ultrasound").entity().Find("Screen/Rotation/Image")->transform();
  // The picture moves against the scanner: the bottom left corner gives the greatest position, (1,
  // 1).
  EXPECT_EQ(image.localPosition(), Vector3(1, 1, 0)) << "beyond the bottom left corner it sticks to the edge";
  Hold("Back", 1);
  // One second at 0.5 reclines the chair halfway, and half of the range from 0 to 40 is 20. The
  // scanner stays held meanwhile, as the monitor works only then.
  EXPECT_NEAR(Object("ultrasound").entity().Find("Screen/Rotation")->transform().localAngle(), 20, 1);
  Lift();
}

}  // namespace
}  // namespace Vozira
