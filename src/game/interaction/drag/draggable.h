#pragma once

#include <set>
#include <string>

#include "engine/tweening/tween_handle.h"
#include "game/interaction/drag/drag_grip.h"
#include "game/interaction/drag/drag_inertia.h"
#include "game/interaction/drag/drag_scale.h"
#include "game/interaction/drag/drag_settings.h"
#include "game/interaction/drag/fall_tween.h"
#include "game/interaction/drag/stack_sway.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

/// What every draggable needs, whether content gives it or the object that builds one.
struct DraggableSetup {
  Handle<Transform> draggingTransform;
  AssetRef<FallDownSettings> fallSettings;
  AssetRef<OffsetSettings> offsetSettings;
  Handle<TriggerForwarder> specificTriggerForwarder;
  AssetRef<AudioContainer> fallOnSurfaceAudio;
  AssetRef<AudioContainer> pickUpAudio;
  Option<float> scaleOnPickUp = 1.2f;
};

/// Lets the child pick an object up, carry it, and drop or throw it.
class Draggable : public ISerializedInteractable, public IDraggable {
 public:
  Draggable() = default;
  /// Initialised already. Its owner still calls `PostLoad`.
  Draggable(DraggableSetup setup, ObjectInit& init);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) final;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) final;

  Transform& GetTransform() const final { return *_setup.draggingTransform; }
  TriggerForwarder* specificTriggerForwarder() const final { return _setup.specificTriggerForwarder.get(); }
  void SetSpecificTriggerForwarder(TriggerForwarder* forwarder);
  Option<DistanceLimitData> limitDistance() const final { return _limitDistance; }

  bool TryToPickUp(const Ray& ray, bool isImmediately) override;
  void ApplyPosition(Vector2 position) final;
  void EndInteraction() final;
  /// From the object to the finger.
  Vector2 grabOffset() const { return _grip.offset(); }
  bool IsDragged() const final { return _draggedCondition.value().isDragged; }
  IRxVal<DraggedCondition> draggedCondition() const final { return _draggedCondition; }

  /// Does nothing before post-load, or for an object that is not sorted.
  void Fall(bool immediately) override;
  /// Falls to that world position without asking what is there.
  void FallAction(Vector2 finalPosition) { _fall.Start(finalPosition, *_setup.fallSettings); }
  /// The same, thrown sideways with that inertia, in world units a frame.
  void ThrowTo(Vector2 finalPosition, float inertiaX) {
    _fall.Start(finalPosition, *_setup.fallSettings, Some(inertiaX));
  }
  /// Pushed that far sideways on its surface, in world units, as a kick pushes a ball: a fall under way goes on.
  void PushAside(float distance) { _fall.PushAside(distance, *_setup.fallSettings); }
  void TryCompleteFall() override {
    _fall.Complete();
    _turn.Complete();
  }
  bool isFalling() const final { return _fall.isFalling(); }
  const FallTween& fallTween() const { return _fall; }

  bool IsInteractable() const final { return _blockers.empty(); }
  void Disable(std::string_view blockerId) final { _blockers.emplace(blockerId); }
  void Enable(std::string_view blockerId) final { _blockers.erase(std::string(blockerId)); }
  bool IsDraggingBlockedBy(std::string_view blockerId) const final { return _blockers.contains(blockerId); }

  Vector2 inertia() const final { return _inertia.inertia(); }
  float torque() const final { return _inertia.torque(); }
  void SetTorque(float torque) { _inertia.SetTorque(torque); }
  void ForceFlip(bool flip) final { _scale.SetFlip(flip); }
  void SetTargetScale(Option<float> scale, ScaleTweenPriority priority) final { _scale.SetTarget(scale, priority); }
  void TakeBackOwnSize() final {
    if (!IsDragged()) _scale.Settle();
  }
  Option<Vector3> restingScale() const final { return _scale.restingScale(); }
  void TurnUpright(float seconds) final;
  Option<float> restingAngle() const final;

 protected:
  /// Whether a pick-up takes its object off the surface that it stands on.
  virtual bool LeavesTheSurface() const { return true; }

 private:
  void SetPickUpScale(Option<float> scale);
  void PutAt(Vector2 finalPosition) const;

  DraggableSetup _setup;
  Option<DistanceLimitData> _limitDistance;

  DragGrip _grip{*this};
  DragScale _scale{*this};
  DragInertia _inertia;
  FallTween _fall{*this, _scale, _inertia};
  StackSway _sway;
  TweenHandle _turn;  ///< While it turns upright.
  LazySound _pickUpSound;

  RxRef<DraggedCondition> _draggedCondition{DraggedCondition{.isDragged = false, .isImmediately = true}};
  std::set<std::string, std::less<>> _blockers;
  Vector2 _lastPosition{0, 0};  ///< Of the finger.
  bool _isPostLoaded = false;
};

/// Lets content point at what drags another object.
class DraggableForwarder final : public CustomInteractableObjectForwarder<IDraggable> {};

}  // namespace Vozira
