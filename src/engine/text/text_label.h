#pragma once

#include <string>
#include <vector>

#include "engine/text/text_layout.h"

namespace Engine {

class DrawList;
class Fields;
class Texture;
struct Affine;
struct DrawState;

/// What text in the UI and text in the world have in common; `GetComponent<TextLabel>()` finds either. It shapes, wraps
/// and looks up glyphs only when asked, and again only after a change that concerns that step.
class TextLabel {
 public:
  /// The colour of text that is given none.
  static constexpr Color kInk = Color::FromRgb(0x4A3352);

  virtual ~TextLabel() = default;

  /// UTF-8, with the tags of `RichText::Parse`.
  const std::string& text() const { return _text; }
  void SetText(std::string text);

  float fontSize() const { return _format.size; }
  void SetFontSize(float size);
  const TextFormat& format() const { return _format; }
  void SetFormat(const TextFormat& format);

  /// The lines as they are shown, in the entity's own space.
  const TextLayout& layout() const;
  /// The room that the text takes at its full size.
  Vector2 PreferredSize(float maxWidth = kInfinity) const;

 protected:
  /// Whether colour tags count.
  enum class Coloring { Tagged, Uniform };

  explicit TextLabel(float fontSize) : _format{.size = fontSize} {}

  void DescribeText(Fields& fields);
  void DrawText(DrawList& list, DrawState state, const Affine& toWorld, Color color, Coloring coloring) const;
  /// For when the fields were written directly.
  void ForgetText();

  /// In the entity's own space.
  virtual Rect textBox() const = 0;
  virtual void OnTextChanged() = 0;

 private:
  /// A glyph or an underline, ready to draw.
  struct Quad {
    const Texture* page = nullptr;
    Rect area;
    Rect uv;
    Option<Color> color;
  };

  const ShapedText& shaped() const;
  const std::vector<Quad>& QuadsAt(int resolution) const;

  std::string _text;
  TextFormat _format;
  bool _bold = false;
  bool _richText = true;

  mutable Option<ShapedText> _shaped;
  mutable Option<TextLayout> _layout;
  mutable Rect _layoutBox;
  mutable std::vector<Quad> _quads;
  mutable int _quadResolution = 0;  ///< Zero while the quads are stale.
};

}  // namespace Engine
