/*
 * Rebuilds the console's list from the registered entries each time Show is called. Show groups
 * the entries by category and adds a heading for each, and std::visit picks the AddControl
 * overload that fits an entry's control. Lines are made from templates under `_list`, and their
 * buttons call the registered callbacks and setters.
 */
#include "services/console/debug_panel.h"

#include <map>

#include "engine/content/fields.h"
#include "engine/ui/text.h"

namespace Brimvale {
namespace {

constexpr float kFloatStep = 0.1f;

Text& LabelOf(Entity& line) { return Deref(line.Find("Label")).RequireComponent<Text>(); }

// Gives the value after one press. A bool ignores its present value: More gives true, Less gives
// false. An int of 5 goes to 4 or 6; a float of 0.95 with a range up to 1 goes to 1.05 and is
// clamped to 1.
template <class T>
T Stepped(const DevConsole::Setting<T>& setting, int direction) {
  if constexpr (std::same_as<T, bool>) {
    return direction > 0;
  } else {
    const T value = setting.getter() + static_cast<T>(direction * (std::integral<T> ? 1 : kFloatStep));
    return setting.range ? static_cast<T>(setting.range->Clamp(static_cast<float>(value))) : value;
  }
}

}  // namespace

void DebugPanel::Describe(Fields& fields) {
  ConsoleScreen::Describe(fields);
  fields.Add("_list", _list).Required();
  fields.Add("_heading", _heading).Required();
  fields.Add("_button", _button).Required();
  fields.Add("_setting", _setting).Required();
}

void DebugPanel::Show() {
  entity().SetActive(true);
  for (Entity* line : _list->children()) line->Destroy();

  // The map sorts categories by name, while each vector keeps the order in which entries() gave
  // them.
  std::map<std::string, std::vector<DevConsole::Entry>> categories;
  for (const auto& entry : DevConsole::Instance().entries()) categories[entry.category].push_back(entry);
  for (const auto& [category, entries] : categories) {
    AddLine(*_heading, category);
    for (const auto& entry : entries) {
      std::visit([&](const auto& control) { AddControl(entry.title, control); }, entry.control);
    }
  }
}

Entity& DebugPanel::AddLine(const Template& line, const std::string& title) {
  Entity& added = line.Instantiate({.parent = &*_list, .name = Some(title)});
  LabelOf(added).SetText(title);
  return added;
}

void DebugPanel::AddControl(const std::string& title, const std::function<void()>& onClick) {
  Button& button = AddLine(*_button, title).RequireComponent<Button>();
  button.onClick().Subscribe(button.tracker(), onClick);
}

template <class T>
void DebugPanel::AddControl(const std::string& title, const DevConsole::Setting<T>& setting) {
  Entity& line = AddLine(*_setting, title);
  // Holds copies of the title and the setting, because the buttons outlive the local map in Show.
  // It calls the getter again each time, so after a press the label shows what the setter made of
  // the value.
  const auto showValue = [label = Handle(&LabelOf(line)), title, setting] {
    label->SetText(FormatText("{}: {}", title, setting.getter()));
  };
  showValue();
  for (const int direction : {-1, 1}) {
    Button& button = Deref(line.Find(direction < 0 ? "Less" : "More")).RequireComponent<Button>();
    if constexpr (std::is_arithmetic_v<T>) {
      button.onClick().Subscribe(button.tracker(), [setting, direction, showValue] {
        setting.setter(Stepped(setting, direction));
        showValue();
      });
    } else {
      button.entity().SetActive(false);  // There is no keyboard, so a text is only shown.
    }
  }
}

}  // namespace Brimvale
