/*
 * Runs a hive that toggles between closed and open, and the swarm around it. The hive's
 * constructor starts the controller, whose coroutine copies a hidden bee several times, and each
 * copy then keeps itself going by starting a new curve whenever one ends. A tap flips the hive's
 * state, which switches lids, honey and touch area, and passes a new zone and speed through the
 * controller to the bees.
 */
#include "game/toys/bee_hive.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/tweening/tween.h"

namespace Vozira {
namespace {

/// How far an open hive's touch area moves up, to cover its raised lid.
constexpr Vector2 kOpenedColliderOffset{0, 1};

}  // namespace

// The zone must be set before `StartMovement`, which picks its points from it. The old position is
// taken first too, so that the first `OnUpdate` compares against a real place.
void SingleBee::Initialize(const MinMaxVector3& zone, float speed) {
  SetIrritationData(zone, speed);
  _oldPosition = transform().localPosition();
  _isFlying = true;
  StartMovement();
}

void SingleBee::SetIrritationData(const MinMaxVector3& zone, float speed) {
  _currentZone = zone;
  _currentSpeed = speed;
}

// Zone and speed are read only here, which is why a change waits for the next curve. The end and
// both control points are random points of the zone.
void SingleBee::StartMovement() {
  const Vector3 end = _currentZone.Random();
  const Vector3 startControl = _currentZone.Random();
  const Vector3 endControl = _currentZone.Random();
  TweenLocalPath(Handle<Transform>(transform()), {{end, startControl, endControl}}, _currentSpeed)
      .SetLink(lifetime())
      .OnComplete([bee = Handle<SingleBee>(*this)] {
        // The handle guards against a bee that is gone when its curve ends.
        if (bee) bee->StartMovement();
      });
}

// Turns the bee by mirroring its x scale, and only when the direction changes: going from x = 2 to
// 1.5 sets -1 once. A purely vertical move keeps the last facing.
void SingleBee::OnUpdate() {
  if (!_isFlying) return;
  const Vector3 position = transform().localPosition();
  if (position.x < _oldPosition.x && !_isToTheLeft) {
    _isToTheLeft = true;
    transform().SetLocalScale({-1, 1, 1});
  } else if (position.x > _oldPosition.x && _isToTheLeft) {
    _isToTheLeft = false;
    transform().SetLocalScale({1, 1, 1});
  }
  _oldPosition = position;
}

void BeeMovementController::Describe(Fields& fields) {
  fields.Add("_defaultSpeed", _defaultSpeed);
  fields.Add("_irritatedSpeed", _irritatedSpeed);
  fields.Add("_defaultZone", _defaultZone);
  fields.Add("_irritatedZone", _irritatedZone);
  fields.Add("_bee", _bee).Required();
  fields.Add("_root", _root).Required();
}

// Zone and speed are set before the coroutine starts, since it reads them for each new bee.
void BeeMovementController::Initialize(int beeCount) {
  _bee->entity().SetActive(false);
  _currentZone = _defaultZone;
  _currentSpeed = _defaultSpeed;
  _creation.Start(lifetime(), CreateBees(beeCount));
}

Task<> BeeMovementController::CreateBees(int beeCount) {
  // The extra one keeps a count of zero from dividing by zero, and the total under a second: 4
  // bees wait 0.2 s each, 0.8 s in all.
  const float delay = 1.f / static_cast<float>(beeCount + 1);
  for (int k = 0; k < beeCount; ++k) {
    Entity& clone = Clone(_bee->entity(), {.parent = &_root->entity()});
    clone.transform().SetLocalPosition({0, 0, 0});
    clone.SetActive(true);
    SingleBee& bee = Deref(clone.GetComponent<SingleBee>());
    // Takes the current values, not the default ones, so a bee that comes out after the hive was
    // opened is irritated from its first curve.
    bee.Initialize(_currentZone, _currentSpeed);
    _bees.emplace_back(bee);
    co_await Delay(delay);
  }
}

void BeeMovementController::SetBeesIrritated(bool areIrritated) {
  _currentZone = areIrritated ? _irritatedZone : _defaultZone;
  _currentSpeed = areIrritated ? _irritatedSpeed : _defaultSpeed;
  for (const Handle<SingleBee>& bee : _bees) {
    if (bee) bee->SetIrritationData(_currentZone, _currentSpeed);
  }
}

void BeeHiveBuilding::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_beeMovementController", _beeMovementController).Required();
  fields.Add("_beeCount", _beeCount);
  fields.Add("_openedLid", _openedLid).Required();
  fields.Add("_closedLid", _closedLid).Required();
  fields.Add("_honeySpawner", _honeySpawner).Required();
  fields.Add("_collider", _collider).Required();
  fields.Add("_actionsOnOpen", _actionsOnOpen);
  fields.Add("_actionsOnClose", _actionsOnClose);
}

std::unique_ptr<ObjectInit> BeeHiveBuilding::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<BeeHiveBuildingInit>(*this, args);
}

BeeHiveBuildingInit::BeeHiveBuildingInit(BeeHiveBuilding& hive, const ObjectInitArgs& args)
    : ObjectInit(args), _hive(hive) {
  hive._beeMovementController->Initialize(hive._beeCount);
  hive._actionsOnOpen.Initialize(*this);
  hive._actionsOnClose.Initialize(*this);
}

void BeeHiveBuildingInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  ObjectInit::PostLoad(commonArgs);
  UpdateState(false);
}

// It never waits.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<bool> BeeHiveBuildingInit::InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) {
  // Flipped first, because everything below works from the new state.
  _isOpened = !_isOpened;
  UpdateState(_isOpened);
  _hive._beeMovementController->SetBeesIrritated(_isOpened);
  (_isOpened ? _hive._actionsOnOpen : _hive._actionsOnClose).Start(commonArgs, options);
  co_return true;
}

void BeeHiveBuildingInit::UpdateState(bool isOpened) {
  _hive._openedLid->SetActive(isOpened);
  _hive._closedLid->SetActive(!isOpened);
  // The offset is replaced, not added to, so repeated taps don't make it drift.
  _hive._collider->SetOffset(isOpened ? kOpenedColliderOffset : Vector2{0, 0});
  _hive._honeySpawner->SetActive(isOpened);
}

}  // namespace Vozira
