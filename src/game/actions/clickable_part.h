#pragma once

#include <memory>
#include <vector>

#include "engine/content/validation.h"
#include "engine/scene/component.h"
#include "game/objects/capabilities/clickable.h"
#include "reactive/subject2.h"

namespace Engine {
class Collider;
}

namespace Vozira {

/// A button, a door leaf or another part of an object that answers a tap of its own. It stands beside a collider.
class ClickablePart : public Component, public ICustomValidation {
 public:
  using Init = ClickablePartInit;

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;

  const std::shared_ptr<IClickable>& clickActions() const { return _clickActions; }
  /// What runs instead while the part is blocked.
  const Option<TriggeredActions>& blockedClickActions() const { return _maybeBlockedClickActions; }

 private:
  std::shared_ptr<IClickable> _clickActions;
  Option<TriggeredActions> _maybeBlockedClickActions;
};

/// The running side of a clickable part. Its object makes it with `std::make_shared`, since a click keeps it alive.
class ClickablePartInit : public std::enable_shared_from_this<ClickablePartInit> {
 public:
  ClickablePartInit(ClickablePart& backing, ObjectInit& init);
  virtual ~ClickablePartInit() = default;

  // These two throw once the object is gone.
  ClickablePart& backing() const { return *_backing; }
  ObjectInit& init() const { return *_init; }
  IClickable& clickable() const { return *_clickActions; }
  /// The first enabled collider of the part's entity, or null.
  Collider* GetCollider() const;

  IRxObservable2<> onClick() const { return _onClick; }
  IRxObservable2<> onFinish() const { return _onFinish; }

  bool areTriggerActionsRunning() const { return _clickActions->AreTriggerActionsRunning(); }
  bool canBeClickedAndNoActionsArePlaying() const;
  void SetBlocked(bool isBlocked) { _isBlocked = isBlocked; }
  /// Whether a click now would run the blocked actions. Without any, a blocked part acts as ever.
  bool runsBlockedActions() const { return _isBlocked && _blockedClickActions.isSome(); }

  /// False at once when the part cannot be clicked. A failure is logged. Dropping the task stops nothing.
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, bool isImmediate);
  /// The same, for a caller that does not wait.
  void Start(const PostLoadInitCommonArgs& commonArgs, bool isImmediate);

 protected:
  /// One click, from its test to `onFinish`.
  virtual Task<bool> Click(const PostLoadInitCommonArgs* commonArgs, bool isImmediate);

 private:
  static Task<bool> KeepAliveThroughClick(std::shared_ptr<ClickablePartInit> part,
                                          const PostLoadInitCommonArgs* commonArgs, bool isImmediate);

  Handle<ClickablePart> _backing;
  Handle<ObjectInit> _init;
  std::shared_ptr<IClickable> _clickActions;
  Option<TriggeredActions> _blockedClickActions;
  std::vector<Handle<Collider>> _colliders;
  Subject2<> _onClick;
  Subject2<> _onFinish;
  bool _isBlocked = false;
};

}  // namespace Vozira
