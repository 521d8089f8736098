/*
 * Checks the toolkit's meshes, geometry, timelines, clip players and layout helpers through small
 * scenes built from JSON. Mesh tests use child entities as outline points, then move a point or
 * change a colour and compare vertex, index, colour and texture data. Clip tests use tracks that
 * move x by 10 in a second, so a position tells how far a clip has played. Layout tests step the
 * engine before reading sizes, because the layout follows a change only then.
 */
#include <gmock/gmock.h>

#include "engine/animation/register.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "reactive/rx_ref.h"
#include "support/engine_test.h"
#include "toolkit/clips/clip_players.h"
#include "toolkit/geometry/geometry.h"
#include "toolkit/geometry/triangulate.h"
#include "toolkit/meshes/color_polygon_ex.h"
#include "toolkit/register.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/sway_tween_timeline.h"
#include "toolkit/ui/pooled_items_controller.h"

namespace Quillkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class HelpersTest : public EngineTest {
 protected:
  // The types must be known before any Build names them. "Slide" is the name under which the
  // timeline test places its position tweeners.
  HelpersTest() {
    RegisterAnimation(types());
    RegisterUi(types());
    RegisterToolkit(types());
    types().AddComponent<SerializedTweener<Properties::LocalPosition>>("Slide");
  }

  // Each point becomes a child named by its index: a third point {2, 0} gives "2": {"position":
  // [2, 0]}. Tests rely on those names and on that order. The component text goes between existing
  // braces, so it is given without its own.
  Entity& BuildMesh(const std::string& component, const std::vector<Vector2>& points) {
    std::vector<std::string> children;
    for (const Vector2& at : points) {
      children.push_back(fmt::format(R"("{}": {{"position": [{}, {}]}})", children.size(), at.x, at.y));
    }
    return Build(R"({"components": {)" + component + R"(}, "children": {)" + JoinText(children) + "}}");
  }

  // Returns the renderer's own mesh, so a test that compares with an earlier state has to copy it.
  static const Mesh& MeshOf(Entity& entity) { return entity.RequireComponent<MeshRenderer>().mesh(); }
};

// The curve runs from point 1 to point 2; the outer points bound no part of it. Its 22 vertices
// are 11 pairs across the line, and 10 quads between them take 60 indices. A width of 0.5 reaches
// that far to each side, so the first vertex is (1, -0.5).
TEST_F(HelpersTest, ALineRunsBetweenItsInnerPointsFollowsThemAndIsEmptyWithoutASegment) {
  const std::string line = R"("LineOnTransformsEx": {"m_HermitePointsCount": 10, "m_Width": 0.5,
                              "m_AutoRebuilding": ["InputVertexPositionsUpdate"]})";
  Entity& rope = BuildMesh(line, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(MeshOf(rope).vertices.size(), 22);
  EXPECT_EQ(MeshOf(rope).triangles.size(), 60);
  EXPECT_EQ(MeshOf(rope).vertices.front(), Vector2(1, -0.5f));
  EXPECT_NEAR(MeshOf(rope).uvs.back().x, 0.1f, 1e-5);

  rope.child(2).transform().SetLocalPosition({2.5f, 0, 0});
  Step();
  EXPECT_EQ(MeshOf(rope).vertices.back(), Vector2(2.5f, 0.5f));
  // Three points have a single inner one, so there is no segment and the mesh is empty instead of
  // failing.
  EXPECT_TRUE(MeshOf(BuildMesh(line, {{0, 0}, {1, 0}, {2, 0}})).vertices.empty());
}

