/*
 * Plays a script line by line and keeps track of what the app logs meanwhile. Each line runs
 * inside AtPlace, which records where the script is, so that Hear can file an error under the line
 * that caused it. Such errors stay pending until the next line that acts, or the end, where any
 * not excused stop the script. Starts of the app go through Launch, which puts back the state that
 * outlives a run.
 */
#include "play/player.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>

#include "core/enum_names.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "services/parents/intro_privacy_popup.h"
#include "services/promo/promo_popup.h"
#include "services/telemetry/local_remote_config.h"

namespace Vozira::Play {
namespace {

constexpr int kPromoPopupTimesSeen = 2;  ///< As often as it comes for a version, so that it covers nothing.

/// A logged error may still be excused by a line that only checks something.
bool Acts(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t\r");
  // Blank lines, comments and `expect` lines do not act, so `expect error TEXT` can still excuse
  // what the line before it logged. An `until` line does act.
  return start != std::string_view::npos && line[start] != '#' && !line.substr(start).starts_with("expect ");
}

}  // namespace

void MarkNoticesSeen(SettingsStore& settings) {
  settings.SetInt(IntroPrivacyPopup::WAS_SHOWN_KEY, 1);
  settings.SetString(PromoPopup::VERSION_KEY, std::string(Platform::appVersion()));
  settings.SetInt(PromoPopup::TIMES_SHOWN_KEY, kPromoPopupTimesSeen);
}

Player::Player(HeadlessApp& app, const Vocabulary& vocabulary, std::ostream& output, bool verbose)
    : _app(app), _vocabulary(vocabulary), _output(output), _verbose(verbose) {}

void Player::Play(std::istream& script, std::string_view name) {
  AtPlace(fmt::format("{}: at the start", name), [this] { StartApp(); });
  int number = 0;
  for (std::string line; std::getline(script, line);) {
    // Outside AtPlace, because the message names the place where the error was logged and not this
    // line.
    if (Acts(line)) RefuseLoggedErrors();
    // Blank lines and comments are counted too, so the number matches the script as an editor
    // shows it.
    AtPlace(fmt::format("{}:{}: {}", name, ++number, line), [&] { Do(line); });
  }
  AtPlace(fmt::format("{}: at the end", name), [this] { _app.Quit(); });
  RefuseLoggedErrors();
}

void Player::StartApp() {
  IFileSystem& files = platform().files();
  // Only when there are no settings yet, so a restart keeps what the app saved. They are saved
  // before Launch, so that the file is there when the app starts.
  if (!files.Exists(SettingsStore::kFileName)) {
    SettingsStore settings(files);
    MarkNoticesSeen(settings);
    settings.Save();
  }
  Launch();
}

void Player::StartAsNewInstallation() {
  IFileSystem& files = platform().files();
  for (const std::string& file : files.List("")) files.Remove(file);
  Launch();
}

void Player::SetRemoteValue(const std::string& key, Json value) { _remoteValues[key] = std::move(value); }

void Player::Launch() {
  _fingers.clear();
  _app.Start();
  // Null until SetRemoteValue first adds a key. The file is written anew at each launch, so the
  // values also survive a reinstallation, which empties the folder.
  if (!_remoteValues.is_null()) {
    // The fetch waits for analytics, which is ready frames after the start.
    constexpr const char* kRemoteValuesFile = "play_remote_config.json";
    platform().files().Write(kRemoteValuesFile, WriteJson(_remoteValues));
    TelemetryVendors::Current().remoteConfig = std::make_shared<LocalRemoteConfig>(kRemoteValuesFile);
  }
  if (_markTutorialsDone) MarkTutorials(*_markTutorialsDone);
  // False is applied to one launch and then forgotten, while true stays and is applied at each
  // launch.
  if (_markTutorialsDone == Some(false)) _markTutorialsDone = None;
  _app.Step();
}

bool Player::ExcuseErrors(std::string_view text) {
  // Removes every error that contains the text, and the number removed becomes true if it is not
  // 0.
  return std::erase_if(_errors, [&](const LoggedError& error) { return error.text.find(text) != std::string::npos; });
}

void Player::Do(std::string_view line) {
  Words words(line);
  if (words.empty()) return;
  _vocabulary.TakeCommand(words).run(*this, words);
  words.RequireEnd();
}

bool Player::Holds(std::string_view fact) {
  Words words(fact);
  return _vocabulary.TakeFact(words).run(*this, words).holds;
}

void Player::AtPlace(std::string place, const std::function<void()>& action) {
  // Set before the action runs, since Hear reads it for errors logged meanwhile.
  _place = std::move(place);
  try {
    action();
  } catch (const std::exception& error) {
    throw ScriptError(fmt::format("{}\n  {}", _place, DescribeException(error)));
  }
}

void Player::RefuseLoggedErrors() const {
  if (_errors.empty()) return;
  throw ScriptError(fmt::format("{}\n  An error was logged: {}", _errors.front().place, _errors.front().text));
}

void Player::Hear(LogT level, std::string_view line) {
  // Kept whether or not the line is printed; printing depends on `_verbose` only below the level
  // of a warning.
  if (level >= LogT::Error) _errors.push_back({_place, std::string(line)});
  if (_verbose || level >= LogT::Warning) _output << fmt::format("[{}] {}\n", EnumName(level), line);
}

}  // namespace Vozira::Play
