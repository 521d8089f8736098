// Actions that take an object out of the house. Both wait for the end of a frame first, also in an immediate run.
// They are for spawned objects: one that the scene places would be back at the next load.
#pragma once

#include "game/actions/spawn_actions.h"
#include "game/actions/triggered_action.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// Swaps an object for a new one, which takes over its hand, holder or surface, and the one thing snapped onto it.
/// One that cannot be destroyed stays as it is, alone. As a spawn action does, it keeps no more than
/// `Spawning::kMostAtOnce` of its replacement in the house, as an egg hatches no chick while as many are about: the
/// object then stays as it is, and the list answers with `_atLimitActions`.
class ReplaceObject final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_holder); }
  void Initialize(IAudioManager& audio) override { _atLimit.Initialize(audio); }
  const TriggeredActions* AnswerAtItsLimit(const ActionRun& run) const override;

 private:
  Task<> PlayAction(ActionRun run) override;
  bool HasRoom(const ObjectInit& original, const ActionRun& run) const;

  Handle<InteractableObjectHolder> _holder;
  InteractableObjectHolderBundleAssetRef _replacement;
  AtLimitAnswer _atLimit;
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
