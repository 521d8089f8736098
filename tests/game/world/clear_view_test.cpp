#include "game/world/clear_view.h"

#include <gmock/gmock.h>

#include <vector>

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

TEST(ClearViewTest, AThingUnderAControlMovesAlongItsSurfaceOutFromUnderIt) {
  // The corner covers it from 6.5 to 7.8; its middle goes half its width and 0.05 beyond, the nearer way.
  EXPECT_NEAR(NearestClearPlace({7, 0.5f, 0.6f, 0.6f}, -10, 10, kControls), 7.8f + 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({6.6f, 0.5f, 0.6f, 0.6f}, -10, 10, kControls), 6.5f - 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({7, 0.5f, 0.6f, 0.6f}, -10, 7.8f, kControls), 6.5f - 0.35f, 1e-4f);
  EXPECT_NEAR(NearestClearPlace({7, 2, 0.6f, 0.6f}, -10, 10, kControls), 7.3f, 1e-4f);
}

}  // namespace
}  // namespace Vozira
