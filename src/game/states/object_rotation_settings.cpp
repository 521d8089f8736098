/*
 * Ties the angle, duration and easing curve to their names in content.
 */
#include "game/states/object_rotation_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void ObjectRotationSettings::Describe(Fields& fields) {
  fields.Add("angle", _angle);
  fields.Add("duration", _duration);
  fields.Add("curve", _curve);
}

}  // namespace Vozira
