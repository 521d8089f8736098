#pragma once

#include <string_view>

#include "core/math.h"
#include "engine/scene/transform.h"
#include "game/interaction/touch_input.h"
#include "game/objects/property.h"
#include "game/states/condition_records.h"
#include "reactive/rx_val.h"

namespace Vozira {

/// A leash: a dragged object stays this near to an anchor.
struct DistanceLimitData {
  Handle<Transform> transformToLimitDistanceFrom;
  float maxDistance = 0;

  void Describe(Fields& fields);
};

/// Who wants an object scaled. The higher one wins.
enum class ScaleTweenPriority { Draggable = 1, CharacterSelection = 2 };

/// Lets a finger pick an object up, carry it and let it go.
class IDraggable : public virtual IProperty {
 public:
  /// The transform that moves.
  virtual Transform& GetTransform() const = 0;
  /// The one part by which it can be picked up, or null when any will do.
  virtual TriggerForwarder* specificTriggerForwarder() const = 0;
  virtual Option<DistanceLimitData> limitDistance() const = 0;

  virtual bool TryToPickUp(const Ray& ray, bool isImmediately) = 0;
  /// Follows the finger to this world position.
  virtual void ApplyPosition(Vector2 position) = 0;
  virtual void EndInteraction() = 0;
  virtual bool IsDragged() const = 0;
  virtual IRxVal<DraggedCondition> draggedCondition() const = 0;

  /// Lets the object land on whatever is below it.
  virtual void Fall(bool immediately) = 0;
  virtual void TryCompleteFall() = 0;
  virtual bool isFalling() const = 0;
  /// While a finger has only this part of the object out, as a machine's tool on its line, the object stays standing
  /// where it stood, and the drag has brought it to the front only for a while: its world z once it is let go. None
  /// where all of it goes with the finger, or no finger has it.
  virtual Option<float> restingZ() const { return None; }
  /// Where this part goes back to in the world once it is let go, as a tool to its hook; none where it falls.
  virtual Option<Vector2> homePosition() const { return None; }

  // Drag blockers. Each owner adds and removes an id of its own, and any id stops a pick-up.
  virtual bool IsInteractable() const = 0;
  virtual void Disable(std::string_view blockerId) = 0;
  virtual void Enable(std::string_view blockerId) = 0;
  virtual bool IsDraggingBlockedBy(std::string_view blockerId) const = 0;

  /// World units in each frame, averaged over the last few.
  virtual Vector2 inertia() const = 0;
  /// Degrees in each frame, averaged likewise.
  virtual float torque() const = 0;
  virtual void ForceFlip(bool flip) = 0;
  /// Adds the scale of that priority, or with None takes it away.
  virtual void SetTargetScale(Option<float> scale, ScaleTweenPriority priority) = 0;
  /// Gives it at once the size that is its own now, as a load would, in place of one that something else gave it, such
  /// as a holder that shrank it to fit. While a finger has it, the size that it takes for the finger comes by itself.
  virtual void TakeBackOwnSize() = 0;
  /// The local scale of its transform that it is on its way to, while it grows or shrinks, as it does back to its own
  /// size once a finger lets go; none while its size stays as it is.
  virtual Option<Vector3> restingScale() const { return None; }
  /// Turns it upright about the axis of the view over that time, as what a finger carries out of the gravity chamber.
  /// A fall completed at once ends the turn too.
  virtual void TurnUpright(float seconds) = 0;
  /// The local angle of its transform, in degrees, that it is on its way to while it turns upright; none while its
  /// turn stays as it is.
  virtual Option<float> restingAngle() const { return None; }
};

}  // namespace Vozira
