#pragma once

#include "engine/content/type_registry.h"

namespace Vozira {

/// The garden's plots, plants and seed bags.
void RegisterGarden(TypeRegistry& types);

}  // namespace Vozira
