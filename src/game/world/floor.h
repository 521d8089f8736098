#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/world/floor_position.h"
#include "game/world/floors.h"
#include "reactive/rx_val.h"
#include "reactive/subject2.h"

namespace Engine {
class Animator;
class Camera;
class Canvas;
}  // namespace Engine

namespace Quillkit {
class UIButton;
}

namespace Vozira {

class InteractableObjectHolder;

/// One storey. All that belongs to it lies below its entity, which is switched off while the child is elsewhere.
class Floor final : public Component {
 public:
  /// Limits for the edges of the view. It comes to rest within the borders; a finger can pull it as far as the ends.
  struct Borders {
    Handle<Transform> leftBorder;
    Handle<Transform> rightBorder;
    Handle<Transform> leftEnd;
    Handle<Transform> rightEnd;

    void Describe(Fields& fields);
  };

  /// Where the elevator stops.
  struct ElevatorData {
    Handle<Transform> transform;
    Handle<Animator> animator;  ///< Of the doors, with the flag "Open".

    void Describe(Fields& fields);
  };

  void Describe(Fields& fields) override;
  /// The floor manager calls it, whether or not the storey is switched on.
  void Initialize(Camera& gameCamera, const IRxVal<int>& currentFloorIndex);

  /// Whether it may be entered.
  bool isFloorEnabled() const { return _isFloorEnabled; }
  void SetLive(bool isLive) const;

  const Borders& floorBorders() const { return _floorBorders; }
  Vector3 FloorCameraPosition(FloorPosition position) const;

  /// The left camera anchor on a storey without a stop.
  Vector3 elevatorPosition() const;
  /// Null on a storey without a stop.
  Animator* elevatorAnimator() const;

  /// The canvases that take a touch before the objects do.
  const std::vector<Handle<Canvas>>& graphicRaycasters() const { return _graphicRaycasters; }
  /// The number of the storey whose button was pressed.
  IRxObservable2<int> onFloorButtonClick() const { return _onFloorButtonClick; }
  /// The buttons of the lift that stand on it, one for each storey, from the lowest.
  const std::vector<Handle<UIButton>>& floorButtons() const { return _floorButtons; }

  FloorSorting& sorting() { return _sorting; }
  /// What lies on the storey's floor lies on the surface of this object, which stands still. Empty where there is none.
  const Handle<InteractableObjectHolder>& ground() const { return _ground; }

 private:
  bool _isFloorEnabled = true;
  Handle<Transform> _leftCameraPosition;
  Handle<Transform> _rightCameraPosition;
  Option<ElevatorData> _maybeElevatorData;
  Borders _floorBorders;
  Handle<InteractableObjectHolder> _ground;
  std::vector<Handle<Canvas>> _graphicRaycasters;
  std::vector<Handle<Canvas>> _canvasesToAssignCameraTo;
  std::vector<Handle<UIButton>> _floorButtons;  ///< One for each storey, from the lowest.

  Subject2<int> _onFloorButtonClick;
  FloorSorting _sorting;
};

}  // namespace Vozira
