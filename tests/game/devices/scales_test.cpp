#include "game/devices/clinic/scales.h"

#include "engine/text/register.h"
#include "engine/text/text_mesh.h"
#include "game/devices/register.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

class ScalesTest : public SnapTest {
 protected:
  ScalesTest() {
    RegisterDevices(types());
    RegisterText(types());
    AddThing("parcel", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "Weighable": {"_weight": 25})"));
    AddThing("heavy", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "Weighable": {"_weight": 60})"));
    AddThing("feather", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
  }

  /// Default scales with room for three things.
  void LoadScales() {
    Load({{"scales", R"({"components": {"BoxCollider": {}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "scales", "_interactableObject": {"type": "Scales",
        "_snapperHolder": {"_snapTypes": ["A"], "_snapParent": "Platform/Spot", "_simultaneouslySnapped": 3},
        "_textMesh": "Display", "_movablePart": "Platform"}}},
      "children": {"Display": {"components": {"TextMesh": {}}}, "Platform": {"children": {"Spot": {}}}}})"}});
  }

  std::string display() { return Object("scales").entity().Find("Display")->GetComponent<TextMesh>()->text(); }
  float platformY() { return Object("scales").entity().Find("Platform")->transform().localPosition().y; }
};

TEST_F(ScalesTest, CountsUpToTheWeightWhileThePlatformSinks) {
  LoadScales();
  Wait(0.5f);
  ObjectInit& parcel = SnapOnto(Object("scales"), "parcel");
  Wait(0.6f);
  EXPECT_NE(display(), "25");
  Wait(0.65f);
  EXPECT_EQ(display(), "25");
  EXPECT_FLOAT_EQ(platformY(), -0.5f);

  // Taking it off counts down again from what is shown.
  Deref(parcel.GetProperty<ICustomSnapper>()).TryUnsnap(true);
  Wait(1.3f);
  EXPECT_EQ(display(), "0");
  EXPECT_FLOAT_EQ(platformY(), 0);
}

TEST_F(ScalesTest, AHeavyLoadStopsThePlatformAtTheEndOfItsRange) {
  LoadScales();
  SnapOnto(Object("scales"), "heavy");
  SnapOnto(Object("scales"), "feather");
  Wait(1.5f);
  EXPECT_NE(display(), "60");
  Wait(0.55f);
  EXPECT_EQ(display(), "60");
  EXPECT_FLOAT_EQ(platformY(), -1);
}

TEST_F(ScalesTest, WhatLiesOnItIsWeighedAgainAfterARestart) {
  LoadScales();
  SnapOnto(Object("scales"), "parcel");
  Wait(2);
  Restart();
  EXPECT_EQ(Deref(Object("scales").GetProperty<ICustomSnapperHolder>()).currentlySnapped().value().size(), 1u);
  Wait(1.3f);
  EXPECT_EQ(display(), "25");
}

// A message about its record, such as a load that cannot give it to the scale, names the holder's record inside it.
TEST_F(ScalesTest, ItsRecordReadsAsTheRecordOfItsPlatform) {
  LoadScales();
  SnapOnto(Object("scales"), "parcel");
  const std::string text = Object("scales").CreateSaveData()->ToString();
  EXPECT_THAT(text, testing::StartsWith("[snapperHolderSave=["));
  EXPECT_THAT(text, testing::EndsWith("]]"));
}

/// A scale without a display, whose reach takes in the top of the basket that hangs under it.
constexpr std::string_view kHangingScale = R"({"position": [3, 0.5], "components": {
  "BoxCollider": {"size": [3, 2]}, "TriggerForwarder": {},
  "InteractableObjectHolder": {"_sceneObjectId": "hanging", "_interactableObject": {"type": "WeighingScale"}}}})";

TEST_F(ScalesTest, WhatIsLetGoOverAHangingScaleLiesInItsBasketAndIsThereAfterARestart) {
  AddThing("pear", DraggableWith(R"("Weighable": {"_weight": 180})"));
  Load(Room({{"basket", Table({3, -1.5f})}, {"hanging", std::string(kHangingScale)}}));
  // Let go over the scale, a little above the basket's top.
  Drop(SpawnThing("pear"), {3, 0.3f});
  const Vector2 place = Object("pear").position();
  EXPECT_EQ(Object("pear").IsSnappedToSurface(), &PropertyOf<Surface>("basket"));

  Restart();
  EXPECT_EQ(Object("pear").IsSnappedToSurface(), &PropertyOf<Surface>("basket"));
  EXPECT_EQ(Vector2(Object("pear").position()), place);
}

}  // namespace
}  // namespace Vozira
