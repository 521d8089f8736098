#pragma once

#include "engine/content/type_registry.h"

namespace Quillkit {

void RegisterToolkit(TypeRegistry& types);

// The families that it adds, each from the file that defines its kinds.
void RegisterSerializedEases(TypeRegistry& types);
void RegisterSerializedTweeners(TypeRegistry& types);
void RegisterSerializedCallbacks(TypeRegistry& types);
void RegisterStateToggleElements(TypeRegistry& types);

}  // namespace Quillkit
