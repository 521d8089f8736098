#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/input/touch.h"
#include "engine/system/platform_event.h"

namespace Engine {

/// Turns finger events, which come at any rate, into exactly one touch for each finger and frame.
class TouchTracker {
 public:
  /// An eleventh finger is ignored for as long as it stays down.
  void Receive(const FingerEvent& event);
  void CancelAll();

  /// Makes `touches` tell what has been received. A finger that came and went since the last call begins now and ends
  /// in the next frame.
  void NextFrame();

  /// In the order in which the fingers came down.
  std::span<const Touch> touches() const { return _touches; }

 private:
  /// A finger from its down event until its end has been reported.
  struct Finger {
    void Advance();
    void Cancel();

    std::int64_t pointer = 0;
    Touch touch;
    glm::vec2 latestPosition{};
    bool reported = false;
    bool lifted = false;
    bool cancelled = false;
  };

  Finger* FindDown(std::int64_t pointer);
  std::optional<int> LowestFreeId() const;
  void Add(const FingerEvent& down);

  std::vector<Finger> _fingers;
  std::vector<Touch> _touches;
};

}  // namespace Engine
