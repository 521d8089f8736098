#pragma once

#include "core/namespaces.h"

namespace Engine {

class TypeRegistry;

/// Lets content name cameras, renderers and materials.
void RegisterRender(TypeRegistry& types);

}  // namespace Engine
