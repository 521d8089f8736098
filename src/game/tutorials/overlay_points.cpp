/*
 * Turns what a tutorial's data names into points, and points into positions on an overlay's
 * canvas. Resolve appends points to a list, PairPoints joins two such lists, and GetScreenPosition
 * gives a point's place at the moment of the call. World places pass through a camera's viewport,
 * UI elements through screen pixels. Points on objects are made anew by each Resolve, while fixed
 * data hands out the same point each time, which matters because points are told apart by
 * identity.
 */
#include "game/tutorials/overlay_points.h"

#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

// The given offset comes on top of the object's own centre offset, so zero means its middle and
// not its transform's place.
Point ObjectPoint(const ObjectInit& object, Vector3 offset, float gap) {
  return std::make_shared<WorldSpacePoint>(object.transform(), object.sortingData().centerOffset + offset, gap);
}

/// The canvas that draws the element: its own, or the nearest around it.
const Canvas* CanvasOf(const Entity& element) {
  for (const Entity* entity = &element; entity; entity = entity->parent()) {
    if (const Canvas* canvas = entity->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

/// A point in the world of a UI element's canvas, carried through the screen onto another canvas. The world units of a
/// canvas that is no camera's are pixels of the screen, and every canvas is scaled to the screen on its own.
Vector2 ElementToCanvas(const RectTransform& element, Vector2 worldPoint, const Canvas& canvas) {
  const Canvas* own = CanvasOf(element.entity());
  const Camera* through = own ? own->eventCamera() : nullptr;
  const Vector2 screenPoint = through ? Vector2(through->WorldToScreenPoint({worldPoint, 0})) : worldPoint;
  return ScreenToCanvas(canvas, screenPoint);
}

}  // namespace

Vector2 ScreenToCanvas(const Canvas& canvas, Vector2 screenPoint) {
  const RectTransform& rect = canvas.rectTransform();
  // The local point counts from the rect's pivot, and taking off the lower left corner moves the
  // origin there. On a canvas of 800 by 600 with its pivot in the middle, local (0, 0) becomes
  // (400, 300).
  return rect.ScreenToLocal(screenPoint, canvas.eventCamera()) - rect.rect().min();
}

Vector2 WorldToCanvas(const Canvas& canvas, Vector3 worldPosition, const Camera* camera) {
  if (!camera) camera = Camera::Main();
  if (!camera) return {0, 0};
  const Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
  // The viewport runs from 0 to 1 across the view, so (0.5, 0.25) on a canvas of 800 by 600 is
  // (400, 150).
  return Vector2(viewport.x, viewport.y) * canvas.rectTransform().size();
}

const Camera* ViewOf(Canvas& canvas, const Handle<Camera>& camera) {
  if (camera) return camera.get();
  if (canvas.mode() == CanvasMode::Camera && !canvas.camera()) {
    for (Entity* outer = canvas.entity().parent(); outer; outer = outer->parent()) {
      const Canvas* around = outer->GetComponent<Canvas>();
      // A canvas without a camera does not end the search; the walk goes on outwards to the next
      // one.
      if (!around || !around->camera()) continue;
      // This changes the canvas itself, so later calls find a camera set and skip the search.
      canvas.SetCamera(around->camera());
      break;
    }
  }
  // WorldToCanvas reads the null of an overlay canvas as the main camera.
  return canvas.isOverlay() ? nullptr : canvas.eventCamera();
}

WorldSpacePoint::WorldSpacePoint(Transform& transform, Vector3 offset, float gap)
    : transform(transform), offset(offset) {
  offsetTowardsOtherPoint = gap;
}

Vector2 WorldSpacePoint::GetScreenPosition(const Camera* camera, const Canvas& canvas) const {
  // The offset is added along the world's axes, so it does not turn or scale with the transform.
  // The handle is read unchecked here, so isValid must hold before the call.
  return WorldToCanvas(canvas, transform->position() + offset, camera);
}

Vector2 ScreenSpacePoint::GetScreenPosition(const Camera*, const Canvas& canvas) const {
  const Vector3 place = rect->transform().position();
  return ElementToCanvas(*rect, {place.x, place.y}, canvas) + Vector2(offset.x, offset.y);
}

Vector2 UiElementPoint::GetScreenPosition(const Camera*, const Canvas& canvas) const {
  return ElementToCanvas(*rect, rect->worldRect().center(), canvas) + offset;
}

void ObjectIdentifierData::Describe(Fields& fields) {
  fields.Add("_identifier", _identifier);
  fields.Add("_offset", _offset);
  fields.Add("_offsetTowardsOtherPoint", _offsetTowardsOtherPoint);
}

void ObjectIdentifierData::Resolve(const InGameInits*, const LocationsStorage& storage,
                                   std::vector<Point>& points) const {
  const LocationsStorage::Objects* objects = storage.Find(_identifier);
  if (!objects) return;
  for (const Handle<ObjectInit>& object : *objects) {
    // An object that died since it was remembered gives no point, so the list can be shorter than
    // the slot.
    if (object) points.push_back(ObjectPoint(*object, _offset, _offsetTowardsOtherPoint));
  }
}

void WorldSpacePointData::Describe(Fields& fields) {
  // These are the fields of the one shared point that Resolve hands out, not copies beside it.
  fields.Add("_transformToSamplePositionFrom", _point->transform).Required();
  fields.Add("_offset", _point->offset);
  fields.Add("_offsetTowardsOtherPoint", _point->offsetTowardsOtherPoint);
}

void ScreenSpaceRectData::Describe(Fields& fields) {
  fields.Add("_transformToSamplePositionFrom", _point->rect).Required();
  fields.Add("_offset", _point->offset);
  fields.Add("_offsetTowardsOtherPoint", _point->offsetTowardsOtherPoint);
}

void UiElementData::Describe(Fields& fields) {
  fields.Add("_element", _point->rect).Required();
  fields.Add("_offset", _point->offset);
  fields.Add("_offsetTowardsOtherPoint", _point->offsetTowardsOtherPoint);
}

void ItemFilterData::Describe(Fields& fields) {
  fields.Add("_itemFilter", _itemFilter);
  fields.Add("_offset", _offset);
  fields.Add("_offsetTowardsOtherPoint", _offsetTowardsOtherPoint);
}

void ItemFilterData::Resolve(const InGameInits* game, const LocationsStorage&, std::vector<Point>& points) const {
  if (!game) return;
  for (ObjectInit* object : game->commonArgs.resolver.objects()) {
    // CheckOne refuses an empty filter where CheckAll would accept it, so a filter left blank
    // gives no points instead of one for each object.
    if (_itemFilter.CheckOne(*object)) points.push_back(ObjectPoint(*object, _offset, _offsetTowardsOtherPoint));
  }
}

std::vector<std::pair<Point, Point>> PairPoints(const std::vector<Point>& first, const std::vector<Point>& second) {
  std::vector<std::pair<Point, Point>> pairs;
  // A second point that found nothing leaves its first points without a partner: they show nothing.
  if (second.empty()) return pairs;
  // First points A, B, C and second points X, Y give A-X, B-Y and C-X. Second points beyond the
  // number of first ones go unused. The return above also keeps the remainder from dividing by
  // zero.
  for (std::size_t i = 0; i < first.size(); ++i) pairs.emplace_back(first[i], second[i % second.size()]);
  return pairs;
}

}  // namespace Vozira
