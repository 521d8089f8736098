/*
 * Builds a ribbon along a curve. BuildData samples the curve, works out u for each sample, adds
 * one row of vertices for each sample between m_SegmentsFrom and m_SegmentsTo, joins neighbouring
 * rows with triangles and colours the result. The later steps count on rows of equal length,
 * stored one after another. MoveVertices isn't overridden, so a moved control point builds the
 * whole mesh again.
 */
#include "toolkit/meshes/line_on_transforms_ex.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "toolkit/geometry/geometry.h"

namespace Quillkit {
namespace {

// At a scale of 1, the texture repeats once every 10 units of length.
constexpr float kRepeatsPerUnit = 0.1f;

bool IsNotNegative(int number) { return number >= 0; }

}  // namespace

void LineOnTransformsEx::Describe(Fields& fields) {
  GraphicMeshObjectBase::Describe(fields);
  fields.Add("m_RotateXY", m_RotateXY);
  fields.Add("m_FlipX", m_FlipX);
  fields.Add("m_FlipY", m_FlipY);
  fields.Add("m_WrapUvs", m_WrapUvs);
  fields.Add("m_UvMul", m_UvMul);
  fields.Add("m_UvOffset", m_UvOffset);
  fields.Add("m_UvScale", m_UvScale);
  fields.Add("m_UvLockEnd", m_UvLockEnd);
  fields.Add("m_UseInputTransformsList", m_UseInputTransformsList);
  fields.Add("m_InputTransforms", m_InputTransforms);
  fields.Add("m_Tension", m_Tension);
  fields.Add("m_Bias", m_Bias);
  fields.Add("m_HermitePointsCount", m_HermitePointsCount);
  fields.Add("m_Color", m_Color);
  fields.Add("m_UseAlphaGradient", m_UseAlphaGradient);
  fields.Add("m_AlphaCurve", m_AlphaCurve);
  fields.Add("m_Width", m_Width);
  fields.Add("m_DeformationLimit", m_DeformationLimit);
  // AddRow divides by this plus 1, which must not reach 0. m_SegmentsFrom is used as an index.
  fields.Add("m_WidthSubdivisions", m_WidthSubdivisions).Must(IsNotNegative, "not be negative");
  fields.Add("m_SegmentsFrom", m_SegmentsFrom).Must(IsNotNegative, "not be negative");
  fields.Add("m_SegmentsTo", m_SegmentsTo);
}

void LineOnTransformsEx::SetColor(Color color) {
  m_Color = color;
  Refresh();
}

std::vector<Transform*> LineOnTransformsEx::GetInputTransforms() const {
  if (!m_UseInputTransformsList) return GraphicMeshObjectBase::GetInputTransforms();
  std::vector<Transform*> controls;
  controls.reserve(m_InputTransforms.size());
  for (const Handle<Transform>& control : m_InputTransforms) controls.push_back(&*control);
  return controls;
}

Mesh LineOnTransformsEx::BuildData(const std::vector<Vector2>& input) const {
  const std::vector<Vector2> samples = SampleCurve(input);
  // The size becomes an int before 1 is taken off, so no samples give -1 and an empty mesh.
  // Otherwise a large m_SegmentsTo just means the last sample.
  const int lastRow = std::min(m_SegmentsTo, static_cast<int>(samples.size()) - 1);
  Mesh mesh;
  if (lastRow <= m_SegmentsFrom) return mesh;

  const std::vector<float> us = MapAlong(samples);
  const auto across = static_cast<std::uint32_t>(m_WidthSubdivisions + 2);
  const auto rows = static_cast<std::size_t>(lastRow - m_SegmentsFrom + 1);
  mesh.vertices.reserve(rows * across);
  mesh.uvs.reserve(rows * across);
  mesh.triangles.reserve((rows - 1) * (across - 1) * 6);
  for (int row = m_SegmentsFrom; row <= lastRow; ++row) {
    AddRow(mesh, samples[row], RowOffset(samples, row, row == lastRow), us[row]);
  }
  for (std::uint32_t at = 0; at + across < mesh.vertices.size(); ++at) {
    // The last vertex of a row has no neighbour to its right: with three across, 2 and 3 lie on
    // different rows. Vertex 0 gives 0, 1, 3 and 1, 4, 3.
    if ((at + 1) % across == 0) continue;
    mesh.triangles.insert(mesh.triangles.end(), {at, at + 1, at + across, at + 1, at + across + 1, at + across});
  }
  BuildColors(mesh);
  return mesh;
}

std::vector<Vector2> LineOnTransformsEx::SampleCurve(const std::vector<Vector2>& input) const {
  std::vector<Vector2> samples;
  if (input.size() > 3) samples.reserve((input.size() - 3) * static_cast<std::size_t>(m_HermitePointsCount) + 1);
  // Four points in a row give the stretch between the middle two, so fewer than four controls give
  // no samples.
  for (std::size_t interval = 0; interval + 3 < input.size(); ++interval) {
    for (int step = 0; step < m_HermitePointsCount; ++step) {
      // mu stops short of 1, because the next stretch begins at that same point; the last stretch
      // gets its end after the loops. Five controls with 10 segments each give 2 * 10 + 1 = 21
      // samples.
      const float mu = static_cast<float>(step) / static_cast<float>(m_HermitePointsCount);
      samples.push_back(Hermite::Over(input, interval, mu, m_Tension, m_Bias));
    }
  }
  if (!samples.empty()) samples.push_back(input[input.size() - 2]);
  return samples;
}

std::vector<float> LineOnTransformsEx::MapAlong(const std::vector<Vector2>& samples) const {
  const float direction = m_FlipX ? -1 : 1;
  std::vector<float> us{0};
  us.reserve(samples.size());
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Wrapped, u grows with distance. Otherwise each segment gets an equal share whatever its
    // length: 0.05 for 21 samples and an m_UvMul of 1.
    const float step = m_WrapUvs ? kRepeatsPerUnit * m_UvScale.x * glm::distance(samples[i - 1], samples[i])
                                 : m_UvMul / static_cast<float>(samples.size() - 1);
    us.push_back(us.back() + direction * step);
  }
  // m_UvLockEnd takes off the last u, so a change of length shifts the texture at the start and
  // not at the end. Without wrapping, the first row drawn gets u = 0. BuildData has already
  // checked that m_SegmentsFrom is a valid sample.
  const float start =
      m_WrapUvs ? m_UvOffset.x + (m_FlipY ? 1 : 0) - (m_UvLockEnd ? us.back() : 0) : -us[m_SegmentsFrom];
  for (float& u : us) u += start;
  return us;
}

