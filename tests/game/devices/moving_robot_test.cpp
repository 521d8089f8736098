#include "game/devices/clinic/moving_robot.h"

#include "engine/render/line_renderer.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

constexpr Vector2 kLeft{-2, 3};
constexpr Vector2 kRight{2, 3};

class MovingRobotTest : public TouchTest {
 protected:
  MovingRobotTest() { RegisterDevices(types()); }

  /// A robot with three functions, each of which takes 0.3 s to open and to close; the second may be another, and so
  /// may the first, which is the one that works at the start. The scene has a point to drive to, and `more`.
  void LoadRobot(std::string_view second = "", std::string_view first = "", SceneObjects more = {}) {
    const std::string function = R"({"type": "MovingRobotIdle", "_faceSettings": {"_color": "#ff0000"},
      "_animatorSettings": {"_animator": "Body", "_changeDelay": 0.3, "_openParameterName": "Open",
                            "_closeParameterName": "Close"}})";
    const std::string middle = second.empty() ? function : std::string(second);
    const std::string start = first.empty() ? function : std::string(first);
    more.insert(more.begin(), {"robot", FormatText(R"({{"components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_sceneObjectId": "robot", "_interactableObject": {{"type": "MovingRobot",
        "_draggable": {{"draggingTransform": ".", "fallSettings": {{}}, "_offsetSettings": {{}}}},
        "_leftButton": "Left", "_rightButton": "Right", "_functions": [{2}, {1}, {0}],
        "_robotFaceController": {{"_backgroundColor": "Face", "_face": "Face"}},
        "_iconChanger": {{"_currentFunction": "Icons/Current", "_secondFunction": "Icons/Next", "_movingRoot": "Icons"}}}}}}}},
      "children": {{
        "Body": {{"components": {{"Animator": {{"controller": {{"parameters": {{"Open": "Trigger", "Close": "Trigger"}},
          "states": {{"Idle": {{}}}}}}}}}}}},
        "Face": {{"components": {{"SpriteRenderer": {{}}}}}},
        "Icons": {{"children": {{"Current": {{"components": {{"SpriteRenderer": {{}}}}}},
                                "Next": {{"components": {{"SpriteRenderer": {{}}}}}}}}}},
        "Left": {{"position": [-2, 3], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
          "ClickablePart": {{"_clickActions": {{"type": "Clickable"}}}}}}}},
        "Right": {{"position": [2, 3], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
          "ClickablePart": {{"_clickActions": {{"type": "Clickable"}}}}}}}},
        "Mask": {{"position": [0, 2], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}}}}}},
        "Socket": {{"position": [0, 1.5], "components": {{"LineRenderer": {{}}}}}}}}}})",
                                                   function, middle, start)});
    if (std::ranges::none_of(more, [](const auto& object) { return object.first == "point"; }))
      more.emplace_back("point", R"({"position": [4, -2]})");
    Load(more);
  }

  /// A floor that runs from y = -4.5 in front to -4 at the back, and `more`.
  static SceneObjects Room(SceneObjects more = {}) {
    more.emplace_back("room", Thing(R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, "_baseObjects": ["floor"]}})",
                                    R"({"position": [0, -20, 500]})"));
    more.emplace_back("floor", Thing(R"({"Surface": {"_cachedCollider": ".", "_snapParent": "."}})",
                                     R"({"position": [0, -4], "layer": 8, "components": {"BoxCollider": null,
                                       "SurfaceForwarder": {}, "PolygonCollider": {"points": [[-8, -0.5], [8, -0.5],
                                       [8, 0], [-8, 0]]}}})"));
    return more;
  }

  MovingRobotInit& robot() { return dynamic_cast<MovingRobotInit&>(Object("robot")); }
  void TapAt(Vector2 at) {
    Press(at);
    Lift();
  }
};

TEST_F(MovingRobotTest, TwoQuickTapsRunTwoWholeChangesInTurn) {
  LoadRobot();
  TapAt(kRight);
  TapAt(kRight);
  Wait(0.5f);
  EXPECT_EQ(robot().currentFunctionIndex(), 1) << "the second change waits for the first";
  Wait(2);
  EXPECT_EQ(robot().currentFunctionIndex(), 2);
  Restart();
  EXPECT_EQ(robot().currentFunctionIndex(), 0) << "it wakes up with its first function";
}

