#pragma once

#include "game/actions/triggered_action.h"

namespace Vozira {

class DoorForwarder;

/// Opens or shuts all of an object's doors at once, by clicking those that stand otherwise.
class ChangeDoorsState final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<DoorForwarder> _ref;
  bool _state = false;  ///< True is open.
};

}  // namespace Vozira
