// Actions that work another object's switch, as a tap on it would.
#pragma once

#include "game/actions/triggered_action.h"

namespace Vozira {

class ToggleClickable;
class ToggleClickableForwarder;

/// An action that names a toggle.
class ToggleClickableAction : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 protected:
  /// Throws when it is gone.
  ToggleClickable& toggle() const;

 private:
  Handle<ToggleClickableForwarder> _ref;
};

/// Brings a toggle to a state. If the toggle is busy, a skippable action tries once more at the next update.
class ChangeToggleClickableState final : public ToggleClickableAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  bool _state = false;
};

/// Flips a toggle, unless it is busy.
class ToggleToggleClickableState final : public ToggleClickableAction {
 private:
  Task<> PlayAction(ActionRun run) override;
};

/// Allows or forbids switching a toggle. That is not saved.
class EnableDisableToggleClickable final : public ToggleClickableAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  bool _state = false;
};

}  // namespace Vozira
