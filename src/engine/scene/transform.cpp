#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "core/math_exts.h"
#include "engine/scene/entity.h"

namespace Engine {
namespace {

constexpr float kZeroScale = 1e-9f;
/// A space scaled below this along an axis shows nothing along it, as an eased shrink to nothing leaves one. A point
/// that is set through it would be stretched out of all measure, so the axis keeps its local value.
constexpr float kCollapsedScale = 1e-4f;

bool IsCollapsed(Vector3 axis) { return glm::dot(axis, axis) < kCollapsedScale * kCollapsedScale; }

float WrapDegrees(float degrees) {
  const float wrapped = degrees - 360 * std::floor(degrees / 360);
  return wrapped < 360 ? wrapped : 0;
}

Vector3 WrapDegrees(Vector3 degrees) {
  return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

/// `dividend / divisor`, with `fallback` where the divisor is zero.
Vector3 DivideOr(Vector3 dividend, Vector3 divisor, Vector3 fallback) {
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(divisor[axis]) > kZeroScale) fallback[axis] = dividend[axis] / divisor[axis];
  }
  return fallback;
}

/// How a turn looks from outside a parent with this scale: a mirror reverses it. Applying it twice undoes it.
Quaternion Mirrored(Quaternion turn, Vector3 scale) {
  const float x = scale.x < 0 ? -1 : 1;
  const float y = scale.y < 0 ? -1 : 1;
  const float z = scale.z < 0 ? -1 : 1;
  return {turn.w, turn.x * y * z, turn.y * x * z, turn.z * x * y};
}

Quaternion IntoSpaceOf(const Transform* space, Quaternion world) {
  if (!space) return world;
  return Mirrored(glm::conjugate(space->localRotation()) * IntoSpaceOf(space->parent(), world), space->localScale());
}

}  // namespace

Lifetime& Transform::lifetime() const { return _entity.lifetime(); }

Transform* Transform::parent() const { return _entity.parent() ? &_entity.parent()->transform() : nullptr; }

void Transform::SetParent(Transform* parent, KeepPose keep) {
  _entity.SetParent(parent ? &parent->entity() : nullptr, keep);
}

void Transform::SetLocalPosition(Vector3 position) {
  if (position == _localPosition) return;
  // Across, the parent's space adds nothing of the local z where its z axis points straight along the world's.
  const bool isAlongDepth = position.x == _localPosition.x && position.y == _localPosition.y &&
                            (!parent() || (parent()->localToWorld().z.x == 0 && parent()->localToWorld().z.y == 0));
  _localPosition = position;
  Invalidate(isAlongDepth ? Change::Depth : Change::Any);
}

void Transform::SetLocalRotation(Quaternion rotation) {
  if (rotation == _localRotation) return;
  _localRotation = glm::normalize(rotation);
  _localEulerAngles = ToEuler(_localRotation);
  Invalidate(Change::Any);
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  degrees = WrapDegrees(degrees);
  if (degrees == _localEulerAngles) return;
  _localEulerAngles = degrees;
  _localRotation = FromEuler(degrees);
  Invalidate(Change::Any);
}

void Transform::SetLocalScale(Vector3 scale) {
  if (scale == _localScale) return;
  _localScale = scale;
  Invalidate(Change::Any);
}

Quaternion Transform::rotation() const {
  Quaternion world = _localRotation;
  for (const Transform* above = parent(); above; above = above->parent()) {
    world = above->_localRotation * Mirrored(world, above->_localScale);
  }
  return world;
}

Vector3 Transform::eulerAngles() const {
  const Quaternion world = rotation();
  return world == _localRotation ? _localEulerAngles : ToEuler(world);
}

Vector3 Transform::worldScale() const {
  const Affine& world = localToWorld();
  const Quaternion unturn = glm::conjugate(rotation());
  return {(unturn * world.x).x, (unturn * world.y).y, (unturn * world.z).z};
}

