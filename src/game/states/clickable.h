#pragma once

#include "game/objects/capabilities/clickable.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Runs a list of actions when it is tapped: {"actions": […]}. While it is locked, a tap runs "_lockedActions"
/// instead, so that the child still sees and hears that it was touched.
class Clickable : public ISerializedInteractable, public IClickable {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  bool AreTriggerActionsRunning() const override { return _actions.isPlaying(); }
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;

  const TriggeredActions& actions() const { return _actions; }

 protected:
  const TriggeredActions& lockedActions() const { return _lockedActions; }
  /// Starts what a tap does while it is locked; the tap itself does nothing.
  void AnswerLockedTap(const PostLoadInitCommonArgs& commonArgs) const { _lockedActions.Start(commonArgs); }

 private:
  TriggeredActions _actions;
  TriggeredActions _lockedActions;
};

}  // namespace Vozira
