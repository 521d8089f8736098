// Draggables that do something other than fall when they are let go.
#pragma once

#include "game/interaction/drag/draggable.h"

namespace Vozira {

/// Goes back to its place, like a tool on its hook.
class ReturnToPlaceDraggable final : public Draggable {
 public:
  void Describe(Fields& fields) override;
  bool TryToPickUp(const Ray& ray, bool isImmediately) override;
  void Fall(bool immediately) override;
  void TryCompleteFall() override { _moveBackTween.Complete(); }
  Option<float> restingZ() const override { return IsDragged() ? _restingZ : None; }
  Option<Vector2> homePosition() const override;
  /// Gives the owner back the depth that it had before the drag brought it to the front, also when the tool stays
  /// elsewhere, such as on a doll. Nothing happens when it has it already.
  void ReturnToDepth();

 private:
  /// Its object is a machine whose tool it is, which stays where it stands while the tool is away: off its surface,
  /// it would be sorted no more, and a load would set it down elsewhere.
  bool LeavesTheSurface() const override { return false; }

  Vector3 _localPosition{0, 0, 0};
  float _duration = 0;  ///< Of the way back, in seconds.
  TweenHandle _moveBackTween;
  /// The owner's world z before the drag brought it to the front. It never falls, so nothing else puts it back.
  Option<float> _restingZ;
};

/// Disappears.
class DestroyableDraggable final : public Draggable {
 public:
  void Fall(bool immediately) override;
};

}  // namespace Vozira
