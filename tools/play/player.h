#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/headless_app.h"
#include "core/log.h"
#include "engine/system/json.h"
#include "engine/system/settings_store.h"
#include "play/vocabulary.h"

namespace Vozira::Play {

/// Plays scripts against the app, and holds it to logging no error that the script does not expect.
class Player {
 public:
  /// Warnings and worse go to `output`, and with `verbose` every line that is logged.
  Player(HeadlessApp& app, const Vocabulary& vocabulary, std::ostream& output, bool verbose = false);

  /// Starts the app, plays the script and quits. Throws a ScriptError that begins "name:line: ".
  void Play(std::istream& script, std::string_view name);

  // For the terms.

  HeadlessApp& app() const { return _app; }
  HeadlessPlatform& platform() const { return _app.platform(); }
  const Vocabulary& vocabulary() const { return _vocabulary; }
  std::ostream& output() const { return _output; }

  /// Starts a run and lets its first frame lay the screen out. A data folder without settings is taken to be that of
  /// a grown-up who has closed the privacy notice already, so that it does not stand in every script's way.
  void StartApp();
  /// A script begins with the tutorials done, so that they cover nothing it touches. After this, the next start finds
  /// them never shown, and the ones after it as the app left them.
  void ShowTutorials() { _markTutorialsDone = false; }
  /// From the next start on, the remote configuration fetches this value for the key.
  void SetRemoteValue(const std::string& key, Json value);
  /// Empties the data folder and starts a run as on a new installation, with its privacy notice.
  void StartAsNewInstallation();
  /// Plays one line, for a command that is made of others.
  void Do(std::string_view line);
  /// Whether a fact, written as after `expect`, holds.
  bool Holds(std::string_view fact);
  /// Where each finger that is down stands.
  std::map<int, Vector2>& fingers() { return _fingers; }
  /// Excuses the logged errors that contain `text`. False if there is none.
  bool ExcuseErrors(std::string_view text);

 private:
  /// An error in the log, and the line that was playing.
  struct LoggedError {
    std::string place;
    std::string text;
  };

  /// Starts the app on the data folder as it is.
  void Launch();
  void AtPlace(std::string place, const std::function<void()>& action);
  void RefuseLoggedErrors() const;
  void Hear(LogT level, std::string_view line);

  HeadlessApp& _app;
  const Vocabulary& _vocabulary;
  std::ostream& _output;
  bool _verbose;
  Json _remoteValues;                      ///< Null while the script has set none.
  Option<bool> _markTutorialsDone = true;  ///< At the next start; none leaves them.
  std::string _place;
  std::map<int, Vector2> _fingers;
  std::vector<LoggedError> _errors;
  Log::ScopedSink _sink{[this](LogT level, std::string_view line) { Hear(level, line); }};
};

/// As a grown-up leaves it who has closed the privacy notice and seen the promo popup as often as it comes.
void MarkNoticesSeen(SettingsStore& settings);

}  // namespace Vozira::Play
