/*
 * Checks how materials, shaders and the overrides of single renderers end up as pixels. The
 * fixture adds a shader that shows one property per column, and two material files; a test builds
 * renderers that name them, changes values and probes the picture. Mistakes in content are looked
 * for in what `Check` returns, and errors while drawing in the log.
 */
#include "engine/content/fields.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "render_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Adds a shader with one property of each kind, each of which shows in a column of its own.
class MaterialTest : public RenderTest {
 protected:
  // The sprites with this shader are 6 units wide, so a column is one unit: x from -3 to -2 shows
  // `_Paint`, and the last one shows `_Int`, whose default of 2 comes out as 2 / 4, a half blue.
  MaterialTest() {
    AddFile("columns.glsl", R"(
#pragma shader Test/Columns
#pragma property color _Paint 1 0 0 1
#pragma property vector _Vector 0 1 0 1
#pragma property float _Float 1
#pragma property range _Range 0.5 0 0.5
#pragma property texture _Overlay black
#pragma property int _Int 2
vec4 Shade() {
  vec4 overlay = _Overlay(Uv());
  int column = int(Uv().x * 6.0);
  if (column == 0) return _Paint;
  if (column == 1) return _Vector;
  if (column == 4) return overlay;
  return vec4(0.0, 0.0, column == 2 ? _Float : column == 3 ? _Range : float(_Int) / 4.0, 1.0);
})");
    AddFile("columns.json", R"({"type": "Material", "shader": "columns.glsl", "properties": {"_Paint": "#ffffff"}})");
    AddFile("plain.json", R"({"type": "Material"})");
  }
};

TEST_F(MaterialTest, OverridesBeatTheMaterialWhichBeatsTheShader) {
  Add(R"("sprite": "art#white", "size": [6, 2], "material": "columns")", {0, 2, 0});
  auto& changed = Add(R"("sprite": "art#white", "size": [6, 2], "material": "columns",
                         "overrides": {"_Overlay": "art#quarters", "_Int": 4, "_Float": 1})",
                      {0, -2, 0});
  changed.overrides().Set("_Paint", Color::kGreen);
  // The declared range of 0 to 0.5 does not limit an override: this 1 shows as full blue.
  changed.overrides().Set("_Range", 1.0f);
  // A single number does not fit a vector property, and the column keeps the shader's green.
  changed.overrides().Set("_Vector", 3);
  *Fields::Find(changed, "overrides._Float").As<float>() = 0;

  ExpectPixels({{{-2.5f, 2}, kWhite},
                {{-1.5f, 2}, kGreen},
                {{-0.5f, 2}, kBlue},
                {{0.5f, 2}, 0x000080},
                {{1.5f, 2}, kBlack},
                {{2.5f, 2}, 0x000080}});
  // `_Float` was 1 in the JSON and then 0 through its field, so its column is black. The overlay's
  // column lies in the right half of the quarters, hence green below and white above.
  ExpectPixels({{{-2.5f, -2}, kGreen},
                {{-1.5f, -2}, kGreen},
                {{-0.5f, -2}, kBlack},
                {{0.5f, -2}, kBlue},
                {{1.5f, -2.5f}, kGreen},
                {{1.5f, -1.5f}, kWhite},
                {{2.5f, -2}, kBlue}});

  const ShaderProperty& range = Deref(changed.sharedMaterial().shader().FindProperty("_Range"));
  EXPECT_EQ(range.type, ShaderPropertyType::Range);
  EXPECT_EQ(range.range, Vector2(0, 0.5f));
}

// `SetColor` and `overrides()` act on one renderer, and `material()` gives it a material of its
// own. `sharedMaterial()` reaches those that still share, as seen at 2 and 4.
TEST_F(MaterialTest, TintingOneOfSeveralThatShareAMaterialLeavesTheOthersAlone) {
  const auto add = [&](float x) -> auto& { return Add(R"("sprite": "art#white", "material": "plain")", {x, 0, 0}); };
  add(-4).SetColor(Color::kRed);
  add(-2).overrides().Set("_Color", Color::kGreen);
  add(0).material().SetColor(Color::kBlue);
  auto& untouched = add(2);
  add(4);
  ExpectPixels({{{-4, 0}, kRed}, {{-2, 0}, kGreen}, {{0, 0}, kBlue}, {{2, 0}, kWhite}});

  untouched.sharedMaterial().SetColor(Color::kRed);
  ExpectPixels({{{-2, 0}, kGreen}, {{0, 0}, kBlue}, {{2, 0}, kRed}, {{4, 0}, kRed}});
}

TEST_F(MaterialTest, BlendModes) {
  camera.SetBackgroundColor(Color::FromRgb(0x804000));
  Add(R"("sprite": "art#white", "color": "#0080ff80", "material": {"blend": "Additive"})", {-1, 0, 0});
  Add(R"("sprite": "art#white", "color": "#80ffff", "material": {"blend": "Multiply"})", {1, 0, 0});
  // The background is (128, 64, 0). Half of (0, 128, 255) added to it gives 128 in all three
  // channels; multiplying it by (0.5, 1, 1) gives (64, 64, 0).
  ExpectPixels({{{-1, 0}, 0x808080}, {{1, 0}, 0x404000}});
}

TEST_F(MaterialTest, MistakesInContentAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "Material", "shader": "columns.glsl", "properties": {"_Pant": 1}})", "_Pant"},
      {R"({"type": "Material", "shader": "columns.glsl", "properties": {"_Range": 0.6}})", "from 0 to 0.5"},
      {R"({"type": "Material", "shader": "twice.glsl"})", "already has"},
      {R"({"type": "Material", "shader": "short.glsl"})", "short.glsl"},
      {R"({"components": {"MeshRenderer": {"mesh": {"vertices": [[0, 0]], "triangles": [0, 0, 1]}}}})",
       "lacks a vertex"},
      {R"({"components": {"Camera": {"targetTexture": [0, 9]}}})", "targetTexture"},
      {R"({"components": {"Camera": {"layers": [32]}}})", "layers"},
  };
  AddFile("twice.glsl", "#pragma shader Twice\n#pragma property color _Color 1 1 1 1");
  AddFile("short.glsl", "#pragma shader Short\n#pragma property vector _Place 1 1");
  for (int i = 0; const auto& [text, complaint] : cases) {
    const std::string path = fmt::format("case{}.json", ++i);
    AddFile(path, text);
    // One matcher in `ElementsAre` demands exactly one complaint, so a mistake must not set off
    // others.
    EXPECT_THAT(content().Check(path), ElementsAre(HasSubstr(complaint)));
  }
  EXPECT_THAT(content().Check("columns.json"), testing::IsEmpty());
}

TEST_F(MaterialTest, AShaderThatDoesNotCompileIsLoggedOnceAndTheRestIsDrawn) {
  AddFile("broken.glsl", "#pragma shader Broken\nvec4 Shade() { return nonsense; }");
  Add(R"("sprite": "art#white", "material": {"shader": "broken.glsl"})");
  AddSquare(kRed, {2, 0, -1});
  Screenshot();
  ExpectPixels({{{0, 0}, kBlack}, {{2, 0}, kRed}});
  // Two frames were drawn, yet one error is expected. Taking it also empties the log, which the
  // destructor of `RenderTest` requires.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("`Broken`"), HasSubstr("nonsense"))));
}

TEST_F(MaterialTest, EveryShaderOfTheGameCompiles) {
  for (const std::string& path : content().List("shaders")) {
    AddSquare(kWhite).SetMaterial(Material::Create(content().Require<Shader>(path)));
  }
  // A shader that fails to compile is logged when drawn, and it is the destructor of `RenderTest`
  // that then finds the log not empty.
  EXPECT_GE(DrawCalls(), 1);
}

TEST_F(MaterialTest, AMeshRepeatsItsPartOfTheAtlasAndScrollsIt) {
  auto& renderer = Add<MeshRenderer>(R"("mesh": [4, 2],
      "material": {"properties": {"_MainTex": "art#quarters"}, "mainTextureScale": [2, 1]})");
  // The texture repeats twice over 4 units. At x 0.5 the coordinate is 2.5 / 4 * 2 = 1.25, which
  // wraps to 0.25, the left half, blue in its upper part.
  ExpectPixels({{{-1.5f, -0.5f}, kRed}, {{-0.5f, -0.5f}, kGreen}, {{0.5f, 0.5f}, kBlue}, {{2.5f, 0}, kBlack}});
  renderer.sharedMaterial().SetMainTextureOffset({-0.5f, 0});
  ExpectPixels({{{-1.5f, -0.5f}, kGreen}, {{1.5f, -0.5f}, kRed}});
}

TEST_F(MaterialTest, AMeshHasVertexColoursAndASecondMaterial) {
  auto& renderer = Add<MeshRenderer>(R"("secondMaterial": {"properties": {"_Color": "#00ffff"}}, "mesh": {
      "vertices": [[0, 0], [4, 0], [0, 4], [0, 0], [-4, 0], [0, 4]], "triangles": [0, 1, 2], "secondTriangles": [3, 4, 5],
      "colors": ["#ff0000", "#ff0000", "#ff0000", "#ffff00", "#ffff00", "#ffff00"]})");
  // The second triangle is yellow by its vertices and cyan by its material, and the product is
  // green. Its corners run the other way round than those of the first, so neither winding may be
  // culled.
  ExpectPixels({{{1, 1}, kRed}, {{-1, 1}, kGreen}, {{3, 3}, kBlack}});
  EXPECT_EQ(renderer.bounds(), (Bounds{{0, 2, 0}, {8, 4, 0}}));
}

TEST_F(MaterialTest, ALineKeepsItsWidthRoundABendAndLiesAtTheDepthOfItsPoints) {
  AddSquare(kBlue, {0, 0, 1});
  auto& line = Add<LineRenderer>(R"("width": 1, "color": "#ff0000")", {500, 0, 0});
  // These are world points, so the entity's place at x 500 must not count. The repeated point
  // makes a segment of no length, and so of no direction, at the bend.
  line.SetPositions(std::vector<Vector3>{{-3, 0, 2}, {3, 0, 2}, {3, 0, 2}, {3, 4, 2}});
  // At z 2 the line lies behind the blue square at 1; the entity's own depth of 0 would put it in
  // front.
  ExpectPixels(
      {{{-2, 0.35f}, kRed}, {{-2, 0.65f}, kBlack}, {{3.35f, -0.35f}, kRed}, {{2.65f, 3}, kRed}, {{0, 0}, kBlue}});

  line.SetUseWorldSpace(false);
  ExpectPixels({{{-2, 0}, kBlack}});
}

}  // namespace
}  // namespace Engine
