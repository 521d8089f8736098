#pragma once

#include "engine/input/touch_tracker.h"
#include "engine/scene/system.h"

namespace Engine {

/// This frame's fingers and back key: `for (const Touch& touch : Use<Input>().touches())`.
class Input final : public System {
 public:
  Input() { RunAt(Phase::Input); }

  /// One for each finger, also a still one, in the order in which they came down.
  std::span<const Touch> touches() const { return _tracker.touches(); }
  /// True only in the frame in which the key went down.
  bool backPressed() const { return _backPressed; }

  // What is received shows from the next frame on.
  void Receive(const FingerEvent& event) { _tracker.Receive(event); }
  void Receive(BackKeyEvent) { _backReceived = true; }
  void CancelTouches() { _tracker.CancelAll(); }

 private:
  void Run(Phase) override;

  TouchTracker _tracker;
  bool _backReceived = false;
  bool _backPressed = false;
};

}  // namespace Engine
