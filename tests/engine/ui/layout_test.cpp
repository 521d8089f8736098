/*
 * Builds pages of nested layouts and compares the resulting areas with sums worked out by hand.
 * Changes are either left for the next step to lay out or applied at once with RebuildLayoutNow. A
 * counting component placed beside a page's own layout shows how many rebuilds a run of frames
 * caused.
 */
#include "engine/ui/layout.h"

#include "engine/ui/grid_layout.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

/// Counts how often its layout is rebuilt.
struct RebuildCounter : Component, ILayoutController {
  // Adds one on the vertical pass only, so a rebuild that arranges both axes counts once.
  void Arrange(UiAxis axis) override { count += axis == UiAxis::Vertical; }
  int count = 0;
};

// Centres an unfinished last line by itself instead of keeping it in the columns of the full
// lines.
struct LastLineGrid : GridLayout {
  bool alignsLastLineAlone() const override { return true; }
};

class LayoutTest : public UiTest {
 protected:
  static Rect AreaOf(const Entity& root, std::string_view path) { return Get<RectTransform>(root, path).worldRect(); }

  // The page hangs from the top left corner, 300 wide, and its height comes from its content.
  // Badge takes no part in the column and simply fills the page.
  Entity& BuildPage() {
    return *BuildCanvas(R"("Page": {
      "components": {"RectTransform": {"anchor": "TopLeft", "size": [300, 0]}, "SizeFitter": {},
                     "ColumnLayout": {"padding": 10, "spacing": 5, "stretch": true}},
      "children": {
        "Box": {"components": {"ColumnLayout": {}}, "children": {"Text": {"components": {"Text": {"text": "One"}}}}},
        "Icon": {"components": {"RectTransform": {"size": [50, 60]}, "Image": {}}},
        "Badge": {"components": {"Image": {}, "LayoutElement": {"ignoreLayout": true}}}}})")
                .Find("Page");
  }
};

TEST_F(LayoutTest, ARowGivesMinimumThenPreferredThenFlexible) {
  const Entity& canvas = BuildCanvas(R"("Row": {
    "components": {"RectTransform": {"anchor": "BottomLeft", "size": [700, 100]}, "RowLayout": {"spacing": 100}},
    "children": {
      "A": {"components": {"LayoutElement": {"minWidth": 100, "preferredWidth": 200, "flexibleWidth": 1, "flexibleHeight": 1}}},
      "B": {"components": {"LayoutElement": {"preferredWidth": 100, "flexibleWidth": 2, "preferredHeight": 40}}}}})");
  // Spacing leaves 600 of the 700. The preferred 200 and 100 come first, and the remaining 300 is
  // shared 1 to 2, giving 300 each. B has no flexible height, so its 40 is centred at y = 30.
  EXPECT_THAT(AreaOf(canvas, "Row/A"), IsRect(0, 0, 300, 100));
  EXPECT_THAT(AreaOf(canvas, "Row/B"), IsRect(400, 30, 300, 40));

  Get<RectTransform>(canvas, "Row").SetSize(UiAxis::Horizontal, 300);
  Step();
  // Now 200 is left for a preferred total of 300 and a minimum of 100. Half of the wish above the
  // minimum can be met: A gets 100 + 50 and B gets 0 + 50.
  EXPECT_THAT(AreaOf(canvas, "Row/A"), IsRect(0, 0, 150, 100));
  EXPECT_THAT(AreaOf(canvas, "Row/B"), IsRect(250, 30, 50, 40));
}

TEST_F(LayoutTest, APageGrowsWithItsWrappedTextInOneRebuild) {
  Entity& page = BuildPage();
  const float line = AreaOf(page, "Box/Text").height;
  EXPECT_THAT(AreaOf(page, "Icon"), IsRect(125, 1000 - 10 - line - 5 - 60, 50, 60));

  Get<Text>(page, "Box/Text").SetText("Lanterns everywhere tonight");
  RebuildLayoutNow(page);
  // The text wraps to three lines in the width left by the padding, so the height can be right
  // only if widths are settled before heights.
  EXPECT_NEAR(RectTransform::Of(page).size().y, 10 + 3 * line + 5 + 60 + 10, 0.01f);
  EXPECT_EQ(AreaOf(page, "Badge"), RectTransform::Of(page).worldRect());

  page.Find("Box")->SetActive(false);
  Step();
  // An inactive Box gives up its spacing too: 1000 - 10 - 60 = 930.
  EXPECT_THAT(AreaOf(page, "Icon"), IsRect(125, 930, 50, 60));
}

TEST_F(LayoutTest, RebuildsOnceForAFramesChangesAndNeverWithoutOne) {
  Entity& page = BuildPage();
  const int& count = page.AddComponent<RebuildCounter>().count;
  auto& text = Get<Text>(page, "Box/Text");
  // None of these three should rebuild: the text is the same, a colour has no size, and moving the
  // page leaves its inside alone.
  text.SetText("One");
  text.SetColor(Color::kRed);
  RectTransform::Of(page).SetAnchoredPosition({5, 5});
  Step(3);
  EXPECT_EQ(count, 0);

  text.SetText("Two");
  text.SetFontSize(55.5f);
  page.Find("Icon")->SetSiblingIndex(0);
  Step(3);
  EXPECT_EQ(count, 1);
  EXPECT_GT(AreaOf(page, "Icon").y, AreaOf(page, "Box").y);

  page.Find("Box")->Destroy();
  Step(2);
  EXPECT_EQ(RectTransform::Of(page).size().y, 80);
}

TEST_F(LayoutTest, GridsPlaceTheirFirstAndLastCell) {
  // Registered before any canvas is built, because the third case names this type in its JSON.
  types().AddComponent<LastLineGrid>("LastLineGrid");
  // Five cells in three columns form a block of 300 by 200, centred from x = 350, and the fifth
  // starts at 450; a last line of two centred alone puts it at 500. In the final case two rows of
  // 400 fit the height, so the third row, filled upwards from the lower right, starts at y = 1000.
  const std::tuple<std::string, Vector2, Vector2> cases[] = {
      {R"("GridLayout": {"cellSize": 300, "spacing": 50})", {0, 525}, {350, 175}},
      {R"("GridLayout": {"constraint": "FixedColumnCount", "constraintCount": 3})", {350, 500}, {450, 400}},
      {R"("LastLineGrid": {"constraint": "FixedColumnCount", "constraintCount": 3})", {350, 500}, {500, 400}},
      {R"("GridLayout": {"constraint": "FixedRowCount", "startAxis": "Vertical"})", {350, 500}, {550, 500}},
      {R"("GridLayout": {"cellSize": 400, "startCorner": "LowerRight", "alignment": "UpperLeft"})",
       {400, 200},
       {400, 1000}},
  };
  for (const auto& [grid, first, last] : cases) {
    Entity& cells = *BuildCanvas(R"("Grid": {"components": {)" + grid + "}}").Find("Grid");
    for (int i = 0; i < 5; ++i) RectTransform::Of(cells.CreateChild(std::to_string(i)));
    Step();
    EXPECT_EQ(AreaOf(cells, "0").min(), first) << grid;
    EXPECT_EQ(AreaOf(cells, "4").min(), last) << grid;
  }
}

}  // namespace
}  // namespace Engine
