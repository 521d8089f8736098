// Moving bodies, for a machine that lets things float and collide. Each owner keeps a world of its own, which nothing
// else sees; the colliders of physics.h are not in it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math.h"

namespace Engine {

/// Names a body of one world. It stays valid until the body is removed, and is never reused.
struct BodyId {
  std::uint32_t value = 0;

  explicit operator bool() const { return value != 0; }
  bool operator==(const BodyId&) const = default;
};

/// A box that moves. Sides in world units, mass in its own units; it is never smaller than `kMinimumSide`.
struct BoxBodyDef {
  Vector2 position{0, 0};
  float angle = 0;  ///< Radians.
  Vector2 size{1, 1};
  float mass = 1;
  float friction = 0.2f;
  float restitution = 0.5f;
  float linearDamping = 0;
  float angularDamping = 0;
};

/// The moment two bodies began to touch.
struct ContactStart {
  BodyId first;
  BodyId second;
  Vector2 point{0, 0};  ///< The first point of contact, in world units.
};

/// A world of boxes without gravity, in which nothing sleeps. It moves only when stepped.
class BodyWorld {
 public:
  static constexpr float kMinimumSide = 0.05f;
  /// Below this speed of approach, in units a second, a bounce is absorbed.
  static constexpr float kDefaultRestitutionThreshold = 0.05f;

  explicit BodyWorld(float restitutionThreshold = kDefaultRestitutionThreshold);
  BodyWorld(const BodyWorld&) = delete;
  BodyWorld& operator=(const BodyWorld&) = delete;
  ~BodyWorld();

  /// Its inertia is that of a plain box of its mass: m(w² + h²)/12.
  BodyId AddBox(const BoxBodyDef& def);
  /// A wall that never moves, centred on `center`.
  BodyId AddWall(Vector2 center, Vector2 size);
  /// Harmless for a body that is gone.
  void Remove(BodyId body);
  bool Contains(BodyId body) const;

  Vector2 Position(BodyId body) const;
  float Angle(BodyId body) const;  ///< Radians.
  Vector2 Velocity(BodyId body) const;
  float AngularVelocity(BodyId body) const;  ///< Radians a second.

  /// Puts it there at once; it keeps moving as before from there.
  void Teleport(BodyId body, Vector2 position, float angle);
  void SetVelocity(BodyId body, Vector2 velocity);
  void SetAngularVelocity(BodyId body, float radiansPerSecond);
  void ApplyImpulse(BodyId body, Vector2 impulse);
  void ApplyAngularImpulse(BodyId body, float impulse);
  /// Acts through the next step only.
  void ApplyTorque(BodyId body, float torque);

  /// Torques end with it; contact starts are queued for `TakeContactStarts`.
  void Step(float seconds);
  /// What began to touch in the steps since the last call, in order.
  std::vector<ContactStart> TakeContactStarts();

 private:
  struct Box2d;

  std::unique_ptr<Box2d> _box2d;
};

}  // namespace Engine
