#pragma once

#include <cstdint>

#include "core/option.h"
#include "engine/scene/entity.h"
#include "engine/ui/insets.h"

namespace Engine {

class Camera;

/// A point of the screen as a touch tests what it hits, with the world point that it covers through the canvas's
/// camera, worked out once for all that the touch is tested against.
struct ScreenPoint {
  ScreenPoint(Vector2 screen, const Camera* camera);

  Vector2 screen;
  const Camera* camera;  ///< Null on an overlay canvas.
  Vector2 world;         ///< On an overlay canvas, the screen point itself.
};

/// The usual ways to fasten a rectangle to its parent. Each sets both anchors, and the pivot midway between them.
enum class Anchor {
  Stretch,
  Center,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  StretchX,  ///< Across the middle.
  StretchY,
  StretchLeft,  ///< Along that edge.
  StretchRight,
  StretchTop,
  StretchBottom,
};

/// The rectangle of a UI entity, fastened to its parent's by two anchors. It drives the x and y of the entity's local
/// position; moving the transform directly changes the anchored position to match. So does a new parent, unless the
/// old one had no rectangle: what is built outside a canvas and then put on one takes its place by its anchors.
///
/// A new one fills its parent. In content, one with a "size" or a "position" and no anchors is centred instead.
class RectTransform final : public Component {
 public:
  /// The entity's rectangle, which is added if it has none.
  static RectTransform& Of(Entity& entity);

  void Describe(Fields& fields) override;
  void OnFieldsChanged() override;
  void OnEnable() override;
  void OnParentChanged() override { Place(); }
  void OnChildrenChanged() override;

  /// In the entity's own space, whose origin is the pivot.
  Rect rect() const { return _isPlaced && isActiveAndEnabled() ? _rect : ComputeRect(); }
  Vector2 size() const { return rect().size(); }
  /// The upright world rectangle around it.
  Rect worldRect() const;
  /// Null when the parent entity has no rectangle, which then counts as a point.
  RectTransform* parent() const;

  /// Shares of the parent's rectangle, from its lower left.
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchorMax); }
  void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchorMin, anchor); }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetAnchor(Anchor anchor);
  bool IsStretched(UiAxis axis) const { return Along(axis, _anchorMin) != Along(axis, _anchorMax); }

  /// A share of its own rectangle.
  Vector2 pivot() const { return _pivot; }
  void SetPivot(Vector2 pivot);

  /// From the anchors to the pivot.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);

  /// How much larger it is than the room between its anchors.
  Vector2 sizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 delta);
  /// Sets the real width or height and keeps the anchors.
  void SetSize(UiAxis axis, float length);
  void SetSize(Vector2 size);

  /// From the lower-left anchor to the lower-left corner, and likewise at the upper right. Setting one keeps the other.
  Vector2 offsetMin() const { return anchoredPosition() - _sizeDelta * _pivot; }
  Vector2 offsetMax() const { return anchoredPosition() + _sizeDelta * (1.f - _pivot); }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);

  /// A screen point in its own space. The camera is null on an overlay canvas.
  Vector2 ScreenToLocal(Vector2 screenPoint, const Camera* camera) const;
  bool Contains(const ScreenPoint& point) const;

  // For layouts.

  /// The width or height that content or a setter above gave it, which a layout group respects.
  Option<float> AskedLength(UiAxis axis) const;
  /// Like `SetSize`, without asking for that length.
  void FitLength(UiAxis axis, float length);
  /// Fastens it `inset` from the parent's left or top edge, without asking for that length.
  void FitInParent(UiAxis axis, float inset, float length);

 private:
  void ApplyPreset(Anchor anchor);
  void ApplyMargin();
  void AskForPresentSize();
  Rect ParentRect() const;
  Rect ComputeRect() const;
  /// The point of the parent from which the anchored position counts.
  Vector2 AnchorPoint() const;
  /// Takes over a move of the transform that it did not make itself.
  void FollowTransform();
  void Place();
  void AnnounceChange(bool wasResized);

  Vector2 _anchorMin{0, 0};
  Vector2 _anchorMax{1, 1};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _position;
  Vector2 _sizeDelta;
  Anchor _preset = Anchor::Stretch;  ///< This and the margin are only content's short ways to give the above.
  Insets _margin;

  Vector2 _askedSize;  ///< Zero along an axis where it asks for nothing.
  Rect _rect;
  bool _isPlaced = false;
  Vector2 _knownLocalPosition;
  Option<std::uint64_t> _knownParent;
  bool _wasFastened = false;  ///< That parent had a rectangle.
};

}  // namespace Engine
