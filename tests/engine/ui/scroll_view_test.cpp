/*
 * Drags, flings and sets a scroll view, then reads where its content lies, both as a world area
 * and as a normalized position. The shared view is 1000 wide with 5000 of content, so 4000 can be
 * scrolled and the position is the left edge divided by -4000. Pull and LetGo split a drag in two,
 * so a test can look while the finger is still down.
 */
#include "engine/ui/scroll_view.h"

#include "support/ui_test.h"

namespace Engine {
namespace {

class ScrollViewTest : public UiTest {
 protected:
  float position() const { return view.NormalizedPosition(UiAxis::Horizontal); }
  float left() const { return view.content().worldRect().x; }

  /// Drags sideways and keeps the finger still at the end. The first move only takes hold.
  void Pull(float distance) {
    platform.FingerDown(0, {500, 500});
    Step();
    // Only the second move scrolls, so the content follows by exactly the given distance. The
    // finger also strays sideways by a tenth of it, which a horizontal view must ignore.
    for (const float x : {520.f, 520 + distance}) {
      finger = {x, 500 + distance / 10};
      platform.FingerMove(0, finger);
      Step();
    }
    Wait(0.6f);
  }

  // Lifts the finger where Pull left it, so it needs a Pull before it; two seconds are enough for
  // the content to settle.
  void LetGo() {
    platform.FingerUp(0, finger);
    Wait(2);
  }

  Vector2 finger;
  ScrollView& view = Get<ScrollView>(BuildCanvas(R"("View": {
    "components": {"Image": {}, "ScrollView": {"horizontal": true}},
    "children": {"Content": {"components": {"RectTransform": {"anchor": "StretchLeft", "size": [5000, 0]}}}}})"),
                                     "View");
};

TEST_F(ScrollViewTest, FollowsOneFingerAlongItsAxis) {
  Pull(-400);
  // The second finger moves 300 along the axis, but the view belongs to the first one until that
  // lifts.
  platform.FingerDown(1, {100, 100});
  Step();
  platform.FingerMove(1, {400, 100});
  Step();
  platform.FingerUp(1, {400, 100});
  Step();
  EXPECT_TRUE(view.isDragging());
  EXPECT_THAT(view.content().worldRect(), IsRect(-400, 0, 5000, 1000));
  EXPECT_FLOAT_EQ(position(), 0.1f);
}

TEST_F(ScrollViewTest, GlidesToRestUnlessItIsTouched) {
  Drag({800, 500}, {600, 500});
  const float released = left();
  Wait(4);
  // The content must travel at least another 200 after the release, as far as the drag itself.
  EXPECT_LT(left(), released - 200);
  EXPECT_EQ(view.velocity(), Vector2(0));

  Drag({800, 500}, {600, 500});
  // A touch alone stops the glide at once, without waiting for it to fade.
  Tap({500, 500});
  EXPECT_EQ(view.velocity(), Vector2(0));
}

TEST_F(ScrollViewTest, AnElasticEndGivesAndSpringsBack) {
  Pull(400);
  // Past its end the content moves, but by less than the 400 the finger did.
  EXPECT_THAT(left(), testing::AllOf(testing::Gt(100), testing::Lt(300)));
  EXPECT_LT(position(), 0);
  LetGo();
  EXPECT_NEAR(left(), 0, 0.01f);

  // The left edge is at -3600, 400 short of the end, so a drag of 300 needs its glide to get
  // there.
  view.SetNormalizedPosition(UiAxis::Horizontal, 0.9f);
  Drag({900, 500}, {600, 500}, 4);
  Wait(2);
  EXPECT_FLOAT_EQ(position(), 1);
}

TEST_F(ScrollViewTest, AClampedEndHoldsAndAnUnrestrictedOneDoesNot) {
  view.SetMovement(ScrollMovement::Clamped);
  Pull(400);
  EXPECT_EQ(left(), 0);
  LetGo();

  view.SetMovement(ScrollMovement::Unrestricted);
  view.SetNormalizedPosition(UiAxis::Horizontal, 1.25f);
  Wait(1);
  // 1.25 * 4000 = 5000, and nothing pulls it back.
  EXPECT_EQ(left(), -5000);
  EXPECT_EQ(position(), 1.25f);
}

TEST_F(ScrollViewTest, ContentThatFitsHasAFinitePositionThatLeadsBack) {
  view.SetMovement(ScrollMovement::Unrestricted);
  for (const float width : {1000.f, 300.f}) {
    view.content().SetSize(UiAxis::Horizontal, width);
    EXPECT_EQ(position(), 0);
    view.content().SetAnchoredPosition({-100, 0});
    // With nothing left to scroll, dividing by the hidden width would fail for 1000 and turn the
    // sign for 300. Both must give 1 plus 100 / 1000 of the view.
    EXPECT_FLOAT_EQ(position(), 1.1f);
    view.SetNormalizedPosition(UiAxis::Horizontal, 1);
    EXPECT_EQ(left(), 0);
  }
}

TEST_F(ScrollViewTest, AFittedPageStartsAtItsTopAndComesBackWhenItShrinks) {
  const Entity& canvas = BuildCanvas(R"("View": {"components": {"Image": {}, "ScrollView": {}}, "children": {"Page": {
    "components": {"RectTransform": {"anchor": "StretchTop"}, "ColumnLayout": {}, "SizeFitter": {}},
    "children": {"Box": {"components": {"RectTransform": {"size": 3000}}}}}}})");
  const auto& page = Get<ScrollView>(canvas, "View");
  EXPECT_EQ(page.NormalizedPosition(UiAxis::Vertical), 1);
  Drag({500, 100}, {500, 900});
  Wait(3);
  EXPECT_NEAR(page.NormalizedPosition(UiAxis::Vertical), 0, 1e-5f);

  Get<RectTransform>(canvas, "View/Page/Box").SetSize(UiAxis::Vertical, 400);
  Wait(2);
  // The page is now shorter than the view, so it hangs from the top: 1000 - 400 = 600.
  EXPECT_THAT(page.content().worldRect(), IsRect(0, 600, 1000, 400));
  EXPECT_EQ(page.NormalizedPosition(UiAxis::Vertical), 1);
}

TEST_F(ScrollViewTest, KeepsItsPlaceWhileScaledToNothing) {
  view.SetNormalizedPosition(UiAxis::Horizontal, 0.5f);
  // The view now has no extent in the world, and a second of updates must not disturb the
  // position.
  view.transform().SetLocalScale({0, 0, 1});
  Wait(1);
  EXPECT_EQ(position(), 0.5f);
}

}  // namespace
}  // namespace Engine
