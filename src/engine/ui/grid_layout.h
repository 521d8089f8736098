#pragma once

#include "engine/ui/layout_group.h"

namespace Engine {

/// Where a grid puts its first child.
enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

/// What decides the number of a grid's columns and rows. A flexible one has as many as fit.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Sets children in cells of one size, line by line.
class GridLayout : public LayoutGroup {
 public:
  void Describe(Fields& fields) override;

  LayoutSize Measure(UiAxis axis) override;
  void Arrange(UiAxis axis) override;

 protected:
  /// Whether a last line that is not full is aligned on its own length, and not as part of the whole block.
  virtual bool alignsLastLineAlone() const { return false; }

 private:
  /// The length of this many cells with the gaps between them.
  float LengthOf(UiAxis axis, int cells) const;
  /// How many cells there may be along an axis.
  int Capacity(UiAxis axis, int childCount) const;
  void PlaceCells(const std::vector<RectTransform*>& children) const;

  Vector2 _cellSize{100, 100};
  Vector2 _spacing;
  GridCorner _startCorner = GridCorner::UpperLeft;
  UiAxis _startAxis = UiAxis::Horizontal;
  GridConstraint _constraint = GridConstraint::Flexible;
  int _constraintCount = 2;
};

}  // namespace Engine
