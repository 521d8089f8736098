// Actions that take an object out of the house. Both wait for the end of a frame first, also in an immediate run.
// They are for spawned objects: one that the scene places would be back at the next load.
#pragma once

#include "game/actions/triggered_action.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// Swaps an object for a new one, which takes over its hand, holder or surface, and the one thing snapped onto it.
/// One that cannot be destroyed stays as it is, alone.
class ReplaceObject final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_holder); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<InteractableObjectHolder> _holder;
  InteractableObjectHolderBundleAssetRef _replacement;
};

/// Destroys an object, and what it carries.
class DestroyObject final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_holder); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<InteractableObjectHolder> _holder;
  bool _force = false;  ///< Even if it says that it cannot be destroyed.
};

}  // namespace Vozira