// Four corners give three rings of four vertices: the fill, the inner edge of the fade and its
// outer edge. The fill takes 2 triangles and the fade 8, which makes 30 indices.
TEST_F(HelpersTest, APolygonFadesOutwardsAndRoundingDoublesItsPoints) {
  Entity& square = BuildMesh(R"("ColorPolygonEx": {"m_Color": "#ff0000", "m_Width": 1, "m_CCW": true},
                                "TransformPolygonRounderEx": {})",
                             {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  const Mesh& mesh = MeshOf(square);
  EXPECT_EQ(mesh.vertices.size(), 12);
  EXPECT_EQ(mesh.triangles.size(), 30);
  // Vertex 8 is the first of the outer ring. A width of 1 moves corner (0, 0) to (-1, -1), and
  // alpha falls from 1 at the inner edge to 0 there.
  EXPECT_LT(glm::distance(mesh.vertices[8], Vector2(-1, -1)), 1e-5);
  EXPECT_EQ(mesh.colors[7].a - mesh.colors[8].a, 1);

  square.RequireComponent<TransformPolygonRounderEx>().Round();
  EXPECT_EQ(square.childCount(), 8);
  // Rounding bulges outwards: the new point 1 lies below the square's lower side at y = 0.
  EXPECT_LT(square.Find("1")->transform().position().y, 0);

  AddFile("imitation.json", R"({"components": {"ColorPolygonEx": {"m_UseSpriteImitation": true}}})");
  EXPECT_THAT(content().Check("imitation.json"), ElementsAre(HasSubstr("needs an m_Sprite")));
}

TEST_F(HelpersTest, AMovedPolygonKeepsItsTrianglesColoursAndTextureCoordinates) {
  Entity& sheet = BuildMesh(R"("ColorPolygonEx": {"m_Color": "#ff0000", "m_Width": 1, "m_GemerateUvs": true,
                               "m_UseGradient": true, "m_ColorTo": "#0000ff", "m_From": "0", "m_To": "2",
                               "m_AutoRebuilding": ["InputVertexPositionsUpdate"]})",
                            {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  // A copy on purpose. With a reference, the later comparisons could hold the mesh against itself
  // and pass whatever happened.
  const Mesh before = MeshOf(sheet);
  // Child 2 is also the end of the gradient, so colours worked out anew could change. Only
  // positions may follow: vertex 2 of the fill and vertex 6 of the fade's inner edge both stand on
  // this corner.
  sheet.child(2).transform().SetLocalPosition({4, 3, 0});
  Step();
  const Mesh& after = MeshOf(sheet);
  EXPECT_EQ(after.vertices[2], Vector2(4, 3));
  EXPECT_EQ(after.vertices[6], Vector2(4, 3));
  EXPECT_EQ(after.uvs, before.uvs);
  EXPECT_EQ(after.triangles, before.triangles);
  EXPECT_EQ(after.colors, before.colors);
}

// The corner is moved first so that the mapping no longer matches the positions. A recolouring
// that rebuilt the whole mesh would then show up in the texture coordinates. Vertex 2 belongs to
// the fill and takes full blue, vertex 10 to the outer ring and takes blue with alpha 0.
TEST_F(HelpersTest, ANewColourRecoloursAPolygonAndLeavesItsShapeAndMappingAsTheyWere) {
  Entity& sheet = BuildMesh(R"("ColorPolygonEx": {"m_Color": "#ff0000", "m_Width": 1, "m_GemerateUvs": true,
                               "m_AutoRebuilding": ["InputVertexPositionsUpdate", "ColorUpdate"]})",
                            {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  sheet.child(2).transform().SetLocalPosition({4, 3, 0});
  Step();
  const Mesh moved = MeshOf(sheet);
  const Color blue{0, 0, 1, 1};
  sheet.RequireComponent<ColorPolygonEx>().SetColors(blue, blue);
  const Mesh& recolored = MeshOf(sheet);
  EXPECT_EQ(recolored.colors[2], blue);
  EXPECT_EQ(recolored.colors[10], blue.WithAlpha(0));
  // Made anew, the moved corner would be mapped where it stands now.
  EXPECT_EQ(recolored.uvs, moved.uvs);
  EXPECT_EQ(recolored.vertices, moved.vertices);
  EXPECT_EQ(recolored.triangles, moved.triangles);
}

TEST(GeometryTest, TrianglesCoverAnOutlineExactlyInEitherWinding) {
  const auto area = [](const std::vector<Vector2>& outline) {
    const std::vector<std::uint32_t> corners = Triangulate(outline);
    double sum = 0;
    for (std::size_t i = 0; i < corners.size(); i += 3) {
      // The sign function gives twice the triangle's area, negative for one winding. The absolute
      // value makes both windings count alike, and the sum is halved at the end. Gaps would lower
      // the total and overlaps raise it.
      sum += std::abs(
          Segments::PointInTriangleSign(outline[corners[i]], outline[corners[i + 1]], outline[corners[i + 2]]));
    }
    return sum / 2;
  };
  // An L shape with one inward corner: a 2 by 2 square less a 1 by 1 corner leaves 3.
  std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_EQ(area(ell), 3);
  std::ranges::reverse(ell);
  EXPECT_EQ(area(ell), 3);
  // The point (1, 0) lies on a straight side. It must neither stop the triangulation nor change
  // the area of 4.
  EXPECT_EQ(area({{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}), 4);
}

TEST(GeometryTest, SegmentsMeetAtTheirEndsButNotWhenParallel) {
  EXPECT_EQ(Segments::SegmentToSegmentIntersection({0, 0}, {4, 0}, {1, -1}, {1, 0}).Position, Vector2(1, 0));
  // These two lie on one line and overlap, and still count as not intersecting.
  EXPECT_FALSE(Segments::SegmentToSegmentIntersection({0, 0}, {4, 0}, {0, 0}, {2, 0}).Intersects);
  // The nearest point is the end (2, 0), not the line's extension: 3 across and 4 up make 5.
  EXPECT_EQ(Segments::PointDistanceToSegment({0, 0}, {2, 0}, {5, 4}).Distance, 5);
  // -340 is the same direction as 20, and from 350 that is 30 degrees across zero.
  EXPECT_EQ(Vectors::GetAngleDifference(350, -340), 30);
  // All four bytes differ, so a round trip that swapped two channels would be seen.
  EXPECT_EQ(ColorConverter::Convert(ColorConverter::Convert(0x80ff2001u)), 0x80ff2001u);
}

// An element such as ".#2" picks a component of the same entity by its place, the timeline itself
// being 0. Slide lasts 1 second, Slide#2 starts 0.5 after it and lasts 2, so the total is 3.5. The
// callback is placed with Slide#2. The fourth element refers back to this very timeline and is
// skipped with an error.
TEST_F(HelpersTest, ComponentTimelinesPlaceEachElementByTheOneBeforeAndSkipACycle) {
  Entity& root = Build(R"({"position": [10, 0], "components": {
    "SwayTweenTimeline": {"_elements": [{"_element": ".#1"}, {"_element": ".#2", "_timeOffset": 0.5},
                                        {"_element": ".#3", "_at": "WithLastElement"}, {"_element": ".#4"}]},
    "Slide": {"_end": [1, 0, 0], "_targets": ["."]},
    "Slide#2": {"_mode": "Absolute", "_end": [0, 4, 0], "_duration": 2, "_targets": ["."]},
    "Callback_EngineEvent": {"_onEvent": [{"type": "EnableSceneEntityCallback", "_sceneEntity": "Flag"}]},
    "TimelineReference": {"_timeline": "."}}, "children": {"Flag": {}}})");
  const auto timeline = root.RequireComponent<SwayTweenTimeline>().timeline();
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("Skipping broken element")));
  EXPECT_EQ(timeline->duration(), 3.5f);
  // At 1.4 the first slide is over, having added 1 to the starting 10, and the second starts only
  // at 1.5, so the flag is still on.
  timeline->setTimePassed(1.4f);
  EXPECT_EQ(root.transform().position().x, 11);
  EXPECT_TRUE(root.Find("Flag")->activeSelf());
  // Halfway through the second slide, (2.5 - 1.5) / 2. In Absolute mode it runs from zero to (0,
  // 4, 0), so x is 0 and doesn't blend down from 11.
  timeline->setTimePassed(2.5f);
  EXPECT_EQ(root.transform().position(), Vector3(0, 2, 0));
  EXPECT_FALSE(root.Find("Flag")->activeSelf());
}

