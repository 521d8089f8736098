/*
 * Declares the call that adds the UI's components to a registry.
 */
#pragma once

#include "core/namespaces.h"

namespace Engine {

class TypeRegistry;

void RegisterUi(TypeRegistry& types);

}  // namespace Engine
