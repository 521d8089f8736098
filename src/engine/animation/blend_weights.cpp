#include "engine/animation/blend_weights.h"

#include <algorithm>

namespace Engine {
namespace {

/// 1 at `place`, falling to 0 on the way to whichever other place `point` has got furthest towards.
float Influence(Vector2 place, std::span<const Vector2> places, Vector2 point) {
  float influence = 1;
  for (const Vector2& other : places) {
    if (other == place) continue;
    const Vector2 way = other - place;
    influence = std::min(influence, 1 - glm::dot(point - place, way) / glm::dot(way, way));
  }
  return std::max(influence, 0.0f);
}

}  // namespace

void BlendWeights(std::span<const Vector2> places, Vector2 point, std::span<float> weights) {
  // The nearest place always has an influence of at least a half, so the total is never 0.
  float total = 0;
  for (std::size_t i = 0; i < places.size(); ++i) total += weights[i] = Influence(places[i], places, point);
  for (float& weight : weights) weight /= total;
}

}  // namespace Engine
