// Components that each change one rule of the UI's layout.
#pragma once

#include "engine/ui/grid_layout.h"

namespace Quillkit {

/// A grid whose last line, if it is not full, is aligned on its own length.
class GridLayoutCentered final : public GridLayout {
  bool alignsLastLineAlone() const override { return true; }
};

/// Keeps its rectangle in the proportions of its image's sprite.
class AspectRatioFitterForImage final : public UiComponent, public ILayoutElement, public ILayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode aspectMode() const { return m_AspectMode; }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnResized() override { UpdateRect(); }
  LayoutSize Measure(UiAxis axis) override;
  void Arrange(UiAxis) override { UpdateRect(); }
  bool arrangesChildren() const override { return false; }

 private:
  void UpdateRect();

  AspectMode m_AspectMode = AspectMode::None;
  bool _isUpdating = false;
};

/// Reports the layout sizes of its first child that has any as its own, and gives that child its preferred size.
class LayoutSizePassthrough final : public UiComponent, public ILayoutElement, public ILayoutController {
 public:
  LayoutSize Measure(UiAxis axis) override;
  int layoutPriority() const override;
  void Arrange(UiAxis axis) override;

 private:
  /// Null when no child has a layout element.
  Entity* source() const;
};

}  // namespace Quillkit
