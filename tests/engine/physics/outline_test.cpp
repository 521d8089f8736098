/*
 * Checks an Outline's point and overlap tests against hand-placed cases, then checks the line
 * lookup against the point test. Distances are written as multiples of kSkin, just under or just
 * over one, so the cases hold the border in place whatever its value. The last test takes Contains
 * as its measure, so it means something only while the first one passes.
 */
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/outline.h"

namespace Engine {
namespace {

constexpr float kSkin = Outline::kSkin;

Outline Polygon(std::vector<Vector2> points, Affine toWorld = {}) {
  Outline outline;
  outline.SetPolygon(points, toWorld);
  return outline;
}

Outline Circle(Vector2 center, float radius) {
  Outline outline;
  outline.SetCircle(center, radius);
  return outline;
}

/// A U that is 3 wide and 2 high, with its notch over 1 < x < 2.
Outline Cup() { return Polygon({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}); }

/// Turned a little and far from the origin, where rounding counts.
Outline TurnedSliver() {
  // The columns are the unit axes turned by 0.3 radians. At 431.7 neighbouring floats lie about
  // 0.00003 apart, which is no longer tiny next to a sliver 0.02 thick.
  const float turn = 0.3f;
  const Affine toWorld{.x = {std::cos(turn), std::sin(turn), 0},
                       .y = {-std::sin(turn), std::cos(turn), 0},
                       .origin = {431.7f, -208.3f, 0}};
  return Polygon({{0, 0}, {2.5f, 0.01f}, {2.5f, 0.03f}, {0, 0.02f}}, toWorld);
}

TEST(OutlineTest, ContainsWhatLiesWithinTheSkinOfItsEdgesAndNothingBeyond) {
  // The skin is round at corners: 0.6 skins along both axes is 0.85 skins away and counts as
  // inside, while 0.75 along both is 1.06 away and does not, though either is within one skin on
  // each axis.
  const struct {
    std::string name;
    Outline outline;
    Vector2 point;
    bool isInside;
  } cases[] = {
      {"in the cup's wall", Cup(), {0.5f, 1.5f}, true},
      {"in its notch", Cup(), {1.5f, 1.5f}, false},
      {"on the notch's floor", Cup(), {1.5f, 1 + kSkin * 0.8f}, true},
      {"within the skin left of it", Cup(), {-kSkin * 0.8f, 1}, true},
      {"beyond the skin left of it", Cup(), {-kSkin * 1.2f, 1}, false},
      {"within the skin past a corner", Cup(), {3 + kSkin * 0.6f, 2 + kSkin * 0.6f}, true},
      {"beyond the skin past a corner", Cup(), {3 + kSkin * 0.75f, 2 + kSkin * 0.75f}, false},
      {"far off", Cup(), {40, -7}, false},
      {"within a circle's skin", Circle({2, 3}, 1), {3 + kSkin * 0.8f, 3}, true},
      {"beyond a circle's skin", Circle({2, 3}, 1), {3 + kSkin * 1.2f, 3}, false},
      {"in the circle", Circle({2, 3}, 1), {1.5f, 3.5f}, true},
      {"in a box's corner around the circle", Circle({2, 3}, 1), {1.1f, 2.1f}, false},
      {"nowhere in an empty one", Outline(), {0, 0}, false},
  };
  for (const auto& each : cases) EXPECT_EQ(each.outline.Contains(each.point), each.isInside) << each.name;
}

TEST(OutlineTest, OverlapsWhereItsEdgesMeetOrComeWithinTheSkinAndNowhereElse) {
  // Slivers whose corners all lie outside the other, so that only their edges can tell.
  const auto sliver = [](Vector2 from, Vector2 to, Vector2 shift = {0, 0}) {
    // The edge direction turned a quarter clockwise, so a sliver from (0, 0) to (2, 0) fills y
    // from -0.01 to 0. Shifting its twin down by 0.01 plus 0.8 skins therefore leaves a gap of 0.8
    // skins.
    const Vector2 across = glm::normalize(Vector2(to.y - from.y, from.x - to.x)) * 0.01f;
    return Polygon({from + shift, to + shift, to + across + shift, from + across + shift});
  };
  const Vector2 far{431.7f, -208.3f};
  // The two squares with corners apart lie 0.9 skins from each other along x and along y, so their
  // boxes come within the skin, but the corners are 0.9 * 1.41 = 1.27 skins apart. The circle's
  // centre is 0.3 above the sliver and its radius 0.4, so the edge cuts it with both ends outside.
  const struct {
    std::string name;
    Outline a;
    Outline b;
    bool overlaps;
  } cases[] = {
      {"crossing", sliver({0, 0}, {2, 2}), sliver({0, 2}, {2, 0}), true},
      {"crossing far off", sliver({0, 0}, {2, 2}, far), sliver({0, 2}, {2, 0}, far), true},
      {"crossing at a shallow angle", sliver({0, 0}, {3, 0.02f}), sliver({0, 0.04f}, {3, -0.03f}), true},
      {"an end on the other", sliver({0, 0}, {2, 0}), sliver({1, 1}, {1, 0}), true},
      {"in line, within the skin", sliver({0, 0}, {1, 0}), sliver({1 + kSkin * 0.8f, 0}, {2, 0}), true},
      {"in line, beyond the skin", sliver({0, 0}, {1, 0}), sliver({1 + kSkin * 1.2f, 0}, {2, 0}), false},
      {"side by side within the skin", sliver({0, 0}, {2, 0}), sliver({0, 0}, {2, 0}, {0.5f, -0.01f - kSkin * 0.8f}),
       true},
      {"side by side beyond the skin", sliver({0, 0}, {2, 0}), sliver({0, 0}, {2, 0}, {0.5f, -0.01f - kSkin * 1.2f}),
       false},
      {"short of crossing", sliver({0, 0}, {2, 2}), sliver({0, 2}, {0.9f, 1.1f}), false},
      {"corners apart within the boxes' reach", Polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
       Polygon({{1 + kSkin * 0.9f, 1 + kSkin * 0.9f}, {2, 1 + kSkin * 0.9f}, {2, 2}, {1 + kSkin * 0.9f, 2}}), false},
      {"an edge through a circle", sliver({0, 0}, {2, 0}), Circle({1, 0.3f}, 0.4f), true},
  };
  // Asked both ways round, because the answer must not depend on which outline is the receiver.
  for (const auto& each : cases) {
    EXPECT_EQ(each.a.Overlaps(each.b), each.overlaps) << each.name;
    EXPECT_EQ(each.b.Overlaps(each.a), each.overlaps) << each.name << ", the other way round";
  }
}

TEST(OutlineTest, ALineAcrossTellsOfEveryPointAsTheShapeDoes) {
  const struct {
    std::string name;
    Outline outline;
  } shapes[] = {{"cup", Cup()}, {"sliver", TurnedSliver()}, {"circle", Circle({-4, 9}, 0.7f)}, {"empty", Outline()}};
  // One store for the lines of every shape, as a search keeps them: each line tells of its own shape alone.
  Outline::Lines lines;
  for (const auto& [name, outline] : shapes) {
    // The margin of 0.05 puts grid points outside the shape too. An empty outline gets a fixed
    // square from -1 to 1 instead of its bounds, and there the answer must be no throughout.
    const Vector2 low = outline.empty() ? Vector2(-1) : outline.min() - 0.05f;
    const Vector2 high = outline.empty() ? Vector2(1) : outline.max() + 0.05f;
    // Heights of the grid, and those of the corners and edges themselves and a hair either side, where it is closest.
    std::vector<float> heights;
    for (int step = 0; step <= 200; ++step)
      heights.push_back(low.y + (high.y - low.y) * static_cast<float>(step) / 200);
    // These are the heights of the cup's corners, plus 3, which is above it. The even grid would
    // hardly land within a hair of them. For the other shapes they are just more lines, some of
    // them missing the shape altogether.
    for (const float corner : {0.f, 1.f, 2.f, 3.f}) {
      for (const float hair : {-kSkin * 1.01f, -kSkin * 0.99f, -1e-6f, 0.f, 1e-6f, kSkin * 0.99f, kSkin * 1.01f}) {
        heights.push_back(corner + hair);
      }
    }
    int mismatches = 0;
    for (const float y : heights) {
      const std::uint32_t line = lines.Add(outline, y);
      for (int step = 0; step <= 300; ++step) {
        const float x = low.x + (high.x - low.x) * static_cast<float>(step) / 300;
        if (lines.Contains(line, x) == outline.Contains({x, y})) continue;
        // One failure is reported with its place and the rest are counted, since a broken line
        // could differ at thousands of the 229 * 301 points.
        if (++mismatches == 1) ADD_FAILURE() << name << " differs at " << x << ", " << y;
      }
    }
    EXPECT_EQ(mismatches, 0) << name;
  }
}

}  // namespace
}  // namespace Engine
