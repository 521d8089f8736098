/*
 * Builds the records for a surface and for a special place.
 */
#include "game/states/condition_questions.h"

#include "game/objects/capabilities/surface.h"

namespace Vozira {

SnappedToSurfaceCondition IConditions::LyingOn(const Handle<ISurface>& surface) {
  // No surface gives None, which differs from a surface whose set of types is empty.
  if (!surface) return {};
  return {Some(surface->getSurfaceTypes())};
}

SpecialLocationCondition IConditions::PlacedIn(const Option<ItemPositionRuntime>& place) {
  return {place.Map(&ItemPositionRuntime::specialLocationEnum)};
}

}  // namespace Vozira
