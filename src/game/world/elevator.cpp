#include "game/world/elevator.h"

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_resolver.h"
#include "game/world/floor_manager.h"

namespace Vozira {

void Elevator::Describe(Fields& fields) {
  fields.Add("_elevator", _elevator).Required();
  fields.Add("_inTheDoorway", _inTheDoorway);
  fields.Add("_doorDuration", _doorDuration);
  fields.Add("_moveSpeed", _moveSpeed).Positive();
  fields.Add("_travelEffects", _travelEffects);
  fields.Add("_doorOpen", _doorOpen);
}

void Elevator::PlaceAt(const Floor& floor) const { _elevator->transform().SetPosition(floor.elevatorPosition()); }

void Elevator::Start(FloorManager& floors, const PostLoadInitCommonArgs& commonArgs) {
  _calls.Unsubscribe();
  // A ride cut short has no end at which to set its passengers free.
  _service.Cancel();
  ReleasePassengers();
  if (_surface) StandInTheDoorway(false);
  const ObjectInit* cabin = commonArgs.resolver.TryGetObjectInit(_elevator);
  _surface = cabin ? cabin->GetProperty<ISurface>() : nullptr;
  if (!_surface) return Log::Error(cabin ? "Elevator object has no surface" : "Elevator object not found");

  _floors = floors;
  _commonArgs = &commonArgs;
  _cabinFloor = floors.currentFloor();
  _travelEffects.InitializeWithAudio(commonArgs.audioManager);
  _doorOpen.InitializeWithAudio(commonArgs.audioManager);
  _service.Start(lifetime(), OpenAndServe());
  _calls = floors.currentFloorIndex().SubscribeWithoutEmit(tracker(), [this] {
    if (!_service.isRunning()) _service.Start(lifetime(), Serve());
  });
}

Task<> Elevator::OpenAndServe() {
  // The doors stand open from the start: what rides is in the doorway at once, where a load finds it as it was saved.
  StandInTheDoorway(true);
  co_await MoveDoors(true, true);
  co_await Serve();
}

Task<> Elevator::Serve() {
  while (isCalledAway()) {
    co_await MoveDoors(false, false);
    co_await Travel();
    co_await MoveDoors(true, false);
  }
}

Task<> Elevator::MoveDoors(bool open, bool isImmediate) {
  if (!open) StandInTheDoorway(false);
  if (Animator* doors = _floors->floor(_cabinFloor).elevatorAnimator()) doors->SetBool("Open", open);
  co_await Delay(_doorDuration.totalSeconds());
  Spawn(lifetime(), _doorOpen.ChangeStateTo(open, *_commonArgs, isImmediate));
  if (!open) co_return;
  StandInTheDoorway(true);
  // What has come to stand in front of the lift meanwhile may hide a passenger: it steps to where it shows. So it does
  // at the start, which brings the cabin with all that it holds to the storey that is entered, wherever it stood when
  // the house was left.
  // The passengers came to rest among one another as drops do, so only what is not in the cabin counts against them.
  // At a start, the only time the doors open at once, a load has put them back among one another as they stood when
  // the house was left: only what stands before the lift may send one on.
  const bool isAStart = isImmediate;
  for (ObjectInit* passenger : _surface->GetAllSnappedObjects()) RestInSight(*passenger, true, true, isAStart);
}

Task<> Elevator::Travel() {
  const Handle<Transform> cabin = _elevator->transform();
  _travelEffects.Start(*cabin, *_commonArgs, {.needToWaitForPreviousRunToRunAgain = false});
  BlockPassengers();
  const auto stop = [this] { return _floors->floor(_floors->currentFloor()).elevatorPosition(); };
  while (!Approximately(Vector2(cabin->position()), Vector2(stop()))) {
    const Vector3 was = cabin->position();
    cabin->SetPosition(MoveTowards(was, stop(), _moveSpeed * Time::deltaTime()));
    // What rides is sorted by where it stands at each step: what is let go in here on the way is placed among the
    // others by where it lands, and counts as on the storey that the cabin comes to, where the opening doors let it
    // step to where it shows, as they do the others.
    _surface->UpdateSortingPosition(Vector2(cabin->position() - was));
    co_await Yield();
  }
  _cabinFloor = _floors->currentFloor();
  _surface->Sort(false);
  ReleasePassengers();
}

void Elevator::BlockPassengers() {
  for (ObjectInit* passenger : _surface->GetAllSnappedObjects()) {
    _passengers.emplace_back(passenger);
    passenger->DisableInteractions(kBlockerId);
    if (auto* draggable = passenger->GetProperty<IDraggable>()) draggable->Disable(kBlockerId);
  }
}

void Elevator::ReleasePassengers() {
  for (ObjectInit* passenger : Living(std::exchange(_passengers, {}))) {
    passenger->EnableInteractions(kBlockerId);
    if (auto* draggable = passenger->GetProperty<IDraggable>()) draggable->Enable(kBlockerId);
  }
}

void Elevator::StandInTheDoorway(bool inTheDoorway) {
  Transform& place = _surface->snapParent();
  if (inTheDoorway == _behindTheDoors.isSome() || (inTheDoorway && !_inTheDoorway)) return;
  Vector3 local = place.localPosition();
  if (inTheDoorway) {
    _behindTheDoors = local.z;
    const Vector3 world = place.position();
    place.SetPosition({world.x, world.y, _inTheDoorway->position().z});
  } else {
    local.z = *std::exchange(_behindTheDoors, None);
    place.SetLocalPosition(local);
  }
  _surface->Sort(false);
}

bool Elevator::isCalledAway() const { return _floors->currentFloor() != _cabinFloor; }

}  // namespace Vozira
