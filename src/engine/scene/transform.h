#pragma once

#include <cstdint>

#include "core/math.h"
#include "engine/scene/affine.h"
#include "engine/scene/lifetime.h"

namespace Engine {

class Entity;

/// What an entity keeps when it changes its parent.
enum class KeepPose { World, Local };

/// The place, turn and size of an entity. Angles are degrees, counter-clockwise about z, and read in [0, 360).
/// World values are computed when read, so writing is cheap.
class Transform {
 public:
  explicit Transform(Entity& entity) : _entity(entity) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Entity& entity() const { return _entity; }
  Lifetime& lifetime() const;
  DisposableTracker& tracker() const { return lifetime().tracker(); }

  /// Null for a root.
  Transform* parent() const;
  void SetParent(Transform* parent, KeepPose keep = KeepPose::World);

  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localEulerAngles() const { return _localEulerAngles; }
  float localAngle() const { return _localEulerAngles.z; }
  Vector3 localScale() const { return _localScale; }

  void SetLocalPosition(Vector3 position);
  void SetLocalRotation(Quaternion rotation);
  void SetLocalEulerAngles(Vector3 degrees);
  /// Turns about z alone.
  void SetLocalAngle(float degrees) { SetLocalEulerAngles({0, 0, degrees}); }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const { return localToWorld().origin; }
  Quaternion rotation() const;
  Vector3 eulerAngles() const;
  float angle() const { return eulerAngles().z; }
  /// Signed. Under a parent that is both turned and unevenly scaled it is only the nearest fit.
  Vector3 worldScale() const;
  Vector3 right() const { return TransformDirection({1, 0, 0}); }
  Vector3 up() const { return TransformDirection({0, 1, 0}); }

  /// Along an axis that an ancestor has scaled to zero, the local position stays as it is.
  void SetPosition(Vector3 position);
  /// Moves along the world's z to that depth, keeping the local x and y as they are.
  void SetDepth(float z);
  void SetRotation(Quaternion rotation);
  void SetEulerAngles(Vector3 degrees);
  void SetAngle(float degrees) { SetEulerAngles({0, 0, degrees}); }

  /// Moves along the world's axes.
  void Translate(Vector3 offset) { SetPosition(position() + offset); }
  /// Turns about its own axes.
  void Rotate(Vector3 degrees);
  void RotateAround(Vector3 worldPoint, Vector3 worldAxis, float degrees);

  const Affine& localToWorld() const {
    if (_isWorldStale) RefreshWorld();
    return _localToWorld;
  }

  Vector3 TransformPoint(Vector3 local) const { return localToWorld().Point(local); }
  /// Turned and scaled, not moved.
  Vector3 TransformVector(Vector3 local) const { return localToWorld().Vector(local); }
  /// Only turned.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  /// The inverse forms give 0 along an axis that is scaled to zero.
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 InverseTransformVector(Vector3 world) const;
  Vector3 InverseTransformDirection(Vector3 world) const { return glm::conjugate(rotation()) * world; }

 private:
  friend class Entity;

  void SetWorldScale(Vector3 scale);
  /// A move along the world's z alone, as a sort makes, leaves every world x and y below it as it was.
  enum class Change : std::uint8_t { Depth, Any };
  void Invalidate(Change change);
  void RefreshWorld() const;
  Vector3 FromParentSpace(Vector3 vector) const;

  Entity& _entity;
  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localEulerAngles{0, 0, 0};  ///< Kept beside the quaternion so that an angle reads back as it was written.
  Vector3 _localScale{1, 1, 1};
  mutable Affine _localToWorld;
  mutable bool _isWorldStale = true;  ///< When set, it is set in all descendants too.
  /// Stale by moves along the world's z alone, of which its components were told as such. When clear on a stale one, it
  /// is clear on all its descendants too.
  mutable bool _isStaleInDepthOnly = false;
};

}  // namespace Engine
