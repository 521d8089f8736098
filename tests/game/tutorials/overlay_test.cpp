/*
 * Checks the tutorial overlay's holes, its arrows and the elements it carries along, against
 * points that wrap UI elements. A test moves an element, lets a step run and measures again in
 * canvas units. Points are told apart by identity, so a test keeps the pointer it added in order
 * to remove the overlay with it. The HUD tests use two canvases of different scale and compare
 * them through the pixels of the screen.
 */
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/scene/entity.h"
#include "game/tutorials/overlay_arrows.h"
#include "game/tutorials/overlay_cutouts.h"
#include "game/tutorials/tutorial_state.h"
#include "support/ui_test.h"

namespace Vozira {
namespace {

// UI elements of the overlay's own canvas serve as its points.
class OverlayTest : public UiTest {
 protected:
  // The component types are registered before the JSON that names them is built. Overlay starts
  // inactive, so finding it active after AddOverlay() proves something. The hands are anchored at
  // the lower left, which lets their anchored positions be compared with canvas positions.
  void SetUp() override {
    Use<Content>().types().AddComponents<OverlayCutouts, OverlayCutoutsImage, OverlayArrows>();
    _root = &BuildCanvas(R"(
      "Overlay": {"active": false, "components": {"OverlayCutouts": {
          "_cutoutTemplate": "Hole", "_canvas": "/", "_raycaster": "/", "_overlayImage": "Dim"}},
        "children": {"Dim": {"components": {"OverlayCutoutsImage": {"color": "#00000080"}}},
                     "Hole": {"components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0]},
                                             "Image": {"hole": true}}}}},
      "Arrows": {"active": false, "components": {"OverlayArrows": {"_template": "Arrow", "_canvas": "/"}},
        "children": {"Arrow": {"components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                                "size": [10, 40]}, "Image": {}}}}},
      "A": {"components": {"RectTransform": {"anchor": "BottomLeft", "position": [300, 300], "size": [1, 1]}}},
      "B": {"components": {"RectTransform": {"anchor": "BottomLeft", "position": [400, 300], "size": [1, 1]}}},
      "Hand1": {"components": {"RectTransform": {"anchor": "BottomLeft", "size": [1, 1]}}},
      "Hand2": {"components": {"RectTransform": {"anchor": "BottomLeft", "size": [1, 1]}}})");
  }

  // Each call makes a new point, so two calls for one name give points that are alike but not the
  // same. The gap is the room an arrow leaves at this end.
  std::shared_ptr<ScreenSpacePoint> PointOn(std::string_view name, float gap = 0) {
    auto point = std::make_shared<ScreenSpacePoint>();
    point->rect = Get<RectTransform>(*_root, name);
    point->offsetTowardsOtherPoint = gap;
    return point;
  }
  Vector2 At(const Point& point) { return point->GetScreenPosition(nullptr, canvas()); }
  void Move(std::string_view name, Vector2 by) {
    RectTransform& rect = Get<RectTransform>(*_root, name);
    rect.SetAnchoredPosition(rect.anchoredPosition() + by);
    Step();
  }
  Entity& root() { return *_root; }
  Canvas& canvas() { return _root->RequireComponent<Canvas>(); }
  OverlayCutouts& cutouts() { return Get<OverlayCutouts>(*_root, "Overlay"); }
  OverlayArrows& arrows() { return Get<OverlayArrows>(*_root, "Arrows"); }

 private:
  Entity* _root = nullptr;
};

TEST_F(OverlayTest, ACircleFollowsItsPointAndPassesOnlyTouchesInsideIt) {
  const Point a = PointOn("A");
  // The same point at both ends gives a circle, here 100 across. At 49 from its middle a touch
  // goes through; at 50, the radius itself, it is taken.
  cutouts().AddOverlay(a, a, 100);
  EXPECT_TRUE(cutouts().entity().activeSelf());
  EXPECT_FALSE(cutouts().TakesTouchAt(At(a) + Vector2(49, 0)));
  EXPECT_TRUE(cutouts().TakesTouchAt(At(a) + Vector2(50, 0)));

  Move("A", {200, 0});
  EXPECT_FALSE(cutouts().TakesTouchAt(At(a) + Vector2(0, 49)));
  // At(a) is read anew after the move, so 200 to its left is the old middle, where the hole must
  // have closed.
  EXPECT_TRUE(cutouts().TakesTouchAt(At(a) - Vector2(200, 0)));

  cutouts().RemoveOverlay(a, a);
  EXPECT_FALSE(cutouts().entity().activeSelf());
}

TEST_F(OverlayTest, ACapsuleSpansBothPointsAndGoesWithEither) {
  const Point a = PointOn("A"), b = PointOn("B");
  cutouts().AddOverlay(a, b, 100);
  const Vector2 middle = (At(a) + At(b)) * 0.5f;
  EXPECT_FALSE(cutouts().TakesTouchAt(middle + Vector2(0, 10)));
  EXPECT_TRUE(cutouts().TakesTouchAt(middle + Vector2(0, 60)));
  // The ends lie 100 apart and a round cap of radius 50 goes past each: 50 + 100 + 50 = 200 wide,
  // 100 high.
  EXPECT_EQ(RectTransform::Of(cutouts().visual(0)).sizeDelta(), Vector2(200, 100));

  // Another pair with equal points is not this one.
  cutouts().RemoveOverlay(PointOn("A"), b);
  EXPECT_EQ(cutouts().count(), 1);

  // A capsule needs both ends: once the element under one is destroyed, it is dropped without a
  // call to RemoveOverlay().
  Get<RectTransform>(root(), "B").entity().Destroy();
  Step(2);
  EXPECT_EQ(cutouts().count(), 0);
  EXPECT_FALSE(cutouts().entity().activeSelf());
}

TEST_F(OverlayTest, AnArrowKeepsClearOfItsEndsAndHidesWhenThePointsAreClose) {
  const Point a = PointOn("A", 20), b = PointOn("B", 30);
  arrows().AddArrow(a, b);
  Entity& arrow = arrows().visual(0);
  EXPECT_TRUE(arrow.activeSelf());
  // The points are 100 apart and the gaps take 20 + 30, which leaves 50. The template's height of
  // 40 is added to that length.
  EXPECT_EQ(RectTransform::Of(arrow).sizeDelta(), Vector2(50 + 40, 40));

  // Less the gaps of 50, a distance of 64 leaves 14 and hides the arrow; 65 leaves 15 and shows
  // it.
  Move("B", {-36, 0});  // 64 apart
  EXPECT_FALSE(arrow.activeSelf());
  Move("B", {1, 0});
  EXPECT_TRUE(arrow.activeSelf());
  EXPECT_NEAR(RectTransform::Of(arrow).sizeDelta().x, 15 + 40, 0.01);

  Move("A", {0, 100});  // the arrow follows both points
  EXPECT_TRUE(arrow.activeSelf());
  // A is now at (300, 400) and B at (365, 300), so the arrow points along (65, -100). That is
  // about -57 degrees, read as the positive angle 303.
  EXPECT_NEAR(arrow.transform().localAngle(), 360 + glm::degrees(std::atan2(-100.f, 65.f)), 0.01);
}

// A HUD's canvas and the overlay's are scaled to the screen apart, so a button is carried over through the screen.
class HudButtonTest : public UiTest, public testing::WithParamInterface<Vector2> {
 protected:
  static constexpr float kMargin = 24, kButton = 100;  ///< HUD units.

  void SetUp() override {
    Use<Content>().types().AddComponents<OverlayCutouts, OverlayCutoutsImage>();
    platform.screen().SetSize(GetParam());
    _hud = &Build(R"({"components": {"Canvas": {"referenceSize": [1333, 1000]}}, "children": {
      "Button": {"components": {"RectTransform": {"anchor": "TopRight", "margin": 24, "size": [100, 100]}},
                 "children": {"Face": {"components": {"RectTransform": {"size": [80, 80]}}}}}}})");
    _overlay = &Build(R"({"components": {"Canvas": {"referenceSize": [800, 600]}}, "children": {
      "Overlay": {"active": false, "components": {"OverlayCutouts": {
          "_cutoutTemplate": "Hole", "_canvas": "/", "_raycaster": "/", "_overlayImage": "Dim"}},
        "children": {"Dim": {"components": {"OverlayCutoutsImage": {}}},
                     "Hole": {"components": {"RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0]},
                                             "Image": {"hole": true}}}}}}})");
    Step();
  }