void Transform::SetWorldScale(Vector3 scale) {
  const Vector3 before = _localScale;
  SetLocalScale({1, 1, 1});
  SetLocalScale(DivideOr(scale, worldScale(), before));
}

void Transform::SetPosition(Vector3 position) {
  const Transform* above = parent();
  if (!above) return SetLocalPosition(position);
  Vector3 local = above->InverseTransformPoint(position);
  const Affine& space = above->localToWorld();
  if (space.x == Vector3(0)) local.x = _localPosition.x;
  if (space.y == Vector3(0)) local.y = _localPosition.y;
  // Depth is only draw order, and a sort must not fling what a shrunk parent holds; across, a tiny space still moves.
  if (IsCollapsed(space.z)) local.z = _localPosition.z;
  SetLocalPosition(local);
}

void Transform::SetDepth(float z) {
  const Transform* above = parent();
  if (!above) return SetLocalPosition(WithZ(_localPosition, z));
  if (IsCollapsed(above->localToWorld().z)) return;
  SetLocalPosition(WithZ(_localPosition, above->InverseTransformPoint(WithZ(position(), z)).z));
}

void Transform::SetRotation(Quaternion rotation) { SetLocalRotation(IntoSpaceOf(parent(), rotation)); }

void Transform::SetEulerAngles(Vector3 degrees) {
  const Quaternion world = FromEuler(degrees);
  const Quaternion local = IntoSpaceOf(parent(), world);
  local == world ? SetLocalEulerAngles(degrees) : SetLocalRotation(local);
}

void Transform::Rotate(Vector3 degrees) { SetLocalRotation(_localRotation * FromEuler(degrees)); }

void Transform::RotateAround(Vector3 worldPoint, Vector3 worldAxis, float degrees) {
  const Quaternion turn = AngleAxis(degrees, worldAxis);
  SetPosition(worldPoint + turn * (position() - worldPoint));
  SetRotation(turn * rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* above = parent();
  return FromParentSpace((above ? above->InverseTransformPoint(world) : world) - _localPosition);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  const Transform* above = parent();
  return FromParentSpace(above ? above->InverseTransformVector(world) : world);
}

Vector3 Transform::FromParentSpace(Vector3 vector) const {
  return DivideOr(glm::conjugate(_localRotation) * vector, _localScale, Vector3(0));
}

void Transform::Invalidate(Change change) {
  if (_isWorldStale && (change == Change::Depth || !_isStaleInDepthOnly)) return;
  _isWorldStale = true;
  _isStaleInDepthOnly = change == Change::Depth;
  for (const auto& child : _entity._children) child->transform().Invalidate(change);
  if (change == Change::Depth) {
    for (Component* component : _entity._hearDepth) {
      if (component->isActiveAndEnabled()) component->OnDepthChanged();
    }
  } else {
    for (Component* component : _entity._hearMoves) {
      if (component->isActiveAndEnabled()) component->OnTransformChanged();
    }
  }
}

void Transform::RefreshWorld() const {
  const Transform* above = parent();
  // Moved along z alone since it was last worked out, as by a sort, here or above: its axes, and those above, are as
  // they were, and only the origin is worked out again, the same way.
  if (_isStaleInDepthOnly) {
    _localToWorld.origin = above ? above->localToWorld().Point(_localPosition) : _localPosition;
    _isWorldStale = false;
    _isStaleInDepthOnly = false;
    return;
  }
  const glm::mat3 turn = _localEulerAngles == Vector3(0) ? glm::mat3(1) : glm::mat3_cast(_localRotation);
  const Affine local{turn[0] * _localScale.x, turn[1] * _localScale.y, turn[2] * _localScale.z, _localPosition};
  _localToWorld = above ? above->localToWorld() * local : local;
  _isWorldStale = false;
  _isStaleInDepthOnly = false;
}

}  // namespace Engine
