// Ten fingers that go for whatever can be touched, as a small child's do, on the real house. What must hold of the
// house after it is for its owner to say: the toddler's test checks it, and the benchmarks measure it.
#pragma once

#include <fmt/format.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/frame_loop.h"
#include "services/popups/popup_manager.h"
#include "whole_house.h"

namespace Vozira {

/// One finger of the child: down on a target, then a tap, a drag that comes to rest, a throw, or a long press.
struct ToddlerFinger {
  bool isDown = false;
  int framesToWait = 0;
  Vector2 at{};
  Vector2 to{};
  int framesToGo = 0;
  int framesToRest = 0;
};

/// Plays the house with ten random fingers, with storeys, back, pause, restarts and kills, the same for the same seed.
class Toddler {
 public:
  static constexpr int kFingers = 10;

  Toddler(std::uint64_t seed, HeadlessApp& app, Play::Player& player)
      : _seed(seed), _app(app), _random(seed), _player(player) {}
  Toddler(const Toddler&) = delete;
  Toddler& operator=(const Toddler&) = delete;
  virtual ~Toddler() = default;

  /// Starts the app on the seed and goes into a storey.
  void Start() {
    _app.SetSeed(_seed);
    _player.StartApp();
    EnterAnyStorey();
  }

  /// Plays that many frames. After each, `after` is told how many have been played, and may check the house; the play
  /// stops early when it gives false.
  void Play(int frames, const std::function<bool(int played)>& after) {
    for (_frame = 0; _frame < frames; ++_frame) {
      Step();
      if (!after(_frame + 1)) break;
    }
  }

  /// Where the run stands, for a failure.
  std::string Place() const {
    return fmt::format("seed {}, {:.1f} s of play, after {}", _seed, _frame * kFrameSeconds, _lastAct);
  }

 protected:
  /// After each frame of play and each grown-up thing.
  virtual void AfterEachStep() {}

  /// One frame of play, or one of the grown-up things.
  void Step() {
    if (!_app.isRunning()) Do("restart");  // A button that ends the game may have been found.
    if (Chance(kBackPerSecond)) return Act([this] { Do("back"); });
    if (Chance(kLookElsewherePerSecond)) return Act([this] { LookElsewhere(); });
    if (Chance(kPausePerSecond)) return Act([this] { Do(fmt::format("pause {}", Between(0, 30))); });
    if (Chance(kRestartPerSecond)) return Act([this] { Restart("restart"); });
    if (Chance(kKillPerSecond)) return Act([this] { Restart("kill"); });
    if (_frame % kFramesBetweenSurveys == 0) Survey();
    for (int index = 0; index < kFingers; ++index) Move(index, _fingers[index]);
    _app.Step();
    AfterEachStep();
  }

  void Do(const std::string& line) {
    _lastAct = line;
    _player.Do(line);
  }

  void Restart(const char* how) {
    Do(how);
    if (std::string_view(how) == "kill") ++_kills;
    EnterAnyStorey();
  }

  /// A popup, or the grown-ups' question or the question whether to leave the game, which are no popups.
  static bool IsCovered() {
    const auto isOpen = [](std::string_view panel) {
      return std::ranges::any_of(Play::FindEntities(panel),
                                 [](const Entity* each) { return each->activeInHierarchy(); });
    };
    const bool isAPageShown =
        std::ranges::any_of(kLegalPages, [](std::string_view page) { return !Play::FindEntities(page).empty(); });
    return PopupManager::Instance()->maybeCurrentPopup() || isAPageShown || isOpen(kGrownUpsQuestion) ||
           isOpen(kLeaveQuestion);
  }

  /// As a grown-up would: by the popup's close button, with the back key, or beside a popup, which closes it.
  void CloseWhatCovers() {
    for (int tries = 0; IsCovered() && tries < kMostBacksToClosePopups; ++tries) {
      if (const Option<std::string> close = CloseOfTopPage()) {
        Do("tap " + *close);
      } else if (std::ranges::any_of(kLegalPages, [](auto page) { return !Play::FindEntities(page).empty(); })) {
        // A page that is still sliding in or out.
      } else if (Entity* close = WholeHouse::CloseOfCurrentPopup(_player)) {
        Do("tap " + Play::TargetName(*close));
      } else {
        Do(tries % 2 == 0 ? "back" : "tap 50%,2%");  // Above the popup, and clear of the title's buttons.
      }
      _app.Wait(1);
    }
  }

  void EnterAnyStorey() {
    Do("until exists PlayButton");
    CloseWhatCovers();
    Do(fmt::format("enter {}", AnyOf(WholeHouse::Storeys())));
  }

  void LiftAll() {
    for (int index = 0; index < kFingers; ++index) {
      if (_fingers[index].isDown) _app.platform().FingerUp(index, _fingers[index].at);
      _fingers[index] = {.framesToWait = Between(0, 30)};
    }
    _app.Step();
  }

