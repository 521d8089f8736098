/*
 * Fills the polygon through an object's control points and surrounds it with a fading band. The
 * base class calls BuildData for a whole mesh, and MoveVertices or Recolor to bring it up to date;
 * all three go through PlaceVertices or ColorVertices. They rely on one vertex layout, in blocks
 * as long as the input: the inside, the band's inner edge, then its outer edge.
 * TransformPolygonRounderEx works apart from this, on child entities.
 */
#include "toolkit/meshes/color_polygon_ex.h"

#include "engine/content/fields.h"
#include "toolkit/geometry/geometry.h"
#include "toolkit/geometry/triangulate.h"

namespace Quillkit {
namespace {

constexpr float kRoundingTension = 0.05f;
constexpr float kRoundingBias = 0.5f;

}  // namespace

void ColorPolygonEx::Describe(Fields& fields) {
  GraphicMeshObjectBase::Describe(fields);
  fields.Add("m_Color", m_Color);
  fields.Add("m_CCW", m_CCW);
  fields.Add("m_Width", m_Width);
  fields.Add("m_GemerateUvs", m_GemerateUvs);
  fields.Add("m_UvOffset", m_UvOffset);
  fields.Add("m_UvScale", m_UvScale);
  fields.Add("m_UvType", m_UvType);
  fields.Add("m_UseGradient", m_UseGradient);
  fields.Add("m_ColorTo", m_ColorTo);
  fields.Add("m_From", m_From);
  fields.Add("m_To", m_To);
  fields.Add("m_UseSpriteImitation", m_UseSpriteImitation);
  fields.Add("m_Sprite", m_Sprite);
}

std::vector<CustomError> ColorPolygonEx::Validate() const {
  if (m_UseSpriteImitation && !m_Sprite) return {{"m_UseSpriteImitation needs an m_Sprite to imitate"}};
  return {};
}

void ColorPolygonEx::OnCreate() {
  if (m_UseSpriteImitation) {
    // This comes before the base's OnCreate, which hands the material to the renderer.
    if (!GetMaterial()) SetMaterial(Material::Create());
    GetMaterial()->SetMainTexture(m_Sprite->texture());
  }
  // The build below uses these colours. Without this note of them, the first Recolor would take
  // colours loaded into the fields for a change.
  _coloredWith = {m_Color, m_ColorTo};
  GraphicMeshObjectBase::OnCreate();
}

void ColorPolygonEx::SetColors(Color color, Color colorTo) {
  m_Color = color;
  m_ColorTo = colorTo;
  Refresh();
}

Color ColorPolygonEx::GetColor(Vector2 position) const {
  if (!m_UseGradient || !m_From || !m_To) return m_Color;
  // `position` is in this object's space, so both ends are brought there too. A Proc of 0.25 is a
  // quarter of the way from m_Color to m_ColorTo.
  const Vector2 from = transform().InverseTransformPoint(m_From->position());
  const Vector2 to = transform().InverseTransformPoint(m_To->position());
  return Lerp(m_Color, m_ColorTo, Segments::PointDistanceToSegmentSqr(from, to, position).Proc);
}

Mesh ColorPolygonEx::BuildData(const std::vector<Vector2>& input) const {
  const auto count = static_cast<std::uint32_t>(input.size());
  Mesh mesh;
  if (count < 3) return mesh;

  mesh.triangles = Triangulate(input);
  mesh.triangles.reserve(mesh.triangles.size() + 6 * input.size());
  mesh.vertices.resize(3 * input.size());
  mesh.uvs.reserve(3 * input.size());
  PlaceVertices(mesh, input);
  ColorVertices(mesh, input);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The last side closes on point 0. For four points and i = 3, the two triangles are 11, 7, 4
    // and 11, 4, 8.
    const std::uint32_t next = (i + 1) % count;
    const std::uint32_t outer = 2 * count + i;
    mesh.triangles.insert(mesh.triangles.end(),
                          {outer, count + i, count + next, outer, count + next, 2 * count + next});
  }
  for (const Vector2& vertex : mesh.vertices) mesh.uvs.push_back(UvAt(vertex));
  return mesh;
}