// Half a second forwards brings x to 5, and a quarter back from there to 2.5; a clip restarted
// from its end would be at 7.5. The way back passes 0.25 as well, but the event is set for the
// forward direction only. The end is reported once, for the state that was reached.
TEST_F(HelpersTest, ATwoStateClipTurnsRoundWhereItStandsAndReportsEachCrossingOnce) {
  Entity& lamp = Build(R"({"components": {"ClipPlayer": {"clip": {"tracks": {"position.x": [[0, 0], [1, 10]]}}},
                                          "OptiTwoStateAnimation": {"m_Animation": "."}}})");
  auto& animation = lamp.RequireComponent<OptiTwoStateAnimation>();
  std::vector<std::string> events;
  animation.AddEvent({true, 0.25f, [&] { events.push_back("crossed"); }});
  animation.SetAnimationEndMethod([&](bool state) { events.push_back(ToText(state)); });
  animation.Play(true);
  Wait(0.5f);
  animation.Play(false);
  Wait(0.25f);
  EXPECT_NEAR(lamp.transform().position().x, 2.5f, 0.4f);
  Wait(1);
  EXPECT_THAT(events, ElementsAre("crossed", "False"));
}

TEST_F(HelpersTest, AListOfClipsKeepsOnlyTheNewestOnceItHasFadedIn) {
  AddFile("resources/Animations/Cat/Sit.json",
          R"({"type": "AnimationClip", "loop": true, "tracks": {"position.x": [[0, 3], [1, 3]]}})");
  Entity& cat = Build(R"({"components": {"ClipPlayer": {},
    "OptiListAnimation": {"m_Animation": ".", "m_FolderName": "Cat", "m_InitialAnimation": "Sit"}}})");
  // "Fly" has no file in the folder, so asking for it must leave "Sit" as the clip that shows. The
  // track holds x at 3 throughout, which makes the check independent of the clip's time.
  for (const char* name : {"Sit", "Fly"}) cat.RequireComponent<OptiListAnimation>().Play(name);
  Wait(0.5f);
  EXPECT_EQ(cat.RequireComponent<ClipPlayer>().states().size(), 1);
  EXPECT_FLOAT_EQ(cat.transform().position().x, 3);
}