TEST_F(MovingRobotTest, TheRingOfFunctionsWrapsBothWays) {
  LoadRobot();
  TapAt(kLeft);
  Wait(1.5f);
  EXPECT_EQ(robot().currentFunctionIndex(), 2);
  TapAt(kRight);
  Wait(1.5f);
  EXPECT_EQ(robot().currentFunctionIndex(), 0);
  EXPECT_EQ(robot().currentFunction()->faceSettings().color, Color(1, 0, 0, 1));
}

// The arrow pressed by another finger brings out a tool, which answers to touches from then on; the robot in the
// first finger must still be let go of.
TEST_F(MovingRobotTest, ARobotInAHandIsLetGoOfThoughItsFunctionChanged) {
  LoadRobot(R"({"type": "MovingRobotGasMask", "_faceSettings": {"_color": "#00ff00"},
    "_draggable": {"draggingTransform": "Mask", "fallSettings": {}, "_offsetSettings": {},
                   "_specificTriggerForwarder": "Mask", "_localPosition": [0, 2]}})");
  Carry(robot(), {3, 0});
  const Vector2 right = Vector2(robot().position()) + kRight;
  Press(right, 1);
  Lift(1);
  Wait(1.5f);
  ASSERT_EQ(robot().currentFunctionIndex(), 1);
  Lift();
  Wait(1);
  TapAt(Vector2(robot().position()) + kRight);
  Wait(1.5f);
  ASSERT_EQ(robot().currentFunctionIndex(), 2);
  EXPECT_FALSE(Deref(robot().GetProperty<IDraggable>()).IsDragged());
}

TEST_F(MovingRobotTest, AFollowingRobotIsSortedWhereItHasDrivenTo) {
  LoadRobot("", R"({"type": "MovingRobotFollow", "_faceSettings": {"_color": "#ff0000"}, "_path": ["../point"],
    "_bottomTransform": ".", "_moveTransform": ".", "_followSpeed": 10})");
  std::vector<Vector2> sortedAt;
  sortingEvents.onSort.Subscribe(robot().tracker(), [&] { sortedAt.push_back(robot().sortingPosition()); });
  Wait(1);
  ASSERT_EQ(Vector2(robot().position()), Vector2(4, -2));
  const Vector2 stop = Vector2(4, -2) + robot().sortingData().bottomOffset;
  EXPECT_EQ(robot().sortingPosition(), stop);
  ASSERT_FALSE(sortedAt.empty());
  EXPECT_EQ(sortedAt.back(), stop) << "the draw order was last sorted before it stopped";
}

// Storeys are 12 apart. The robot and its point stand on the lowest, and the child goes to the one above and back.
TEST_F(MovingRobotTest, ItDrivesOnlyOnTheStoreyInViewAndIsSortedWhereItStops) {
  LoadRobot("", R"({"type": "MovingRobotFollow", "_faceSettings": {"_color": "#ff0000"}, "_path": ["../point"],
    "_bottomTransform": ".", "_moveTransform": ".", "_followSpeed": 2})");
  floors.floors.resize(2);
  // Carried to the storey above, it stays there, with the child or without.
  const Vector3 start = robot().position();
  const Vector3 above = start + Vector3(0, 12, 0);
  robot().transform().SetPosition(above);
  for (int storey : {1, 0}) {
    floors.GoTo(storey);
    Wait(1);
    EXPECT_EQ(robot().position(), above) << storey;
  }
  robot().transform().SetPosition(start);

  std::vector<Vector2> sortedAt;
  sortingEvents.onSort.Subscribe(robot().tracker(), [&] { sortedAt.push_back(robot().sortingPosition()); });
  Wait(0.5f);
  floors.GoTo(1);
  Wait(0.1f);
  const Vector3 left = robot().position();
  ASSERT_GT(glm::distance(Vector2(left), Vector2(4, -2)), 1) << "it was still on its way";
  ASSERT_FALSE(sortedAt.empty());
  EXPECT_EQ(sortedAt.back(), robot().sortingPosition()) << "the draw order was last sorted before it stopped";
  Wait(3);
  EXPECT_EQ(robot().position(), left) << "the child is on another storey";
  floors.GoTo(0);
  Wait(3);
  EXPECT_EQ(Vector2(robot().position()), Vector2(4, -2));
}

