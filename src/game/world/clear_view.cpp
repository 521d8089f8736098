#include "game/world/clear_view.h"

#include <algorithm>
#include <cmath>

#include "core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/object_init.h"
#include "game/objects/object_resolver.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "game/world/floor_manager.h"

namespace Vozira {
namespace {

/// World units round the drawing of a thing, where a fingertip that means it may still touch.
constexpr float kFingertip = 0.3f;
/// How far beyond the edge of a control the view stops, so that the two do not touch.
constexpr float kClearance = 0.05f;
/// The share of the view's width by which it moves aside at most: further, it would leave what the child looked at.
constexpr float kFurthestAside = 0.25f;
/// World units round a control within which what a finger picks up may come under it for a moment, as the furniture
/// under it wobbles at a tap or it turns by itself: the view looks again once that is still.
constexpr float kNear = 1;
/// What a thing under a control weighs where no place is clear, against one under the shut chest that may come down
/// again: that one can go into it, but one under another control may find no place clear of it on what it lies on, and
/// what a holder keeps stays where it is.
constexpr float kHardToClear = 1000;
/// How near the view stands to where it rests at a storey's end to be there.
constexpr float kAtTheEnd = 0.01f;

/// The screen rectangle of a piece of UI, in pixels.
Option<Rect> ScreenRectOf(const Graphic& graphic) {
  const Canvas* canvas = graphic.entity().GetComponentInParent<Canvas>();
  if (!canvas || canvas->mode() == CanvasMode::World) return None;
  // At its own size: a button swells and shrinks as it is pressed or dimmed, and is seen again at rest.
  const Vector2 scale = glm::abs(Vector2(graphic.entity().transform().localScale()));
  Rect rect = RectTransform::Of(graphic.entity()).worldRect();
  if (scale.x > 0 && scale.y > 0) rect = Rect::FromCenter(rect.center(), rect.size() / scale);
  const Camera* camera = canvas->isOverlay() ? nullptr : canvas->eventCamera();
  if (!camera) return rect;
  const Vector2 low(camera->WorldToScreenPoint({rect.min(), 0}));
  const Vector2 high(camera->WorldToScreenPoint({rect.max(), 0}));
  return Rect::FromMinMax(glm::min(low, high), glm::max(low, high));
}

/// The part of a screen rectangle that is on the screen of the camera.
Rect Within(const Rect& rect, const Camera& lens) {
  return Rect::FromMinMax(glm::max(rect.min(), Vector2(0, 0)), glm::min(rect.max(), Vector2(lens.pixelSize())));
}

/// How far a thing that still falls has yet to come down to where it will rest, or one that moves by itself to where it
/// stops has yet to go; nothing for one at rest.
Vector2 StillToGo(const ObjectInit& object) {
  if (object.GetProperty<IDraggable>()->isFalling()) {
    return object.sortingPosition() - object.sortingData().bottomOffset - Vector2(object.position());
  }
  const auto* bound = object.GetProperty<IBoundFor>();
  return bound ? bound->WayStillToGo() : Vector2(0, 0);
}

}  // namespace

void LookAgainWhereUnderAControl(IGameCamera& camera, const ObjectInit& object) {
  // Where the view still slides to a place chosen before the thing came to lie here, it is judged from where the view
  // comes to rest.
  if (const ClearView* clear = camera.clearView();
      clear && (camera.isMovingAside() || clear->IsUnderAControl(object))) {
    camera.LookAgain();
  }
}

Vector2 ClearView::GripOf(const ObjectInit& object) {
  const auto& draggable = *object.GetProperty<IDraggable>();
  const TriggerForwarder* forwarder = draggable.specificTriggerForwarder();
  const Collider* grip = nullptr;
  for (const Collider* each : (forwarder ? forwarder->entity() : object.entity()).GetComponentsInChildren<Collider>()) {
    if (each->enabled()) {
      grip = each;
      break;
    }
  }
  return grip ? grip->TouchedMiddle() : Vector2(object.sortingData().ToBounds(object.transform()).center);
}

Rect ClearView::TouchedOrDrawn(const ObjectInit& object, Vector2 toFall) {
  const Rect touched = ClearView::WithFingertip(Rect::FromCenter(GripOf(object) + toFall, {0, 0}));
  const Renderer* drawing = object.entity().GetComponent<Renderer>();
  if (!drawing || !drawing->enabled()) return touched;
  const Bounds drawn = drawing->bounds();
  return Rect::FromMinMax(glm::min(touched.min(), Vector2(drawn.min()) + toFall),
                          glm::max(touched.max(), Vector2(drawn.max()) + toFall));
}

Rect ClearView::WhereItRests(const ObjectInit& object) { return TouchedOrDrawn(object, StillToGo(object)); }

float NearestClearX(float wanted, float least, float most, std::span<const Rect> controls, std::span<const Rect> things,
                    std::span<const float> controlWeights, std::span<const float> thingWeights) {
  return LeastCoveredX(wanted, least, most, controls, things, controlWeights, thingWeights).x;
}

WeighedX LeastCoveredX(float wanted, float least, float most, std::span<const Rect> controls,
                       std::span<const Rect> things, std::span<const float> controlWeights,
                       std::span<const float> thingWeights) {
  const auto weightOf = [](std::span<const float> weights, std::size_t index) {
    return index < weights.size() ? weights[index] : 1.f;
  };
  // The camera's places at which a thing lies under a control, and what that weighs.
  std::vector<std::pair<float, float>> ends;
  for (std::size_t index = 0; index < controls.size(); ++index) {
    const Rect& control = controls[index];
    for (std::size_t each = 0; each < things.size(); ++each) {
      const Rect& thing = things[each];
      if (thing.yMin() >= control.yMax() || thing.yMax() <= control.yMin()) continue;
      const float weight = weightOf(controlWeights, index) * weightOf(thingWeights, each);
      ends.emplace_back(thing.xMin() - control.xMax() - kClearance, weight);
      ends.emplace_back(thing.xMax() - control.xMin() + kClearance, -weight);
    }
  }
  // Between each two ends, what lies under the controls weighs the same; the nearest point to `wanted` of the
  // stretches where it weighs least. Where one span ends and another begins, the point between them is clear.
  std::ranges::sort(ends);
  Option<std::pair<float, float>> best;  // What lies under the controls there, and how far it is from `wanted`.
  float bestX = wanted;
  const auto consider = [&](float from, float to, float over) {
    from = std::max(from, least);
    to = std::min(to, most);
    if (from > to) return;
    const float nearest = std::clamp(wanted, from, to);
    const std::pair<float, float> score(over, std::abs(nearest - wanted));
    if (!best || score < *best) {
      best = score;
      bestX = nearest;
    }
  };
  float over = 0;
  float from = least;
  for (const auto& [at, change] : ends) {
    if (at > from) consider(from, at, over);
    from = std::max(from, at);
    over += change;
  }
  consider(from, most, over);
  return {bestX, best ? best->first : kInfinity};
}

float NearestClearPlace(const Rect& box, float least, float most, std::span<const Rect> controls) {
  // The thing moving is the controls moving the other way: the box stands in for a control, round x 0.
  const float middle = box.center().x;
  const Rect around{box.x - middle, box.y, box.width, box.height};
  return NearestClearX(middle, least, most, std::span(&around, 1), controls);
}

ClearView::ClearView(Canvas& hud, const CameraController& camera, const FloorManager& floors,
                     const ICullingManager& culling, Future<Handle<ObjectResolver>> resolver, const IStorageTray* tray)
    : _hud(&hud), _camera(camera), _floors(floors), _culling(culling), _resolver(std::move(resolver)), _tray(tray) {}

bool ClearView::isReady() const { return _hud && _resolver.isCompleted(); }

bool ClearView::isShut() const { return !_tray || _tray->isShut(); }

bool ClearView::standsOpen() const { return _tray && _tray->standsOpen(); }

float ClearView::PlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar) const {
  return WeighedPlaceOn(floor, wanted, least, most, mayGoFar)
      .Map([](const WeighedX& place) { return place.x; })
      .GetOrElse(wanted);
}

