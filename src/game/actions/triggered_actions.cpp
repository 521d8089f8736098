/*
 * Reads action lists from content and runs them within the scene's lifetime. The public calls pack
 * their arguments into an ActionRun and end up in Run, which triggers the actions in list order
 * and logs the failures of those it awaits. Copies of a list and its runs share one State, so a
 * run started through one copy is seen as playing through the others.
 */
#include "game/actions/triggered_actions.h"

#include "core/log.h"
#include "engine/async/completion_source.h"
#include "engine/content/fields.h"
#include "engine/scene/scene.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

// Names the first place it finds: the action's entity, then its asset, then the entity of the
// target's transform. The index counts from 0, so the first action is reported as the "0th".
void LogFailure(const TriggeredActionBase& action, std::size_t index, const ActionRun& run,
                const std::exception& failure) {
  const Entity* place = action.ObjectForLogging();
  const Asset* asset = place ? nullptr : action.AssetForLogging();
  if (!place && !asset && run.target && run.target->transform()) place = &run.target->transform()->entity();
  const std::string named = place ? place->path() : asset ? asset->path() : "";
  Log::Error(FormatText("Exception while running {}th action {}! {}See next error message for stack trace.", index,
                        ShortTypeName(typeid(action)),
                        named.empty() ? "No object was passed to log. " : "object: " + named + "."));
  Log::Exception(failure);
}

template <class Action>
std::vector<std::shared_ptr<Action>> ReadActions(const FieldValue& value) {
  using Actions = std::vector<std::shared_ptr<Action>>;
  if (value.isNull()) return {};
  // Content may give the bare list or an object that holds it under "actions".
  const Actions actions = value.Has("actions") ? value["actions"].As<Actions>() : value.As<Actions>();
  // Null entries are refused here because Initialize and Run dereference each action unchecked.
  if (std::ranges::count(actions, nullptr) != 0) value.Fail("expected an action, not null");
  return actions;
}

}  // namespace

/// What a list's copies and its runs share.
struct TriggeredActionsBase::State {
  Actions actions;
  bool isPlaying = false;
};

TriggeredActionsBase::TriggeredActionsBase(Actions actions) {
  // An empty list gets no State, so hasActions() is a mere null check and Run answers false for
  // it.
  if (!actions.empty()) _state = std::make_shared<State>(std::move(actions));
}

void TriggeredActionsBase::Initialize(const ObjectInit& owner) const { InitializeWithAudio(owner.audio()); }

void TriggeredActionsBase::InitializeWithAudio(IAudioManager& audio) const {
  for (const auto& action : actions()) action->Initialize(audio);
}

// The span points into the shared State, so it must not outlive the last list or run that holds
// it.
std::span<const std::shared_ptr<TriggeredActionBase>> TriggeredActionsBase::actions() const {
  if (!_state) return {};
  return _state->actions;
}

bool TriggeredActionsBase::isPlaying() const { return _state && _state->isPlaying; }

Task<bool> TriggeredActionsBase::InvokeActionBase(ActionRun run, bool needToWaitForPreviousRunToRunAgain) const {
  Lifetime& scene = run.commonArgs.scene.lifetime();
  return RunOn(scene, Run(_state, std::move(run), needToWaitForPreviousRunToRunAgain));
}

Task<bool> TriggeredActionsBase::InvokeInOrderBase(ActionRun run) const {
  Lifetime& scene = run.commonArgs.scene.lifetime();
  return RunOn(scene, Run(_state, std::move(run), true, true));
}

