/*
 * Holds a label's text and format and draws it through three cached steps: shaped glyphs, lines in
 * a box, and quads at one resolution. New text drops the first two, a new format only the layout,
 * and a new layout marks the quads as stale. Each step is rebuilt when drawing or measuring asks
 * for it. `QuadsAt` reads the layout as it stands, so `layout()` has to run before it, as it does
 * in `DrawText`.
 */
#include "engine/text/text_label.h"

#include "engine/content/fields.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_system.h"

namespace Engine {

void TextLabel::DescribeText(Fields& fields) {
  fields.Add("text", _text);
  fields.Add("richText", _richText);
  fields.Add("bold", _bold);
  fields.Add("fontSize", _format.size).Positive();
  fields.Add("minFontSize", _format.minSize);
  fields.Add("alignment", _format.alignment);
  fields.Add("wrap", _format.wrap);
  fields.Add("lineSpacing", _format.lineSpacing);
}

void TextLabel::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ForgetText();
}

void TextLabel::SetFontSize(float size) {
  TextFormat format = _format;
  format.size = size;
  SetFormat(format);
}

void TextLabel::SetFormat(const TextFormat& format) {
  if (format == _format) return;
  _format = format;
  // Shaped glyphs are measured in ems and know nothing of the box, so they outlast a change of
  // format.
  _layout = None;
  OnTextChanged();
}

void TextLabel::ForgetText() {
  _shaped = None;
  _layout = None;
  OnTextChanged();
}

const ShapedText& TextLabel::shaped() const {
  if (!_shaped) {
    // The label's own weight is the base style, so a closing tag in the text cannot switch it off.
    const TextStyle style{.bold = _bold};
    const RichText rich = _richText ? RichText::Parse(_text, style) : RichText::Plain(_text, style);
    _shaped = ShapedText::Shape(rich, Use<TextSystem>().fonts());
  }
  return *_shaped;
}

const TextLayout& TextLabel::layout() const {
  // The box is asked for on each call and compared, so a resized label needs no notice to be laid
  // out again.
  if (const Rect box = textBox(); !_layout || box != _layoutBox) {
    _layout = TextLayout::Arrange(shaped(), _format, box);
    _layoutBox = box;
    // No resolution is zero, so the next `QuadsAt` rebuilds.
    _quadResolution = 0;
  }
  return *_layout;
}

Vector2 TextLabel::PreferredSize(float maxWidth) const { return TextLayout::Measure(shaped(), _format, maxWidth); }

const std::vector<TextLabel::Quad>& TextLabel::QuadsAt(int resolution) const {
  if (std::exchange(_quadResolution, resolution) == resolution) return _quads;
  GlyphAtlas& atlas = Use<TextSystem>().atlas();
  _quads.clear();
  for (const PlacedGlyph& glyph : _layout->glyphs) {
    const bool isResized = glyph.size != _layout->size;
    // Text resized by a tag picks its own resolution: at 48 for the label, half-size glyphs ask
    // for 24, or 30 with oversampling, and get 32.
    const int own = isResized ? GlyphAtlas::ResolutionFor(resolution * glyph.size / _layout->size) : resolution;
    const AtlasGlyph& picture = atlas.Find(*glyph.font, glyph.index, own);
    if (!picture.page) continue;
    const Rect area =
        Rect::FromCenter(glyph.pen + picture.area.center() * glyph.size, picture.area.size() * glyph.size);
    _quads.push_back({picture.page, area, picture.uv, glyph.color});
  }
  // Underlines come after all glyphs and share a null page, so they need at most one change of
  // state.
  for (const Underline& line : _layout->underlines) _quads.push_back({nullptr, line.area, kWholeTexture, line.color});
  return _quads;
}

void TextLabel::DrawText(DrawList& list, DrawState state, const Affine& toWorld, Color color, Coloring coloring) const {
  const PlanarTransform plane = PlanarTransform::Of(toWorld);
  // A label squashed flat has determinant zero, and the inverse below would not exist.
  if (_text.empty() || !std::isnormal(plane.determinant())) return;
  // The determinant scales areas, so its root is an average scale of lengths: a stretch of 4 by 1
  // counts as 2. The call to `layout()` also refreshes `_layout` for the lines below.
  const float pixelsPerEm = layout().size * std::sqrt(std::abs(plane.determinant())) * list.pixelsPerUnit();
  const Rect visible = plane.Inverse().Enclose(state.clip.value_or(list.view()));
  // Accents and tails may reach a little out of their lines.
  if (!Rect::FromCenter(_layout->bounds.center(), _layout->bounds.size() + _layout->size).Overlaps(visible)) return;

  bool isStateSet = false;
  for (const Quad& quad : QuadsAt(GlyphAtlas::ResolutionFor(pixelsPerEm))) {
    if (!quad.area.Overlaps(visible)) continue;
    // State is set at the first visible quad and then only when the page changes, so a label with
    // nothing in view leaves the list untouched.
    if (!std::exchange(isStateSet, true) || state.texture != quad.page) {
      state.texture = quad.page;
      list.Use(state);
    }
    // A tag's colour still fades with the label, as the two alphas multiply.
    const bool isTagged = quad.color && coloring == Coloring::Tagged;
    list.AddQuad(toWorld, quad.area, quad.uv, isTagged ? quad.color->WithAlpha(quad.color->a * color.a) : color);
  }
}

}  // namespace Engine
