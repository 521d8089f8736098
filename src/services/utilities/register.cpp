/*
 * Adds the utility components to the type registry in one call: the frame-rate overlay, the
 * centring component, the sorting mark and the zone types.
 */
#include "services/utilities/register.h"

#include "services/utilities/fps_counter.h"
#include "services/utilities/physics_center_rect.h"
#include "services/utilities/sprite_renderer_sorting_helper.h"
#include "services/utilities/zone_manager.h"

namespace Brimvale {

void RegisterUtilities(TypeRegistry& types) {
  types.AddComponents<FpsCounter, PhysicsCenterRect, SpriteRendererSortingHelper, Zone, ZoneManager,
                      AnalyticsZoneReporter>();
}

}  // namespace Brimvale
