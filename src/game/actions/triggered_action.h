// One step of a designer's action list.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/math.h"
#include "core/option.h"
#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/content/type_registry.h"
#include "game/objects/common_args.h"

namespace Vozira {

class TriggeredActions;

/// Where an action takes place: at a fixed world point, or at a transform.
class ActionTarget {
 public:
  ActionTarget(Vector3 position) : _target(position) {}
  ActionTarget(Transform& transform) : _target(Handle<Transform>(transform)) {}

  bool isTransform() const { return std::holds_alternative<Handle<Transform>>(_target); }
  /// Empty for a fixed point.
  Handle<Transform> transform() const;
  /// Throws when the transform is gone.
  Vector3 position() const;

 private:
  std::variant<Vector3, Handle<Transform>> _target;
};

/// What one run of an action is given.
struct ActionRun {
  const PostLoadInitCommonArgs& commonArgs;
  /// Set in a restore and at first placement: go to the end state at once, without animation or sound.
  bool isImmediate = false;
  /// Full in a list with a target.
  Option<ActionTarget> target;
  Option<Color> colorOverride;
};

/// What both kinds of action share. A run belongs to the scene and keeps its action alive, so an effect may use `this`
/// after a wait, though its object may be gone by then. It is dropped when the scene unloads.
class TriggeredActionBase : public std::enable_shared_from_this<TriggeredActionBase> {
 public:
  virtual ~TriggeredActionBase() = default;

  /// An override calls this one too.
  virtual void Describe(Fields& fields);
  /// When its list is initialised, before any run.
  virtual void Initialize(IAudioManager&) {}
  /// The entity that a failure's message names, or null.
  virtual const Entity* ObjectForLogging() const { return nullptr; }
  /// Where no entity is named: the asset that a failure's message names, or null.
  virtual const Asset* AssetForLogging() const { return nullptr; }
  /// What its list plays in place of all its own actions when this one would make nothing for its limit, as a spawn
  /// action whose things are all about: a touch then says "not now", and not its "yes" with nothing to show for it.
  /// Null while it can do its work, or where it gives no such answer.
  virtual const TriggeredActions* AnswerAtItsLimit(const ActionRun&) const { return nullptr; }

  /// Starts the effect. The task ends with it, or at once for a skippable action. Dropping the task stops nothing.
  Task<> OnTrigger(ActionRun run);
  /// From a trigger until one ends without failing.
  bool IsPlaying() const { return _isPlaying; }

  /// Actions do not compare their fields: any two that exist are alike.
  std::vector<std::string> GetDiff(const TriggeredActionBase* other) const;

 protected:
  /// The effect. One that never waits need not be a coroutine: it does its work and returns `{}`.
  virtual Task<> PlayAction(ActionRun run) = 0;
  /// Whether a trigger lasts as long as the effect.
  virtual bool HoldsItsList() const { return _isNonSkippable; }

  bool isNonSkippable() const { return _isNonSkippable; }

  /// For `ObjectForLogging`: null when the reference is empty or dead.
  template <class T>
  static const Entity* EntityOf(const Handle<T>& reference) {
    return reference ? &reference->entity() : nullptr;
  }

 private:
  static Task<> Trigger(std::shared_ptr<TriggeredActionBase> action, ActionRun run);
  static Task<> Play(std::shared_ptr<TriggeredActionBase> action, ActionRun run);

  bool _isNonSkippable = true;  ///< The next action starts only after this one has finished.
  bool _isPlaying = false;
};

/// An action that needs no target. It can stand in both kinds of list, unless it says
/// `static constexpr bool kPlainListOnly = true`.
class TriggeredAction : public TriggeredActionBase {
 public:
  static constexpr bool kPlainListOnly = false;
};

/// An action that works on the run's target, and so can stand only in a list with one.
class TriggeredActionWithTarget : public TriggeredActionBase {};

/// An action whose effect depends on a number that its object draws once and saves.
class ITriggeredActionRandomized {
 public:
  virtual void SetRandomValue(int randomValue) = 0;

 protected:
  ~ITriggeredActionRandomized() = default;
};

template <class Action>
void AddAction(TypeRegistry& types) {
  if constexpr (std::derived_from<Action, TriggeredAction>) {
    types.Add<TriggeredAction, Action>();
    if constexpr (Action::kPlainListOnly) return;
  }
  types.Add<TriggeredActionBase, Action>();
}

/// Lets content name the actions, each in the kinds of list that it can stand in.
template <class... Actions>
void AddActions(TypeRegistry& types) {
  (AddAction<Actions>(types), ...);
}

}  // namespace Vozira