TEST_F(HelpersTest, SwitchedOffAndOnAgainTheClipPlayersShowTheirClipsAnew) {
  AddFile("resources/Animations/Kite/Swoop.json",
          R"({"type": "AnimationClip", "tracks": {"position.x": [[0, 0], [1, 10]]}})");
  Entity& kite = Build(R"({"components": {"ClipPlayer": {},
    "OptiListAnimation": {"m_Animation": ".", "m_FolderName": "Kite", "m_InitialAnimation": "Swoop"}}})");
  Entity& flag = Build(R"({"components": {"ClipPlayer": {"clip": {"tracks": {"position.x": [[0, 0], [1, 10]]}}},
                                          "OptiMomentFactorAnimation": {"m_Animation": ".", "m_F": 0.5}}})");
  EXPECT_NEAR(flag.transform().position().x, 5, 0.01f);
  // Played directly, the clip leaves the held moment at 5 and ends at 10. Otherwise the check
  // after switching on couldn't tell a restored pose from an untouched one.
  flag.RequireComponent<ClipPlayer>().Play();
  Wait(1.5f);
  ASSERT_FLOAT_EQ(kite.transform().position().x, 10);
  ASSERT_FLOAT_EQ(flag.transform().position().x, 10);
  for (Entity* each : {&kite, &flag}) {
    each->SetActive(false);
    each->SetActive(true);
  }
  // The kite plays from its start again and passes 5 after half a second, hence the wide
  // tolerance. The flag is set back to its moment, half of the clip, and stands still there.
  Wait(0.5f);
  EXPECT_NEAR(kite.transform().position().x, 5, 0.5f);
  EXPECT_NEAR(flag.transform().position().x, 5, 0.01f);
}

