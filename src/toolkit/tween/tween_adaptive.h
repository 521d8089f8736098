// Moves that can be given a new target at any time: each frame's step follows from where the transform is now.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/entity.h"

namespace Quillkit {

class TweenAdaptive;

/// One quantity that a chain moves.
class TweenAdaptiveEntityBase {
 public:
  using Action = std::function<void()>;

  virtual ~TweenAdaptiveEntityBase() = default;

  TweenAdaptive& Next() const { return *m_Parent; }
  bool IsCompleted() const { return !_move.isEnabled; }

 protected:
  /// All that a reset forgets.
  struct Move {
    bool isEnabled = false;
    Vector3 target{0, 0, 0};
    float timeLeft = 0;
    float smoothOut = 1;  ///< The rate at which the time runs down.
    float smoothIn = 0;   ///< The rate at which `smoothMul` rises.
    float smoothMul = 1;
    bool validatesRotation = true;
    Action onStart, onUpdate, onFinish;
  };

  /// One frame. True on arrival.
  virtual bool Step(Transform& moved) = 0;
  virtual void OnFirstFrameAfterGo(Transform&) {}
  virtual bool reportsArrival() const { return true; }

  bool MoveVector3(Vector3& current);
  bool MoveFloat(float& current, float target);

  Move _move;

 private:
  friend class TweenAdaptive;

  void Update();

  TweenAdaptive* m_Parent = nullptr;
};

/// The setters of a kind T.
template <class T>
class TweenAdaptiveEntity : public TweenAdaptiveEntityBase {
 public:
  T& Set(Vector3 target, float seconds) {
    _move.isEnabled = true;
    _move.target = target;
    return With(_move.timeLeft, seconds);
  }
  /// Below 1 the move eases out, and takes longer than its time.
  T& SmoothOut(float rate) { return With(_move.smoothOut, rate); }
  /// The move eases in again from rest.
  T& SmoothIn(float rate) {
    _move.smoothMul = 0;
    return With(_move.smoothIn, rate);
  }
  T& StartMethod(Action action) { return With(_move.onStart, std::move(action)); }
  T& UpdateMethod(Action action) { return With(_move.onUpdate, std::move(action)); }
  T& FinishMethod(Action action) { return With(_move.onFinish, std::move(action)); }

 protected:
  template <class V>
  T& With(V& field, V value) {
    field = std::move(value);
    return static_cast<T&>(*this);
  }
};

/// Moves the local position.
class LocalPositionTA final : public TweenAdaptiveEntity<LocalPositionTA> {
  bool Step(Transform& moved) override;
};

/// Moves the world position. Only its chain's finish action is called.
class PositionTA final : public TweenAdaptiveEntity<PositionTA> {
  bool Step(Transform& moved) override;
  bool reportsArrival() const override { return false; }
};

/// Changes the local scale. A mirrored object turns over at once, and does not shrink through zero.
class LocalScaleTA final : public TweenAdaptiveEntity<LocalScaleTA> {
  bool Step(Transform& moved) override;
  void OnFirstFrameAfterGo(Transform& moved) override;
};

/// Turns to local Euler angles, the short way round.
class LocalRotationTA final : public TweenAdaptiveEntity<LocalRotationTA> {
 public:
  /// Takes the angles as they are, without bringing them between 0 and 360.
  LocalRotationTA& NoValidateRotation() { return With(_move.validatesRotation, false); }

 private:
  bool Step(Transform& moved) override;
  void OnFirstFrameAfterGo(Transform& moved) override { m_Rotation = moved.eulerAngles(); }
  float ValidateAngle(float degrees) const;
  float GetAngleDifference(float current, float target) const;

  Vector3 m_Rotation{0, 0, 0};  ///< The world angles last written.
};

/// The chain of an entity's adaptive moves. It is enabled while it runs.
///
///     TweenAdaptive::Begin(entity).New<LocalPositionTA>().Set(target, 0.3f).Next().FinishMethod(done).Go();
class TweenAdaptive final : public Component {
 public:
  using Action = std::function<void()>;

  /// A chain that is there already keeps all that it has.
  static TweenAdaptive& Begin(Entity& entity) { return entity.GetOrAddComponent<TweenAdaptive>(); }
  static TweenAdaptive& Begin(Transform& transform) { return Begin(transform.entity()); }

  /// The chain's one entity of that kind.
  template <class T>
  T& New() {
    for (const auto& known : m_Entities) {
      if (T* found = dynamic_cast<T*>(known.get())) return *found;
    }
    m_Entities.push_back(std::make_unique<T>());
    m_Entities.back()->m_Parent = this;
    return static_cast<T&>(*m_Entities.back());
  }

  TweenAdaptive& Delay(float seconds) { return With(_run.delay, seconds); }
  TweenAdaptive& DelayUpdateFrames(int frames) { return With(_run.delayFrames, frames); }
  TweenAdaptive& DelayFixedUpdateFrames(int steps) { return With(_run.delaySteps, steps); }
  TweenAdaptive& StartMethod(Action action) { return With(_run.onStart, std::move(action)); }
  TweenAdaptive& UpdateMethod(Action action) { return With(_run.onUpdate, std::move(action)); }
  /// Called when every entity has arrived and the chain is reset, so it may start the next.
  TweenAdaptive& FinishMethod(Action action) { return With(_run.onFinish, std::move(action)); }

  void Go();
  void Stop();
  void Reset();

  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 private:
  /// All that a reset forgets.
  struct Run {
    float delay = 0;
    int delayFrames = 0;
    int delaySteps = 0;
    bool isFirstFrame = false;
    Action onStart, onUpdate, onFinish;
  };

  template <class V>
  TweenAdaptive& With(V& field, V value) {
    field = std::move(value);
    return *this;
  }

  /// True while a delay lasts.
  bool CountDown();
  void ForEachEntity(const std::function<void(TweenAdaptiveEntityBase&)>& visit);

  Run _run;
  std::vector<std::unique_ptr<TweenAdaptiveEntityBase>> m_Entities;
};

}  // namespace Quillkit
