/*
 * Slides a content rectangle inside its viewport, by finger or by its own speed. One finger at a
 * time holds the content, and while it does, OnDrag places the content and OnLateUpdate only
 * measures its speed. Once the finger lets go, OnLateUpdate glides each axis with that speed and
 * brings an overshoot back. Both judge the ends through TravelAlong, which is worked out anew
 * after each move.
 */
#include "engine/ui/scroll_view.h"

#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"

namespace Engine {
namespace {

/// How much of a pull past the end the content follows at first.
constexpr float kRubberGive = 0.55f;
/// Per second: how quickly the measured speed follows the finger's, and how quickly an end brakes a glide.
constexpr float kSpeedFollowing = 20;
constexpr float kEndBraking = 25;
// In viewport lengths, since some canvases count in pixels and others in world units.
constexpr float kRestSpeed = 0.005f;
constexpr float kRestDistance = 0.0005f;

/// What is left of a pull past the end. It never reaches a whole view.
float Rubber(float pull, float view) {
  // A pull of 100 in a view of 100 gives 5500 / 155, about 35. The test keeps an empty view from
  // dividing by zero.
  return view > 0 ? pull * kRubberGive * view / (std::abs(pull) * kRubberGive + view) : 0;
}

}  // namespace

void ScrollView::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("content", _content);
  if (fields.isLoading() && !_content && entity().childCount() == 0) fields.Complain("content", "is required");
  fields.Add("horizontal", _horizontal);
  // Set between the two reads, so content that only turns horizontal on scrolls that way alone.
  if (fields.isLoading()) _vertical = !_horizontal;
  fields.Add("vertical", _vertical);
  fields.Add("movement", _movement);
  fields.Add("elasticity", _elasticity).Positive();
  fields.Add("inertia", _inertia);
  fields.Add("decelerationRate", _decelerationRate);
}

void ScrollView::OnDisable() {
  UiComponent::OnDisable();
  // A grip left here would keep other fingers out once the view is enabled again.
  _drag = None;
  StopMovement();
}

RectTransform& ScrollView::content() const {
  // Needs at least one child. The choice is remembered, so reordering the children later does not
  // change it.
  if (!_content) _content = RectTransform::Of(entity().child(0));
  return *_content;
}

RectTransform& ScrollView::viewport() const { return RectTransform::Of(Deref(content().entity().parent())); }

ScrollView::Travel ScrollView::TravelAlong(UiAxis axis) const {
  const Transform& pose = content().transform();
  const Rect view = viewport().rect();
  const float length = Along(axis, content().size() * Vector2(pose.localScale()));
  const float viewLength = Along(axis, view.size());
  // Content that fits is taken to be as long as the view, and rests where its pivot puts it.
  const float padded = std::max(length, viewLength);
  const float start = Along(axis, Vector2(pose.localPosition())) - padded * Along(axis, content().pivot());
  // A view from -50 to 50 and content 300 long, with pivot 0.5 at position 0, give start -150,
  // scrolled 100 and range 200.
  return {Along(axis, view.min()) - start, padded - viewLength, viewLength};
}

float ScrollView::NormalizedPosition(UiAxis axis) const {
  const Travel travel = TravelAlong(axis);
  const float unit = std::max(travel.range, travel.view);
  const float overshoot = unit > 0 ? travel.overshoot() / unit : 0;
  // With range 200 and view 100, a scroll of 250 gives 1.25 and one of -50 gives -0.25.
  if (std::abs(overshoot) > kVectorEpsilon) return overshoot < 0 ? overshoot : 1 + overshoot;
  if (travel.range > 0) return Clamp01(travel.scrolled / travel.range);
  return axis == UiAxis::Horizontal ? 0 : 1;
}

void ScrollView::SetNormalizedPosition(UiAxis axis, float position) {
  const Travel travel = TravelAlong(axis);
  const float within = Clamp01(position);
  const float scrolled = within * travel.range + (position - within) * std::max(travel.range, travel.view);
  // Moving the content forward lowers the scrolled distance, hence the reversed difference.
  MoveContent(axis, travel.scrolled - scrolled);
  Along(axis, _velocity) = 0;
}

void ScrollView::MoveContent(UiAxis axis, float distance) {
  if (distance == 0) return;
  Vector2 position = content().anchoredPosition();
  Along(axis, position) += distance;
  content().SetAnchoredPosition(position);
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
  if (!_drag) StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (_drag) return;
  const Vector2 position = content().anchoredPosition();
  _drag = Grip{event.fingerId, viewport().ScreenToLocal(event.position, event.camera.get()), position, position};
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!_drag || _drag->fingerId != event.fingerId) return;
  // Counted from where the finger took hold, not from the last frame, so the shortening by the
  // rubber does not pile up.
  const Vector2 wanted = _drag->content + viewport().ScreenToLocal(event.position, event.camera.get()) - _drag->finger;
  for (const UiAxis axis : kUiAxes) {
    if (!Scrolls(axis)) continue;
    MoveContent(axis, Along(axis, wanted - content().anchoredPosition()));
    if (_movement == ScrollMovement::Unrestricted) continue;
    const Travel travel = TravelAlong(axis);
    const float allowed = _movement == ScrollMovement::Elastic ? Rubber(travel.overshoot(), travel.view) : 0;
    // Takes back all of the overshoot but the allowed part: 100 past the end in a view of 100
    // moves back by about 65.
    MoveContent(axis, travel.overshoot() - allowed);
  }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (_drag && _drag->fingerId == event.fingerId) _drag = None;
}

void ScrollView::OnLateUpdate() {
  const float seconds = Time::unscaledDeltaTime();
  // The speed below is a distance divided by this time, so it must not be zero.
  if (seconds <= 0) return;
  if (!_drag) {
    for (const UiAxis axis : kUiAxes) Glide(axis, seconds);
  } else if (_inertia) {
    const Vector2 position = content().anchoredPosition();
    const Vector2 moved = position - std::exchange(_drag->contentLastFrame, position);
    _velocity = Lerp(_velocity, moved / seconds, seconds * kSpeedFollowing);
  }
}

void ScrollView::Glide(UiAxis axis, float seconds) {
  float& speed = Along(axis, _velocity);
  // An axis that does not scroll and is at rest is left where it lies, even past an end.
  if (speed == 0 && !Scrolls(axis)) return;
  MoveContent(axis, speed * seconds);
  const Travel travel = TravelAlong(axis);
  const float overshoot = _movement == ScrollMovement::Unrestricted ? 0 : travel.overshoot();
  if (std::abs(overshoot) <= kVectorEpsilon * travel.view) {
    // A power of the time makes the slowing the same at any frame rate.
    speed *= std::pow(_decelerationRate, seconds);
  } else if (_movement == ScrollMovement::Clamped || std::abs(overshoot) < kRestDistance * travel.view) {
    MoveContent(axis, overshoot);
    speed = 0;
  } else {
    // With elasticity 0.1, a frame of 0.02 seconds takes back 1 - exp(-0.2), about 18% of the
    // overshoot.
    MoveContent(axis, overshoot * (1 - std::exp(-seconds / _elasticity)));
    speed *= std::exp(-seconds * kEndBraking);
  }
  // Exponential slowing alone would only creep towards zero.
  if (std::abs(speed) < kRestSpeed * travel.view) speed = 0;
}

}  // namespace Engine