Option<float> ClearView::ClearPlaceOn(const Floor& floor, float wanted, float least, float most, bool mayGoFar) const {
  const Option<WeighedX> place = WeighedPlaceOn(floor, wanted, least, most, mayGoFar);
  if (!place) return wanted;
  if (place->weight > 0) return None;
  return place->x;
}

Option<float> ClearView::SettlingPlaceOn(const Floor& floor, float wanted, float least, float most,
                                         bool mayGoFar) const {
  const Option<WeighedX> place = WeighedPlaceOn(floor, wanted, least, most, mayGoFar);
  if (!place) return wanted;
  if (place->weight >= kHardToClear) return None;
  return place->x;
}

Option<WeighedX> ClearView::WeighedPlaceOn(const Floor& floor, float wanted, float least, float most,
                                           bool mayGoFar) const {
  if (!isReady()) return None;
  std::vector<Rect> things;
  std::vector<float> weights;
  for (const auto& [object, box] : Things(floor)) {
    things.push_back(box);
    weights.push_back(MayRestInSight(*object) && MayGoIntoTheTray(*object) ? 1 : kHardToClear);
  }
  if (things.empty()) return None;
  // The view keeps its height over the storey, and the lens its place in the camera.
  const float height = floor.FloorCameraPosition(FloorPosition::Side::Left).y;
  const Standing& standing = StandingControls();
  std::vector<Rect> controls = standing.controls;
  for (Rect& control : controls) control.y += height;
  const Rect seen = _camera.MainCamera().viewRect();
  const float reach = mayGoFar ? kInfinity : kFurthestAside * seen.width;
  const auto placeWithin = [&](float from, float to) {
    return LeastCoveredX(wanted, std::max(from, wanted - reach), std::min(to, wanted + reach), controls, things,
                         standing.weights, weights);
  };
  // No view but the one at a storey's end shows all that lies at the end: resting there, the view keeps all that it
  // shows in view, unless that leaves something under a control that may find no place clear of it.
  const float half = seen.width / 2;
  const float leftmost = floor.floorBorders().leftBorder->position().x + half;
  const float rightmost = floor.floorBorders().rightBorder->position().x - half;
  float endLeast = least;
  float endMost = most;
  for (const Rect& box : things) {
    if (leftmost >= rightmost || box.xMax() <= wanted - half || box.xMin() >= wanted + half) continue;
    if (std::abs(wanted - leftmost) < kAtTheEnd) endMost = std::min(endMost, std::max(wanted, box.xMin() + half));
    if (std::abs(wanted - rightmost) < kAtTheEnd) endLeast = std::max(endLeast, std::min(wanted, box.xMax() - half));
  }
  const WeighedX atTheEnd = placeWithin(endLeast, endMost);
  if (atTheEnd.weight < kHardToClear || (endLeast == least && endMost == most)) return atTheEnd;
  const WeighedX anywhere = placeWithin(least, most);
  return anywhere.weight < atTheEnd.weight ? anywhere : atTheEnd;
}

