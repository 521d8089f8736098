#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"
#include "game/actions/triggered_actions.h"
#include "reactive/rx_ref.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// A pad with a knob that the child drags. It takes its fingers from the UI, not from the game's touch handling.
class Joystick final : public UiComponent, public IPressHandler, public IClickHandler, public IDragHandler {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  /// Each axis is between -1 and 1.
  IRxVal<Vector2> direction() const { return _direction; }
  void SetDataFromSave(Vector2 direction) const { _direction.Set(direction); }
  /// Until this is called, none of its actions run.
  void PostLoadInit(const PostLoadInitCommonArgs& commonArgs);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  /// A capsule that reaches from the middle of the pad to a point that moves with the knob.
  struct VisualToStretchData {
    void Describe(Fields& fields);

    Handle<RectTransform> visual;
    Handle<Transform> endPoint;
  };

  void PlaceKnob(Vector2 direction) const;
  void Stretch(const VisualToStretchData& stick) const;
  void Run(const TriggeredActionsWithTarget& actions) const;

  Handle<RectTransform> _joystick;  ///< The knob.
  Handle<RectTransform> _bounds;    ///< The pad.
  Option<VisualToStretchData> _visualToStretch;
  bool _clampVisualTo1 = false;
  Option<float> _returnToCenterMaxDistance;  ///< A shorter direction becomes zero when the finger lifts.
  StateToggleBool _onDrag;
  float _dragActionsThreshold = 0.1f;  ///< How far the direction has to move in one event.
  TriggeredActionsWithTarget _onDragActions;
  TriggeredActionsWithTarget _onStartDragActions;
  TriggeredActionsWithTarget _onEndDragActions;
  TriggeredActionsWithTarget _onNonDefaultDirection;
  TriggeredActionsWithTarget _onDefaultDirection;

  const PostLoadInitCommonArgs* _commonArgs = nullptr;
  RxRef<Vector2> _direction{Vector2(0, 0)};
  Option<Vector2> _previousDragPosition;
};

}  // namespace Vozira
