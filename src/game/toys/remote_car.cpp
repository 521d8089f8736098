#include "game/toys/remote_car.h"

#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_time.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

/// The layer of the surfaces that things stand on.
constexpr LayerMask kSurfaceLayers = 1 << 8;
/// A car in motion asks for a new draw order only every few frames.
constexpr std::int64_t kFramesPerSort = 3;

}  // namespace

void RemoteCar::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_draggable", _draggable).Required();
  fields.Add("_speed", _speed);
  fields.Add("_inertiaEffectReceiver", _inertiaEffectReceiver);
  fields.Add("_crashParticleLeft", _crashParticleLeft).Required();
  fields.Add("_crashParticleRight", _crashParticleRight).Required();
  fields.Add("_canvas", _canvas).Required();
  fields.Add("_buttonLeft", _buttonLeft).Required();
  fields.Add("_buttonRight", _buttonRight).Required();
}

std::unique_ptr<ObjectInit> RemoteCar::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<RemoteCarInit>(*this, args);
}

RemoteCarInit::RemoteCarInit(RemoteCar& car, const ObjectInitArgs& args) : ObjectInit(args), _car(car) {
  car._draggable.Initialize(*this);
  car._canvas->SetCamera(&initParameters().gameCamera.MainCamera());
  // Whichever button changed last decides: letting go of either stops the car, even while the other is held.
  const auto follow = [this](float speedWhilePressed) {
    return [this, speedWhilePressed](bool isPressed) { _currentSpeed = isPressed ? speedWhilePressed : 0; };
  };
  car._buttonLeft->isPressed().SubscribeWithoutEmit(tracker(), follow(-car._speed));
  car._buttonRight->isPressed().SubscribeWithoutEmit(tracker(), follow(car._speed));
}

void RemoteCarInit::OfferProperties(PropertyQuery& query) {
  query.Offer(static_cast<IDraggable&>(*this));
  query.Offer(static_cast<IFinishesForSave&>(*this));
  ObjectInit::OfferProperties(query);
}

void RemoteCarInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  record.As<RemoteCarSaveData>().baseSaveData.ApplyPosition(*this);
}

void RemoteCarInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _car._draggable.PostLoad(commonArgs);
  ObjectInit::PostLoad(commonArgs);
}

SaveDataPtr RemoteCarInit::CreateSaveData() const {
  auto record = std::make_shared<RemoteCarSaveData>();
  record->baseSaveData = CreateBaseSaveData();
  return record;
}

bool RemoteCarInit::TryMoveSelf(float deltaX) {
  const int direction = deltaX < 0 ? -1 : 1;
  const Vector2 bottom = sortingData().bottomOffset;
  const Vector3 next = position() + Vector3{deltaX, 0, 0};
  const Vector2 front{next.x + bottom.x + static_cast<float>(direction) * sortingData().size.x / 2, next.y + bottom.y};
  Collider* below = Physics::OverlapPoint(front, kSurfaceLayers);
  const ISurface* surface = IsSnappedToSurface();
  const Vector2 foot = Vector2(next) + bottom;
  if (!below || (surface && &surface->cachedCollider() != below) ||
      !ReachOf(*this, commonArgs().floorManager).Contains(foot) || RunsInto(*this, front, _inTheWay)) {
    (direction < 0 ? _car._crashParticleLeft : _car._crashParticleRight)->Play();
    _currentSpeed = 0;
    return false;
  }
  _car._inertiaEffectReceiver.ApplyEffect({deltaX, 0}, direction, direction < 0, false);
  transform().SetPosition(next);
  return true;
}

void RemoteCarInit::Update() {
  // Let go of, it waits until its fall has put it down: the fall moves it on after any step, and a car that stopped on
  // its way down would stay sorted where the fall no longer has it.
  if (_car._draggable.IsDragged() || _car._draggable.isFalling()) return;
  if (_currentSpeed == 0 || !TryMoveSelf(_currentSpeed * Time::deltaTime())) {
    // Where it stops, it shows, and hides nothing that lies behind it.
    if (std::exchange(_hasDriven, false)) RestInSight(*this);
    return;
  }
  _hasDriven = true;
  SetSortingPositionWhereItStands(false);
  if (Time::frameCount() % kFramesPerSort == 0) commonArgs().sortingEventHandler.onSort.Push();
}

void RemoteCarInit::FinishForSave() {
  // It may drive on once the game goes on, and then comes to rest again where it stops.
  if (std::exchange(_hasDriven, false)) RestInSight(*this, true);
}

}  // namespace Vozira