// Owns a share of the State, so the run goes on if the list that started it is destroyed. With
// marksPlaying false it neither heeds nor changes the flag, and so may overlap other runs.
Task<bool> TriggeredActionsBase::Run(std::shared_ptr<State> state, ActionRun run, bool marksPlaying, bool inOrder) {
  if (!state || (marksPlaying && state->isPlaying)) co_return false;
  // A restore replays no spawn, so only a touch, or what a child does, meets a limit.
  if (!run.isImmediate) {
    for (const auto& action : state->actions) {
      // The first action with an answer replaces the whole run: nothing of this list is triggered,
      // its flag stays as it was, and the result is that of the answer's list, false if it
      // refuses.
      if (const TriggeredActions* answer = action->AnswerAtItsLimit(run)) {
        co_return co_await answer->InvokeAction(run.commonArgs);
      }
    }
  }
  // A plain immediate run awaits none of its actions, so it leaves the flag false; an immediate
  // run in order does wait, and must keep others out meanwhile.
  if (marksPlaying) state->isPlaying = inOrder || !run.isImmediate;

  for (std::size_t i = 0; i < state->actions.size(); ++i) {
    Task<> trigger = state->actions[i]->OnTrigger(run);
    // Dropping the task here does not stop the effect; the handlers below serve awaited actions
    // only.
    if (run.isImmediate && !inOrder) continue;
    try {
      co_await trigger;
    } catch (const TaskCancelled&) {
      // What the action waited for went with its object, as a tween does. That ends the action, and is no failure.
    } catch (const std::exception& failure) {
      LogFailure(*state->actions[i], i, run, failure);
    }
  }

  if (marksPlaying) state->isPlaying = false;
  co_return true;
}

TriggeredActions::TriggeredActions(const std::vector<std::shared_ptr<TriggeredAction>>& actions)
    : TriggeredActionsBase({actions.begin(), actions.end()}) {}

Task<bool> TriggeredActions::InvokeAction(const PostLoadInitCommonArgs& commonArgs,
                                          const ActionOptions& options) const {
  return InvokeActionBase({commonArgs, options.isImmediate}, options.needToWaitForPreviousRunToRunAgain);
}

Task<bool> TriggeredActions::InvokeInOrder(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) const {
  return InvokeInOrderBase({commonArgs, isImmediate});
}

void TriggeredActions::Start(const PostLoadInitCommonArgs& commonArgs, const ActionOptions& options) const {
  if (hasActions()) static_cast<void>(InvokeAction(commonArgs, options));
}

Task<bool> TriggeredActionsWithTarget::InvokeAction(ActionTarget target, const PostLoadInitCommonArgs& commonArgs,
                                                    const ActionOptions& options) const {
  return InvokeActionBase({commonArgs, options.isImmediate, target, options.colorOverride},
                          options.needToWaitForPreviousRunToRunAgain);
}

void TriggeredActionsWithTarget::Start(ActionTarget target, const PostLoadInitCommonArgs& commonArgs,
                                       const ActionOptions& options) const {
  if (hasActions()) static_cast<void>(InvokeAction(std::move(target), commonArgs, options));
}

// Counts the actions here that have a like one in the other list. With 2 here and 3 there, both
// find one, and 2 is the shorter length, so the lists are alike if their playing flags agree.
bool TriggeredActionsWithTarget::Equals(const TriggeredActionsWithTarget& other) const {
  const auto hasLike = [&other](const auto& action) {
    return std::ranges::any_of(other.actions(), [&](const auto& each) { return action->GetDiff(each.get()).empty(); });
  };
  const auto shorter = std::min(std::ssize(actions()), std::ssize(other.actions()));
  return isPlaying() == other.isPlaying() && std::ranges::count_if(actions(), hasLike) == shorter;
}

}  // namespace Vozira

// Reading the elements as TriggeredAction keeps actions that need a target out of a list that runs
// without one.
void Engine::FieldReader<Vozira::TriggeredActions>::Read(const FieldValue& value, Vozira::TriggeredActions& target) {
  target = Vozira::TriggeredActions(Vozira::ReadActions<Vozira::TriggeredAction>(value));
}

void Engine::FieldReader<Vozira::TriggeredActionsWithTarget>::Read(const FieldValue& value,
                                                                   Vozira::TriggeredActionsWithTarget& target) {
  target = Vozira::TriggeredActionsWithTarget(Vozira::ReadActions<Vozira::TriggeredActionBase>(value));
}
