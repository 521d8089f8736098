/*
 * Shapes text with HarfBuzz and draws glyphs with FreeType, both working on the one copy of the
 * font file that Font holds. Shape gives glyph numbers with advances and offsets in ems, so its
 * result fits any size; Rasterize takes such a number and a pixel size and gives coverage. The
 * numbers can pass between the two because both libraries use the font file's own glyph indices.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <span>
#include <stdexcept>

namespace Engine {
namespace {

/// Owns an object of a C library.
template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

/// Optional ligatures confuse new readers, and "fi" would swallow the dot that tells Turkish i from ı.
constexpr hb_feature_t kNoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)};

using Library = Owned<FT_LibraryRec_, FT_Done_FreeType>;
using Outlines = Owned<FT_FaceRec_, FT_Done_Face>;
using Shaper = Owned<hb_font_t, hb_font_destroy>;

Library OpenLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("The font library could not start.");
  return Library(library);
}

Outlines OpenOutlines(FT_Library library, std::string_view bytes) {
  FT_Face face = nullptr;
  FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), std::ssize(bytes), 0, &face);
  // Owned before the check, so that a face which opens but is not scalable is released when this
  // throws.
  Outlines outlines(face);
  if (!outlines || !FT_IS_SCALABLE(face)) throw std::runtime_error("The file is not a scalable font.");
  return outlines;
}

Shaper OpenShaper(std::string_view bytes) {
  const Owned<hb_blob_t, hb_blob_destroy> blob(
      hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
  // The shaper holds its own reference to the face, and the face to the blob, so both local owners
  // can let go here.
  return Shaper(hb_font_create(face.get()));
}

}  // namespace

/// The same file as the rasterizer and the shaper see it.
struct Font::Faces {
  explicit Faces(std::string_view bytes) : outlines(OpenOutlines(library.get(), bytes)), shaper(OpenShaper(bytes)) {}

  // Declared first, because the outlines are opened with it and must be released before it.
  Library library = OpenLibrary();
  Outlines outlines;
  Shaper shaper;
};

// The faces are built from the member, since the parameter has been moved from. Neither library
// copies the bytes, so _bytes must stay unchanged for as long as the faces live.
Font::Font(std::string bytes) : _bytes(std::move(bytes)), _faces(std::make_unique<Faces>(_bytes)) {}

Font::~Font() = default;

// Index 0 is the font's glyph for a missing character.
bool Font::Has(char32_t character) const { return FT_Get_Char_Index(_faces->outlines.get(), character) != 0; }

std::vector<ShapedGlyph> Font::Shape(std::u32string_view paragraph, int begin, int end, bool rightToLeft) const {
  const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
  // The whole paragraph is passed with the run marked in it, so that letters at the run's edges
  // can join to their neighbours. Clusters therefore count from the start of the paragraph and not
  // from `begin`.
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(paragraph.data()), paragraph.size(), begin,
                      end - begin);
  hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  // Left to guess, the shaper would follow the locale of the process.
  hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
  // Fills in only what is still unset, here the script, so it must follow the text, direction and
  // language.
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(_faces->shaper.get(), buffer.get(), &kNoLigatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
  // A new shaper font measures in the font's own units, so an advance of 1024 in a font of 2048
  // units per em becomes 0.5.
  const float unitsPerEm = _faces->outlines->units_per_EM;
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back({.index = infos[i].codepoint,
                      .character = static_cast<int>(infos[i].cluster),
                      .advance = positions[i].x_advance / unitsPerEm,
                      .offset = Vector2(positions[i].x_offset, positions[i].y_offset) / unitsPerEm});
  }
  return glyphs;
}

GlyphBitmap Font::Rasterize(uint32_t glyph, int pixelsPerEm) const {
  // The pixel size and the loaded glyph are state of this shared face, so calls on one Font must
  // not overlap, although the method is const.
  FT_Face face = _faces->outlines.get();
  // Hinting fits outlines to a pixel grid that scaled and turned text does not keep.
  if (FT_Set_Pixel_Sizes(face, 0, pixelsPerEm) != 0 ||
      FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    return {};
  }
  const FT_Bitmap& source = face->glyph->bitmap;
  GlyphBitmap bitmap{.width = static_cast<int>(source.width),
                     .height = static_cast<int>(source.rows),
                     .left = face->glyph->bitmap_left,
                     .top = face->glyph->bitmap_top};
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the width. Copying just the width packs
    // them, so pixel (x, y) is at y * width + x.
    const std::span row(source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch, source.width);
    bitmap.coverage.insert(bitmap.coverage.end(), row.begin(), row.end());
  }
  return bitmap;
}

const Font& FontFamily::Pick(char32_t character, bool isBold) const {
  const auto& fonts = isBold ? bold : regular;
  const auto found = std::ranges::find_if(fonts, [&](const auto& font) { return font->Has(character); });
  // Fonts are tried in their listed order. If none has the character, the first one stands in, so
  // the chosen list must not be empty.
  return found != fonts.end() ? **found : *fonts.front();
}

}  // namespace Engine
