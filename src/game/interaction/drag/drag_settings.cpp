/*
 * Names the content fields of the settings for carrying and falling, which keep their defaults as
 * declared in the header.
 */
#include "game/interaction/drag/drag_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void OffsetSettings::Describe(Fields& fields) {
  fields.Add("_applyOffsetWhenDragging", applyOffsetWhenDragging);
  fields.Add("verticalOffset", verticalOffset);
  fields.Add("horizontalOffset", horizontalOffset);
  fields.Add("offsetDuration", offsetDuration);
  fields.Add("offsetCurve", offsetCurve);
}

void FallDownSettings::Describe(Fields& fields) {
  fields.Add("_separateAxes", _separateAxes);
  fields.Add("_fallDownSpeedY", _fallDownSpeedY).Positive();
  fields.Add("_fallDownCurveY", _fallDownCurveY);
  // Must stay above zero because force() divides by it: a friction of 0.5 gives a force of 2.
  fields.Add("_friction", _friction).Positive();
  fields.Add("_fallDownSpeedX", _fallDownSpeedX).Positive();
  fields.Add("_fallDownCurveX", _fallDownCurveX);
}

}  // namespace Vozira
