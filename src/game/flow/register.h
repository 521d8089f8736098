/*
 * Declares the single call that registers the flow's types.
 */
#pragma once

#include "core/namespaces.h"

namespace Engine {
class TypeRegistry;
}

namespace Vozira {

void RegisterFlow(TypeRegistry& types);

}  // namespace Vozira
