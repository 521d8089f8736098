#pragma once

#include <string>

#include "core/math.h"
#include "engine/scene/transform.h"

namespace Engine {
class Fields;
}

namespace Vozira {

/// The box that an object takes up, in its own units. Sorting, landing and culling go by it.
struct SortingData {
  Vector3 size{0, 0, 0};          ///< Width, height, and depth in the draw order.
  Vector3 centerOffset{0, 0, 0};  ///< From the object's origin to the middle of the box.
  Vector2 bottomOffset{0, 0};     ///< From the object's origin to the point that it stands on.

  void Describe(Fields& fields);

  /// The point that it stands on, at the back face of the box.
  Vector3 GetSortingStartPositionLocal() const { return {bottomOffset, centerOffset.z + size.z / 2}; }
  Vector3 GetSortingStartPositionWorld(Vector3 position) const { return position + GetSortingStartPositionLocal(); }
  /// The centre follows the transform; the size does not.
  Bounds ToBounds(const Transform& transform) const { return {transform.TransformPoint(centerOffset), size}; }

  bool operator==(const SortingData&) const = default;
  std::string ToString() const;
};

}  // namespace Vozira