Mesh ColorPolygonEx::MoveVertices(const Mesh& built, const std::vector<Vector2>& input) const {
  // A different number of points needs new triangles as well, so the mesh is then built anew.
  if (built.vertices.size() != 3 * input.size()) return BuildData(input);
  Mesh mesh = built;
  PlaceVertices(mesh, input);
  return mesh;
}

Option<Mesh> ColorPolygonEx::Recolor(const Mesh& built, const std::vector<Vector2>& input) {
  const std::array<Color, 2> colors{m_Color, m_ColorTo};
  // The current colours are stored as they are compared, so one change is answered once. Only the
  // two colours count, not where m_From and m_To are.
  if (std::exchange(_coloredWith, colors) == colors) return None;
  if (built.vertices.size() != 3 * input.size()) return BuildData(input);
  Mesh mesh = built;
  ColorVertices(mesh, input);
  return mesh;
}

// The inside and the band's inner edge have the colour of their point, and the band fades out to its outer edge.
void ColorPolygonEx::ColorVertices(Mesh& mesh, const std::vector<Vector2>& input) const {
  const std::size_t count = input.size();
  mesh.colors.resize(3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    mesh.colors[i] = mesh.colors[count + i] = GetColor(input[i]);
    mesh.colors[2 * count + i] = mesh.colors[i].WithAlpha(0);
  }
}

// Three rings of vertices: the inside's, and the band's inner and outer edge.
void ColorPolygonEx::PlaceVertices(Mesh& mesh, const std::vector<Vector2>& input) const {
  const std::size_t count = input.size();
  for (std::size_t i = 0; i < count; ++i) {
    mesh.vertices[i] = mesh.vertices[count + i] = input[i];
    mesh.vertices[2 * count + i] =
        input[i] + BandOffset(input[(i + count - 1) % count], input[i], input[(i + 1) % count]);
  }
}

Vector2 ColorPolygonEx::BandOffset(Vector2 previous, Vector2 point, Vector2 next) const {
  const Vector2 ahead = Normalized(next - point);
  const Vector2 behind = Normalized(previous - point);
  // Dividing by this sine keeps the band's edge m_Width away from both sides: at a right angle it
  // is 0.707, so a width of 1 moves the vertex by 1.414. `max` guards the root against a dot
  // product rounded to just over 1.
  const float sineOfHalfAngle = std::sqrt(std::max((1 - glm::dot(ahead, behind)) / 2, 0.f));
  if (sineOfHalfAngle == 0) return {0, 0};
  // The bisector points into the angle between the two sides. An anticlockwise square turns left
  // at each corner, so with m_CCW set the offset is negated and points outwards.
  const bool turnsRight = Segments::PointInTriangleSign(ahead, behind, {0, 0}) < 0;
  return Normalized((ahead + behind) / 2.f) * (turnsRight == m_CCW ? m_Width : -m_Width) / sineOfHalfAngle;
}

Vector2 ColorPolygonEx::UvAt(Vector2 position) const {
  // All vertices share one texture point, so the sprite lends a colour and not its picture.
  if (m_UseSpriteImitation) return m_Sprite->uv().center();
  if (!m_GemerateUvs) return {0, 0};
  if (m_UvType != ColorPolygonGenUvType::XY)
    position = {m_UvType == ColorPolygonGenUvType::XZ ? position.x : position.y, 0};
  return position * m_UvScale + m_UvOffset;
}

void TransformPolygonRounderEx::Round() {
  std::vector<Vector3> outline;
  for (Entity* point : entity().children()) {
    outline.push_back(point->transform().position());
    point->DestroyNow();
  }
  const auto add = [this](Vector3 position) {
    // The old children are destroyed before this runs, so childCount() starts the names at 0.
    entity().CreateChild(ToText(entity().childCount())).transform().SetPosition(position);
  };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    add(outline[i]);
    // The curve runs between the second and third point it is given, so it is read from the point
    // before i; adding the size keeps that from wrapping below 0. Of four points, i = 0 reads 3,
    // 0, 1 and 2, and gives a point between 0 and 1.
    add(Hermite::Over(outline, i + outline.size() - 1, 0.5f, kRoundingTension, kRoundingBias));
  }
}

}  // namespace Quillkit