// A chest stands on the floor with its foot at -4.3, and the robot's
// point is behind it. Let go of above its point, the robot would be hidden by the chest, and comes down in front of it.
// Driving on its way down, it arrived in mid-air and stood where the fall put it, sorted at its point behind the chest,
// so that a load drew it in front.
TEST_F(MovingRobotTest, ARobotThatIsLetGoOfDrivesOnceItHasLandedAndALoadFindsItAtTheSameDepth) {
  const std::string chest = Thing("{}", R"({"position": [0, -4.3], "components": {
    "BoxCollider": {"size": [2, 2], "offset": [0, 1]}, "SpriteRenderer": {}, "InteractableObjectHolder": {
      "_interactableObject": {"_sortingData": {"_size": [2, 2, 0.1], "_centerOffset": [0, 1, 0]}}}}})");
  constexpr Vector2 kPoint{0.3f, -4.2f};
  LoadRobot("", R"({"type": "MovingRobotFollow", "_faceSettings": {"_color": "#ff0000"}, "_path": ["../point"],
    "_bottomTransform": ".", "_moveTransform": ".", "_followSpeed": 30})",
            Room({{"chest", chest}, {"point", R"({"position": [0.3, -4.2]})"}}));
  Wait(1);
  // At the point it stands behind the chest, and it comes to rest in front of it, where it shows.
  const Vector2 rest(robot().position());
  ASSERT_FLOAT_EQ(rest.x, kPoint.x);
  ASSERT_LT(rest.y, -4.3f);
  Carry(robot(), {kPoint.x, -1});
  Lift();
  Wait(2);
  EXPECT_EQ(Vector2(robot().position()), rest) << "it stopped in mid-air, and the fall took it on";
  EXPECT_EQ(robot().sortingPosition(), Vector2(robot().position()));
  const float depth = robot().position().z;
  Restart();
  Wait(1);
  EXPECT_EQ(Vector2(robot().position()), rest);
  EXPECT_EQ(robot().position().z, depth);
}

// The robot stands on the floor with its mask at its side. Taken off with the mask, it was drawn at no sorted depth
// from then on, and a load set it down again on whatever lay under it.
TEST_F(MovingRobotTest, ARobotWhoseToolIsTakenStaysOnItsFloor) {
  LoadRobot(R"({"type": "MovingRobotGasMask", "_faceSettings": {"_color": "#00ff00"},
    "_draggable": {"draggingTransform": "Mask", "fallSettings": {}, "_offsetSettings": {},
                   "_specificTriggerForwarder": "Mask", "_localPosition": [0, 2]}})",
            "", Room());
  const ISurface* floor = robot().IsSnappedToSurface();
  ASSERT_TRUE(floor);
  const Vector3 standing = robot().position();
  TapAt(Vector2(standing) + kRight);
  Wait(1.5f);
  ASSERT_EQ(robot().currentFunctionIndex(), 1);
  const Vector2 mask = Vector2(standing) + Vector2(0, 2);
  Press(mask);
  HoldAt(mask + Vector2(2, 0));
  ASSERT_TRUE(Deref(robot().GetProperty<IDraggable>()).IsDragged()) << "the mask is in the finger";
  Lift();
  Wait(1);
  EXPECT_EQ(robot().IsSnappedToSurface(), floor);
  EXPECT_EQ(robot().position(), standing);
  Restart();
  EXPECT_TRUE(robot().IsSnappedToSurface());
  EXPECT_EQ(robot().position(), standing);
}

