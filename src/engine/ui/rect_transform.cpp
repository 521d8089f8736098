/*
 * Works out a UI rectangle from its anchors, pivot, position and size, and keeps it in step with
 * the entity's transform. The setters end in Place, which first takes in any move made directly on
 * the transform, then writes the local position and stores the rectangle. If the rectangle
 * changed, the children already placed are placed again, so a change runs down the tree. A new
 * size also marks the layout dirty and reaches the entity's enabled UI components.
 */
#include "engine/ui/rect_transform.h"

#include "core/errors.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

/// The room between the anchors, in shares of the parent.
Rect AnchorsOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::Stretch: return {0, 0, 1, 1};
    case Anchor::Center: return {0.5f, 0.5f};
    case Anchor::Left: return {0, 0.5f};
    case Anchor::Right: return {1, 0.5f};
    case Anchor::Top: return {0.5f, 1};
    case Anchor::Bottom: return {0.5f, 0};
    case Anchor::TopLeft: return {0, 1};
    case Anchor::TopRight: return {1, 1};
    case Anchor::BottomLeft: return {0, 0};
    case Anchor::BottomRight: return {1, 0};
    case Anchor::StretchX: return {0, 0.5f, 1, 0};
    case Anchor::StretchY: return {0.5f, 0, 0, 1};
    case Anchor::StretchLeft: return {0, 0, 0, 1};
    case Anchor::StretchRight: return {1, 0, 0, 1};
    case Anchor::StretchTop: return {0, 1, 1, 0};
    case Anchor::StretchBottom: return {0, 0, 1, 0};
  }
  throw ExhaustiveMatchError(anchor);
}

std::uint64_t ParentSerial(const Entity& entity) { return entity.parent() ? entity.parent()->serial() : 0; }

}  // namespace

RectTransform& RectTransform::Of(Entity& entity) { return entity.GetOrAddComponent<RectTransform>(); }

void RectTransform::Describe(Fields& fields) {
  // The fallback comes before the anchor is read, so a given anchor still wins. The preset is
  // applied before the single anchors and the pivot are read, so those override it in turn.
  if (fields.isLoading() && (fields.IsGiven("size") || fields.IsGiven("position"))) _preset = Anchor::Center;
  fields.Add("anchor", _preset);
  if (fields.isLoading()) ApplyPreset(_preset);
  fields.Add("anchorMin", _anchorMin);
  fields.Add("anchorMax", _anchorMax);
  fields.Add("pivot", _pivot);
  fields.Add("position", _position);
  fields.Add("size", _sizeDelta);
  fields.Add("margin", _margin);
  if (!fields.isLoading()) return;
  // The margin needs the final anchors and pivot and replaces the position, so it comes after
  // them. The asked size is taken last, from the size that results.
  if (fields.IsGiven("margin")) ApplyMargin();
  AskForPresentSize();
}

void RectTransform::ApplyPreset(Anchor anchor) {
  const Rect anchors = AnchorsOf(anchor);
  _anchorMin = anchors.min();
  _anchorMax = anchors.max();
  _pivot = anchors.center();
}

// On an axis stretched over a parent 200 long, with pivot 0.5, margins of 10 and 30 give position
// 10 - 40 * 0.5 = -10 and size delta -40, so the rectangle runs from 10 to 170.
void RectTransform::ApplyMargin() {
  for (const UiAxis axis : kUiAxes) {
    const float low = Along(axis, {_margin.left, _margin.bottom});
    // The same sum pushes a stretched rectangle in from both edges, and any other away from the edge that it is on.
    const float share = Along(axis, IsStretched(axis) ? _pivot : _anchorMin);
    Along(axis, _position) = low - _margin.Total(axis) * share;
    if (IsStretched(axis)) Along(axis, _sizeDelta) = -_margin.Total(axis);
  }
}

void RectTransform::AskForPresentSize() {
  for (const UiAxis axis : kUiAxes) Along(axis, _askedSize) = IsStretched(axis) ? 0 : Along(axis, _sizeDelta);
}

void RectTransform::OnFieldsChanged() { Place(); }

void RectTransform::OnEnable() {
  // An entity that only groups others needs no components to hand its parent's rectangle down.
  Entity* above = entity().parent();
  // The parent needs its rectangle before Place reads it. Nothing is added above a canvas's own
  // entity, or outside a canvas.
  if (above && !entity().GetComponent<Canvas>() && above->GetComponentInParent<Canvas>()) Of(*above);
  Place();
}

void RectTransform::OnChildrenChanged() {
  Use<UiSystem>().InvalidateCanvases();
  MarkLayoutDirty(entity());
}

