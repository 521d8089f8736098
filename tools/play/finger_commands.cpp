// Everything here goes in as touches, so a covered or blocked object does not answer.
#include <fmt/format.h>

#include "engine/input/touch.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

// Steps taken after the one in Press, so the finger rests on the screen a little longer than this.
constexpr int kTapFrames = 3;
constexpr float kDragSeconds = 0.5f;
/// A finger that rests this long before it lifts drops what it holds, and does not throw it.
constexpr int kRestFrames = 8;

Vector2 NextPoint(Words& words) { return Aim(words.Next("a target")); }

float SecondsOr(Words& words, float usual) {
  return words.Accept("in") ? words.NextNumber("a time in seconds") : usual;
}

int NextFinger(Words& words) {
  const std::string word = words.Next("a finger");
  // Exactly one digit is taken, so `10` is refused and `7` gives 7 by its distance from '0'.
  if (word.size() != 1 || !std::isdigit(word[0]))
    throw ScriptError(fmt::format("`{}` is no finger from 0 to 9.", word));
  return word[0] - '0';
}

int FreeFinger(Player& player) {
  // The lowest finger that is up: while a script holds finger 0 down, a tap uses finger 1.
  for (int finger = 0; finger < kMaxFingers; ++finger) {
    if (!player.fingers().contains(finger)) return finger;
  }
  throw ScriptError("All fingers are down.");
}

// Returns the entry itself, so that Slide can change the place in the map. The reference holds
// until Lift erases the finger.
Vector2& PlaceOf(Player& player, int finger) {
  const auto found = player.fingers().find(finger);
  if (found == player.fingers().end()) throw ScriptError(fmt::format("Finger {} is not down.", finger));
  return found->second;
}

void Press(Player& player, int finger, Vector2 point) {
  // emplace leaves an existing entry untouched and reports it, so a finger already down keeps its
  // place and no second touch is sent.
  if (!player.fingers().emplace(finger, point).second) throw ScriptError(fmt::format("Finger {} is down.", finger));
  player.platform().FingerDown(finger, point);
  player.app().Step();
}

void Slide(Player& player, int finger, Vector2 to, float seconds) {
  // The map gets the end point at once, while `from` keeps the old place for the steps between. A
  // finger that is not down throws here, before anything is sent.
  const Vector2 from = std::exchange(PlaceOf(player, finger), to);
  // At least one frame, so a time of 0 jumps to the end in a single move.
  const float frames = std::max(1.f, std::round(seconds / static_cast<float>(kFrameSeconds)));
  for (float frame = 1; frame <= frames; ++frame) {
    // The fraction ends at exactly 1, so the last move lands on `to`: with 4 frames it is 0.25,
    // 0.5, 0.75, 1.
    player.platform().FingerMove(finger, glm::mix(from, to, frame / frames));
    player.app().Step();
  }
}

void Lift(Player& player, int finger) {
  // The touch ends where the finger was last recorded, so the place must be read before the entry
  // is erased.
  player.platform().FingerUp(finger, PlaceOf(player, finger));
  player.fingers().erase(finger);
  player.app().Step();
}

void Tap(Player& player, Words& words) {
  const int finger = FreeFinger(player);
  Press(player, finger, NextPoint(words));
  player.app().Step(kTapFrames);
  Lift(player, finger);
}

void Drag(Player& player, Words& words) {
  const Vector2 from = NextPoint(words);
  words.Require("to");
  // Both points are found before the finger goes down, so the drag heads for where its target was
  // then, even if picking up the object shifts it.
  const Vector2 to = NextPoint(words);
  const int finger = FreeFinger(player);
  Press(player, finger, from);
  Slide(player, finger, to, SecondsOr(words, kDragSeconds));
  player.app().Step(kRestFrames);
  Lift(player, finger);
}

void Down(Player& player, Words& words) {
  const int finger = NextFinger(words);
  Press(player, finger, NextPoint(words));
}

void Move(Player& player, Words& words) {
  const int finger = NextFinger(words);
  const Vector2 to = NextPoint(words);
  // Ends without the rest that Drag has, so the finger is still fresh from its motion when the
  // next line runs.
  Slide(player, finger, to, SecondsOr(words, 0));
}

void Up(Player& player, Words& words) { Lift(player, NextFinger(words)); }

}  // namespace

void AddFingerCommands(Vocabulary& vocabulary) {
  vocabulary.commands.insert(
      vocabulary.commands.end(),
      {{"tap T", "touch briefly", Tap},
       {"drag T to T [in SECONDS]", "pick up, carry for half a second, come to rest and let go", Drag},
       {"down N T", "put finger N, 0 to 9, down", Down},
       {"move N T [in SECONDS]", "move it, in one frame unless a time is given", Move},
       {"up N", "lift it; straight after a move, that throws", Up}});
}

}  // namespace Vozira::Play
