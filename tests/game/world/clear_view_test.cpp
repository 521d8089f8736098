#include "game/world/clear_view.h"

#include <gmock/gmock.h>

#include <vector>

#include "core/math.h"

namespace Vozira {
namespace {

/// A control in the bottom right corner of a view 16 wide, as it stands with the camera at x 0, and one in the top
/// left.
const std::vector<Rect> kControls{{6.5f, 0.2f, 1.3f, 1.3f}, {-7.8f, 8.5f, 1.3f, 1.3f}};

struct ViewCase {
  const char* what;
  std::vector<Rect> things;
  float wanted;
  float least;
  float most;
  float expected;
};

TEST(ClearViewTest, TheViewMovesOnlyAsFarAsTheNearestPlaceWhereNothingLiesUnderAControl) {
  const std::vector<ViewCase> cases{
      {"nothing to keep clear", {}, 0, -10, 10, 0},
      {"a thing clear of both", {{0, 0.5f, 1, 1}}, 0, -10, 10, 0},
      {"a thing beside the corner, but higher", {{7, 3, 1, 1}}, 0, -10, 10, 0},
      // Under the corner while the camera is from 7 - 7.8 to 7.5 - 6.5, and 0.05 beyond that.
      {"a thing under the corner goes the nearer way", {{7, 0.5f, 0.5f, 0.5f}}, 0, -10, 10, -0.85f},
      {"and the other way when that is beyond the border", {{7, 0.5f, 0.5f, 0.5f}}, 0, -0.5f, 10, 1.05f},
      {"a thing under the top corner", {{-7.5f, 9, 0.5f, 0.5f}}, 0, -10, 10, 0.85f},
      {"two things side by side are passed together",
       {{7, 0.5f, 0.5f, 0.5f}, {7.8f, 0.5f, 0.5f, 0.5f}},
       0.6f,
       -10,
       10,
       1.85f},
      {"nowhere clear within the borders keeps the place", {{7, 0.5f, 0.5f, 0.5f}}, 0, -0.5f, 0.3f, 0},
  };
  for (const ViewCase& each : cases) {
    EXPECT_NEAR(NearestClearX(each.wanted, each.least, each.most, kControls, each.things), each.expected, 1e-4f)
        << each.what;
  }
}

// What lies under the chest can go into it; what lies under another control may find nowhere clear of it.
TEST(ClearViewTest, WhereNoPlaceIsClearTheViewGoesToTheNearestWhereTheLeastLiesUnderAControl) {
  const std::vector<Rect> twoInTheCorner{{7, 0.5f, 0.5f, 0.5f}, {8.2f, 0.5f, 0.5f, 0.5f}};
  // Under the corner from -0.85 to 1.05 and from 0.35 to 2.25: one of them at either end.
  EXPECT_NEAR(NearestClearX(0.6f, -0.5f, 2, kControls, twoInTheCorner), 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearX(0.9f, -0.5f, 2, kControls, twoInTheCorner), 1.05f, 1e-4f);
  EXPECT_NEAR(NearestClearX(1.2f, -0.5f, 2, kControls, twoInTheCorner), 1.2f, 1e-4f);
  // One under the top corner from -1.05 to 0.85, and one under the bottom corner from -0.85 to 1.05.
  const std::vector<Rect> oneInEachCorner{{-7.5f, 9, 0.5f, 0.5f}, {7, 0.5f, 0.5f, 0.5f}};
  EXPECT_NEAR(NearestClearX(0, -1, 1, kControls, oneInEachCorner), -0.85f, 1e-4f);
  const std::vector<float> chestFirst{1, 1000};
  EXPECT_NEAR(NearestClearX(0, -1, 1, kControls, oneInEachCorner, chestFirst), 0.85f, 1e-4f);
  // And what may come down again, before what a holder keeps.
  const std::vector<float> firstIsKept{1000, 1};
  EXPECT_NEAR(NearestClearX(0, -1, 1, kControls, oneInEachCorner, {}, firstIsKept), 0.85f, 1e-4f);
  // Where one place is clear, it is the one, however much lies under the controls elsewhere.
  EXPECT_NEAR(NearestClearX(0, -1, 1.5f, kControls, oneInEachCorner, chestFirst), 1.05f, 1e-4f);
  // And what lies under the controls there weighs: nothing where it is clear, and no place at all where there is none.
  EXPECT_EQ(LeastCoveredX(0, -1, 1.5f, kControls, oneInEachCorner, chestFirst).weight, 0);
  EXPECT_EQ(LeastCoveredX(0, -1, 1, kControls, oneInEachCorner, chestFirst).weight, 1);
  EXPECT_EQ(LeastCoveredX(0, -1, 1, kControls, oneInEachCorner, {}, firstIsKept).weight, 1);
  EXPECT_EQ(LeastCoveredX(0, 1, -1, kControls, oneInEachCorner).weight, kInfinity);
}

TEST(ClearViewTest, AThingUnderAControlMovesAlongItsSurfaceOutFromUnderIt) {
  // The corner covers it from 6.5 to 7.8; its middle goes half its width and 0.05 beyond, the nearer way.
  EXPECT_NEAR(NearestClearPlace({7, 0.5f, 0.6f, 0.6f}, -10, 10, kControls), 7.8f + 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({6.6f, 0.5f, 0.6f, 0.6f}, -10, 10, kControls), 6.5f - 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({7, 0.5f, 0.6f, 0.6f}, -10, 7.8f, kControls), 6.5f - 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({7, 2, 0.6f, 0.6f}, -10, 10, kControls), 7.3f, 1e-4f);
}

}  // namespace
}  // namespace Vozira