  /// Where the button's middle is, in pixels from the lower left.
  Vector2 ButtonOnScreen() const {
    const Vector2 screen = GetParam();
    // The smaller ratio scales the HUD. At 1280 x 720 it is 0.72, so the middle lies 74 * 0.72 =
    // 53.28 pixels in from the top and right edges, at (1226.72, 666.72).
    const float pixelsPerUnit = std::min(screen.x / 1333, screen.y / 1000);
    return screen - (kMargin + kButton / 2) * pixelsPerUnit;
  }
  Canvas& overlayCanvas() { return _overlay->RequireComponent<Canvas>(); }
  OverlayCutouts& cutouts() { return Get<OverlayCutouts>(*_overlay, "Overlay"); }

  Entity* _hud = nullptr;
  Entity* _overlay = nullptr;
};

TEST_P(HudButtonTest, AHoleOnAButtonOfTheHudLetsThroughOnlyTouchesOnIt) {
  // The middle of the button's rectangle, and the place of its face, which stands in that middle.
  auto middle = std::make_shared<UiElementPoint>();
  middle->rect = Get<RectTransform>(*_hud, "Button");
  auto face = std::make_shared<ScreenSpacePoint>();
  face->rect = Get<RectTransform>(*_hud, "Button/Face");
  for (const Point& button : {Point(middle), Point(face)}) {
    cutouts().AddOverlay(button, button, 100);
    Step();
    const Vector2 at = ScreenToCanvas(overlayCanvas(), ButtonOnScreen());
    EXPECT_NEAR(glm::distance(button->GetScreenPosition(nullptr, overlayCanvas()), at), 0, 0.01);
    // These offsets are in the overlay's units, as is the hole's width of 100, so the radius is 50
    // whatever the scale of the HUD.
    EXPECT_FALSE(cutouts().TakesTouchAt(at + Vector2(0, -49)));
    EXPECT_TRUE(cutouts().TakesTouchAt(at + Vector2(-50, 0)));
    cutouts().RemoveOverlay(button, button);
  }
}

