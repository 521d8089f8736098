#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/math.h"

namespace Quillkit {

/// Three indices for each triangle, in the outline's winding, found by clipping ears. Part of an outline that crosses
/// itself may stay uncovered.
std::vector<std::uint32_t> Triangulate(std::span<const Vector2> outline);

}  // namespace Quillkit
