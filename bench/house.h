// The whole game for the figures of the house: the real app and content, on a fixed clock and without a display.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_app.h"
#include "game/objects/object_resolver.h"
#include "play/player.h"

namespace Bench {

using namespace Vozira;

/// Where the menu lets a child in: a storey, and which end of it the camera shows.
struct Room {
  int storey = 0;
  bool right = false;

  std::string button() const { return "Storey" + std::to_string(storey) + (right ? "Right" : "Left"); }
};

/// The rooms that the menu leads to.
std::vector<Room> MenuRooms();

/// Milliseconds of a steady clock, as a double.
inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Runs the real app and walks it about as a child's taps would. The clock is fixed and nothing sleeps, so that a
/// designed wait (a fade, the loading bar's creep, a camera glide) costs only the work of its frames. The times that
/// it gives count the app's construction and its frames alone, not the checks between frames.
class House {
 public:
  House();
  ~House();

  HeadlessApp& app() { return _app; }
  Play::Player& player() { return _player; }

  /// Starts the app and gives the milliseconds until the title is on the screen and its play button can be tapped.
  double StartToTitle();
  /// From the title, or the floor selection, into the room. Gives the milliseconds from the tap that chooses the
  /// storey to the first frame in which it can be played.
  double Enter(Room room);
  /// From the house back to the floor selection.
  void LeaveToMenu();

  /// Milliseconds of one frame.
  double TimedStep();
  /// Whether the play tool's fact holds; false for a target that does not exist.
  bool Holds(std::string_view fact);
  /// The objects of the house.
  ObjectResolver& resolver() const;

 private:
  /// Steps until `fact` holds, and gives the milliseconds that the frames took.
  double StepUntil(std::string_view fact, bool wanted = true);

  Play::Vocabulary _vocabulary;
  HeadlessApp _app;
  Play::Player _player;
};

/// The screen points of the objects in view that a finger can carry, and of the dolls in view.
struct View {
  std::vector<Vector2> draggables;
  int dolls = 0;
};
View LookAround();

/// Ten fingers that each pick up a thing in view, carry it across the room, rest and let go, then take the next, out of
/// step with one another.
class TenFingers {
 public:
  static constexpr int kFingers = 10;

  explicit TenFingers(House& house) : _house(house) {}
  ~TenFingers();

  /// Moves every finger on by a frame, and runs it. Gives the frame's microseconds.
  double Frame();

 private:
  /// Where in its round the finger is in that frame: kNotYet before its first.
  static int StepOf(int finger, int frame);
  static bool IsDown(int step);
  /// Whether a finger that is down holds what lies at the point, or soon will.
  bool IsUnderAFinger(Vector2 point) const;

  House& _house;
  std::vector<Vector2> _targets;
  int _frame = 0;
  int _drags = 0;
  std::vector<Vector2> _from = std::vector<Vector2>(kFingers);
  std::vector<Vector2> _to = std::vector<Vector2>(kFingers);

  static constexpr int kNotYet = -1;
};

/// A figure of this process's memory as the system gives it, such as "VmRSS" (resident now) or "VmHWM" (its peak).
double MemoryKilobytes(std::string_view field);

/// The value below which `share` of the samples lie.
double Percentile(std::vector<double> samples, double share);

}  // namespace Bench
