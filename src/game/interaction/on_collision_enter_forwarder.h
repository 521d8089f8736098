#pragma once

#include "core/math.h"
#include "engine/scene/component.h"
#include "reactive/subject2.h"

namespace Vozira {

/// Two solid bodies that have just met.
struct Collision {
  Vector3 contactPoint{0, 0, 0};  ///< In the world.
  Handle<Transform> other;
};

/// Stands on a solid body and turns its collisions into a stream. Whoever moves the bodies reports them.
class OnCollisionEnterForwarder final : public Component {
 public:
  IRxObservable2<Collision> onCollisionEnter() const { return _onCollisionEnter; }
  void OnCollisionEnter(const Collision& collision) const { _onCollisionEnter.Push(collision); }

 private:
  Subject2<Collision> _onCollisionEnter;
};

}  // namespace Vozira
