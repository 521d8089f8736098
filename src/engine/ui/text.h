#pragma once

#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine {

/// A label: plain or rich text in a rectangle.
class Text : public Graphic, public TextLabel, public ILayoutElement {
 public:
  Text() : Graphic(kInk), TextLabel(kDefaultFontSize) {}

  void Describe(Fields& fields) override;
  void OnFieldsChanged() override { ForgetText(); }

  /// The id of the link under a screen point. The camera is null on an overlay canvas.
  Option<std::string> LinkAt(Vector2 screenPoint, const Camera* camera) const;

  LayoutSize Measure(UiAxis axis) override;
  int layoutPriority() const override { return kGraphicLayoutPriority; }
  void Draw(DrawList& list, const GraphicPaint& paint) const override;

 private:
  static constexpr float kDefaultFontSize = 40;

  Rect textBox() const override { return rectTransform().rect(); }
  void OnTextChanged() override { InvalidateLayout(); }
};

}  // namespace Engine