TEST_F(HelpersTest, AnItemListIsBuiltAnewAtEachChangeAndItsLastLineIsCentred) {
  Entity& grid = Build(R"({"components": {"RectTransform": {"size": [300, 200]}, "GridLayoutCentered": {}},
                           "children": {"Model": {"components": {"RectTransform": {}}}}})");
  const RxRef<SharedList<int>> numbers{SharedList<int>({1, 2})};
  const auto name = [](int number, RectTransform& entry, const ITracker&) { entry.entity().SetName(ToText(number)); };
  const DisposableTracker tracker;
  PooledItemsController::SetupSimpleItemsPool(
      numbers, tracker,
      PooledItemsController::TemplateEntrySameParent<int>(grid.child(0).RequireComponent<RectTransform>(), name));
  // The entries for 1 and 2 must go: five children are the template and four new entries, not
  // seven.
  numbers.Set(SharedList<int>({3, 4, 5, 6}));
  Step(2);
  EXPECT_EQ(grid.childCount(), 5);
  // Three entries fill the first line, so 6 is alone in the second and stands centred below 4, the
  // middle one.
  EXPECT_FLOAT_EQ(grid.Find("6")->transform().position().x, grid.Find("4")->transform().position().x);
  tracker.Dispose();
  Step();
  // Disposing the tracker removes the entries and leaves the template.
  EXPECT_EQ(grid.childCount(), 1);
}

// Without a sprite the picture counts as square. In a parent of 200 by 100 the shorter side limits
// a fit to 100, while covering the parent takes 200.
TEST_F(HelpersTest, AnImageWithoutASpriteFitsOrFillsItsParentAsASquare) {
  for (const auto& [mode, side] : {std::pair("FitInParent", 100.f), {"EnvelopeParent", 200.f}}) {
    Entity& frame =
        Build(R"({"components": {"RectTransform": {"size": [200, 100]}}, "children": {"Picture": {"components":
      {"Image": {}, "AspectRatioFitterForImage": {"m_AspectMode": ")" +
              std::string(mode) + R"("}}}}})");
    Step();
    EXPECT_EQ(frame.child(0).RequireComponent<RectTransform>().size(), Vector2(side));
  }
}

TEST_F(HelpersTest, AnIconAsTallAsItsLineIsAsWideAsItsPictureAndTheWordsFollowIt) {
  Entity& line = Build(R"({"components": {"RectTransform": {"size": [600, 110]}, "RowLayout": {"spacing": 24}},
    "children": {
      "Icon": {"components": {"RectTransform": {"size": [100, 100]}, "Image": {},
                              "AspectRatioFitterForImage": {"m_AspectMode": "HeightControlsWidth"}}},
      "Text": {"components": {"RectTransform": {"size": [300, 100]}, "LayoutElement": {"preferredWidth": 300}}}}})");
  Image& icon = line.Find("Icon")->RequireComponent<Image>();
  const auto& iconRect = icon.entity().RequireComponent<RectTransform>();
  const auto& textRect = line.Find("Text")->RequireComponent<RectTransform>();
  // The picture's width changes twice, to 200 and then to 50, so the icon has to shrink as well as
  // grow. A single step must carry the new width on to the row, which keeps the text 24 units
  // behind the icon.
  for (const int wide : {200, 50}) {
    icon.SetSprite(Sprite::Create(Texture::Create({wide, 100}), {.rect = {0, 0, wide, 100}, .pixelsPerUnit = 1}));
    Step();
    EXPECT_EQ(iconRect.size(), Vector2(wide, 100));
    EXPECT_FLOAT_EQ(textRect.worldRect().xMin() - iconRect.worldRect().xMax(), 24);
  }
}

}  // namespace
}  // namespace Quillkit
