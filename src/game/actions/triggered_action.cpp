/*
 * Runs an action's effect as a task of the scene: OnTrigger starts Trigger, which awaits
 * PlayAction or hands it to a task of its own through Play, as HoldsItsList decides. The playing
 * flag follows Trigger, so a spawned effect may still be going on when it is cleared.
 */
#include "game/actions/triggered_action.h"

#include "core/match.h"
#include "engine/async/completion_source.h"
#include "engine/content/fields.h"
#include "engine/scene/scene.h"

namespace Vozira {

Handle<Transform> ActionTarget::transform() const { return AsCase<Handle<Transform>>(_target).GetOrDefault(); }

Vector3 ActionTarget::position() const { return isTransform() ? transform()->position() : std::get<Vector3>(_target); }

void TriggeredActionBase::Describe(Fields& fields) { fields.Add("_isNonSkippable", _isNonSkippable); }

Task<> TriggeredActionBase::OnTrigger(ActionRun run) {
  Lifetime& scene = run.commonArgs.scene.lifetime();
  return RunOn(scene, Trigger(shared_from_this(), std::move(run)));
}

Task<> TriggeredActionBase::Trigger(std::shared_ptr<TriggeredActionBase> action, ActionRun run) {
  action->_isPlaying = true;
  if (action->HoldsItsList()) {
    co_await action->PlayAction(run);
  } else {
    // Play takes its own copies of the action and the run, because this coroutine ends while the
    // effect may still be waiting.
    Spawn(run.commonArgs.scene.lifetime(), Play(action, run));
  }
  action->_isPlaying = false;
}

Task<> TriggeredActionBase::Play(std::shared_ptr<TriggeredActionBase> action, ActionRun run) {
  co_await action->PlayAction(run);
}

std::vector<std::string> TriggeredActionBase::GetDiff(const TriggeredActionBase* other) const {
  if (other) return {};
  return {"null"};
}

}  // namespace Vozira
