#pragma once

#include <vector>

#include "game/objects/serialized_interactable.h"
#include "reactive/tracker.h"

namespace Vozira {

class ISurface;
class ToggleClickableForwarder;

/// Carries what lies on its object's surface along x while its switch is on, packed end to end against the far end,
/// like goods on a checkout belt. What has no room left is carried off the near end and falls.
class ConveyorBelt final : public ISerializedInteractable {
 public:
  /// One thing on the belt, in the local x of the belt's object.
  struct Item {
    float x = 0;
    float size = 0;
    bool isPastEnd = false;  ///< Carried beyond the near end.
    std::size_t index = 0;   ///< Its place in the caller's list.
  };

  /// Moves each item toward its packed place by at most |speed| × seconds, and sorts them from the far end.
  static void CarryPass(std::vector<Item>& items, float speed, float seconds, float minX, float maxX);

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  /// The switch that it runs by.
  ToggleClickableForwarder* toggleClickableForwarder() const { return _toggleClickableForwarder.get(); }

 private:
  /// While the switch is on.
  struct Belt {
    std::vector<Handle<ObjectInit>> lying;   ///< In the order in which each came.
    std::vector<Handle<ObjectInit>> moving;  ///< Carried in the last frame.
    /// Come to rest where it was hidden, and put down in sight: it stays there until it leaves the belt.
    std::vector<Handle<ObjectInit>> held;
  };

  void Run(ObjectInit& owner, ISurface& surface, ITracker& whileOn);
  void Carry(Belt& belt, float minX, float maxX) const;

  float _speed = 1;  ///< Local x units a second; zero or less carries toward the minimum x.
  Handle<ToggleClickableForwarder> _toggleClickableForwarder;
};

}  // namespace Vozira
