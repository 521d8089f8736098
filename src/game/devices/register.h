/*
 * Declares the one call that enters the device types.
 */
#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

void RegisterDevices(TypeRegistry& types);

}  // namespace Vozira