Vector2 LineOnTransformsEx::RowOffset(const std::vector<Vector2>& samples, int row, bool isLast) const {
  const auto normalOf = [&](int segment) {
    const Vector2 along = samples[segment + 1] - samples[segment];
    return Normalized(Vector2(-along.y, along.x));
  };
  const Vector2 before = normalOf(std::max(row - 1, 0));
  // The last row may be the last sample, with no segment after it to take a normal from.
  if (isLast) return before * m_Width;
  const Vector2 after = normalOf(row);
  // Normals 60 degrees apart halve the row, and a right angle shrinks it to almost nothing. A
  // limit below 1 narrows straight rows as well.
  const float narrowing = std::min(std::cos(glm::radians(AngleBetween(before, after))), m_DeformationLimit);
  return Normalized((before + after) / 2.f) * m_Width * narrowing;
}

void LineOnTransformsEx::AddRow(Mesh& mesh, Vector2 middle, Vector2 offset, float u) const {
  for (int place = 0; place <= m_WidthSubdivisions + 1; ++place) {
    const float share = static_cast<float>(place) / static_cast<float>(m_WidthSubdivisions + 1);
    float v = m_FlipY ? 1 - share : share;
    if (m_WrapUvs) v = v * m_UvScale.y + m_UvOffset.y;
    // This runs from -1 to 1, so the ribbon is 2 * m_Width across. One subdivision gives -1, 0 and
    // 1.
    mesh.vertices.push_back(middle + offset * (2 * share - 1));
    mesh.uvs.push_back(m_RotateXY ? Vector2(v, u) : Vector2(u, v));
  }
}

void LineOnTransformsEx::BuildColors(Mesh& mesh) const {
  mesh.colors.assign(mesh.vertices.size(), m_Color);
  if (!m_UseAlphaGradient) return;
  const auto last = static_cast<float>(mesh.colors.size() - 1);
  // The curve is read by vertex and not by row, so alpha can differ slightly across a row: of 42
  // vertices in pairs, row 10 reads 20/41 and 21/41.
  for (float place = 0; Color & color : mesh.colors) color.a = Clamp01(m_AlphaCurve.Evaluate(place++ / last));
}

}  // namespace Quillkit
