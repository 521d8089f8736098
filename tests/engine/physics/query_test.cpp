/*
 * Asks Physics for the colliders at a point or along a ray, and checks the answers against boxes,
 * balls and concave polygons placed by hand. No test takes a step, so a query has to reflect
 * changes to transforms, sizes and switches by itself. Box builds its entity in code, while the
 * polygons and the ball come from JSON through Build.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "engine/physics/register.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vector2 kDown{0, -1};

class QueryTest : public EngineTest {
 protected:
  QueryTest() { RegisterPhysics(types()); }

  static BoxCollider& Box(Vector3 position, int layer = 0) {
    Entity& entity = Entity::Create("Box");
    entity.transform().SetPosition(position);
    entity.SetLayer(layer);
    return entity.AddComponent<BoxCollider>();
  }

  /// A U that is 3 wide and 2 high, with its notch over 1 < x < 2.
  Collider& Cup() {
    return Build(R"({"components": {"PolygonCollider":
        {"points": [[0, 0], [3, 0], [3, 2], [2, 2], [2, 1], [1, 1], [1, 2], [0, 2]]}}})")
        .RequireComponent<Collider>();
  }
};

TEST_F(QueryTest, HitsComeFrontFirstThenNewestFirst) {
  Collider& back = Box({0, 0, 5});
  Collider& older = Box({0, 0, 1}, kContactlessLayer);
  Collider& newer = Box({0, 0, 1});
  Collider& surface = Box({0, 0, 3}, 8);

  // A smaller z is further in front, and at equal z the later created box wins. The contactless
  // layer does not hide a box from queries.
  EXPECT_THAT(Physics::OverlapPointAll({0, 0}), ElementsAre(&newer, &older, &surface, &back));
  EXPECT_EQ(Physics::OverlapPoint({0, 0}, MaskOf(8)), &surface);
  EXPECT_EQ(Physics::OverlapPoint({0.6f, 0}), nullptr);

  std::array<RaycastHit, 2> buffer;
  // A ray without direction acts as a point query. The buffer has room for two of the four hits,
  // and it must receive the front ones in order.
  const auto hits = Physics::Raycast({0, 0}, {0, 0}, 500, kAllLayers, buffer);
  ASSERT_EQ(hits.size(), 2);
  EXPECT_EQ(hits[1].collider, &older);
}

TEST_F(QueryTest, SeesEveryChangeWithoutAStep) {
  Entity& parent = Entity::Create("Parent");
  BoxCollider& box = Box({0, 0, 0});
  box.entity().SetParent(&parent);
  EXPECT_EQ(Physics::OverlapPoint({0, 0}), &box);

  parent.transform().SetPosition({10, 0, 0});
  EXPECT_EQ(Physics::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}), &box);
  box.SetSize({6, 1});
  // Six wide around x = 10, the box now reaches 13.
  EXPECT_EQ(Physics::OverlapPoint({12.9f, 0}), &box);

  box.SetEnabled(false);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}), nullptr);
  box.SetEnabled(true);
  parent.SetActive(false);
  EXPECT_EQ(Physics::OverlapPoint({10, 0}), nullptr);

  // Bounds follow the transform even while the entity is inactive. The second move, to 30, is not
  // read before activation, so switching on has to pick up the latest place.
  parent.transform().SetPosition({20, 0, 0});
  EXPECT_EQ(box.bounds().center.x, 20);
  parent.transform().SetPosition({30, 0, 0});
  parent.SetActive(true);
  EXPECT_EQ(Physics::OverlapPoint({30, 0}), &box);

  // A place that is not a number must take the box out of the results, including at its last good
  // place.
  parent.transform().SetPosition({NAN, 0, 0});
  EXPECT_EQ(Physics::OverlapPoint({30, 0}), nullptr);
}

TEST_F(QueryTest, ARayDownLandsOnAConcaveOutlineWhereAPointFindsItAgain) {
  Collider& cup = Cup();
  // The rays at x = 2 and x = 3 run straight along vertical edges and must still land on the top
  // at 2. The points are compared exactly, and each must be found again by OverlapPoint.
  for (const auto& [x, top] : {std::pair{0.5f, 2.f}, {1.5f, 1.f}, {2.f, 2.f}, {3.f, 2.f}}) {
    const auto hits = Physics::Raycast({x, 5}, kDown, 100);
    ASSERT_EQ(hits.size(), 1) << x;
    EXPECT_EQ(hits[0].point, Vector2(x, top));
    EXPECT_EQ(hits[0].distance, 5 - top);
    EXPECT_EQ(Physics::OverlapPoint(hits[0].point), &cup);
  }
  EXPECT_EQ(Physics::OverlapPoint({1.5f, 1.5f}), nullptr);
  // The notch's floor is 4 below the start, so 3.9 falls short. The upward ray starts in the notch
  // with nothing over it, and the last one starts inside the shape and hits at its own start.
  EXPECT_THAT(Physics::Raycast({1.5f, 5}, kDown, 3.9f), IsEmpty());
  EXPECT_THAT(Physics::Raycast({1.5f, 1.5f}, {0, 1}, kInfinity), IsEmpty());
  EXPECT_EQ(Physics::Raycast({0.5f, 0.5f}, kDown, 100).at(0).point, Vector2(0.5f, 0.5f));
}

TEST_F(QueryTest, ShapesFollowMirroredAndTurnedTransforms) {
  Collider& cup = Cup();
  cup.SetOffset({1, 0});
  cup.transform().SetLocalScale({-2, 1, 1});
  // The offset comes before the scale: x from 0 to 3 becomes 1 to 4, then -8 to -2 when mirrored
  // and doubled. World x = -5 is thus 1.5 in the cup's own points, over the notch, whose floor is
  // nearer than its walls.
  EXPECT_EQ(cup.bounds(), Bounds::FromMinMax({-8, 0, 0}, {-2, 2, 0}));
  EXPECT_EQ(cup.ClosestPoint({-5, 1.5f}), Vector2(-5, 1));
  EXPECT_EQ(cup.ClosestPoint({-3, 1.5f}), Vector2(-3, 1.5f));

  Collider& ball = Build(R"({"position": [20, 0], "rotation": 90, "scale": [1, 2],
                             "components": {"CircleCollider": {"radius": 1, "offset": [3, 0]}}})")
                       .RequireComponent<Collider>();
  // The offset (3, 0) turned by 90 degrees puts the centre at (20, 3). The radius takes the larger
  // scale, 2, so the ball reaches x = 22 and y = 5.
  EXPECT_NEAR(Distance(ball.ClosestPoint({30, 3}), Vector2(22, 3)), 0, 1e-4);
  EXPECT_NEAR(Physics::Raycast({20, 9}, kDown, 100).at(0).point.y, 5, 1e-4);
  EXPECT_EQ(Physics::OverlapPoint({21.8f, 4.8f}), nullptr);
}

TEST_F(QueryTest, TheTouchedMiddleIsTheMiddleOrTheNearestPointOfTheShapeRoundAHollow) {
  Collider& box = Box({4, 1, 0});
  EXPECT_EQ(box.TouchedMiddle(), Vector2(4, 1));
  // An arch 3 wide and 3 high, whose hollow reaches up to 1.8 over 1 < x < 2: its middle lies in the hollow, nearest
  // to the arch's crown.
  Collider& arch = Build(R"({"components": {"PolygonCollider":
      {"points": [[0, 0], [1, 0], [1, 1.8], [2, 1.8], [2, 0], [3, 0], [3, 3], [0, 3]]}}})")
                       .RequireComponent<Collider>();
  ASSERT_FALSE(arch.OverlapPoint(Vector2(arch.bounds().center)));
  const Vector2 touched = arch.TouchedMiddle();
  EXPECT_TRUE(arch.OverlapPoint(touched));
  // The middle (1.5, 1.5) is 0.3 below the crown but 0.5 from either leg. The point found lies
  // 0.02 past the crown's edge at 1.8, so that it is inside the shape.
  EXPECT_NEAR(touched.x, 1.5f, 1e-4);
  EXPECT_NEAR(touched.y, 1.82f, 1e-4);
}

}  // namespace
}  // namespace Engine
