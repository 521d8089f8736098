#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace Engine {

/// Where the picture of a glyph lies.
struct AtlasGlyph {
  const Texture* page = nullptr;  ///< Null for a glyph without ink.
  Rect uv;
  Rect area;  ///< Around the pen, in ems.
};

/// The pictures of the glyphs that have been shown so far, packed in rows on as many textures as they need.
class GlyphAtlas {
 public:
  static constexpr int kPageSide = 1024;

  /// The pixels per em at which to keep text that appears this large. There are only a few, which bounds the atlas
  /// however text is scaled.
  static int ResolutionFor(float screenPixelsPerEm);

  /// Draws the glyph the first time it is asked for. The font must outlive the atlas.
  const AtlasGlyph& Find(const Font& font, uint32_t glyph, int resolution);

 private:
  AtlasGlyph Add(const GlyphBitmap& bitmap, int resolution);
  /// The lower-left corner of a free place on the last page.
  Vector2Int Reserve(Vector2Int size);

  std::map<std::tuple<const Font*, uint32_t, int>, AtlasGlyph> _glyphs;
  std::vector<AssetRef<Texture>> _pages;
  Vector2Int _cursor;
  int _rowHeight = 0;
};

}  // namespace Engine
