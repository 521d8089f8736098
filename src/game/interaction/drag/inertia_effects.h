// What a thrown object shows as it slides: wheels that roll, or an animation that keeps pace.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Fields;
}  // namespace Engine

namespace Vozira {

/// Shows rolling.
class IInertiaEffectReceiver {
 public:
  virtual ~IInertiaEffectReceiver() = default;

  virtual void Describe(Fields&) {}
  /// Less than one revolution. `direction` is 1 for forwards and -1 for backwards.
  virtual void ApplyEffect(float revolutions, int direction) = 0;
};

/// Shows nothing.
class InertiaEffectEmpty final : public IInertiaEffectReceiver {
 public:
  void ApplyEffect(float, int) override {}
};

/// Turns wheels.
class InertiaEffectRotateTransforms final : public IInertiaEffectReceiver {
 public:
  void Describe(Fields& fields) override;
  void ApplyEffect(float revolutions, int direction) override;

 private:
  std::vector<Handle<Transform>> _transformsToRotate;
};

/// Winds an animation once round for each revolution. It does not play by itself.
class InertiaEffectWinding : public IInertiaEffectReceiver {
 public:
  void Describe(Fields& fields) override;
  void ApplyEffect(float revolutions, int direction) final;

 private:
  virtual void Show(float normalizedTime) const = 0;

  float _normalizedAnimationTime = 0;
};

/// Winds an animator's current state.
class InertiaEffectAnimator final : public InertiaEffectWinding {
 public:
  void Describe(Fields& fields) override;

 private:
  void Show(float normalizedTime) const override;

  Handle<Animator> _animator;
};

/// Winds a clip player's default clip.
class InertiaEffectAnimation final : public InertiaEffectWinding {
 public:
  void Describe(Fields& fields) override;

 private:
  void Show(float normalizedTime) const override;

  Handle<ClipPlayer> _animation;
};

/// Turns a slide into the revolutions of a wheel.
class InertiaEffectReceiver {
 public:
  void Describe(Fields& fields);
  /// `direction` is 1 to the right and -1 to the left.
  void ApplyEffect(Vector2 deltaPosition, int direction, bool isFlipped, bool invert) const;

 private:
  std::unique_ptr<IInertiaEffectReceiver> _inertiaEffectReceiver = std::make_unique<InertiaEffectEmpty>();
  float _radiusOfObjectToRotate = 0.5f;
};

}  // namespace Vozira
