/*
 * Runs the taps of a single part of an object. `ClickablePart` holds the content, and
 * `ClickablePartInit` shares its action lists, initialises them and runs one of them for each
 * accepted click. A click passes from `InvokeAction` through `KeepAliveThroughClick` to `Click`,
 * which tests, announces the click, awaits the actions and announces the end.
 */
#include "game/actions/clickable_part.h"

#include "core/log.h"
#include "engine/async/completion_source.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/objects/object_init.h"

namespace Vozira {

void ClickablePart::Describe(Fields& fields) {
  fields.Add("_clickActions", _clickActions).Required();
  fields.Add("_maybeBlockedClickActions", _maybeBlockedClickActions);
}

std::vector<CustomError> ClickablePart::Validate() const {
  if (entity().GetComponent<Collider>()) return {};
  return {{"no collider on clickable part"}};
}

ClickablePartInit::ClickablePartInit(ClickablePart& backing, ObjectInit& init)
    : _backing(backing),
      _init(init),
      _clickActions(backing.clickActions()),
      _blockedClickActions(backing.blockedClickActions()) {
  // Colliders are gathered once, here, so one that is added to the entity later is not found by
  // `GetCollider`.
  for (Collider* collider : backing.entity().GetComponents<Collider>()) _colliders.emplace_back(collider);
  Deref(_clickActions).Initialize(init);
  if (_blockedClickActions) _blockedClickActions->Initialize(init);
}

Collider* ClickablePartInit::GetCollider() const {
  for (const Handle<Collider>& collider : _colliders) {
    if (collider && collider->enabled()) return collider.get();
  }
  return nullptr;
}

bool ClickablePartInit::canBeClickedAndNoActionsArePlaying() const {
  // Both lists are asked, whatever the blocked flag says now, so a change of the flag during a run
  // does not let the other list start beside it.
  const bool isPlayingBlockedActions = _blockedClickActions && _blockedClickActions->isPlaying();
  return _clickActions->canBeClickedAndNoActionsArePlaying() && !isPlayingBlockedActions;
}

Task<bool> ClickablePartInit::InvokeAction(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) {
  // The task is tied to the scene's lifetime, not to the caller. `commonArgs` goes along as a
  // pointer and must outlive the click.
  return RunOn(commonArgs.scene.lifetime(), KeepAliveThroughClick(shared_from_this(), &commonArgs, isImmediate));
}

void ClickablePartInit::Start(const PostLoadInitCommonArgs& commonArgs, bool isImmediate) {
  static_cast<void>(InvokeAction(commonArgs, isImmediate));
}

// Static, with the part taken by value: the coroutine then owns a reference until the click ends,
// whereas `Click` itself holds only `this`.
Task<bool> ClickablePartInit::KeepAliveThroughClick(std::shared_ptr<ClickablePartInit> part,
                                                    const PostLoadInitCommonArgs* commonArgs, bool isImmediate) {
  co_return co_await part->Click(commonArgs, isImmediate);
}

Task<bool> ClickablePartInit::Click(const PostLoadInitCommonArgs* commonArgs, bool isImmediate) {
  if (!canBeClickedAndNoActionsArePlaying()) co_return false;
  // Taken before the first wait, because the object may be gone by the time a failure has to be
  // logged.
  const std::string path = _init->entity().path();
  _onClick.Push();

  const ActionOptions options{.isImmediate = isImmediate};
  try {
    // Asked after `onClick` has been pushed, so a subscriber that blocks or unblocks the part
    // there still decides which list runs.
    if (runsBlockedActions()) {
      co_await _blockedClickActions->InvokeAction(*commonArgs, options);
    } else {
      co_await _clickActions->InvokeAction(*commonArgs, options);
    }
  } catch (const TaskCancelled&) {
    // The object went while its actions ran.
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Exception at {}:\n{}", path, failure));
  }

  // Reached after a cancellation or a logged failure too, so listeners that began something on
  // `onClick` can end it here. The result is then still true: it tells that the click was
  // accepted, not that its actions succeeded.
  _onFinish.Push();
  co_return true;
}

}  // namespace Vozira
