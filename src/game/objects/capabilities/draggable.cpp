/*
 * Ties a leash's two fields to their content names, of which only the anchor is marked as
 * required.
 */
#include "game/objects/capabilities/draggable.h"

#include "engine/content/fields.h"

namespace Vozira {

void DistanceLimitData::Describe(Fields& fields) {
  fields.Add("_transformToLimitDistanceFrom", transformToLimitDistanceFrom).Required();
  fields.Add("_maxDistance", maxDistance);
}

}  // namespace Vozira
