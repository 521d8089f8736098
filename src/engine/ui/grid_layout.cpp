/*
 * Lays children out in equal cells, filling lines along the start axis from the start corner.
 * Measuring and arranging both rest on Capacity, which says how many cells an axis holds. The
 * width must be settled before the height is measured, because a flexible grid derives its rows
 * from its columns. Cells get their final places only in the vertical pass.
 */
#include "engine/ui/grid_layout.h"

#include <limits>

#include "engine/content/fields.h"

namespace Engine {
namespace {

/// Lets a cell fit that rounding would push out.
constexpr float kSlack = 0.001f;

// Rounds up: 7 cells at 3 a line need 3 lines, and 6 need 2. `cellsPerLine` must not be 0.
int LinesFor(int cells, int cellsPerLine) { return cells > 0 ? (cells - 1) / cellsPerLine + 1 : 0; }

UiAxis Across(UiAxis axis) { return axis == UiAxis::Horizontal ? UiAxis::Vertical : UiAxis::Horizontal; }

}  // namespace

void GridLayout::Describe(Fields& fields) {
  LayoutGroup::Describe(fields);
  fields.Add("cellSize", _cellSize);
  fields.Add("spacing", _spacing);
  fields.Add("startCorner", _startCorner);
  fields.Add("startAxis", _startAxis);
  fields.Add("constraint", _constraint);
  fields.Add("constraintCount", _constraintCount).Positive();
}

// Spacing lies only between cells: three of 100 with 10 between them take 320.
float GridLayout::LengthOf(UiAxis axis, int cells) const {
  return cells * Along(axis, _cellSize) + std::max(cells - 1, 0) * Along(axis, _spacing);
}

int GridLayout::Capacity(UiAxis axis, int childCount) const {
  if (_constraint == GridConstraint::Flexible) {
    const float pitch = Along(axis, _cellSize + _spacing);
    // Cells that take up no length would all fit, and dividing by the pitch would fail.
    if (pitch <= 0) return std::numeric_limits<int>::max();
    // The last cell needs no spacing after it, so one is added to the room: (320 + 10) / 110 gives
    // 3. At least one cell is placed, even where none fits.
    return std::max(1, FloorToInt((InnerLength(axis) + Along(axis, _spacing) + kSlack) / pitch));
  }
  const bool isFixed = (_constraint == GridConstraint::FixedColumnCount) == (axis == UiAxis::Horizontal);
  // The axis that is not fixed holds as many cells as the children need: 7 children in 3 columns
  // make 3 rows.
  return isFixed ? _constraintCount : std::max(1, LinesFor(childCount, _constraintCount));
}

LayoutSize GridLayout::Measure(UiAxis axis) {
  const int count = std::ssize(ArrangedChildren());
  const auto padded = [&](int cells) { return LengthOf(axis, cells) + padding().Total(axis); };
  if (_constraint == GridConstraint::Flexible && axis == UiAxis::Horizontal) {
    // Ranges from a single column to a roughly square grid: 10 children give ceil(3.16) = 4
    // columns.
    return {padded(1), padded(CeilToInt(std::sqrt(count)))};
  }
  const bool isFlexible = _constraint == GridConstraint::Flexible;
  const float length =
      padded(isFlexible ? LinesFor(count, Capacity(UiAxis::Horizontal, count)) : Capacity(axis, count));
  return {length, length};
}

void GridLayout::Arrange(UiAxis axis) {
  const std::vector<RectTransform*> children = ArrangedChildren();
  if (axis == UiAxis::Vertical) return PlaceCells(children);
  // Places can depend on the grid's height, which is not known yet.
  for (RectTransform* child : children) child->FitInParent(axis, 0, _cellSize.x);
}

void GridLayout::PlaceCells(const std::vector<RectTransform*>& children) const {
  const int count = std::ssize(children);
  if (count == 0) return;
  const UiAxis across = Across(_startAxis);
  // Limited to the number of children, so that a half-filled line is aligned by the cells it has.
  const int perLine = std::min(Capacity(_startAxis, count), count);
  const int lines = LinesFor(count, perLine);
  // Lines beyond what fits do not count for the alignment; they run on past the edge.
  const int usedLines = std::min(Capacity(across, count), lines);
  const int corner = static_cast<int>(_startCorner);

  // `cell` counts from the start corner among `used` cells, of which `aligned` decide where they begin.
  const auto place = [&](RectTransform& child, UiAxis axis, int cell, int used, int aligned) {
    // Odd corner values mirror the columns, and values from 2 up mirror the rows. Mirrored, cell 0
    // of 4 lands in slot 3.
    const bool isMirrored = (axis == UiAxis::Horizontal ? corner % 2 : corner / 2) == 1;
    const float inset = Along(axis, _cellSize + _spacing) * (isMirrored ? used - 1 - cell : cell);
    child.FitInParent(axis, StartOffset(axis, LengthOf(axis, aligned)) + inset, Along(axis, _cellSize));
  };
  for (int i = 0; i < count; ++i) {
    const int line = i / perLine;
    // With 7 children at 3 a line, the last line has 7 - 6 = 1 cell and is aligned as one when it
    // stands alone.
    const int aligned = alignsLastLineAlone() ? std::min(perLine, count - line * perLine) : perLine;
    place(*children[i], _startAxis, i % perLine, perLine, aligned);
    place(*children[i], across, line, usedLines, usedLines);
  }
}

}  // namespace Engine
