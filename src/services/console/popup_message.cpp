/*
 * Fills a popup with a message's title and description, colours the title by style, and activates
 * it; a message that arrives while it is open replaces the text.
 */
#include "services/console/popup_message.h"

#include <stdexcept>

#include "engine/content/fields.h"

namespace Brimvale {
namespace {

Color TitleColor(MessageStyle style) {
  switch (style) {
    case MessageStyle::Default: return {0, 0, 0, 1};
    case MessageStyle::Success: return {0, 1, 0, 1};
    case MessageStyle::Error: return {1, 0, 0, 1};
  }
  // Reached only by a value outside the listed styles. With no default case, a compiler can warn
  // when a new style is not handled.
  throw std::out_of_range("style");
}

}  // namespace

void PopupMessage::Describe(Fields& fields) {
  ConsoleScreen::Describe(fields);
  fields.Add("_title", _title).Required();
  fields.Add("_description", _description).Required();
}

void PopupMessage::Show(const DevConsole::Message& message) {
  _title->SetColor(TitleColor(message.style));
  _title->SetText(message.title);
  _description->SetText(message.description);
  entity().SetActive(true);
}

}  // namespace Brimvale
