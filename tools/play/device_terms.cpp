// What a user does to the device, and what the app leaves on it.
#include <fmt/ranges.h>

#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "play/player.h"

namespace Vozira::Play {
namespace {

void Wait(Player& player, Words& words) { player.app().Wait(words.NextNumber("a time in seconds")); }

void Back(Player& player, Words&) {
  player.platform().PressBack();
  player.app().Step();
}

// The app is stepped once between losing and regaining the focus, so it runs in the paused state
// even when no time is given. With a time, Wait passes it there.
void Pause(Player& player, Words& words) {
  // Forgets the fingers that were down, so a script must put them down again after the pause;
  // until then `up` finds none.
  player.fingers().clear();
  player.platform().Post(FocusEvent{false});
  player.platform().Post(PauseEvent{true});
  player.app().Step();
  if (!words.empty()) Wait(player, words);
  // The events come back in the reverse order: the pause ends first, then the focus returns.
  player.platform().Post(PauseEvent{false});
  player.platform().Post(FocusEvent{true});
  // The tick that resumes runs no frame.
  player.app().Step(2);
}

// The data folder is left alone, so what the app has saved is there at the next start, and
// StartApp leaves an existing settings file as it is.
void Restart(Player& player, Words&) {
  player.app().Quit();
  player.StartApp();
}

// Unlike Restart, this goes through StartAsNewInstallation, which does not mark the notices as
// seen, so the app meets its first launch as a new user would. The app quits before its files are
// removed.
void Reinstall(Player& player, Words&) {
  player.app().Quit();
  player.StartAsNewInstallation();
}

// Differs from Restart in calling Kill where that calls Quit; the files stay as they are at that
// moment.
void Kill(Player& player, Words&) {
  player.app().Kill();
  player.StartApp();
}

void SetLanguage(Player& player, Words& words) {
  const std::string code = words.Next("a language code");
  player.app().Quit();
  // Set between the quit and the start, so that the new run has the language from its beginning.
  player.platform().SetLanguage(code);
  player.StartApp();
}

void SetRemote(Player& player, Words& words) {
  const std::string key = words.Next("a key");
  const std::string value = words.Next("a value");
  Json parsed;
  try {
    // Text that is JSON keeps its type, and other text becomes a string: `5` gives a number,
    // `hello` fails to parse and gives the string "hello".
    parsed = ParseJson(value);
  } catch (const std::exception&) {
    parsed = value;
  }
  // The player keeps the value, and Launch hands it over at this start and at later ones.
  player.SetRemoteValue(key, std::move(parsed));
  player.app().Quit();
  player.StartApp();
}

void SetDate(Player& player, Words& words) {
  player.platform().clock().SetLocalTime(ParseDate(words.Next("a date")));
  // One step lets the app run with the new time before the next line of the script.
  player.app().Step();
}

void Resize(Player& player, Words& words) {
  player.platform().screen().SetSize(ParseScreenSize(words.Next("a size")));
  player.app().Step();
}

Finding HasFile(Player& player, Words& words) {
  IFileSystem& files = player.platform().files();
  return {files.Exists(words.Next("a path")), fmt::format("the files are {}", files.List(""))};
}

Finding HasSetting(Player&, Words& words) {
  const Option<SettingsStore::Value> value = SettingsStore::Current().Find(words.Next("a key"));
  // Read before the check for a missing setting: the caller requires that no words are left, and
  // would otherwise complain of the value and not of the setting.
  const std::string wanted = words.Next("a value");
  if (!value) return {false, "there is no such setting"};
  // The stored value is compared as text, whatever its type, so an integer 1 equals the word `1`.
  const std::string text = std::visit([](const auto& each) { return fmt::to_string(each); }, *value);
  return {text == wanted, fmt::format("it is `{}`", text)};
}

Finding HasOpened(Player& player, Words& words) {
  const std::vector<std::string>& opened = player.platform().openedAddresses();
  // Without an address any opened one will do; with one, it must match in full, not in part.
  const bool holds = words.empty() ? !opened.empty() : std::ranges::count(opened, words.Next("an address")) > 0;
  return {holds, fmt::format("the opened addresses are {}", opened)};
}

Finding HasQuit(Player& player, Words&) {
  const bool isRunning = player.app().isRunning();
  return {!isRunning, isRunning ? "the app is running" : "the app has quit"};
}

}  // namespace

void AddDeviceTerms(Vocabulary& vocabulary) {
  vocabulary.commands.insert(
      vocabulary.commands.end(),
      {{"wait SECONDS", "let time pass", Wait},
       {"back", "press the back key", Back},
       {"pause [SECONDS]", "leave the app and come back to it", Pause},
       {"restart", "quit the app and start it again", Restart},
       {"kill", "end the app without warning and start it again", Kill},
       {"reinstall", "quit, empty the data folder and start as a new installation", Reinstall},
       {"resize WxH", "change the size of the screen", Resize},
       {"date WHEN", "set the device's clock as a user would, to 2025-12-31, 2025-06-04T10:59 or 2025-06-04T10:59:50",
        SetDate},
       {"language CODE", "start again with the system in this language, as a code such as ar", SetLanguage},
       {"remote KEY VALUE", "start again with the remote configuration giving this value", SetRemote}});
  vocabulary.facts.insert(vocabulary.facts.end(),
                          {{"file PATH", "the data folder has this file", HasFile},
                           {"setting KEY VALUE", "the settings store holds this", HasSetting},
                           {"opened [ADDRESS]", "this address, or any, has been opened", HasOpened},
                           {"quit", "the app has ended itself", HasQuit}});
}

}  // namespace Vozira::Play