// At 4:3 width and height give the HUD nearly the same scale, 0.7682 and 0.768; on the two wider
// screens the height decides.
INSTANTIATE_TEST_SUITE_P(FourByThreeSixteenByNineAndTwentyOneByNine, HudButtonTest,
                         testing::Values(Vector2(1024, 768), Vector2(1280, 720), Vector2(2520, 1080)));

TEST_F(OverlayTest, AFixedPointCarriesEveryElementOfItsEntryUntilTheStepEnds) {
  auto location = std::make_shared<ScreenSpaceRectData>();
  location->point()->rect = Get<RectTransform>(root(), "A");
  MimicPositionsConfig mimic;
  mimic._canvas = canvas();
  mimic._mimicPositions.push_back(
      {location, {Get<RectTransform>(root(), "Hand1"), Get<RectTransform>(root(), "Hand2")}});
  DisposableTracker step;
  // The storage is empty, as the location brings its own point. The tracker decides how long the
  // hands are carried.
  mimic.Setup(step, std::make_shared<const LocationsStorage>(), nullptr);
  Step();
  const Vector2 a = At(location->point());
  EXPECT_EQ(Get<RectTransform>(root(), "Hand1").anchoredPosition(), a);
  EXPECT_EQ(Get<RectTransform>(root(), "Hand2").anchoredPosition(), a);

  // The value in a was read before the move, so a hand still there no longer follows A.
  step.Dispose();
  Move("A", {200, 0});
  EXPECT_EQ(Get<RectTransform>(root(), "Hand2").anchoredPosition(), a);
}

TEST(PairPointsTest, ASecondPointThatFoundNothingGivesNoPairs) {
  const Point p = std::make_shared<ScreenSpacePoint>(), q = std::make_shared<ScreenSpacePoint>();
  EXPECT_TRUE(PairPoints({p, q}, {}).empty());
  // When the second list is shorter it starts over: index 2 takes 2 mod 2 = 0, which is q. An
  // empty one has nothing to start over with.
  const auto pairs = PairPoints({p, q, p}, {q, p});
  ASSERT_EQ(pairs.size(), 3);
  EXPECT_EQ(pairs[2].second, q);
}

}  // namespace
}  // namespace Vozira
