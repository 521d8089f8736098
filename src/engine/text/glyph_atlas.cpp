/*
 * Gives each glyph a place on a shared texture, drawn once per font and resolution. A lookup that
 * misses rasterizes the glyph, turns it into white ink inside a clear margin, reserves a place and
 * writes it there, while later lookups return the stored entry. Pages fill in rows from the bottom
 * up, and only the last page receives new pictures.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::array kResolutions{16, 24, 32, 48, 64, 96, 128, 192};
/// Glyphs lie between pixels, and stay sharp only when their pictures are somewhat finer than the screen.
constexpr float kOversampling = 1.25f;
/// Clear pixels around each picture, into which its edge fades.
constexpr int kMargin = 1;

Pixmap WhiteInk(const GlyphBitmap& bitmap) {
  Pixmap picture(bitmap.width + 2 * kMargin, bitmap.height + 2 * kMargin);
  auto coverage = bitmap.coverage.begin();
  // Coverage begins with the top row but row 0 of the pixmap is the bottom one, so rows are filled
  // from the highest down.
  for (int y = bitmap.height - 1; y >= 0; --y) {
    for (Color32& pixel : picture.Row(y + kMargin).subspan(kMargin, bitmap.width)) pixel = {255, 255, 255, *coverage++};
  }
  return picture;
}

}  // namespace

int GlyphAtlas::ResolutionFor(float screenPixelsPerEm) {
  // The last entry is left out of the search, so larger requests get 192 instead of the end: 30
  // pixels per em ask for 37.5 and get 48.
  return *std::lower_bound(kResolutions.begin(), kResolutions.end() - 1, screenPixelsPerEm * kOversampling);
}

const AtlasGlyph& GlyphAtlas::Find(const Font& font, uint32_t glyph, int resolution) {
  const auto [place, isNew] = _glyphs.try_emplace({&font, glyph, resolution});
  // References handed out earlier stay valid, since a map does not move its entries when it grows.
  if (isNew) place->second = Add(font.Rasterize(glyph, resolution), resolution);
  return place->second;
}

AtlasGlyph GlyphAtlas::Add(const GlyphBitmap& bitmap, int resolution) {
  // The empty result is stored too, so a glyph without ink or too big for a page is not rasterized
  // again.
  if (bitmap.coverage.empty() || std::max(bitmap.width, bitmap.height) + 2 * kMargin > kPageSide) return {};
  const Pixmap picture = WhiteInk(bitmap);
  const Vector2Int size(picture.width(), picture.height());
  // Must come before the write, because it may add the page that is written to.
  const Vector2Int corner = Reserve(size);
  _pages.back()->WritePixels(picture, corner.x, corner.y);

  const auto divided = [size](Vector2Int min, float divisor) {
    return Rect::FromMinMax(Vector2(min) / divisor, Vector2(min + size) / divisor);
  };
  // The lower-left corner, margin included: top 20 and height 24 put it 4 pixels below the
  // baseline, and the margin makes that 5.
  const Vector2Int fromPen = Vector2Int(bitmap.left, bitmap.top - bitmap.height) - kMargin;
  return {_pages.back().get(), divided(corner, kPageSide), divided(fromPen, resolution)};
}

Vector2Int GlyphAtlas::Reserve(Vector2Int size) {
  // The next row starts above the tallest picture of the full one.
  if (_cursor.x + size.x > kPageSide) _cursor = {0, _cursor.y + std::exchange(_rowHeight, 0)};
  if (_pages.empty() || _cursor.y + size.y > kPageSide) {
    _pages.push_back(Texture::Create(Pixmap(kPageSide, kPageSide)));
    _cursor = {0, 0};
    _rowHeight = 0;
  }
  _rowHeight = std::max(_rowHeight, size.y);
  return std::exchange(_cursor, {_cursor.x + size.x, _cursor.y});
}

}  // namespace Engine
