/*
 * Lays the holes and decides which touches the dimming image takes. The image's hit test asks the
 * callback set in OnCreate, which turns the screen point into canvas units and measures it against
 * the ends that Update last stored in each shape.
 */
#include "game/tutorials/overlay_cutouts.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Vozira {

float SquaredDistanceToSegment(Vector2 p, Vector2 v, Vector2 w) {
  const Vector2 along = w - v;
  const float l2 = glm::dot(along, along);
  if (l2 == 0) return glm::dot(p - v, p - v);
  // From v (0, 0) to w (10, 0), p (13, 4) gives 1.3, clamped to 1: the nearest point is w and the
  // result 9 + 16 = 25.
  const float t = std::clamp(glm::dot(p - v, along) / l2, 0.f, 1.f);
  const Vector2 nearest = v + t * along;
  return glm::dot(p - nearest, p - nearest);
}

void OverlayCutouts::Describe(Fields& fields) {
  DescribeWithTemplate(fields, "_cutoutTemplate");
  fields.Add("_overlayImage", _overlayImage).Required();
  fields.Add("_raycaster", _raycaster).Required();
}

void OverlayCutouts::OnCreate() {
  OverlayVisuals::OnCreate();
  // The handle lets the callback notice that this component is gone; the image then takes every
  // touch that hits it.
  _overlayImage->raycastCallback = [self = Handle(*this)](Vector2 screenPoint, const Camera*) {
    return !self || self->TakesTouch(screenPoint);
  };
}

bool OverlayCutouts::TakesTouchAt(Vector2 canvasPosition) const {
  return std::ranges::none_of(shapes(), [&](const Shape& shape) {
    const float radius = shape.size * 0.5f;
    return SquaredDistanceToSegment(canvasPosition, shape.p1ScreenPos, shape.p2ScreenPos) < radius * radius;
  });
}

bool OverlayCutouts::TakesTouch(Vector2 screenPoint) const {
  return TakesTouchAt(ScreenToCanvas(*_raycaster, screenPoint));
}

bool OverlayCutouts::Update(Shape& shape) const {
  shape.p1ScreenPos = CanvasPosition(*shape.p1);
  shape.p2ScreenPos = CanvasPosition(*shape.p2);
  Lay(*shape.visual, shape.p1ScreenPos, shape.p2ScreenPos);
  return true;
}

}  // namespace Vozira
