// The small steps of a list: a line in the log, a text, a pause.
#pragma once

#include <string>

#include "game/actions/triggered_action.h"

namespace Engine {
class TextLabel;
}

namespace Vozira {

/// Writes a line to the log, to show a designer when a list runs.
class LogMessage final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  std::string _message;
  bool _error = true;
};

/// Puts a fixed text into a label, untranslated.
class ChangeText final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override;

 private:
  Task<> PlayAction(ActionRun run) override;

  std::string _message;
  Handle<TextLabel> _text;
};

/// Holds up the actions after it.
class TriggeredDelay final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  float _delay = 1;  ///< Seconds of game time.
};

}  // namespace Vozira
