/*
 * Tests a cupboard with two doors over a surface whose contents are hidden while it is shut. SetUp
 * puts a jar inside and restarts, so the tests begin from a loaded save with both doors shut. They
 * click single doors and let time pass: the click action lasts one second, so kSwing sees it
 * through and half of it stops midway.
 */
#include "game/states/door.h"

#include "behaviours_test.h"

namespace Vozira {
namespace {

using testing::HasSubstr;

class DoorTest : public BehavioursTest {
 protected:
  static constexpr float kSwing = 1.1f;

  static SceneObjects Kitchen() {
    const std::string leaf = R"({"components": {"BoxCollider": {"size": [1, 1]}, "ClickablePartDoor": {
      "_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "swung", "seconds": 1}]},
      "_maybeBlockedClickActions": [{"type": "Note", "text": "rattled"}]}}})";
    std::string patch = TopAt({0, 0});
    // The doors go in before "Top" as its siblings; insert throws if the patch has no such key.
    patch.insert(patch.find(R"("Top")"), FormatText(R"("Left": {0}, "Right": {0}, )", leaf));
    return Room({{"cupboard", Thing(R"({"Surface": {"_disableObjectsVisually": true},
                                        "Door": {"_doors": ["Left", "Right"]}})",
                                    patch)}});
  }

  void SetUp() override {
    AddThing("jar", DraggableWith());
    Load(Kitchen());
    PropertyOf<ISurface>("cupboard").SnapSomethingToIt(SpawnThing("jar"), true);
    Restart();
  }

  Door& doors() const { return PropertyOf<Door>("cupboard"); }
  void Click(std::size_t door) const { doors().initDoors()[door]->Start(commonArgs(), false); }
  bool IsJarShown() const { return Object("jar").entity().activeSelf(); }
};

TEST_F(DoorTest, ContentsAppearAsTheFirstDoorStartsAndGoWhenTheLastHasShut) {
  const auto isOpen = doors().isAnyDoorOpened();
  EXPECT_FALSE(IsJarShown());
  Click(0);
  EXPECT_TRUE(IsJarShown());
  Click(1);
  Wait(kSwing);
  Click(0);
  Wait(kSwing);
  EXPECT_TRUE(isOpen.value().isOpen);
  // Door 0 is shut again by now, so door 1 is the last. The jar must stay until its swing has
  // ended.
  Click(1);
  Wait(kSwing / 2);
  EXPECT_TRUE(IsJarShown());
  Wait(kSwing / 2);
  EXPECT_FALSE(IsJarShown());
  EXPECT_FALSE(isOpen.value().isOpen);
}

TEST_F(DoorTest, ContentsStayWhenOneDoorShutsWhileTheOtherIsOpening) {
  Click(0);
  Wait(kSwing);
  Click(0);
  Wait(kSwing / 2);
  // Door 0 finishes shutting while door 1 is still on its way open. That end must not hide the
  // jar.
  Click(1);
  Wait(kSwing);
  EXPECT_TRUE(IsJarShown());
}

TEST_F(DoorTest, ABlockedDoorRattlesAndChangesNothingUntilEveryBlockerHasGone) {
  doors().Disable("a");
  doors().Disable("b");
  // Blockers are kept by name, so "b" still holds the doors.
  doors().Enable("a");
  notes().clear();
  Click(0);
  Wait(kSwing);
  EXPECT_THAT(notes(), testing::ElementsAre("rattled"));
  EXPECT_FALSE(IsJarShown());
  EXPECT_THAT(SavedText(), HasSubstr(R"({"t":16,"drs":[false,false]})"));

  doors().Enable("b");
  Click(0);
  Wait(kSwing);
  doors().Disable("a");
  Click(0);
  EXPECT_TRUE(IsJarShown());
}

TEST_F(DoorTest, RestoresEachDoorAndIgnoresEntriesBeyondTheLast) {
  // The third entry has no door and is missing from the next save.
  RestartWith(Kitchen(), "[false,false]", "[true,false,true]");
  EXPECT_TRUE(IsJarShown());
  EXPECT_THAT(SavedText(), HasSubstr(R"("drs":[true,false])"));
}

}  // namespace
}  // namespace Vozira
