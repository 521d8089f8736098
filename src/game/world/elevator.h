#pragma once

#include <vector>

#include "core/duration.h"
#include "engine/scene/component.h"
#include "game/states/toggle_clickable.h"

namespace Vozira {

class Floor;
class FloorManager;
class InteractableObjectHolder;
class ISurface;

/// Brings its cabin, with all that lies in it, to whichever storey is current.
class Elevator final : public Component {
 public:
  /// Keeps hands off the passengers on the way.
  static constexpr std::string_view kBlockerId = "ElevatorIsMoving";

  void Describe(Fields& fields) override;

  void PlaceAt(const Floor& floor) const;
  /// Opens the doors, and from then on follows the current storey. Logs an error, and stays still, when the cabin is no
  /// object with a surface.
  void Start(FloorManager& floors, const PostLoadInitCommonArgs& commonArgs);
  /// The cabin's floor; null until it has started.
  ISurface* surface() const { return _surface.get(); }
  /// Whether it is still bringing its cabin to the current storey, or opening the doors there: until they stand open,
  /// what rides has not stepped to where it shows.
  bool isOnItsWay() const { return _service.isRunning(); }

 private:
  Task<> OpenAndServe();
  Task<> Serve();
  Task<> MoveDoors(bool open, bool isImmediate);
  Task<> Travel();
  void BlockPassengers();
  void ReleasePassengers();
  /// In the doorway while the doors stand open, so that all of them shows through it and round its edges; else behind
  /// the doors.
  void StandInTheDoorway(bool inTheDoorway);
  bool isCalledAway() const;

  Handle<InteractableObjectHolder> _elevator;  ///< The cabin.
  /// Where the passengers stand, in depth, while the doors are open: in front of the lobby's wall. Without it they stay
  /// in the cabin's depth, seen through the doorway.
  Handle<Transform> _inTheDoorway;
  Duration _doorDuration;
  float _moveSpeed = 1;  ///< World units a second.
  TriggeredActionsWithTarget _travelEffects;
  ToggleClickable _doorOpen;

  Handle<FloorManager> _floors;
  const PostLoadInitCommonArgs* _commonArgs = nullptr;
  Handle<ISurface> _surface;
  int _cabinFloor = 0;  ///< Where it last stopped.
  std::vector<Handle<ObjectInit>> _passengers;
  Option<float> _behindTheDoors;  ///< The local depth of the passengers' place, while they stand in the doorway.
  TaskSlot _service;
  Subscription _calls;
};

}  // namespace Vozira
