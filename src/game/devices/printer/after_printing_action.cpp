/*
 * Runs what follows a print: one action hands the count to the print's own display at once, the
 * other plays its texts on a text mesh with a wait after each.
 */
#include "game/devices/printer/after_printing_action.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/devices/printer/displayed_number.h"
#include "game/objects/object_init.h"

namespace Vozira {

Task<> AfterPrintingSetNumber::Invoke(Handle<ObjectInit> printed, int number) {
  if (auto* display = printed->GetProperty<DisplayedNumber>()) display->SetNumber(number);
  co_return;
}

void AfterPrintingChangeText::Describe(Fields& fields) {
  fields.Add("_textVariations", _textVariations);
  fields.Add("_textMesh", _textMesh).Required();
  fields.Add("_delay", _delay);
}

Task<> AfterPrintingChangeText::Invoke(Handle<ObjectInit>, int) {
  const Handle<TextMesh> text = _textMesh;
  for (const std::string& variation : _textVariations) {
    // The mesh may be gone after a wait, so the handle is tested again in each round.
    if (!text) co_return;
    text->SetText(variation);
    co_await Delay(_delay);
  }
  if (text) text->SetText("");
}

}  // namespace Vozira
