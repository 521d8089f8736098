/*
 * Walks the real app through its menu and into a room, and plays ten scripted fingers on what is
 * in view there. StepUntil carries the walk: it runs frames until a fact of the play tool holds,
 * so that each move ends in a state the next can start from. StartToTitle comes first, then Enter,
 * with LeaveToMenu before another room. TenFingers takes what it carries from LookAround and works
 * out where each finger is from one shared frame count. The free functions at the end read the
 * process's memory and pick a percentile.
 */
#include "house.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "game/flow/game_controller.h"
#include "game/interaction/interactions_manager.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "play/targets.h"

namespace Bench {
namespace {

constexpr int kStoreys = 4;
/// Ten seconds of game time; a walk through the menu that takes longer has gone wrong.
constexpr int kMostFrames = 600;

/// A finger's round: down on a thing, carry it, rest so that it is dropped and not thrown, lift, and wait.
constexpr int kCarryFrames = 30;
constexpr int kRestFrames = 8;
// Must be more than 39, the step at which a finger lifts. The steps from there to 49 are the wait.
constexpr int kRoundFrames = 50;
/// Pixels around a finger within which another would take hold of what it carries.
constexpr float kFingerReach = 60;

ObjectInit* ObjectOf(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  return holder ? holder->interactableInit() : nullptr;
}

}  // namespace

std::vector<Room> MenuRooms() {
  std::vector<Room> rooms;
  for (int storey = 0; storey < kStoreys; ++storey) {
    rooms.push_back({storey, false});
    rooms.push_back({storey, true});
  }
  return rooms;
}

// The player is handed the app and the vocabulary, which the class declares before it, so both are
// built before it and destroyed after it.
House::House() : _vocabulary(Play::Vocabulary::Full()), _player(_app, _vocabulary, std::cerr) {}

House::~House() {
  if (_app.isRunning()) _app.Kill();
}

double House::StartToTitle() {
  const auto start = std::chrono::steady_clock::now();
  _player.StartApp();
  return MillisecondsSince(start) + StepUntil("tappable PlayButton");
}

double House::Enter(Room room) {
  // After LeaveToMenu the storey buttons are already there, and the way through the play button is
  // skipped.
  if (!Holds("tappable " + room.button())) {
    StepUntil("tappable PlayButton");
    _player.Do("tap PlayButton");
    StepUntil("tappable " + room.button());
  }
  // A tap is a touch of a few frames, and the choice is made when the finger lifts.
  const auto start = std::chrono::steady_clock::now();
  _player.Do("tap " + room.button());
  const double tap = MillisecondsSince(start);
  return tap + StepUntil("storey " + std::to_string(room.storey)) + StepUntil("active LoadingScreen", false);
}

void House::LeaveToMenu() {
  _player.Do("tap HomeButton");
  StepUntil("tappable Storey0Left");
}

double House::TimedStep() {
  const auto start = std::chrono::steady_clock::now();
  _app.Step();
  return MillisecondsSince(start);
}

bool House::Holds(std::string_view fact) {
  try {
    return _player.Holds(fact);
  } catch (const Play::UnknownTarget&) {
    // StepUntil needs a plain false here: it goes on waiting for a button that does not exist yet,
    // and takes a loading screen that does not exist as inactive.
    return false;
  }
}

// Searches the entities at each call and keeps nothing, so it throws whenever no controller has an
// interaction manager.
ObjectResolver& House::resolver() const {
  for (const Entity* entity : Play::AllEntities()) {
    const auto* controller = entity->GetComponent<GameController>();
    if (controller && controller->interactionManager()) return controller->interactionManager()->resolver();
  }
  throw std::runtime_error("The house is not loaded.");
}

double House::StepUntil(std::string_view fact, bool wanted) {
  double milliseconds = 0;
  // The fact is checked before the first frame, so one that already holds runs no frame and gives
  // 0. Otherwise at most 600 frames run, with a check after each.
  for (int frame = 0; Holds(fact) != wanted; ++frame) {
    if (frame == kMostFrames) throw std::runtime_error(fmt::format("`{}` never became {}.", fact, wanted));
    milliseconds += TimedStep();
  }
  return milliseconds;
}

View LookAround() {
  View view;
  for (Entity* entity : Play::AllEntities()) {
    const ObjectInit* object = ObjectOf(*entity);
    if (!object || !Play::IsInView(*entity)) continue;
    // A doll counts even while it is carried, and may be among the draggables too. Those leave out
    // what is being dragged.
    if (object->GetProperty<ICharacter>()) ++view.dolls;
    const auto* draggable = object->GetProperty<IDraggable>();
    if (draggable && !draggable->IsDragged()) view.draggables.push_back(*Play::ScreenPointOf(*entity));
  }
  return view;
}

TenFingers::~TenFingers() {
  if (_frame == 0) return;
  for (int finger = 0; finger < kFingers; ++finger) {
    // The count is already at the frame to come, so the last one played is one less.
    if (IsDown(StepOf(finger, _frame - 1))) {
      _house.app().platform().FingerUp(finger, _to[finger]);
    }
  }
  _house.app().Step();
}

// Judges by the frame before the current one. The finger that is asking does not get in its own
// way, as its step there is 49 or kNotYet.
bool TenFingers::IsUnderAFinger(Vector2 point) const {
  for (int finger = 0; finger < kFingers; ++finger) {
    const int step = StepOf(finger, _frame - 1);
    // While the finger rests, at steps 31 to 38, the cap keeps it at its end point; without it the
    // mix would run on past.
    const Vector2 at = glm::mix(_from[finger], _to[finger], std::min(1.f, static_cast<float>(step) / kCarryFrames));
    if (IsDown(step) && glm::distance(at, point) < kFingerReach) return true;
  }
  return false;
}

int TenFingers::StepOf(int finger, int frame) {
  // Fingers start five frames apart. Finger 3 starts at frame 15, and at frame 67 it is at step
  // (67 - 15) % 50 = 2 of its second round. So only one finger at a time is at step 0 and looks
  // for a thing.
  const int sinceStart = frame - finger * kRoundFrames / kFingers;
  return sinceStart < 0 ? kNotYet : sinceStart % kRoundFrames;
}

bool TenFingers::IsDown(int step) { return step != kNotYet && step <= kCarryFrames + kRestFrames; }

double TenFingers::Frame() {
  HeadlessPlatform& platform = _house.app().platform();
  for (int finger = 0; finger < kFingers; ++finger) {
    const int step = StepOf(finger, _frame);
    if (step == kNotYet) continue;
    if (step == 0) {
      std::vector<Vector2> things = LookAround().draggables;
      std::erase_if(things, [&](Vector2 thing) { return IsUnderAFinger(thing); });
      if (things.empty()) throw std::runtime_error("There is nothing to carry in view.");
      // Picks are spread without chance, so that a run can be repeated: with ten things each time,
      // the indices go 0, 7, 4, 1.
      _from[finger] = things[static_cast<std::size_t>(_drags++) * 7 % things.size()];
      // Across the room at the same height, where there is mostly something to stand on.
      _to[finger] = {static_cast<float>(platform.screen().size().x) - _from[finger].x, _from[finger].y};
      platform.FingerDown(finger, _from[finger]);
    } else if (step <= kCarryFrames) {
      platform.FingerMove(finger, glm::mix(_from[finger], _to[finger], static_cast<float>(step) / kCarryFrames));
    } else if (step == kCarryFrames + kRestFrames + 1) {
      platform.FingerUp(finger, _to[finger]);
    }
  }
  ++_frame;
  return _house.TimedStep() * 1000;
}

double MemoryKilobytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon must follow at once, so that a field which is only the start of a longer name does
    // not match.
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::stod(line.substr(field.size() + 1));
    }
  }
  throw std::runtime_error(fmt::format("This system does not give {} for a process.", field));
}

double Percentile(std::vector<double> samples, double share) {
  if (samples.empty()) return 0;
  // The index is rounded down: for 600 samples and a share of 0.99 it is 593, from 593.01. The
  // share must lie between 0 and 1. The samples are a copy, since nth_element reorders them.
  const auto at = samples.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(samples.size() - 1));
  std::ranges::nth_element(samples, at);
  return *at;
}

}  // namespace Bench
