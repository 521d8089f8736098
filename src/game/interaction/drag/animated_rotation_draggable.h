#pragma once

#include <memory>
#include <string>

#include "core/min_max.h"
#include "game/interaction/capped_queue.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/objects/capabilities/traits.h"

namespace Vozira {

/// What a spinning drag drives.
class IReceiveDragBehaviour {
 public:
  virtual ~IReceiveDragBehaviour() = default;

  virtual void Describe(Fields&) {}
  virtual void ApplyRelativeSpeed(float relativeSpeed) = 0;
};

/// Drives the speed parameter of an animator.
class AnimationDragBehaviourReceiver final : public IReceiveDragBehaviour {
 public:
  void Describe(Fields& fields) override;
  void ApplyRelativeSpeed(float relativeSpeed) override;

 private:
  Handle<Animator> _animator;
  MinMaxFloat _maxSpeed{-4, 4};
  std::string _parameterName;
};

/// Stays where it is and spins, like a globe: the further the finger goes sideways, the faster. Let go, it settles to
/// its default speed in that direction. It never counts as dragged.
class AnimatedRotationDraggable final : public ISerializedInteractable,
                                        public ForwardingDraggable,
                                        public IKeepsFinger {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override { _draggable.PostLoad(commonArgs); }

  bool TryToPickUp(const Ray& ray, bool isImmediately) override;
  void ApplyPosition(Vector2 position) override;
  void EndInteraction() override;
  void TryCompleteFall() override {}

 private:
  static constexpr std::size_t kSampleCount = 5;

  IDraggable& innerDraggable() const override { return _draggable; }
  Task<> SettleTo(float targetSpeed);
  void SetSpeed(float speed);

  mutable Draggable _draggable;
  std::unique_ptr<IReceiveDragBehaviour> _receiveDragBehaviour;
  MinMaxFloat _distanceForMaxSpeed{-0.7f, 0.7f};
  MinMaxFloat _maxSpeed{-2, 2};
  MinMaxFloat _defaultSpeed{-1, 1};  ///< Backwards and forwards.

  Option<float> _pickUpX;
  CappedQueue<float> _previousMovements{kSampleCount};  ///< How far left of `_pickUpX` the finger was.
  float _currentSpeed = 0;
  TaskSlot _settling;
};

}  // namespace Vozira
