#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"

namespace Engine {

/// What happens when content is scrolled past an end.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Lets a finger slide a content rectangle within its parent, the viewport. It hides nothing: a `Clip` does.
class ScrollView : public UiComponent, public IDragHandler {
 public:
  void Describe(Fields& fields) override;
  void OnLateUpdate() override;
  void OnDisable() override;

  /// The entity's first child, unless content names another.
  RectTransform& content() const;
  RectTransform& viewport() const;

  /// Whether a finger moves it that way.
  bool horizontal() const { return _horizontal; }
  bool vertical() const { return _vertical; }
  void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
  void SetVertical(bool vertical) { _vertical = vertical; }

  ScrollMovement movement() const { return _movement; }
  void SetMovement(ScrollMovement movement) { _movement = movement; }

  /// 0 shows the content's left or bottom end and 1 its right or top end. Beyond an end it goes on counting, in
  /// viewport lengths at the least, so it is finite also for content that fits. Such content rests at the left and top.
  float NormalizedPosition(UiAxis axis) const;
  /// Also stops a glide along that axis.
  void SetNormalizedPosition(UiAxis axis, float position);

  /// Of the content, in the viewport's units a second.
  Vector2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = {0, 0}; }
  bool isDragging() const { return _drag.isSome(); }

  void OnPotentialDrag(const PointerEvent&) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  /// How the content lies in the viewport along one axis.
  struct Travel {
    /// How far `scrolled` lies beyond the nearer end; negative before the start.
    float overshoot() const { return scrolled - Clamp(scrolled, 0, range); }

    float scrolled = 0;  ///< From the content's left or bottom end to the viewport's.
    float range = 0;
    float view = 0;
  };

  /// The finger that holds the content.
  struct Grip {
    int fingerId = 0;
    Vector2 finger;  ///< Where it took hold, in the viewport.
    Vector2 content;
    Vector2 contentLastFrame;
  };

  bool Scrolls(UiAxis axis) const { return axis == UiAxis::Horizontal ? _horizontal : _vertical; }
  Travel TravelAlong(UiAxis axis) const;
  void MoveContent(UiAxis axis, float distance);
  void Glide(UiAxis axis, float seconds);

  mutable Handle<RectTransform> _content;
  bool _horizontal = false;
  bool _vertical = true;
  ScrollMovement _movement = ScrollMovement::Elastic;
  float _elasticity = 0.1f;  ///< Seconds in which an overshoot shrinks to about a third.
  bool _inertia = true;
  float _decelerationRate = 0.135f;  ///< Share of the speed left after a second.

  Vector2 _velocity;
  Option<Grip> _drag;
};

}  // namespace Engine