bool ClearView::SettleUnder(const Floor& floor) const {
  if (!isReady() || !(isShut() || standsOpen())) return true;
  const std::vector<Rect>& controls = ControlsInView();
  if (controls.empty()) return true;
  std::vector<Handle<ObjectInit>> under;
  bool mayAllComeDown = true;
  for (const auto& [object, box] : Things(floor)) {
    if (std::ranges::any_of(controls, [&box](const Rect& control) { return control.Overlaps(box); })) {
      under.emplace_back(object);
      mayAllComeDown = mayAllComeDown && MayRestInSight(*object);
    }
  }
  // One coming down may move another.
  for (const Handle<ObjectInit>& object : under) {
    if (object) RestInSight(*object, true);
  }
  return mayAllComeDown;
}

std::vector<std::pair<Handle<ObjectInit>, Rect>> ClearView::NearControls(const Floor& floor) const {
  std::vector<std::pair<Handle<ObjectInit>, Rect>> near;
  if (!isReady()) return near;
  const std::vector<Rect>& controls = ControlsInView();
  if (controls.empty()) return near;
  const Vector2 round(kNear, kNear);
  for (const auto& [object, box] : Things(floor)) {
    const Rect around = Rect::FromMinMax(box.min() - round, box.max() + round);
    if (std::ranges::any_of(controls, [&around](const Rect& control) { return control.Overlaps(around); })) {
      near.emplace_back(object, box);
    }
  }
  return near;
}

