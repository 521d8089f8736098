#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_label.h"

namespace Engine {

/// Text among the sprites of the world, such as a scale's display. Its sizes are world units.
class TextMesh : public Renderer, public TextLabel {
 public:
  TextMesh() : TextLabel(kDefaultFontSize) {}

  void Describe(Fields& fields) override;
  void OnFieldsChanged() override { ForgetText(); }
  void Draw(DrawList& list) override;

  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }

 private:
  static constexpr float kDefaultFontSize = 0.4f;

  Rect WorldRect() const override;
  Rect textBox() const override { return Rect::FromCenter({0, 0}, _size); }
  void OnTextChanged() override { InvalidateBounds(); }

  Color _color = kInk;
  Vector2 _size;  ///< The box to wrap and fit in. Without one the text is aligned on the entity's origin.
};

}  // namespace Engine
