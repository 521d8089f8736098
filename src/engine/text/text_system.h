#pragma once

#include "core/option.h"
#include "engine/scene/system.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace Engine {

/// The app's fonts and the pictures of their glyphs.
class TextSystem final : public System {
 public:
  /// Read from the content at the first call. Throws ContentError when a file is missing.
  const FontFamily& fonts();
  GlyphAtlas& atlas() { return _atlas; }

 private:
  Option<FontFamily> _fonts;
  GlyphAtlas _atlas;
};

}  // namespace Engine
