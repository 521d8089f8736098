/*
 * Collects finger events as they arrive and turns them into a list of touches once a frame.
 * Receive and CancelAll change only the fingers' pending state; NextFrame advances each finger,
 * copies its touch out and then drops those that have ended. A finger is therefore told of at
 * least twice, once as begun and once as ended.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace Engine {

void TouchTracker::Receive(const FingerEvent& event) {
  Finger* finger = FindDown(event.pointer);
  if (event.kind == FingerEvent::Kind::Down) {
    // A system can lose an up event, and its finger must not stay down for good.
    if (finger) finger->Cancel();
    Add(event);
  } else if (finger && event.kind == FingerEvent::Kind::Cancel) {
    finger->Cancel();
  } else if (finger) {
    finger->latestPosition = event.position;
    finger->lifted = event.kind == FingerEvent::Kind::Up;
  }
}

void TouchTracker::CancelAll() {
  for (Finger& finger : _fingers) {
    // A finger that was already lifted keeps its plain end and is not told as cancelled.
    if (!finger.lifted) finger.Cancel();
  }
}

void TouchTracker::NextFrame() {
  _touches.clear();
  for (Finger& finger : _fingers) {
    finger.Advance();
    _touches.push_back(finger.touch);
  }
  // Runs after the copies are made, so the ended touch is still seen for one frame.
  std::erase_if(_fingers, [](const Finger& finger) { return finger.touch.phase == TouchPhase::Ended; });
}

void TouchTracker::Finger::Advance() {
  // The first call leaves the touch as Began at its down position, even if the finger has moved or
  // lifted since; the next call catches up.
  if (!std::exchange(reported, true)) return;
  touch.delta = latestPosition - touch.position;
  touch.position = latestPosition;
  touch.cancelled = cancelled;
  if (lifted) {
    touch.phase = TouchPhase::Ended;
  } else {
    touch.phase = touch.delta == glm::vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
}

void TouchTracker::Finger::Cancel() { lifted = cancelled = true; }

TouchTracker::Finger* TouchTracker::FindDown(std::int64_t pointer) {
  // Skips lifted fingers, since a system may reuse a pointer before the old end is told. The
  // result points into `_fingers` and does not outlast an Add.
  const auto found =
      std::ranges::find_if(_fingers, [&](const Finger& finger) { return finger.pointer == pointer && !finger.lifted; });
  return found == _fingers.end() ? nullptr : &*found;
}

std::optional<int> TouchTracker::LowestFreeId() const {
  for (int id = 0; id < kMaxFingers; ++id) {
    // A lifted finger holds its id until its end has been told.
    if (std::ranges::none_of(_fingers, [&](const Finger& finger) { return finger.touch.fingerId == id; })) return id;
  }
  return std::nullopt;
}

void TouchTracker::Add(const FingerEvent& down) {
  const std::optional<int> id = LowestFreeId();
  if (!id) return;
  _fingers.push_back({.pointer = down.pointer,
                      .touch = {.fingerId = *id, .position = down.position},
                      .latestPosition = down.position});
}

}  // namespace Engine
