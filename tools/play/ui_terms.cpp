#include <fmt/format.h>

#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "play/targets.h"
#include "play/vocabulary.h"

namespace Vozira::Play {
namespace {

/// Whether a tap on it would land on it, and not on a popup or a fader in front.
bool IsUncovered(Entity& entity) {
  const Graphic* front = IsInView(entity) ? Use<UiSystem>().Raycast(*ScreenPointOf(entity)) : nullptr;
  return front && front->entity().IsWithin(entity);
}

Option<std::string> DescribeButton(Entity& entity) {
  if (!entity.GetComponent<IClickHandler>() && !entity.GetComponent<IPressHandler>()) return {};
  return IsUncovered(entity) ? "button" : "covered button";
}

Option<std::string> DescribeText(Entity& entity) {
  const TextLabel* label = entity.GetComponent<TextLabel>();
  if (!label) return {};
  constexpr int kLongest = 60;
  return fmt::format("text \"{:.{}}\"", label->text().substr(0, label->text().find('\n')), kLongest);
}

Finding HasText(Player&, Words& words) {
  const std::string name = words.Next("a name");
  const std::string wanted = words.Next("a text");
  const TextLabel* label = FindEntity(name).GetComponentInChildren<TextLabel>();
  if (!label) throw ScriptError(fmt::format("`{}` shows no text.", name));
  return {label->text() == wanted, fmt::format("it says \"{}\"", label->text())};
}

Finding IsTappable(Player&, Words& words) { return AnyOfName(words, "in view and uncovered", IsUncovered); }

}  // namespace

void AddUiTerms(Vocabulary& vocabulary) {
  vocabulary.facts.insert(vocabulary.facts.end(),
                          {{"text NAME TEXT", "its label, or the first below it, says exactly this", HasText},
                           {"tappable NAME", "this piece of UI is in view, and no other covers it", IsTappable}});
  vocabulary.describers.insert(vocabulary.describers.end(), {DescribeButton, DescribeText});
}

}  // namespace Vozira::Play
