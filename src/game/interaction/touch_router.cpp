/*
 * Each finger is routed by what its touch met when it came down. An object that answers with a
 * drag is paired with the finger in `_drags`, and a touch that nothing takes gives the finger to
 * the camera if no other finger has it. Holds and releases look in `_drags` first and at
 * `_cameraFinger` second, so a finger found in neither does nothing until it comes down again.
 * Both raycasts write to the one buffer `_hits`, and both lists of objects are built in
 * `_draggedObjects`.
 */
#include "game/interaction/touch_router.h"

#include "core/log.h"
#include "core/match.h"
#include "game/interaction/carrying.h"
#include "game/interaction/interactions.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/spawning.h"

namespace Vozira {
namespace {

/// The doll that the object is, or that wears or holds it; null for another.
ObjectInit* DollOf(ObjectInit* object) {
  if (!object || object->HasProperty<ICharacter>()) return object;
  ObjectInit* carrier = Carrying::CarrierOf(*object);
  // A carrier that is not a doll gives null, and is not asked for a carrier of its own.
  return carrier && carrier->HasProperty<ICharacter>() ? carrier : nullptr;
}

constexpr float kRayLength = 500;

// Asked at every hold. A draggable that is not being dragged loses its finger at once unless it is
// clickable or marked with `IKeepsFinger`; those may wait under the finger for a drag to begin.
bool KeepsFinger(const ObjectInit& object, const IDraggable& draggable) {
  return draggable.IsDragged() || object.HasProperty<IClickable>() || object.HasProperty<IKeepsFinger>();
}

void LetGoOfWire(const ObjectInit& object) {
  if (auto* wire = object.GetProperty<IWireElement>()) wire->Touching(false);
}

}  // namespace

TouchRouter::TouchRouter(IGameCamera& camera, const Interactions& interactions, TouchGate gate)
    : _camera(camera), _interactions(interactions), _gate(std::move(gate)), _input(camera.MainCamera()) {
  // A failure that ended the frame's input would lose another finger's release.
  const auto guarded = [this](void (TouchRouter::*handler)(const FingerTouch&)) {
    // The handlers hold `this`, so the router must stay where it was built; a copy's input would
    // still call the first router.
    return [this, handler](const FingerTouch& touch) { Log::Guard([&] { (this->*handler)(touch); }); };
  };
  _input.touchDown().Subscribe(guarded(&TouchRouter::OnTouchDown));
  _input.touchHeld().Subscribe(guarded(&TouchRouter::OnTouchHeld));
  _input.touchUp().Subscribe(guarded(&TouchRouter::OnTouchUp));
}

std::span<ObjectInit* const> TouchRouter::draggedObjects() {
  // Pairs whose object is destroyed must go first, since the loop below dereferences every handle.
  ForgetTheGone();
  _draggedObjects.clear();
  for (const Drag& drag : _drags) _draggedObjects.push_back(&*drag.object);
  return _draggedObjects;
}

std::span<ObjectInit* const> TouchRouter::liftedObjects() {
  draggedObjects();
  // This filters the same buffer that `draggedObjects` filled, so a span taken from there earlier
  // changes too. An object without `IDraggable` stays in: of one being dragged, one draggable but
  // not yet dragged, and one not draggable, the first and the third remain.
  std::erase_if(_draggedObjects, [](const ObjectInit* object) {
    const auto* draggable = object->GetProperty<IDraggable>();
    return draggable && !draggable->IsDragged();
  });
  return _draggedObjects;
}

void TouchRouter::Forget(const ObjectInit& object) {
  std::erase_if(_drags, [&object](const Drag& drag) { return drag.object == &object; });
}

void TouchRouter::EndAllDrags() {
  ForgetTheGone();
  // The last picked up lands first. The back is read anew each round and its pair dropped before
  // the object is told, so a call to `Forget` from within `EndInteraction` or `Fall` can neither
  // upset an iterator nor bring the same pair up twice.
  while (!_drags.empty()) {
    ObjectInit& object = *_drags.back().object;
    _drags.pop_back();
    if (auto* draggable = object.GetProperty<IDraggable>()) {
      // One that cannot land stays where it is, and must not stand in the way of the save. One that floats in a gravity
      // chamber is let go there, as a release lets it go.
      Log::Guard([&] {
        draggable->EndInteraction();
        if (!object.isInGravityChamber()) draggable->Fall(true);
      });
    }
    LetGoOfWire(object);
  }
}

void TouchRouter::OnTouchDown(const FingerTouch& touch) {
  Match(
      TryTouchObject(touch),
      [&](const TouchResult& result) {
        // Any other type means that the object took the touch without a drag. The finger then gets
        // no job, but the touch does not reach the camera either.
        if (result.type == TouchResolveType::Drag) BeginDrag(touch.fingerId, *result.init);
      },
      [&](const CameraTouch& cameraTouch) {
        // One finger at a time moves the view. A second one stays idle even after the first is
        // lifted, because the job is given only when a finger comes down.
        if (_cameraFinger) return;
        _cameraFinger = touch.fingerId;
        // The detector reads the camera's position before the camera receives the touch, here and
        // at the release, so what the camera does in answer to that same touch is not in the
        // reading.
        _sceneTaps.Receive(CameraTouchType::TouchDown, _camera.transform().position());
        _camera.ReceiveTouch(cameraTouch);
      },
      [&](UITouch) { Log::Debug(FormatText("new UI touch = {0}", touch.fingerId)); });
}

void TouchRouter::OnTouchHeld(const FingerTouch& touch) {
  const Vector3 position = touch.positions.ray.origin;
  if (ObjectInit* object = ObjectOf(touch.fingerId)) {
    // A hold moves the object by the origin of the finger's ray, while a release is judged by the
    // point on the screen.
    Carry(*object, Vector2(position));
  } else if (_cameraFinger == touch.fingerId) {
    _camera.ReceiveTouch({position, CameraTouchType::TouchHeld});
  }
}

void TouchRouter::OnTouchUp(const FingerTouch& touch) {
  if (ObjectInit* object = ObjectOf(touch.fingerId)) {
    // The pair goes before the release handlers run: they no longer find the object among the
    // dragged ones, and the finger is free even if one of them fails.
    Forget(*object);
    Release(*object, Vector2(touch.positions.mousePosition));
  } else if (_cameraFinger == touch.fingerId) {
    // Freed first, so that a failure further down cannot leave the camera tied to a finger that is
    // gone.
    _cameraFinger = None;
    const bool isTap = _sceneTaps.Receive(CameraTouchType::TouchUp, _camera.transform().position());
    _camera.ReceiveTouch({touch.positions.ray.origin, CameraTouchType::TouchUp});
    if (isTap) TapFurniture(touch);
  }
}

std::variant<TouchResult, CameraTouch, TouchRouter::UITouch> TouchRouter::TryTouchObject(const FingerTouch& touch) {
  if (_gate.RefusesNewTouch(Vector2(touch.positions.mousePosition))) return UITouch{};

  const Ray& ray = touch.positions.ray;
  const auto hits = Physics::Raycast(Vector2(ray.origin), Vector2(ray.direction), kRayLength, kAllLayers, _hits);
  // The first object to answer ends the search. A character selection surface ends it too, so
  // objects behind it are never offered the touch, while those ahead of it in the hits already
  // were.
  for (const RaycastHit& hit : hits) {
    if (hit.collider->entity().GetComponent<CharacterSelectionSurfaceCollider>()) return UITouch{};
    if (const Option<TouchResult> result = OfferTouch(*hit.collider, hits, touch)) return *result;
  }
  // What no object took is offered once more to the one in front before it moves the view: a doll's hand or head with
  // nothing behind it to take the touch lifts her.
  auto* front = hits.empty() ? nullptr : hits.front().collider->entity().GetComponent<TriggerForwarder>();
  // A doll found here implies that `front` is set, which the dereference below relies on. If the
  // ray meets a cup in a doll's hand and nothing takes the touch, the doll is asked, but with the
  // cup's forwarder.
  if (ObjectInit* doll = DollOf(front ? front->parentObject() : nullptr)) {
    if (Option<TouchResult> result =
            doll->GetTouchResult({hits, touch.positions.ray, *front, touch.fingerId, _input}, true)) {
      return *result;
    }
  }
  return CameraTouch{ray.origin, CameraTouchType::TouchDown};
}

Option<TouchResult> TouchRouter::OfferTouch(const Collider& collider, std::span<const RaycastHit> hits,
                                            const FingerTouch& touch) {
  auto* forwarder = collider.entity().GetComponent<TriggerForwarder>();
  if (!forwarder) {
    Log::Warning("Collider " + collider.entity().path() +
                 " has no TriggerForwarder or CharacterSelectionSurfaceCollider attached.");
    // None sends the search on to the next hit, so a collider that is set up wrongly does not
    // swallow the touch.
    return None;
  }
  ObjectInit* object = forwarder->parentObject();
  if (!object) {
    Log::Error("Forwarder " + forwarder->name() + " was not initialized.");
    return None;
  }
  return object->TryHandleClickInternal({hits, touch.positions.ray, *forwarder, touch.fingerId, _input});
}

void TouchRouter::BeginDrag(int fingerId, ObjectInit& object) {
  // These checks keep each finger and each object in at most one pair. `ObjectOf` relies on it
  // when it returns the first match, and so does `Forget` when it frees an object's only finger.
  if (ObjectOf(fingerId)) {
    Log::Error(FormatText("OnTouchDown: fingerIdToDraggedObject already contains fingerId={0}", fingerId));
  } else if (HasFinger(object)) {
    // Nothing to report: children do put two fingers on one thing, and the second does nothing.
    Log::Debug("OnTouchDown: draggedObjects already contains objectInit=" + object.name());
  } else if (!object.AreInteractionsBlockedBy(Spawning::kDisableTag)) {
    _drags.push_back({fingerId, object});
  }
}

void TouchRouter::Carry(ObjectInit& object, Vector2 position) {
  const auto interaction = _interactions.GetActiveInteraction(object);
  if (interaction && interaction->resolvedInteractions.onTriggerStay) interaction->resolvedInteractions.onTriggerStay();

  auto* draggable = object.GetProperty<IDraggable>();
  // The handler above may have taken the object from its finger through `Forget`, so the pair is
  // looked up again before anything moves.
  if (!draggable || !HasFinger(object)) return;
  if (KeepsFinger(object, *draggable)) {
    draggable->ApplyPosition(position);
  } else {
    Forget(object);
  }
}

void TouchRouter::Release(ObjectInit& object, Vector2 screenPoint) {
  // What the finger held falls, though another part of the object answers once it is no longer held.
  const Handle<IDraggable> draggable = object.GetProperty<IDraggable>();
  if (draggable) draggable->EndInteraction();
  // Over the user interface the release handler is not run at all, and the object counts as not
  // placed. Let go there, outside a gravity chamber and not blocked, it falls.
  const bool isPlaced = !_gate.IsOverUI(screenPoint) && IsPlacedByRelease(object);
  const bool falls =
      !isPlaced && !object.isInGravityChamber() && !object.AreInteractionsBlockedBy(Spawning::kDisableTag);
  if (falls && draggable) draggable->Fall(false);
  LetGoOfWire(object);
}

bool TouchRouter::IsPlacedByRelease(const ObjectInit& object) const {
  const auto interaction = _interactions.GetActiveInteraction(object);
  // Without an active interaction, or with one that has no release handler, nothing places the
  // object, and `Release` goes on to let it fall.
  if (!interaction || !interaction->resolvedInteractions.onRelease) return false;
  // A handler that fails must not leave the object hanging in the air.
  auto result = OnReleaseResult::ShouldDrop;
  Log::Guard([&] { result = interaction->resolvedInteractions.onRelease(); });
  return result == OnReleaseResult::Handled;
}

void TouchRouter::TapFurniture(const FingerTouch& touch) {
  // The gate was asked when the finger came down, but is asked again for the point where it was
  // lifted.
  if (_gate.RefusesNewTouch(Vector2(touch.positions.mousePosition))) return;
  const Ray& ray = touch.positions.ray;
  for (const RaycastHit& hit :
       Physics::Raycast(Vector2(ray.origin), Vector2(ray.direction), kRayLength, kAllLayers, _hits)) {
    const auto* forwarder = hit.collider->entity().GetComponent<TriggerForwarder>();
    ObjectInit* object = forwarder ? forwarder->parentObject() : nullptr;
    auto* tappable = object ? object->GetProperty<ISceneTappable>() : nullptr;
    // Hits that cannot be tapped are passed over, but the first that can ends the search even when
    // its interactions are blocked. A blocked lamp in front of a tappable radio therefore keeps
    // the tap from the radio.
    if (!tappable) continue;
    if (!object->shouldBlockInteractions()) tappable->Tapped();
    return;
  }
}

void TouchRouter::ForgetTheGone() {
  // Its withdrawal frees the finger of what is destroyed; this is for one whose withdrawal failed.
  std::erase_if(_drags, [](const Drag& drag) { return !drag.object; });
}

ObjectInit* TouchRouter::ObjectOf(int fingerId) const {
  const auto drag = std::ranges::find(_drags, fingerId, &Drag::fingerId);
  // Null stands both for a finger without a pair and for one whose object is destroyed, so callers
  // treat the two alike.
  return drag == _drags.end() ? nullptr : drag->object.get();
}

bool TouchRouter::HasFinger(const ObjectInit& object) const {
  return std::ranges::any_of(_drags, [&object](const Drag& drag) { return drag.object == &object; });
}

}  // namespace Vozira
