// Actions that take an object from whatever holds it, set it down where another object is, and let it fall.
#pragma once

#include <memory>

#include "game/actions/triggered_action.h"
#include "game/interaction/placement_animation.h"
#include "game/objects/interactable_object_holder.h"
#include "game/save/object_location.h"

namespace Vozira {

/// Whether the object lies in the tray or floats in the gravity chamber: what keeps it there would not let it go, so
/// actions that fetch things leave it where the child put it.
bool IsPutAway(const ObjectInit& object);

/// Takes the object out of a finger that drags it, so that the drag does not carry it on from where an action put it.
void TakeFromFinger(ObjectInit& object);

/// Where to take an object, and how it gets there. An object that is put away stays.
class TeleportCommand {
 public:
  void Describe(Fields& fields);
  /// Nothing happens to an object that is there already.
  Task<> Run(Handle<ObjectInit> object, ActionRun run) const;

 private:
  /// Ends early when the object is gone.
  Task<> Animate(Handle<ObjectInit> object, Vector3 destination, bool isImmediate) const;

  InteractableObjectHolderRef _target;
  Vector3 _offset{0, 0, 0};
  std::unique_ptr<IAnimation> _animation;  ///< May be null.
};

/// Moves the object of a holder that content points at.
class TeleportHolderToOtherHolder final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_source); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<InteractableObjectHolder> _source;
  TeleportCommand _command;
};

/// Moves a scene object that content names by its id, or the oldest object of a template.
class TeleportHolderRefToOtherHolder final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  InteractableObjectHolderRef _source;
  TeleportCommand _command;
};

/// Moves the object that is the run's target.
class TeleportToHolder final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  TeleportCommand _command;
};

}  // namespace Vozira
