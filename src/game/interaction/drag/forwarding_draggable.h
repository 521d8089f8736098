/*
 * Passes each call of the draggable interface on to another draggable, which a subclass names
 * through innerDraggable(). It holds no state of its own, so drag, fall and resting values are
 * those of the inner draggable. The inner one is asked for anew in each call, so a subclass may
 * answer with a different one later.
 */
#pragma once

#include "game/objects/capabilities/draggable.h"

namespace Vozira {

/// For an object or a property that is dragged by a draggable of its own. It overrides only what it changes.
class ForwardingDraggable : public IDraggable {
 public:
  Transform& GetTransform() const override { return innerDraggable().GetTransform(); }
  TriggerForwarder* specificTriggerForwarder() const override { return innerDraggable().specificTriggerForwarder(); }
  Option<DistanceLimitData> limitDistance() const override { return innerDraggable().limitDistance(); }

  bool TryToPickUp(const Ray& ray, bool isImmediately) override {
    return innerDraggable().TryToPickUp(ray, isImmediately);
  }
  void ApplyPosition(Vector2 position) override { innerDraggable().ApplyPosition(position); }
  void EndInteraction() override { innerDraggable().EndInteraction(); }
  bool IsDragged() const override { return innerDraggable().IsDragged(); }
  IRxVal<DraggedCondition> draggedCondition() const override { return innerDraggable().draggedCondition(); }

  // The call runs wholly on the inner draggable. What that calls on itself does not come back
  // here, so a subclass's override of one method does not alter how the inner draggable carries
  // out another.
  void Fall(bool immediately) override { innerDraggable().Fall(immediately); }
  void TryCompleteFall() override { innerDraggable().TryCompleteFall(); }
  bool isFalling() const override { return innerDraggable().isFalling(); }
  Option<float> restingZ() const override { return innerDraggable().restingZ(); }
  Option<Vector2> homePosition() const override { return innerDraggable().homePosition(); }

  bool IsInteractable() const override { return innerDraggable().IsInteractable(); }
  void Disable(std::string_view blockerId) override { innerDraggable().Disable(blockerId); }
  void Enable(std::string_view blockerId) override { innerDraggable().Enable(blockerId); }
  bool IsDraggingBlockedBy(std::string_view blockerId) const override {
    return innerDraggable().IsDraggingBlockedBy(blockerId);
  }

  Vector2 inertia() const override { return innerDraggable().inertia(); }
  float torque() const override { return innerDraggable().torque(); }
  void ForceFlip(bool flip) override { innerDraggable().ForceFlip(flip); }
  void TakeBackOwnSize() override { innerDraggable().TakeBackOwnSize(); }
  Option<Vector3> restingScale() const override { return innerDraggable().restingScale(); }
  void TurnUpright(float seconds) override { innerDraggable().TurnUpright(seconds); }
  Option<float> restingAngle() const override { return innerDraggable().restingAngle(); }
  void SetTargetScale(Option<float> scale, ScaleTweenPriority priority) override {
    innerDraggable().SetTargetScale(scale, priority);
  }

 private:
  // It must give a live object in every call, since there is no check for a missing one, and never
  // this object itself, or each forwarded call would recurse without end.
  virtual IDraggable& innerDraggable() const = 0;
};

}  // namespace Vozira
