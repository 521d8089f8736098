/*
 * Declares the call that adds the text component to a type registry.
 */
#pragma once

#include "core/namespaces.h"

namespace Engine {

class TypeRegistry;

void RegisterText(TypeRegistry& types);

}  // namespace Engine
