#pragma once

#include "engine/content/type_registry.h"

namespace Brimvale {

void RegisterDownload(TypeRegistry& types);

}  // namespace Brimvale
