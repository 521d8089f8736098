/*
 * Joins a text label to the UI: its rectangle serves as the text box, and its measured size goes
 * to the layout.
 */
#include "engine/ui/text.h"

namespace Engine {

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  DescribeText(fields);
}

Option<std::string> Text::LinkAt(Vector2 screenPoint, const Camera* camera) const {
  return layout().LinkAt(rectTransform().ScreenToLocal(screenPoint, camera));
}

LayoutSize Text::Measure(UiAxis axis) {
  if (axis == UiAxis::Horizontal) return {.preferred = PreferredSize().x};
  // Height depends on the present width, so the width must be settled before this is asked.
  const float height = PreferredSize(textBox().width).y;
  const bool canShrink = format().minSize.isSome();
  return {.min = canShrink ? 0 : height, .preferred = height};
}

void Text::Draw(DrawList& list, const GraphicPaint& paint) const {
  DrawText(list, paint.state, paint.toWorld, paint.color, paint.isShadow ? Coloring::Uniform : Coloring::Tagged);
}

}  // namespace Engine