const ClearView::Standing& ClearView::StandingControls() const {
  const bool isOpen = standsOpen();
  if (!isOpen && !isShut() && !_shut.controls.empty()) return _shut;
  Standing& standing = isOpen ? _open : _shut;
  // The camera's place, not the lens's, which comes down as the tray opens.
  const Vector2 from(_camera.transform().position());
  standing.controls = Controls({0, 0});
  standing.weights.clear();
  std::vector<Collider*> found;
  for (Rect& control : standing.controls) {
    Physics::OverlapBox(control.min(), control.max(), MaskOf(kSurfaceLayer), found);
    const bool isOverChest = std::ranges::any_of(found, [](const Collider* collider) {
      return collider->isActiveAndEnabled() && collider->entity().GetComponent<CharacterSelectionSurfaceCollider>();
    });
    standing.weights.push_back(isOverChest ? 1 : kHardToClear);
    control = {control.x - from.x, control.y - from.y, control.width, control.height};
  }
  return standing;
}

const std::vector<Rect>& ClearView::ControlsInView(Vector2 shift) const {
  const std::pair<std::int64_t, Vector3> now(Time::frameCount(), _camera.transform().position() + Vector3(shift, 0));
  if (_inViewAt != Some(now)) {
    _inView = Controls(shift);
    _inViewAt = now;
  }
  return _inView;
}

bool ClearView::IsUnderAControl(const ObjectInit& object) const {
  if (!_hud) return false;
  const Rect box = WhereItRests(object);
  return std::ranges::any_of(ControlsInView(), [&box](const Rect& control) { return control.Overlaps(box); });
}

Rect ClearView::WithFingertip(const Rect& drawn) {
  const Vector2 round(kFingertip, kFingertip);
  return Rect::FromMinMax(drawn.min() - round, drawn.max() + round);
}

std::vector<Rect> ClearView::Controls(Vector2 shift) const {
  std::vector<Rect> controls;
  if (!_hud) return controls;
  const Camera& lens = _camera.MainCamera();
  for (const Handle<Graphic>& graphic : Graphics()) {
    if (!graphic || !graphic->entity().activeInHierarchy() || !graphic->enabled() || !graphic->touchTarget() ||
        graphic->isHole()) {
      continue;
    }
    // Beyond the edges of the screen, where the tray's buttons wait while it is shut, a control covers nothing.
    const Option<Rect> screen = ScreenRectOf(*graphic).Map([&](const Rect& rect) { return Within(rect, lens); });
    if (!screen || screen->width <= 0 || screen->height <= 0) continue;
    const Vector2 low(lens.ScreenToWorldPoint({screen->min(), 0}));
    const Vector2 high(lens.ScreenToWorldPoint({screen->max(), 0}));
    controls.push_back(Rect::FromMinMax(glm::min(low, high) + shift, glm::max(low, high) + shift));
  }
  return controls;
}

const std::vector<Handle<Graphic>>& ClearView::Graphics() const {
  const std::uint64_t version = Use<UiSystem>().canvasVersion();
  if (version != _graphicsVersion) {
    _graphics.clear();
    for (Graphic* graphic : _hud->entity().GetComponentsInChildren<Graphic>()) _graphics.emplace_back(graphic);
    _graphicsVersion = version;
  }
  return _graphics;
}

std::vector<std::pair<ObjectInit*, Rect>> ClearView::Things(const Floor& floor) const {
  const auto found = std::ranges::find(_floors.floors(), &floor, [](const Handle<Floor>& each) { return each.get(); });
  const int storey = static_cast<int>(found - _floors.floors().begin());
  std::vector<std::pair<ObjectInit*, Rect>> things;
  const Handle<ObjectResolver>& resolver = *_resolver.CurrentValue();
  if (!resolver) return things;
  for (ObjectInit* object : resolver->objects()) {
    if (!object->HasProperty<IDraggable>() || object->maybeSpecialLocationRx().value()) continue;
    // Out of view, culling keeps it switched off; otherwise what is off is hidden.
    if (_culling.ObjectIsVisible(*object) && !object->entity().activeInHierarchy()) continue;
    if (_floors.StoreyOf(object->entity()) != storey) continue;
    things.emplace_back(object, WhereItRests(*object));
  }
  return things;
}

}  // namespace Vozira