RectTransform* RectTransform::parent() const {
  return entity().parent() ? entity().parent()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::worldRect() const { return PlanarTransform::Of(transform().localToWorld()).Enclose(rect()); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // After a change of parent the position is worked out through the anchors, so it must be settled
  // while the old ones still stand.
  FollowTransform();
  _anchorMin = min;
  _anchorMax = max;
  Place();
}

void RectTransform::SetAnchor(Anchor anchor) {
  FollowTransform();
  ApplyPreset(anchor);
  Place();
}

void RectTransform::SetPivot(Vector2 pivot) {
  FollowTransform();
  _pivot = pivot;
  Place();
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector2 local(transform().localPosition());
  // Position 20, with the transform moved from a known 50 to 53, gives 23.
  if (_knownParent == ParentSerial(entity())) return _position + (local - _knownLocalPosition);
  // Under a new parent the entity stays where it is and is measured from the new anchor point. The
  // stored position holds only if there was no rectangle above before and the transform has not
  // moved.
  return _wasFastened || local != _knownLocalPosition ? local - AnchorPoint() : _position;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  // Without this, Place would add a pending move of the transform to the new position.
  FollowTransform();
  _position = position;
  Place();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
  for (const UiAxis axis : kUiAxes) {
    const bool changes = Along(axis, delta) != Along(axis, _sizeDelta);
    // An unchanged length is no request, so writing back a length that a layout fitted does not
    // turn it into an asked one.
    if (changes && !IsStretched(axis)) Along(axis, _askedSize) = Along(axis, delta);
  }
  _sizeDelta = delta;
  Place();
}

void RectTransform::SetSize(UiAxis axis, float length) {
  Along(axis, _askedSize) = length;
  FitLength(axis, length);
}

void RectTransform::SetSize(Vector2 size) {
  for (const UiAxis axis : kUiAxes) SetSize(axis, Along(axis, size));
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  FollowTransform();
  _position = min + (max - min) * _pivot;
  SetSizeDelta(max - min);
}

ScreenPoint::ScreenPoint(Vector2 screen, const Camera* camera)
    : screen(screen), camera(camera), world(camera ? Vector2(camera->ScreenToWorldPoint({screen, 0})) : screen) {}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint, const Camera* camera) const {
  const Vector2 world = ScreenPoint(screenPoint, camera).world;
  const PlanarTransform plane = PlanarTransform::Of(transform().localToWorld());
  // A plane scaled to nothing has no inverse; the answer is then the origin, and Contains reports
  // a miss.
  return std::isnormal(plane.determinant()) ? plane.Inverse().Direction(world - plane.origin) : Vector2(0);
}

bool RectTransform::Contains(const ScreenPoint& point) const {
  const PlanarTransform plane = PlanarTransform::Of(transform().localToWorld());
  return std::isnormal(plane.determinant()) && rect().Contains(plane.Inverse().Direction(point.world - plane.origin));
}

Option<float> RectTransform::AskedLength(UiAxis axis) const {
  return Along(axis, _askedSize) > 0 ? Some(Along(axis, _askedSize)) : None;
}

void RectTransform::FitLength(UiAxis axis, float length) {
  // In a parent 200 wide, anchors 0 and 1 and a length of 150 give a size delta of -50.
  Along(axis, _sizeDelta) = length - Along(axis, ParentRect().size() * (_anchorMax - _anchorMin));
  Place();
}

void RectTransform::FitInParent(UiAxis axis, float inset, float length) {
  FollowTransform();
  const bool isHorizontal = axis == UiAxis::Horizontal;
  Along(axis, _anchorMin) = Along(axis, _anchorMax) = isHorizontal ? 0 : 1;
  Along(axis, _sizeDelta) = length;
  // Vertical counts down from the top: inset 10, length 40 and pivot 0.5 put the pivot at -30, so
  // the rectangle lies from -50 to -10.
  Along(axis, _position) = (isHorizontal ? inset : -inset - length) + length * Along(axis, _pivot);
  Place();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* above = parent();
  return above ? above->rect() : Rect();
}

Rect RectTransform::ComputeRect() const {
  const Vector2 size = ParentRect().size() * (_anchorMax - _anchorMin) + _sizeDelta;
  return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect room = ParentRect();
  return room.min() + room.size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::FollowTransform() {
  // This reads the old known values, so it must come before they are overwritten.
  _position = anchoredPosition();
  _knownLocalPosition = transform().localPosition();
  _knownParent = ParentSerial(entity());
  _wasFastened = parent() != nullptr;
}

void RectTransform::Place() {
  FollowTransform();
  _knownLocalPosition = AnchorPoint() + _position;
  transform().SetLocalPosition({_knownLocalPosition, transform().localPosition().z});
  // Stored before the children are told, since they read it through rect. A mere move leaves it
  // equal, because it counts from its own pivot, and the children need no new placing.
  const Rect before = std::exchange(_rect, ComputeRect());
  const bool wasPlaced = std::exchange(_isPlaced, true);
  if (!wasPlaced || _rect != before) AnnounceChange(_rect.size() != before.size());
}

void RectTransform::AnnounceChange(bool wasResized) {
  for (int i = 0; i < entity().childCount(); ++i) {
    auto* child = entity().child(i).GetComponent<RectTransform>();
    if (child && child->_isPlaced) child->Place();
  }
  // A new pivot alone shifts the rectangle about its origin: children are placed again, but
  // nothing was resized.
  if (!wasResized) return;
  MarkLayoutDirty(entity());
  for (UiComponent* component : entity().GetComponents<UiComponent>()) {
    if (component->isActiveAndEnabled()) component->OnResized();
  }
}

}  // namespace Engine
