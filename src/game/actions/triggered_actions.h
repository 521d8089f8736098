// Designers' action lists. Content writes one as a list of actions: [{"type": "TriggeredDelay", …}, …].
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/content/field_value.h"
#include "game/actions/triggered_action.h"

namespace Vozira {

class ObjectInit;

/// How a list is to be run.
struct ActionOptions {
  /// Start every action at once, and ask each for its end state.
  bool isImmediate = false;
  /// Refuse to run while an earlier run that asked the same is playing.
  bool needToWaitForPreviousRunToRunAgain = true;
  Option<Color> colorOverride;
};

/// What both kinds of list share. Copies are the same list. A run belongs to the scene, so it goes on when it has
/// destroyed its own object. An action that fails is logged, and the next one runs.
class TriggeredActionsBase {
 public:
  using Actions = std::vector<std::shared_ptr<TriggeredActionBase>>;

  /// Prepares the actions, before the first run.
  void Initialize(const ObjectInit& owner) const;
  void InitializeWithAudio(IAudioManager& audio) const;

  std::span<const std::shared_ptr<TriggeredActionBase>> actions() const;
  bool hasActions() const { return _state != nullptr; }
  /// While a run that makes others wait is in progress.
  bool isPlaying() const;

  bool operator==(const TriggeredActionsBase&) const = default;

 protected:
  TriggeredActionsBase() = default;
  explicit TriggeredActionsBase(Actions actions);

  Task<bool> InvokeActionBase(ActionRun run, bool needToWaitForPreviousRunToRunAgain) const;
  Task<bool> InvokeInOrderBase(ActionRun run) const;

 private:
  struct State;

  /// `inOrder` awaits each action also in an immediate run, and plays throughout.
  static Task<bool> Run(std::shared_ptr<State> state, ActionRun run, bool marksPlaying, bool inOrder = false);

  std::shared_ptr<State> _state;  ///< Null for an empty list.
};

/// A list of actions that need no target.
class TriggeredActions : public TriggeredActionsBase {
 public:
  TriggeredActions() = default;
  explicit TriggeredActions(const std::vector<std::shared_ptr<TriggeredAction>>& actions);

  /// True once the list has run to its end; false at once when it is empty or refuses. Dropping the task stops nothing.
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, const ActionOptions& options = {}) const;
  /// The same, for a caller that does not wait.
  void Start(const PostLoadInitCommonArgs& commonArgs, const ActionOptions& options = {}) const;
  /// Runs the actions one after another, each awaited before the next also in an immediate run, and plays until the
  /// last has ended. True unless a run of this list is playing.
  Task<bool> InvokeInOrder(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) const;
};

/// A list of actions that are told where they take place, and perhaps in which colour.
class TriggeredActionsWithTarget : public TriggeredActionsBase {
 public:
  TriggeredActionsWithTarget() = default;
  explicit TriggeredActionsWithTarget(Actions actions) : TriggeredActionsBase(std::move(actions)) {}

  /// True once the list has run to its end; false at once when it is empty or refuses. Dropping the task stops nothing.
  Task<bool> InvokeAction(ActionTarget target, const PostLoadInitCommonArgs& commonArgs,
                          const ActionOptions& options = {}) const;
  /// The same, for a caller that does not wait.
  void Start(ActionTarget target, const PostLoadInitCommonArgs& commonArgs, const ActionOptions& options = {}) const;

  /// A loose likeness, where `==` is identity: both or neither are playing, and each action of this list is like one of
  /// the other's, as many times as the shorter list is long.
  bool Equals(const TriggeredActionsWithTarget& other) const;
};

}  // namespace Vozira

template <>
struct Engine::FieldReader<Vozira::TriggeredActions> {
  static void Read(const FieldValue& value, Vozira::TriggeredActions& target);
};

template <>
struct Engine::FieldReader<Vozira::TriggeredActionsWithTarget> {
  static void Read(const FieldValue& value, Vozira::TriggeredActionsWithTarget& target);
};
