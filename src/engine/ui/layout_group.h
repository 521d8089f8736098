#pragma once

#include <vector>

#include "engine/text/alignment.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// Sizes and places its entity's children.
class LayoutGroup : public UiComponent, public ILayoutElement, public ILayoutController {
 public:
  void Describe(Fields& fields) override;

  const Insets& padding() const { return _padding; }
  Alignment alignment() const { return _alignment; }

 protected:
  /// The active children that have a rectangle and do not ask to be left out.
  std::vector<RectTransform*> ArrangedChildren() const;
  /// Its own length without the padding.
  float InnerLength(UiAxis axis) const;
  /// How far from its left or top edge something of this length starts.
  float StartOffset(UiAxis axis, float length) const;

 private:
  Insets _padding;
  Alignment _alignment = Alignment::MiddleCenter;
};

}  // namespace Engine
