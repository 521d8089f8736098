/*
 * Keeps each collider's shape as an outline in world space, traced only when someone asks for it.
 * Setters and transform changes go through Reshape, which marks the outline stale and reports an
 * enabled collider to the CollisionWorld. The next call of outline() then has the subclass trace
 * itself again.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/content/fields.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/entity.h"

namespace Engine {

void Collider::SetOffset(Vector2 offset) {
  _offset = offset;
  Reshape();
}

Bounds Collider::bounds() const {
  const Outline& shape = outline();
  const Vector3 position = transform().position();
  if (shape.empty()) return {.center = position};
  return Bounds::FromMinMax({shape.min(), position.z}, {shape.max(), position.z});
}

Vector2 Collider::TouchedMiddle() const {
  constexpr float kInset = 0.02f;
  const Vector2 middle(bounds().center);
  const Vector2 nearest = ClosestPoint(middle);
  // Goes on past the edge into the shape: from a middle at (0, 0) with the nearest point at (0,
  // 1), it gives (0, 1.02).
  return nearest + Normalized(nearest - middle) * kInset;
}

const Outline& Collider::outline() const {
  // A collider that is switched off is not told when it moves.
  if (_isOutlineStale || !isActiveAndEnabled()) {
    Affine toWorld = transform().localToWorld();
    // The offset is turned and scaled with the entity, so an offset of (1, 0) under a scale of 2
    // moves the shape by 2.
    toWorld.origin = toWorld.Point(Vector3(_offset, 0));
    Trace(toWorld, _outline);
    _isOutlineStale = false;
  }
  return _outline;
}

void Collider::Describe(Fields& fields) { fields.Add("offset", _offset); }

void Collider::OnDisable() {
  CollisionWorld& world = Use<CollisionWorld>();
  world.Remove(*this);
  // Now, while all that goes with it still has its subscriptions.
  if (entity().isDoomed()) world.EndContacts(*this);
}

// Ends what OnDisable left for the next step, since the other colliders' contacts hold plain
// pointers to this one.
void Collider::OnDestroy() { Use<CollisionWorld>().EndContacts(*this); }

// The shape has not moved, so only its contacts are ended, to be made anew at the next step if the
// new layer allows.
void Collider::OnLayerChanged() { Use<CollisionWorld>().Interrupt(*this); }

void Collider::Reshape() {
  _isOutlineStale = true;
  if (isActiveAndEnabled()) Use<CollisionWorld>().NoteChange(*this);
}

void BoxCollider::SetSize(Vector2 size) {
  _size = size;
  Reshape();
}

void BoxCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("size", _size);
}

void BoxCollider::Trace(const Affine& toWorld, Outline& outline) const {
  const Vector2 half = _size / 2.0f;
  outline.SetPolygon(std::array{-half, Vector2(half.x, -half.y), half, Vector2(-half.x, half.y)}, toWorld);
}

void CircleCollider::SetRadius(float radius) {
  _radius = radius;
  Reshape();
}

void CircleCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("radius", _radius);
}

void CircleCollider::Trace(const Affine& toWorld, Outline& outline) const {
  // With a radius of 0.5 and axes of length 2 and 3, the disc gets a radius of 1.5.
  const float scale = std::max(glm::length(toWorld.x), glm::length(toWorld.y));
  outline.SetCircle(Vector2(toWorld.origin), std::abs(_radius) * scale);
}

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  Reshape();
}

void PolygonCollider::Describe(Fields& fields) {
  Collider::Describe(fields);
  fields.Add("points", _points).Required();
}

void PolygonCollider::Trace(const Affine& toWorld, Outline& outline) const { outline.SetPolygon(_points, toWorld); }

}  // namespace Engine
