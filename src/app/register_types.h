#pragma once

#include "core/namespaces.h"

namespace Engine {
class TypeRegistry;
}

namespace Vozira {

/// Makes every type known that content can name.
void RegisterTypes(TypeRegistry& types);

}  // namespace Vozira
