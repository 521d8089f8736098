#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Sets children one after another. Each gets its minimum, then what it prefers, then its flexible share of the rest.
class LineLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;

  LayoutSize Measure(UiAxis axis) override;
  void Arrange(UiAxis axis) override;

 protected:
  explicit LineLayout(UiAxis direction) : _direction(direction) {}

 private:
  /// What the children and the gaps between them want together.
  LayoutDemand Combine(const std::vector<LayoutDemand>& children, UiAxis axis) const;
  void ArrangeAlong(const std::vector<RectTransform*>& children) const;
  void ArrangeAcross(const std::vector<RectTransform*>& children, UiAxis axis) const;

  UiAxis _direction;
  float _spacing = 0;
  bool _stretch = false;  ///< Children without a size of their own fill the line's whole breadth.
};

/// From left to right.
class RowLayout final : public LineLayout {
 public:
  RowLayout() : LineLayout(UiAxis::Horizontal) {}
};

/// From top to bottom.
class ColumnLayout final : public LineLayout {
 public:
  ColumnLayout() : LineLayout(UiAxis::Vertical) {}
};

}  // namespace Engine