  std::uint64_t _seed;
  HeadlessApp& _app;
  int _frame = 0;
  std::string _lastAct = "the start";
  /// How often the game has been killed, which loses what was played since its last save.
  int _kills = 0;

 private:
  /// The targets in view are looked for again this often, since the looking is slow.
  static constexpr int kFramesBetweenSurveys = 15;
  /// How likely, in each second, each of the grown-up things is.
  static constexpr double kBackPerSecond = 1.0 / 20;
  static constexpr double kLookElsewherePerSecond = 1.0 / 25;
  static constexpr double kPausePerSecond = 1.0 / 60;
  static constexpr double kRestartPerSecond = 1.0 / 120;
  static constexpr double kKillPerSecond = 1.0 / 400;
  static constexpr int kMostBacksToClosePopups = 6;
  /// The legal pages, each of which covers the whole screen: the policy opens the other two over itself.
  static constexpr std::array<std::string_view, 3> kLegalPages{"terms_page", "faq_page", "privacy_page"};
  static constexpr std::string_view kGrownUpsQuestion = "KidLock/Panel";
  /// The back key opens it over the title, and closes it again.
  static constexpr std::string_view kLeaveQuestion = "BackPanel/ExitDialog";

  bool Chance(double perSecond) { return std::bernoulli_distribution(perSecond * kFrameSeconds)(_random); }
  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(_random); }
  template <class T>
  const T& AnyOf(const std::vector<T>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(_random)];
  }

  /// Lifts every finger, since the grown-up things take the whole screen.
  void Act(const std::function<void()>& act) {
    LiftAll();
    act();
    AfterEachStep();
  }

  /// The close button of the legal page on top, once it can be tapped.
  static Option<std::string> CloseOfTopPage() {
    for (std::string_view page : kLegalPages) {
      const std::string close = fmt::format("{}/Sheet/Close", page);
      const auto entities = Play::FindEntities(close);
      if (std::ranges::any_of(entities, [](const Entity* each) { return each->activeInHierarchy(); })) return close;
    }
    return None;
  }

  /// Brings some other object of the house into view, which may be on another storey.
  void LookElsewhere() {
    const std::vector<ObjectInit*> objects = WholeHouse::AllObjects();
    if (objects.empty()) return;
    ObjectInit* object = AnyOf(objects);
    if (!object->entity().activeInHierarchy() && !object->entity().parent()) return;
    // It may lie where no camera goes, such as inside a closed wardrobe, and stay out of view, or on a storey that is
    // out of reach.
    _lastAct = "look " + Play::TargetName(object->entity());
    try {
      static_cast<void>(Play::LookAt(_player, object->entity()));
    } catch (const Play::ScriptError&) {
    }
    // The child's own finger would have brought the view there, and the game judges it as where a scroll rests: the
    // play tool's look leaves it where it was asked to go, as no view of the game stays.
    for (const Entity* entity : Play::AllEntities()) {
      if (auto* camera = entity->GetComponent<CameraController>()) camera->LookAgain();
    }
  }

  /// What can be touched in view: every object and button that a script could name.
  void Survey() {
    _targets.clear();
    for (Entity* entity : Play::AllEntities()) {
      if (_player.vocabulary().Describes(*entity) && Play::IsInView(*entity)) {
        _targets.push_back(*Play::ScreenPointOf(*entity));
      }
    }
  }

  void Move(int index, ToddlerFinger& finger) {
    if (!finger.isDown) {
      if (finger.framesToWait-- > 0 || _targets.empty()) return;
      finger = {.isDown = true, .at = AnyOf(_targets)};
      _app.platform().FingerDown(index, finger.at);
      Plan(finger);
      return;
    }
    if (finger.framesToGo > 0) {
      finger.at += (finger.to - finger.at) / static_cast<float>(finger.framesToGo--);
      _app.platform().FingerMove(index, finger.at);
    } else if (finger.framesToRest-- <= 0) {
      _app.platform().FingerUp(index, finger.at);
      finger = {.framesToWait = Between(0, 90)};
    }
  }

  void Plan(ToddlerFinger& finger) {
    switch (Between(0, 3)) {
      case 0:  // a tap
        finger.framesToRest = Between(1, 6);
        break;
      case 1:  // a drag that comes to rest before it lets go
        finger.to = _targets.empty() ? finger.at : AnyOf(_targets);
        finger.framesToGo = Between(5, 60);
        finger.framesToRest = Between(8, 20);
        break;
      case 2:  // a throw
        finger.to = finger.at + Vector2(Between(-400, 400), Between(-300, 300));
        finger.framesToGo = Between(2, 8);
        break;
      default:  // a long press
        finger.framesToRest = Between(60, 240);
    }
  }

  std::mt19937_64 _random;
  Play::Player& _player;
  std::array<ToddlerFinger, kFingers> _fingers{};
  std::vector<Vector2> _targets;
};

}  // namespace Vozira
