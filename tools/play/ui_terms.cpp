#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "play/player.h"
#include "play/targets.h"
#include "play/vocabulary.h"

namespace Vozira::Play {
namespace {

constexpr std::string_view kQuestion = "KidLock/Panel/QuestionText";
constexpr std::string_view kAnswer = "KidLock/Panel/Entry/AnswerText";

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

std::string ShownText(std::string_view name) {
  const TextLabel* label = FindEntity(name).GetComponentInChildren<TextLabel>();
  if (!label) throw ScriptError(fmt::format("`{}` shows no text.", name));
  return label->text();
}

/// The two digits that the gate's question names, as "one - six" names 1 and 6.
std::array<int, 2> GateAnswer(std::string_view question) {
  static constexpr std::array<std::string_view, 9> kDigits = {"one", "two",   "three", "four", "five",
                                                              "six", "seven", "eight", "nine"};
  std::array<int, 2> answer{};
  std::size_t found = 0;
  Words words(question);
  while (!words.empty() && found < answer.size()) {
    const std::string word = words.Next("a digit");
    const auto digit = std::ranges::find(kDigits, word);
    if (digit != kDigits.end()) answer[found++] = static_cast<int>(digit - kDigits.begin()) + 1;
  }
  if (found < answer.size())
    throw ScriptError(fmt::format("The gate asks \"{}\", which names no two digits.", question));
  return answer;
}

/// Answers the parental gate, whichever question it asks. Answered wrongly, it must clear the entry and keep the
/// question.
void AnswerGate(Player& player, Words& words) {
  if (!words.Accept("gate")) throw ScriptError("Only the gate can be answered: say `answer gate`.");
  const bool wrongly = words.Accept("wrongly");
  const std::string question = ShownText(kQuestion);
  std::array<int, 2> digits = GateAnswer(question);
  if (wrongly) digits[1] = digits[1] % 9 + 1;
  for (const int digit : digits) player.Do(fmt::format("tap KidLock/Panel/{}", digit));
  if (!wrongly) return;
  if (!ShownText(kAnswer).empty()) throw ScriptError("A wrong answer was left standing.");
  if (ShownText(kQuestion) != question) throw ScriptError("A wrong answer changed the question.");
}

}  // namespace

void AddUiTerms(Vocabulary& vocabulary) {
  vocabulary.facts.insert(vocabulary.facts.end(),
                          {{"text NAME TEXT", "its label, or the first below it, says exactly this", HasText},
                           {"tappable NAME", "this piece of UI is in view, and no other covers it", IsTappable}});
  vocabulary.commands.push_back(
      {"answer gate [wrongly]", "tap the digits that the parental gate asks for, or a wrong pair", AnswerGate});
  vocabulary.describers.insert(vocabulary.describers.end(), {DescribeButton, DescribeText});
}

}  // namespace Vozira::Play
