/*
 * Adds the two telemetry components to the type registry it is given, in one call.
 */
#include "services/telemetry/register.h"

#include "services/telemetry/analytics_manager.h"
#include "services/telemetry/init_remote_config.h"

namespace Brimvale {

void RegisterTelemetry(TypeRegistry& types) { types.AddComponents<AnalyticsManager, InitRemoteConfig>(); }

}  // namespace Brimvale
