/*
 * Declares the function that enters the telemetry components in a registry.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterTelemetry(TypeRegistry& types);

}  // namespace Brimvale
