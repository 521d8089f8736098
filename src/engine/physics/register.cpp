/*
 * Adds the box, circle and polygon colliders to the type registry as components.
 */
#include "engine/physics/register.h"

#include "engine/content/type_registry.h"
#include "engine/physics/collider.h"

namespace Engine {

void RegisterPhysics(TypeRegistry& types) { types.AddComponents<BoxCollider, CircleCollider, PolygonCollider>(); }

}  // namespace Engine
