/*
 * Hands the type registry the six component types and the one asset type of rendering in a single
 * function, which keeps no state of its own.
 */
#include "engine/render/register.h"

#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_tint.h"

namespace Engine {

void RegisterRender(TypeRegistry& types) {
  types.AddComponents<Camera, LineRenderer, MeshRenderer, SpriteMask, SpriteRenderer, SpriteTint>();
  types.AddAssets<Material>();
}

}  // namespace Engine
