/*
 * Taps a stage built from kStage and checks which pieces show, where they stand and what was
 * played. StageTest loads it anew for each test; a tap at (0, 0) steps the ring of the rope, and
 * one at (3, 0) works the lever. Restores are checked both from a record of the stage itself and
 * from numbers made up by hand.
 */
#include "game/devices/register.h"
#include "game/devices/stage/stage_controller.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Its first part is a ring of a tree and a moon, and its second sends a lamp to a mark.
constexpr std::string_view kStage = R"({
  "components": {"InteractableObjectHolder": {"_interactableObject": {"type": "StageController",
    "settings": {"appearDuration": 1, "disappearDuration": 1, "appearEase": "Linear", "disappearEase": "Linear",
                 "showAudio": {"_sound": "in.wav"}, "hideAudio": {"_sound": "out.wav"}},
    "_stateData": [{"_clickablePart": "Rope", "_states": [["Moon"], ["Tree"]]},
                   {"_clickablePart": "Lever", "_states": [[], ["Lamp"]]}]}}},
  "children": {
    "Rope": {"components": {"BoxCollider": {}, "TriggerForwarder": {}, "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
    "Lever": {"position": [3, 0],
      "components": {"BoxCollider": {}, "TriggerForwarder": {}, "ClickablePart": {"_clickActions": {"type": "Clickable"}}}},
    "Moon": {"components": {"EnableDisableState": {"_enableDisableObject": "."}}},
    "Tree": {"position": [0, 4], "components": {"TweenState": {"_sceneParts": [{"_transform": ".", "_hidePosition": [0, 4]}]}}},
    "Lamp": {"components": {"MoveTransformState": {"_object": ".", "_position": "Lever"}}}}})";

class StageTest : public TouchTest {
 protected:
  StageTest() {
    RegisterDevices(types());
    Load({{"stage", std::string(kStage)}});
  }

  void Tap(Vector2 at) {
    Press(at);
    Lift();
  }

  // The name must be that of a direct child, because the search result is dereferenced as it is.
  // The reference outlives the local list, which holds only pointers.
  Entity& Piece(std::string_view name) {
    const std::vector<Entity*> pieces = Object("stage").entity().children();
    return **std::ranges::find(pieces, name, &Entity::name);
  }
  float treeHeight() { return Piece("Tree").transform().localPosition().y; }
};

TEST_F(StageTest, ASlideThatIsReversedHalfwayTakesHalfTheTime) {
  Tap({0, 0});
  Wait(0.5f);
  // The tree slides evenly from 4 to 0 in one second, so it is near 2 after half of it. The way
  // back from there takes another 0.5 seconds, which the wait of 0.6 covers and a full second
  // would not fit into.
  EXPECT_NEAR(treeHeight(), 2, 0.2f);
  Tap({0, 0});
  Wait(0.6f);
  EXPECT_EQ(treeHeight(), 4);
  EXPECT_TRUE(Piece("Moon").activeInHierarchy());
  EXPECT_THAT(audio.played, ElementsAre("in.wav", "out.wav"));
}

TEST_F(StageTest, ARestoreIsSilentAndImmediateExceptForGlides) {
  Tap({0, 0});
  Tap({3, 0});
  EXPECT_THAT(WriteRecord(Object("stage").CreateSaveData()), HasSubstr(R"({"t":5,"dec":[1,1],"loc":)"));
  // Emptied here so that a sound found at the end can come only from the restore.
  audio.played.clear();

  Restart();
  // Read before any wait: the tree must stand in place at once, while the lamp is still on its
  // way.
  EXPECT_EQ(treeHeight(), 0);
  EXPECT_FALSE(Piece("Moon").activeInHierarchy());
  EXPECT_LT(Piece("Lamp").transform().position().x, 3);
  Wait(0.3f);
  EXPECT_EQ(Piece("Lamp").transform().position().x, 3);
  EXPECT_TRUE(audio.played.empty());
}

TEST_F(StageTest, OddRecordsDoNoHarm) {
  // A number outside the ring shows no decoration, and the next tap brings on the first.
  for (const int odd : {std::numeric_limits<int>::max(), -5}) {
    SCOPED_TRACE(odd);
    StageSaveData record;
    // The ring has the positions 0 and 1. Adding one to the largest int would overflow, and a
    // negative number has a negative remainder in C++, so both need care when the tap looks for
    // the next position.
    record.decorationNumbers = {odd, 0, 1, 1};
    Object("stage").SetStateFromSave(record, {commonArgs(), {}});
    EXPECT_FALSE(Piece("Moon").activeInHierarchy());
    Tap({0, 0});
    EXPECT_TRUE(Piece("Moon").activeInHierarchy());
  }

  EXPECT_THAT([] { ReadRecord<StageSaveData>("{}"); }, testing::ThrowsMessage<Exception>("saved array is wrong"));
}

}  // namespace
}  // namespace Vozira
