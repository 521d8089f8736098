/*
 * Provides three small steps: a log line and a label text, which finish at once, and a pause,
 * whose task keeps the list waiting for the configured time.
 */
#include "game/actions/basic_actions.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/text/text_label.h"

namespace Vozira {

void LogMessage::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_message", _message);
  fields.Add("_error", _error);
}

Task<> LogMessage::PlayAction(ActionRun run) {
  // The suffix tells the two kinds of run apart: the message `hi` is written as `hi
  // isImmediate=False` in a normal run.
  const std::string line = _message + (run.isImmediate ? " isImmediate=True" : " isImmediate=False");
  if (_error) {
    Log::Error(line);
  } else {
    Log::Info(line);
  }
  return {};
}

void ChangeText::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_message", _message);
  fields.Add("_text", _text).Required();
}

const Entity* ChangeText::ObjectForLogging() const { return EntityOf(_text.As<Component>()); }

Task<> ChangeText::PlayAction(ActionRun) {
  _text->SetText(_message);
  return {};
}

void TriggeredDelay::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("delay", _delay).NotNegative();
}

Task<> TriggeredDelay::PlayAction(ActionRun) { return Delay(_delay); }

}  // namespace Vozira
