/*
 * Passes each query on to the CollisionWorld that Use gives and keeps no state here. Points are
 * asked for as rays with no direction or length, so they share the rays' search, layers and order.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collision_world.h"

namespace Engine::Physics {

std::vector<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers) {
  return Use<CollisionWorld>().Raycast(origin, direction, distance, layers);
}

std::span<RaycastHit> Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask layers,
                              std::span<RaycastHit> buffer) {
  const std::vector<RaycastHit>& hits = Use<CollisionWorld>().Raycast(origin, direction, distance, layers);
  // With five hits and room for one, only the first is copied; with none, the answer is an empty
  // span.
  const std::size_t count = std::min(hits.size(), buffer.size());
  std::copy_n(hits.begin(), count, buffer.begin());
  return buffer.first(count);
}

Collider* OverlapPoint(Vector2 point, LayerMask layers) {
  // Stays as it is when nothing is hit, so its null collider is then the answer.
  RaycastHit front;
  Raycast(point, {0, 0}, 0, layers, {&front, 1});
  return front.collider;
}

std::vector<Collider*> OverlapPointAll(Vector2 point, LayerMask layers) {
  std::vector<Collider*> colliders;
  for (const RaycastHit& hit : Raycast(point, {0, 0}, 0, layers)) colliders.push_back(hit.collider);
  return colliders;
}

void OverlapBox(Vector2 min, Vector2 max, LayerMask layers, std::vector<Collider*>& found) {
  Use<CollisionWorld>().OverlapBox(min, max, layers, found);
}

}  // namespace Engine::Physics
