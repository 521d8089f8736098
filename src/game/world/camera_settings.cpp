/*
 * Binds the camera's settings to their content fields, and works out how fast the view scrolls for
 * an object held near its edge.
 */
#include "game/world/camera_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void CameraSettings::Describe(Fields& fields) {
  fields.Add("inertia", inertia);
  fields.Add("touchesCount", touchesCount).Positive();
  // Distances are divided by this speed to get a tween's seconds, so it may not be zero.
  fields.Add("snapBackSpeed", snapBackSpeed).Positive();
  fields.Add("snapBackEase", snapBackEase);
  fields.Add("_changeFloorDuration", changeFloorDuration);
  fields.Add("_changeFloorSpeedLShape", changeFloorSpeedLShape).Positive();
  fields.Add("changeFloorEase", changeFloorEase);
  fields.Add("_floorSwitchAnimation", floorSwitchAnimation);
}

void CameraAutoscrollSettings::Describe(Fields& fields) {
  fields.Add("_startDistance", startDistance);
  fields.Add("_maxSpeedDistance", maxSpeedDistance);
  fields.Add("_speedIncreaseCurve", speedIncreaseCurve);
  fields.Add("_movespeed", movespeed);
}

float CameraAutoscrollSettings::SpeedAt(float viewportX) const {
  const bool isNearRightEdge = viewportX > 1 - startDistance;
  const float distance = isNearRightEdge ? 1 - viewportX : viewportX;
  if (distance >= startDistance) return 0;
  // With the default settings, x 0.9 is 0.1 from the right edge, halfway between 0.15 and 0.05,
  // which gives 5; x 0.1 gives -5.
  const float speed =
      speedIncreaseCurve.Evaluate(1 - InverseLerp(maxSpeedDistance, startDistance, distance)) * movespeed;
  return isNearRightEdge ? speed : -speed;
}

}  // namespace Vozira
