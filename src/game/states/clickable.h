#pragma once

#include "game/objects/capabilities/clickable.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Runs a list of actions when it is tapped: {"actions": […]}.
class Clickable : public ISerializedInteractable, public IClickable {
 public:
  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  bool AreTriggerActionsRunning() const override { return _actions.isPlaying(); }
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;

  const TriggeredActions& actions() const { return _actions; }

 private:
  TriggeredActions _actions;
};

}  // namespace Vozira
