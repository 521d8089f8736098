#include "engine/render/sprite_renderer.h"
#include "game/food/freezable.h"
#include "game/objects/capabilities/snapper.h"
#include "support/food_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A cake whose look is 1 by 2, and which can carry another on its top.
constexpr std::string_view kCake = R"("Freezable": {"_mainItemVisual": "Look"},
  "SnapperHolder": {"_snapTypes": ["B"], "_snapParent": "Spot"}, "Snapper": {"_snapTypes": ["B"]})";
constexpr std::string_view kCakeParts = R"({"children": {"Spot": {"position": [0, 1, -0.1]},
  "Look": {"components": {"SpriteRenderer": {"sprite": "food_art#a", "drawMode": "Sliced", "size": [1, 2]}}}}})";

class FreezingTest : public FoodTest {
 protected:
  FreezingTest() {
    AddThing("cake", DraggableWith(kCake), kCakeParts);
    Load(Room({{"freezer", Freezer()}, {"table", Table({-5, -2})}}));
  }

  static Freezable& freezable(const ObjectInit& object) { return Deref(object.GetProperty<Freezable>()); }
  static Option<Percentage> level(const ObjectInit& object) { return freezable(object).freezeLevel().value(); }

  ObjectInit& PutOn(std::string_view surface, ObjectInit& object) {
    object.LeaveCarrier(true);
    PropertyOf<Surface>(surface).SnapSomethingToIt(object, true);
    return object;
  }
};

TEST_F(FreezingTest, FrozenFoodKeepsItsIceForAWhileAndThenThaws) {
  ObjectInit& cake = PutOn("freezer", SpawnThing("cake"));
  notes().clear();
  Wait(1);
  EXPECT_EQ(level(cake), Some(Percentage(1)));
  EXPECT_THAT(notes(), ElementsAre("freeze", "freeze"));
  ASSERT_NE(freezable(cake).iceVisual(), nullptr);
  EXPECT_EQ(WriteRecord(freezable(cake).CreateSaveData()), R"({"t":7,"f":1})");

  PutOn("table", cake);
  Wait(14.9f);
  EXPECT_EQ(level(cake), Some(Percentage(1)));
  Wait(2.6f);
  EXPECT_NEAR(level(cake)->value(), 0.5f, 0.02f);
  Wait(2.6f);
  EXPECT_EQ(level(cake), None);
  EXPECT_EQ(freezable(cake).iceVisual(), nullptr);
  EXPECT_THAT(notes(), ElementsAre("freeze", "freeze", "thawed"));
  EXPECT_EQ(WriteRecord(freezable(cake).CreateSaveData()), R"({"t":7})");
}

// Culling switches off what it takes out of view, and that ends no freezing or thawing.
TEST_F(FreezingTest, FoodSwitchedOffOutOfViewGoesOnFreezingAndThawing) {
  ObjectInit& cake = PutOn("freezer", SpawnThing("cake"));
  Step(2);
  cake.entity().SetActive(false);
  Wait(1);
  cake.entity().SetActive(true);
  Wait(1);
  EXPECT_EQ(level(cake), Some(Percentage(1)));

  PutOn("table", cake);
  Wait(16);
  cake.entity().SetActive(false);
  Wait(1);
  cake.entity().SetActive(true);
  Wait(6);
  EXPECT_EQ(level(cake), None);
}

// Every move waits the whole delay again, also from one place that thaws to another.
TEST_F(FreezingTest, FrozenFoodSetDownAgainWaitsTheWholeThawingDelayAgain) {
  ObjectInit& cake = PutOn("freezer", SpawnThing("cake"));
  Wait(1);
  PutOn("table", cake);
  Wait(10);
  PutOn("table", cake);
  Wait(14.9f);
  ASSERT_EQ(level(cake), Some(Percentage(1)));
  Wait(2.6f);
  EXPECT_NEAR(level(cake)->value(), 0.5f, 0.02f);
}

// A level within a frame of the freezer's target is reached in the run's first step, which ends that run at once.
TEST_F(FreezingTest, ARunThatEndsInItsFirstStepLeavesNothingBehind) {
  ObjectInit& cake = PutOn("freezer", SpawnThing("cake"));
  Wait(1);
  PutOn("table", cake);
  Wait(15.02f);
  ASSERT_GT(level(cake)->value(), 1 - kFrameSeconds);
  ASSERT_LT(level(cake)->value(), 1);
  PutOn("freezer", cake);
  Wait(0.1f);
  EXPECT_EQ(level(cake), Some(Percentage(1)));
}

TEST_F(FreezingTest, AStackFreezesUnderOneBlockOfIce) {
  ObjectInit& bottom = PutOn("freezer", SpawnThing("cake"));
  ObjectInit& top = SnapOnto(bottom, "cake");
  Wait(0.3f);
  ASSERT_TRUE(level(bottom));
  EXPECT_EQ(level(top), level(bottom));
  EXPECT_EQ(freezable(top).iceVisual(), nullptr);
  SpriteRenderer& ice = Deref(freezable(bottom).iceVisual());
  // Both looks are 2 high and 1 wide; the ice runs from 1 below the bottom to 1 above the top one's spot.
  EXPECT_NEAR(ice.transform().localPosition().y, -1, 1e-4f);
  EXPECT_NEAR(ice.size().x, 1.2f, 1e-4f);
  EXPECT_NEAR(ice.size().y, 4 * level(bottom)->value(), 1e-4f);

  Wait(1);
  top.LeaveCarrier(true);
  PutOn("table", top);
  Step();
  EXPECT_EQ(level(top), Some(Percentage(1)));
  EXPECT_NE(freezable(top).iceVisual(), nullptr);
}

TEST_F(FreezingTest, ASavedLevelComesBackWithItsIce) {
  PutOn("freezer", SpawnThing("cake"));
  Wait(1);
  Restart();
  EXPECT_EQ(level(Object("cake")), Some(Percentage(1)));
  EXPECT_NE(freezable(Object("cake")).iceVisual(), nullptr);
  EXPECT_EQ(ReadRecord<Freezable::SaveData>(R"({"t":7})").freezeLevel, None);
}

// Frozen is a level above nothing up to full: a saved level below nothing would never thaw, and one past full would
// grow its ice beyond the stack.
TEST_F(FreezingTest, ASavedLevelOutsideNothingToFullIsSaidAndReadAsTheNearestEnd) {
  struct Case {
    double saved;
    Option<Percentage> read;
    bool isAnError;
  };
  for (const Case& each :
       {Case{-1e30, None, true}, Case{-0.5, None, true}, Case{1e30, Percentage(1), true}, Case{0, None, false},
        Case{1e-30, Percentage(1e-30f), false}, Case{1, Percentage(1), false}}) {
    SCOPED_TRACE(each.saved);
    const auto record =
        ReadRecord<Freezable::SaveData>(FormatText(R"({{"t":7,"f":{}}})", each.saved), "Save_Global.dat");
    EXPECT_EQ(record.freezeLevel, each.read);
    const auto said = testing::ElementsAre(testing::StartsWith("Save_Global.dat: in the record, \"f\""));
    if (each.isAnError) {
      EXPECT_THAT(log.TakeErrors(), said);
    } else {
      EXPECT_THAT(log.TakeErrors(), IsEmpty());
    }
  }
}

}  // namespace
}  // namespace Vozira
