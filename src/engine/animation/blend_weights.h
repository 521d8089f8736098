#pragma once

#include <span>

#include "core/math.h"

namespace Engine {

/// Fills `weights` with the share that each of `places` has at `point`; the shares add up to 1.
///
/// A place that `point` lies on has all of it. Along a line of places this is the plain blend between the two
/// neighbours, held at the ends, so it serves for one parameter as well as for two.
void BlendWeights(std::span<const Vector2> places, Vector2 point, std::span<float> weights);

}  // namespace Engine
