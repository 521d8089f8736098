// Questions about where colliders are. They see a move or a switch at once, and never a collider that is switched off.
// Answers come smallest z first; at equal z, the collider made last comes first, as it is drawn on top.
#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/entity.h"

namespace Engine {

/// Colliders on this layer make no contacts. Queries still find them.
inline constexpr int kContactlessLayer = 7;

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector2 point{0, 0};  ///< The ray's origin if that lies inside.
  float distance = 0;
};

namespace Physics {

/// Every collider that the ray meets, once. A ray without a direction, like that of a touch, asks about its origin.
std::vector<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers = kAllLayers);
/// Allocates nothing, and gives the part of `buffer` that it filled. Hits that do not fit are the ones furthest back.
std::span<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers,
                              std::span<RaycastHit> buffer);

/// The front-most collider at the point, or null.
Collider* OverlapPoint(Vector2 point, LayerMask layers = kAllLayers);
std::vector<Collider*> OverlapPointAll(Vector2 point, LayerMask layers = kAllLayers);
/// Every collider whose outline's bounding box meets the box from `min` to `max`, front first. Fills `found`, which
/// keeps its memory.
void OverlapBox(Vector2 min, Vector2 max, LayerMask layers, std::vector<Collider*>& found);

}  // namespace Physics
}  // namespace Engine
