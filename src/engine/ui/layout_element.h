#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// States the sizes that its entity wants in a layout, over what its other components say.
class LayoutElement final : public UiComponent, public ILayoutElement {
 public:
  void Describe(Fields& fields) override;

  void SetMin(UiAxis axis, Option<float> length) { Set(sizeAlong(axis).min, length); }
  void SetPreferred(UiAxis axis, Option<float> length) { Set(sizeAlong(axis).preferred, length); }
  void SetFlexible(UiAxis axis, Option<float> share) { Set(sizeAlong(axis).flexible, share); }

  /// Whether a layout group leaves the entity where it is.
  bool ignoreLayout() const { return _ignoreLayout; }

  LayoutSize Measure(UiAxis axis) override { return sizeAlong(axis); }
  int layoutPriority() const override { return kLayoutElementPriority; }

 private:
  LayoutSize& sizeAlong(UiAxis axis) { return axis == UiAxis::Horizontal ? _width : _height; }
  void Set(Option<float>& field, Option<float> value);

  LayoutSize _width;
  LayoutSize _height;
  bool _ignoreLayout = false;
};

/// How a `SizeFitter` sizes one axis.
enum class FitMode { None, Min, Preferred };

/// Makes its rectangle as large as the text or the layout group beside it wants.
class SizeFitter final : public UiComponent, public ILayoutController {
 public:
  void Describe(Fields& fields) override;

  void Arrange(UiAxis axis) override;
  bool arrangesChildren() const override { return false; }

 private:
  FitMode _width = FitMode::None;
  FitMode _height = FitMode::Preferred;
};

}  // namespace Engine
