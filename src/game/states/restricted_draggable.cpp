/*
 * Keeps a draggable within a box around a starting point and tells an optional behaviour where in
 * the box it is. A position becomes a displacement from the start, ClampAndReport limits and
 * reports it, and the limited position goes to the wrapped draggable.
 */
#include "game/states/restricted_draggable.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/text/text_mesh.h"

namespace Vozira {
namespace {

constexpr float kReadingsPerUnit = 50;

}  // namespace

void RestrictedDraggableHeightDisplay::Describe(Fields& fields) {
  fields.Add("totalHeight", _totalHeight);
  fields.Add("_displayText", _displayText).Required();
}

void RestrictedDraggableHeightDisplay::UpdatePosition(float, float relativeY) {
  // Rounds to steps of 0.02: a height of 2 at a fraction of 0.333 gives 33.3, then 33, and shows
  // 0.66.
  const int reading = RoundToInt(Clamp01(relativeY) * _totalHeight * kReadingsPerUnit);
  _displayText->SetText(fmt::format("{:.2f}", static_cast<float>(reading) / kReadingsPerUnit));
}

void RestrictedDraggable::Describe(Fields& fields) {
  WrappedDraggable::Describe(fields);
  fields.Add("_startingPoint", _startingPoint).Required();
  fields.Add("_dragBehaviour", _dragBehaviour);
  fields.Add("_allowedMovementY", _allowedMovementY);
  fields.Add("_allowedMovementX", _allowedMovementX);
}

void RestrictedDraggable::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  WrappedDraggable::PostLoad(commonArgs);
  ClampAndReport(Vector2(GetTransform().position() - _startingPoint->position()));
}

void RestrictedDraggable::ApplyPosition(Vector2 position) {
  // Where the finger would be with the part at its start. For a start at x 2, a grab offset of 0.5
  // and a limit of 1, a finger at 4 is 1.5 away and is passed on as 3.5.
  const Vector2 fingerAtStart = Vector2(_startingPoint->position()) + innerDraggable().grabOffset();
  innerDraggable().ApplyPosition(fingerAtStart + ClampAndReport(position - fingerAtStart));
}

Vector2 RestrictedDraggable::ClampAndReport(Vector2 displacement) const {
  const Vector2 allowed(_allowedMovementX.Clamp(displacement.x), _allowedMovementY.Clamp(displacement.y));
  if (_dragBehaviour) {
    _dragBehaviour->UpdatePosition(_allowedMovementX.InverseLerp(allowed.x), _allowedMovementY.InverseLerp(allowed.y));
  }
  return allowed;
}

}  // namespace Vozira
