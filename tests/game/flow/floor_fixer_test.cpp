/*
 * Runs the floor fixer on one polygon and compares its points with those expected.
 */
#include "game/flow/floor_fixer.h"

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "support/engine_test.h"

namespace Vozira {
namespace {

using FloorFixerTest = EngineTest;

// The collider adds 2 + 1 = 3 to each height. So -4 is -1 in the world, is raised to 2 and is
// stored as -1; 9 is 12, is lowered to 5 and is stored as 2.
TEST_F(FloorFixerTest, PressesAnOutlineBetweenTwoWorldHeights) {
  types().AddComponents<FloorFixer, PolygonCollider>();
  Entity& room = Build(R"({"components": {"FloorFixer": {"_topClamp": "Top", "_bottomClamp": "Bottom"}}, "children": {
    "Top": {"position": [0, 5]}, "Bottom": {"position": [0, 2]},
    "Floor": {"position": [0, 2], "components": {"PolygonCollider": {"offset": [0, 1], "points": [[0, -4], [3, 0], [0, 9]]}}}}})");
  room.RequireComponent<FloorFixer>().Run();
  EXPECT_THAT(room.GetComponentInChildren<PolygonCollider>()->points(),
              testing::ElementsAre(Vector2(0, -1), Vector2(3, 0), Vector2(0, 2)));
}

}  // namespace
}  // namespace Vozira
