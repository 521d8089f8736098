// The developer console, pressed as a tester would once it is open.
#include <fmt/ranges.h>

#include "play/player.h"
#include "services/contracts/dev_console.h"

namespace Vozira::Play {
namespace {

void PressConsoleButton(Player& player, Words& words) {
  const std::string title = words.Next("a button's title");
  const Option<std::string> category = words.empty() ? None : Some(words.Next("a category"));
  DevConsole& console = DevConsole::Instance();
  console.ReportCorrectPin();  // Some buttons come with the console's first opening.
  std::vector<std::string> titles;
  for (const DevConsole::Entry& entry : console.entries()) {
    titles.push_back(entry.category + ": " + entry.title);
    const auto* press = std::get_if<std::function<void()>>(&entry.control);
    if (press && entry.title == title && (!category || entry.category == *category)) {
      (*press)();
      return player.app().Step();
    }
  }
  throw ScriptError(fmt::format("The console has no button `{}`; it has {}.", title, titles));
}

}  // namespace

void AddConsoleTerms(Vocabulary& vocabulary) {
  vocabulary.commands.push_back(
      {"console TITLE [CATEGORY]", "press a button of the developer console, as if it were open", PressConsoleButton});
}

}  // namespace Vozira::Play
