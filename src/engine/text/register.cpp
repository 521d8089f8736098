/*
 * Adds the text component, TextMesh, to the type registry it is given.
 */
#include "engine/text/register.h"

#include "engine/content/type_registry.h"
#include "engine/text/text_mesh.h"

namespace Engine {

void RegisterText(TypeRegistry& types) { types.AddComponents<TextMesh>(); }

}  // namespace Engine