// Another finger brings out the mask of the robot in the hand, and from then on the robot answers by its mask once it
// is no longer held. Let go of, it sent the mask home instead of falling, and hung in the air on no surface; and a
// save, which ends every fall first, would end the mask's way home and not the robot's fall.
TEST_F(MovingRobotTest, ARobotLetGoOfWithItsMaskOutFallsAndASaveFindsItLanded) {
  LoadRobot(R"({"type": "MovingRobotGasMask", "_faceSettings": {"_color": "#00ff00"},
    "_draggable": {"draggingTransform": "Mask", "fallSettings": {}, "_offsetSettings": {},
                   "_specificTriggerForwarder": "Mask", "_localPosition": [0, 2]}})",
            "", Room());
  const Vector3 standing = robot().position();
  Carry(robot(), {standing.x, 0});
  Press(Vector2(robot().position()) + kRight, 1);
  Lift(1);
  Wait(1.5f);
  ASSERT_EQ(robot().currentFunctionIndex(), 1);
  Lift();
  auto& draggable = Deref(robot().GetProperty<IDraggable>());
  EXPECT_TRUE(draggable.isFalling());
  draggable.TryCompleteFall();
  EXPECT_EQ(Vector2(robot().position()), Vector2(standing));
}

// The robot with its mask out answers by its mask. Let fall by the game, as when what carried it goes, the mask went
// home and the robot hung in the air; set down at a storey's first visit, it was left on no surface.
TEST_F(MovingRobotTest, ARobotWithItsMaskOutThatIsLetFallLandsByItself) {
  LoadRobot("", R"({"type": "MovingRobotGasMask", "_faceSettings": {"_color": "#00ff00"},
    "_draggable": {"draggingTransform": "Mask", "fallSettings": {}, "_offsetSettings": {},
                   "_specificTriggerForwarder": "Mask", "_localPosition": [0, 2]}})",
            Room());
  ASSERT_NE(&Deref(robot().GetProperty<IDraggable>()).GetTransform(), &robot().transform());
  const Vector3 standing = robot().position();
  robot().TrySurfaceUnsnap();
  robot().transform().SetPosition(standing + Vector3{0, 3, 0});
  Carrying::LetFall(robot(), false);
  auto& own = Deref(Carrying::OwnDraggable(robot()));
  EXPECT_EQ(&own.GetTransform(), &robot().transform());
  EXPECT_TRUE(own.isFalling()) << "the mask fell in its place";
  Wait(2);
  EXPECT_EQ(Vector2(robot().position()), Vector2(standing));
  EXPECT_TRUE(robot().IsSnappedToSurface());
}

// The mask hangs on a line from the robot. Put away, it left its line hanging in the room where the robot then stood,
// and brought out again after the robot had moved, the line reached back to that place.
TEST_F(MovingRobotTest, AToolPutAwayLeavesNoLineBehindAndBroughtOutAgainItsLineHangsFromTheRobot) {
  LoadRobot(R"({"type": "MovingRobotGasMask", "_faceSettings": {"_color": "#00ff00"},
    "_draggable": {"draggingTransform": "Mask", "fallSettings": {}, "_offsetSettings": {},
                   "_specificTriggerForwarder": "Mask", "_localPosition": [0, 2]},
    "_wire": {"_dragTransform": "Mask", "_endTransform": "Socket", "_lineRendererBack": "Socket"}})");
  const LineRenderer& line = *robot().entity().Find("Socket")->GetComponent<LineRenderer>();
  EXPECT_FALSE(line.enabled()) << "the mask is put away at the start";
  TapAt(kRight);
  Wait(1.5f);
  ASSERT_EQ(robot().currentFunctionIndex(), 1);
  EXPECT_TRUE(line.enabled());
  TapAt(kLeft);
  Wait(1.5f);
  EXPECT_FALSE(line.enabled()) << "the mask is put away";

  robot().transform().SetPosition(robot().position() + Vector3(6, 0, 0));
  TapAt(Vector2(robot().position()) + kRight);
  for (int frame = 0; frame < 120 && robot().currentFunctionIndex() != 1; ++frame) Step();
  Step();
  ASSERT_EQ(robot().currentFunctionIndex(), 1);
  EXPECT_TRUE(line.enabled());
  const Vector2 socket(robot().entity().Find("Socket")->transform().position());
  float farthest = 0;
  for (const Vector3& point : line.positions()) farthest = std::max(farthest, glm::distance(Vector2(point), socket));
  EXPECT_LT(farthest, 1.5f) << "its line hangs from the robot, not from where the robot stood";
}

TEST_F(MovingRobotTest, TheRobotItselfCanBeCarried) {
  LoadRobot();
  Carry(robot(), {3, 0});
  EXPECT_NEAR(robot().position().x, 3, 0.1f);
  Lift();
}

}  // namespace
}  // namespace Vozira
