/*
 * Seats a doll at a desk and checks that its pose, the desk's typing flag, the animator's "Play"
 * and the typing sound follow one toggle. That toggle belongs to a separate "laptop" object, which
 * the desk's child reaches through its forwarder. LoadDesk builds the scene, SnapOnto seats the
 * doll, SwitchLaptop flips the toggle, and Pose reads the result back from the doll's snap data.
 * The last test takes a typing doll through a restart.
 */
#include "engine/animation/animator.h"
#include "game/devices/office/laptop_and_chair.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "game/states/toggle_clickable.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

class LaptopTest : public SnapTest {
 protected:
  LaptopTest() {
    RegisterDevices(types());
    // Added beside the device types because the doll's description below names "Hands".
    types().Add<ISerializedInteractable, Hands>();
    AddThing("doll", DraggableWith(R"("Snapper": {"_snapTypes": [{"type": "CharacterSnapperType"}]}, "Hands": {})"));
  }

  static constexpr std::string_view kTyping =
      R"({"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Type"})";

  /// A desk whose chair seats a doll sitting, or typing while the laptop beside it is open.
  void LoadDesk(std::string_view typing = kTyping) {
    std::string desk = R"({"components": {"BoxCollider": {}, "TriggerForwarder": {},
            "Animator": {"controller": {"parameters": {"Play": "Bool"}, "states": {"Idle": {}}}},
            "InteractableObjectHolder": {"_sceneObjectId": "desk", "_interactableObject": {"type": "LaptopAndChair",
              "_snapperHolder": {"_snapParent": "Spot", "_snapTypes": [
                {"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Sit"}]},
              "_snapTypeIdle": {"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Sit"},
              "_snapTypeActive": TYPING,
              "_laptop": "Laptop", "_laptopAnimator": ".", "_typingSound": {"_sound": "typing.wav"}}}},
            "children": {"Spot": {}, "Laptop": {"components": {"ToggleClickableForwarder": {"_holder": "../../laptop"}}}}})";
    // The 6 is the length of the placeholder. The search minds case, so "_typingSound" does not
    // match, and a plain replace lets the JSON keep its single braces.
    desk.replace(desk.find("TYPING"), 6, typing);
    Load(Room({{"laptop", Thing(R"({"ToggleClickable": {}})",
                                R"({"position": [2, 0], "components": {"ToggleClickableForwarder": {}}})")},
               {"desk", desk}}));
  }

  LaptopAndChairInit& desk() { return dynamic_cast<LaptopAndChairInit&>(Object("desk")); }
  void SwitchLaptop(bool open) {
    (void)PropertyOf<ToggleClickable>("laptop").ChangeStateTo(open, commonArgs(), true);
    Wait(0.1f);
  }
  /// The pose in which the doll now sits, or empty.
  static std::string Pose(const ObjectInit& doll) {
    // Read from the doll's side of the snap. A doll that is not snapped, or whose pair is not a
    // character's, gives "", which equals no pose name.
    const auto data = Deref(doll.GetProperty<ICustomSnapper>()).snapData().value();
    if (!data || !data->pair.AsCharacter()) return "";
    return data->pair.AsCharacter()->holderType.characterAnimation;
  }
  bool isPlaying() { return Object("desk").entity().GetComponent<Animator>()->GetBool("Play"); }
};

TEST_F(LaptopTest, ASeatedDollTypesWhileTheLaptopIsOpenAndSitsStillOtherwise) {
  LoadDesk();
  ObjectInit& doll = SnapOnto(desk(), "doll");
  Wait(0.5f);
  EXPECT_EQ(Pose(doll), "Sit") << "the laptop has never been opened";
  EXPECT_FALSE(desk().isTyping());

  // Opening a second time shows that closing leaves the chair able to switch again.
  for (const bool open : {true, false, true}) {
    SwitchLaptop(open);
    EXPECT_EQ(Pose(doll), open ? "Type" : "Sit");
    EXPECT_EQ(desk().isTyping(), open);
    EXPECT_EQ(isPlaying(), open);
    EXPECT_EQ(desk().currentlySnapped().value().size(), 1u) << "the chair keeps its doll";
  }

  // The loop ended with the laptop open, so typing must stop here because the doll leaves, not
  // because the lid closes.
  Deref(doll.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  Wait(0.1f);
  EXPECT_FALSE(desk().isTyping());
  EXPECT_FALSE(isPlaying());
}

TEST_F(LaptopTest, ADollThatTheChairHasNoPoseForGetsOffAndLands) {
  // The active type is now the bare "A" with no character animation; the idle type still seats the
  // doll until the laptop opens.
  LoadDesk(R"("A")");
  ObjectInit& doll = SnapOnto(desk(), "doll");
  Wait(0.5f);
  SwitchLaptop(true);
  Wait(1.5f);
  EXPECT_TRUE(desk().currentlySnapped().value().empty()) << "nor is she listed";
  EXPECT_EQ(Carrying::CarrierOf(doll), &Object("floor"));
}

TEST_F(LaptopTest, ADollRestoredAtAnOpenLaptopTypesAgainAndIsHeard) {
  LoadDesk();
  // Opened as the doll sits down, before it has come to rest.
  ObjectInit& doll = SnapOnto(desk(), "doll");
  SwitchLaptop(true);
  EXPECT_EQ(Pose(doll), "Type");
  ASSERT_THAT(audio.played, testing::Contains("loop typing.wav"));

  // Cleared so that the exact match below counts only what the restart plays.
  audio.played.clear();
  Restart();
  Wait(0.5f);
  EXPECT_EQ(Pose(Object("doll")), "Type");
  EXPECT_TRUE(desk().isTyping());
  EXPECT_TRUE(isPlaying());
  EXPECT_THAT(audio.played, testing::ElementsAre("loop typing.wav")) << "heard once, and not stopped";
}

}  // namespace
}  // namespace Vozira
