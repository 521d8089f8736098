/*
 * Turns a sprite into quads. AddSprite draws a stretched sprite as one quad, or with a faded rim
 * when it is turned, and leaves sliced and tiled ones to AddPieces. There each axis gets its own
 * Cuts, and the pieces of the rows are crossed with those of the columns, so four borders around a
 * stretched middle give nine quads.
 */
#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

/// Tiles smaller than this many target pixels are stretched instead, which bounds their number.
constexpr float kSmallestTilePixels = 4;

Vector2 PixelsPerLocalUnit(const DrawList& list, const PlanarTransform& toWorld) {
  return Vector2(Magnitude(toWorld.xAxis), Magnitude(toWorld.yAxis)) * list.pixelsPerUnit();
}

/// A stretch of one axis.
struct Interval {
  float from = 0;
  float to = 0;

  float length() const { return to - from; }
};

/// How one axis of a rectangle is cut into two borders and a middle, and the middle into tiles.
struct Cuts {
  Interval place;
  Interval uv;
  float pixels = 0;
  float lowBorder = 0;  ///< In pixels.
  float highBorder = 0;
  float unitsPerPixel = 0;
  float tile = 0;  ///< Zero stretches the middle.
  Interval visible;

  /// Calls `visit(place, uv)` for each piece.
  template <class Visit>
  void ForEachPiece(Visit visit) const {
    const float borders = (lowBorder + highBorder) * unitsPerPixel;
    // Borders that do not fit shrink by one factor and leave no middle: 0.3 and 0.1 units in a
    // length of 0.2 become 0.15 and 0.05. Their texture coordinates stay whole, so the frame is
    // squeezed, not cropped.
    const float shrink = borders > place.length() ? place.length() / borders : 1;
    const float scale = unitsPerPixel * shrink;
    const Interval middle{place.from + lowBorder * scale, place.to - highBorder * scale};
    const Interval middleUv{uv.from + uv.length() * lowBorder / pixels, uv.to - uv.length() * highBorder / pixels};

    if (lowBorder > 0) visit({place.from, middle.from}, {uv.from, middleUv.from});
    if (shrink == 1) ForEachTile(middle, middleUv, visit);
    if (highBorder > 0) visit({middle.to, place.to}, {middleUv.to, uv.to});
  }

  template <class Visit>
  void ForEachTile(Interval middle, Interval middleUv, Visit visit) const {
    if (tile == 0) return visit(middle, middleUv);
    // Only tiles that meet the view are visited. With tiles of 3 in a middle from 0 to 10 and a
    // view from 4 to 8, `first` is 1 and `count` is 2, giving 3 to 6 and 6 to 9. For a middle out
    // of view, `count` is zero or less.
    const float first = std::floor(std::max(visible.from - middle.from, 0.0f) / tile);
    const float reach = std::min(visible.to, middle.to) - middle.from;
    const float count = std::ceil(reach / tile) - first;
    for (int i = 0; static_cast<float>(i) < count; ++i) {
      const float index = first + static_cast<float>(i);
      const Interval piece{middle.from + index * tile, std::min(middle.from + (index + 1) * tile, middle.to)};
      // A last tile cut short shows the matching share of the picture: from 9 to 10, a third.
      visit(piece, {middleUv.from, middleUv.from + middleUv.length() * piece.length() / tile});
    }
  }
};

/// A quad whose rim fades out over one target pixel, since a turned edge would otherwise show steps.
void AddFeatheredQuad(DrawList& list, const Affine& toWorld, const Rect& rect, const Rect& uv, Color color) {
  static constexpr std::array<Vector2, 4> kCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  // Vertices 0 to 3 bound the solid middle and 4 to 7 the clear rim, each four after its inner
  // partner. The middle takes two triangles, and each side two more.
  static constexpr std::array<std::uint32_t, 30> kIndices{0, 1, 2, 0, 2, 3, 4, 5, 1, 4, 1, 0, 5, 6, 2,
                                                          5, 2, 1, 6, 7, 3, 6, 3, 2, 7, 4, 0, 7, 0, 3};
  const Vector2 pixels = glm::abs(rect.size()) * PixelsPerLocalUnit(list, PlanarTransform::Of(toWorld));
  // The fade runs half a pixel to either side of the edge, as a share of the rectangle: 0.01 for
  // 50 pixels. Counting at least one pixel keeps the share at 0.5 or below, so that the inner
  // corners never cross.
  const Vector2 halfPixel = 0.5f / glm::max(pixels, 1.0f);
  const auto within = [](const Rect& area, Vector2 share) { return area.min() + area.size() * share; };

  std::array<Vertex, 2 * kCorners.size()> vertices;
  for (std::size_t i = 0; const Vector2& corner : kCorners) {
    const Vector2 outwards = (corner * 2.0f - 1.0f) * halfPixel;
    vertices[i] = {within(rect, corner - outwards), within(uv, corner - outwards)};
    // The texture coordinates stop at the sprite's edge, so that the rim does not reach for what
    // lies beside it on the texture.
    vertices[kCorners.size() + i++] = {within(rect, corner + outwards), within(uv, corner), {255, 255, 255, 0}};
  }
  list.AddTriangles(toWorld, vertices, kIndices, color);
}

void AddPieces(DrawList& list, const Sprite& sprite, bool tiles, const Affine& toWorld, const Rect& rect,
               float unitsPerPixel, Color color) {
  const PlanarTransform plane = PlanarTransform::Of(toWorld);
  // A plane squashed to a line has no inverse with which to bring the view into local units.
  if (!std::isnormal(plane.determinant()) || !(rect.width > 0 && rect.height > 0)) return;

  const Rect visible = plane.Inverse().Enclose(list.view());
  const SpriteBorder& border = sprite.border();
  const Vector2 pixels(sprite.rect().width, sprite.rect().height);
  const auto cutsAlong = [&](int axis, float lowBorder, float highBorder) {
    const auto along = [&](const Rect& r) { return Interval{r.min()[axis], r.max()[axis]}; };
    const float tile = (pixels[axis] - lowBorder - highBorder) * unitsPerPixel;
    // Decided for each axis: a tile of 0.16 units repeats at 100 target pixels per unit, where it
    // covers 16, but stretches at 20, where it covers 3.2.
    const bool tiled = tiles && tile * PixelsPerLocalUnit(list, plane)[axis] >= kSmallestTilePixels;
    return Cuts{along(rect), along(sprite.uv()), pixels[axis],     lowBorder,
                highBorder,  unitsPerPixel,      tiled ? tile : 0, along(visible)};
  };
  const Cuts columns = cutsAlong(0, border.left, border.right);
  cutsAlong(1, border.bottom, border.top).ForEachPiece([&](Interval y, Interval v) {
    columns.ForEachPiece([&](Interval x, Interval u) {
      list.AddQuad(toWorld, {x.from, y.from, x.length(), y.length()}, {u.from, v.from, u.length(), v.length()}, color);
    });
  });
}

}  // namespace

void AddSprite(DrawList& list, const Sprite& sprite, SpriteDrawMode mode, const Affine& toWorld, const Rect& rect,
               float unitsPerPixel, Color color) {
  if (mode != SpriteDrawMode::Simple) {
    AddPieces(list, sprite, mode == SpriteDrawMode::Tiled, toWorld, rect, unitsPerPixel, color);
  } else if (PlanarTransform::Of(toWorld).isUpright()) {
    list.AddQuad(toWorld, rect, sprite.uv(), color);
  } else {
    AddFeatheredQuad(list, toWorld, rect, sprite.uv(), color);
  }
}

}  // namespace Engine
