/*
 * Checks where boxes end up for given anchors, sizes, margins and pivots, and that they stay there
 * when moved, copied, given a new parent or shown on another screen size. Areas are written as
 * left, bottom, width and height with y pointing up, on a canvas of 1000 by 1000 units. Most tests
 * set one description of a box and read back another, so the two must agree.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/image.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, ShortFormsInContent) {
  // Without fields a box fills its parent, and a size alone centres it. Margins run left, bottom,
  // right, top: 1000 - 10 - 30 = 960 wide and 1000 - 20 - 40 = 940 high. With a corner anchor the
  // position counts from that corner: the top edge is at 1000 - 20 = 980, so the bottom is at 880.
  const std::pair<std::string, Rect> cases[] = {
      {R"()", {0, 0, 1000, 1000}},
      {R"("size": [200, 100])", {400, 450, 200, 100}},
      {R"("margin": [10, 20, 30, 40])", {10, 20, 960, 940}},
      {R"("anchor": "TopLeft", "size": 100, "position": [10, -20])", {10, 880, 100, 100}},
      {R"("anchor": "BottomRight", "size": 100, "margin": [10, 20])", {890, 20, 100, 100}},
      {R"("anchor": "StretchTop", "size": 100, "margin": 10)", {10, 890, 980, 100}},
      {R"("anchorMin": [0.2, 0], "anchorMax": [0.5, 1], "pivot": [0, 1])", {200, 0, 300, 1000}},
  };
  for (const auto& [fields, area] : cases) {
    const Entity& canvas = BuildCanvas(R"("A": {"components": {"RectTransform": {)" + fields + "}}}");
    EXPECT_THAT(Get<RectTransform>(canvas, "A").worldRect(), IsRect(area.x, area.y, area.width, area.height)) << fields;
  }
}

TEST_F(RectTransformTest, SettersAgreeWithOneAnother) {
  auto& box = Get<RectTransform>(BuildCanvas(R"("A": {"components": {"RectTransform": {"pivot": [0.25, 1]}}})"), "A");
  box.SetOffsetMin({100, 50});
  box.SetOffsetMax({-300, -150});
  EXPECT_THAT(box.worldRect(), IsRect(100, 50, 600, 800));
  EXPECT_EQ(box.offsetMin(), Vector2(100, 50));
  // The size is relative to the stretched anchors: -300 - 100 = -400 and -150 - 50 = -200.
  EXPECT_EQ(box.sizeDelta(), Vector2(-400, -200));

  // The pivot stays put while the width changes: it lies at 100 + 0.25 * 600 = 250, so the new
  // left edge is 250 - 0.25 * 200 = 200.
  box.SetSize(UiAxis::Horizontal, 200);
  EXPECT_THAT(box.worldRect(), IsRect(200, 50, 200, 800));
  EXPECT_EQ(box.anchorMax(), Vector2(1, 1));
}

TEST_F(RectTransformTest, FollowsTheScreenAndKeepsADirectMove) {
  const Entity& canvas = BuildCanvas(R"("Group": {"children": {
    "A": {"components": {"RectTransform": {"anchor": "Right", "size": 100}}},
    "Off": {"active": false, "components": {"Image": {}}}}})");
  auto& box = Get<RectTransform>(canvas, "Group/A");
  // Moves the transform without going through the box. The parent's right edge is at 500 in local
  // terms, so 450 reads back as -50, and both this place and the depth must survive the next
  // layout.
  box.transform().SetLocalPosition({450, 0, 7});
  EXPECT_EQ(box.anchoredPosition(), Vector2(-50, 0));

  platform.screen().SetSize({1000, 500});
  Step();
  // At half the height the canvas is drawn at scale 0.5 and becomes 2000 units wide. The right
  // edge is then 1000 - 50 * 0.5 = 975 and the box 50 pixels wide. The inactive box must follow as
  // well.
  EXPECT_THAT(box.worldRect(), IsRect(925, 225, 50, 50));
  EXPECT_EQ(box.transform().localPosition().z, 7);
  EXPECT_EQ(Get<RectTransform>(canvas, "Group/Off").size(), Vector2(2000, 1000));
}

TEST_F(RectTransformTest, ANewParentOrACopyKeepsThePlace) {
  Entity& canvas = BuildCanvas(R"(
    "Small": {"components": {"RectTransform": {"size": 400}}},
    "A": {"components": {"RectTransform": {"anchor": "BottomLeft", "size": 100, "position": [10, 10]}}})");
  auto& box = Get<RectTransform>(canvas, "A");
  EXPECT_THAT(RectTransform::Of(Clone(box.entity(), {.parent = &canvas})).worldRect(), IsRect(10, 10, 100, 100));

  box.entity().SetParent(canvas.Find("Small"));
  EXPECT_THAT(box.worldRect(), IsRect(10, 10, 100, 100));
  // Small starts at 300, so keeping the place on screen turns 10 into 10 - 300 = -290.
  EXPECT_EQ(box.anchoredPosition(), Vector2(-290, -290));

  Entity& loose = Build(R"({"components": {"RectTransform": {"anchor": "TopRight", "size": 100, "margin": 10}}})");
  // Keeping the local pose does the opposite: the margin of 10 now holds against the canvas, 1000
  // - 10 - 100 = 890.
  loose.SetParent(&canvas, KeepPose::Local);
  EXPECT_THAT(RectTransform::Of(loose).worldRect(), IsRect(890, 890, 100, 100));
}

TEST_F(RectTransformTest, AnImageKnowsItsNativeSize) {
  AddFile("icon.sheet", R"({"pages": [{"file": "icon.png", "size": [256, 256]}],
                            "sprites": {"close": {"rect": [0, 0, 150, 75], "pixelsPerUnit": 150}}})");
  const Entity& canvas = BuildCanvas(R"(
    "Close": {"components": {"Image": {"sprite": "icon"}, "RectTransform": {"anchor": "TopRight", "margin": 20}}})");
  // No size is given, so the sprite decides: 150 by 75 pixels at 150 per unit is 1 by 0.5 units,
  // or 100 by 50 on the canvas.
  EXPECT_THAT(Get<RectTransform>(canvas, "Close").worldRect(), IsRect(880, 930, 100, 50));

  auto& image = Get<Image>(BuildCanvas(R"("A": {"components": {"Image": {"spriteScale": 2}}})"), "A");
  image.SetSprite(PlainSprite());
  image.SetNativeSize();
  EXPECT_THAT(image.rectTransform().worldRect(), IsRect(400, 400, 200, 200));
}

}  // namespace
}  // namespace Engine
