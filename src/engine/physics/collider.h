#pragma once

#include <vector>

#include "core/intrusive_list.h"
#include "core/math.h"
#include "engine/physics/outline.h"
#include "engine/physics/trigger_listener.h"
#include "engine/scene/component.h"

namespace Engine {

/// An area that queries find and that reports what it overlaps. It follows its transform and pushes nothing aside.
/// It is on its entity's layer, and makes no contacts with the other colliders of that entity.
class Collider : public Component {
 public:
  using MarkedKind = Collider;
  static constexpr std::uint8_t kMark = 1;

  Collider() { AddMark(kMark); }

  /// Where the shape lies in the entity's own space.
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  // These answer from the shape alone, also while the collider is switched off.

  /// The world box around it, flat at the transform's z.
  Bounds bounds() const;
  /// `point` itself when it is inside.
  Vector2 ClosestPoint(Vector2 point) const { return outline().ClosestPoint(point); }
  bool OverlapPoint(Vector2 point) const { return outline().Contains(point); }
  /// The middle of its box where that lies on the shape; where it does not, as in the hollow of an arch, the point of
  /// the shape nearest it, a little inside: where a finger that goes for the middle of the shape touches it.
  Vector2 TouchedMiddle() const;
  const Outline& outline() const;

  void Describe(Fields& fields) override;
  void OnFieldsChanged() final { Reshape(); }
  void OnEnable() final { Reshape(); }
  void OnDisable() final;
  void OnDestroy() final;
  void OnTransformChanged() final { Reshape(); }
  /// The outline and its contacts lie in the plane, and what is in front is read from the transform when asked.
  void OnDepthChanged() final {}
  static constexpr bool kIgnoresDepth = true;
  void OnLayerChanged() final;

 protected:
  /// Puts the shape into the outline. `toWorld` includes the offset.
  virtual void Trace(const Affine& toWorld, Outline& outline) const = 0;
  /// Call it when the shape has changed.
  void Reshape();

 private:
  friend class CollisionWorld;

  /// Its place in one of the world's lists of things to do.
  struct Mark : ListNode<Mark> {
    explicit Mark(Collider& collider) : collider(collider) {}
    Collider& collider;
  };

  /// This side of an overlap.
  struct Contact {
    Collider* other;
    std::vector<Handle<TriggerListener>> owedAnExit;
  };

  static constexpr int kNoProxy = -1;

  Vector2 _offset{0, 0};
  mutable Outline _outline;
  mutable bool _isOutlineStale = true;
  bool _isInterrupted = false;  ///< Its contacts end at the next step, even if it is back by then.
  int _proxy = kNoProxy;
  Vector2 _placedAt{0, 0};  ///< The middle of its box when the world last placed it.
  Mark _misplaced{*this};
  Mark _unsettled{*this};
  std::vector<Contact> _contacts;
};

/// A rectangle around the offset.
class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vector2 size = {1, 1}) : _size(size) {}

  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);

  void Describe(Fields& fields) override;

 private:
  void Trace(const Affine& toWorld, Outline& outline) const override;

  Vector2 _size;
};

/// A disc around the offset. Under an uneven scale it stays round, and takes the larger factor.
class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : _radius(radius) {}

  float radius() const { return _radius; }
  void SetRadius(float radius);

  void Describe(Fields& fields) override;

 private:
  void Trace(const Affine& toWorld, Outline& outline) const override;

  float _radius;
};

/// The area inside a closed path, which may be concave and wind either way.
class PolygonCollider final : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vector2> points = {}) : _points(std::move(points)) {}

  /// In the entity's own space, before the offset.
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);

  void Describe(Fields& fields) override;

 private:
  void Trace(const Affine& toWorld, Outline& outline) const override;

  std::vector<Vector2> _points;
};

}  // namespace Engine
