#include "game/devices/lab/gravity_chamber.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_time.h"
#include "engine/scene/transform_exts.h"
#include "engine/ui/canvas.h"
#include "game/interaction/carrying.h"
#include "game/interaction/interactions.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/states/object_state_controller.h"
#include "game/world/culling.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

constexpr std::string_view kBlockerId = "GravityChamber";
constexpr float kPhysicsStep = 0.02f;        ///< Seconds.
constexpr float kStraightenSeconds = 0.25f;  ///< For an object that leaves, to turn upright.
constexpr float kRestingSquaredSpeed = 0.025f;
constexpr float kKickChance = 0.03f;  ///< In each frame, for a resting object.
constexpr float kMaxRandomSpin = 0.1f;
constexpr float kPullInStopDistance = 2;   ///< Units from its target at which a carried object stops gliding.
constexpr float kDraggedProxyPull = 0.8f;  ///< Share of the way to the wall at which a dragged object's body is held.
constexpr float kProxyMargin = 0.1f;       ///< That a body is kept smaller than the chamber.
constexpr float kWallThickness = 1;
constexpr float kSteeringDeadZone = 1e-10f;  ///< Squared.

Vector2 Rotated(Vector2 vector, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * vector.x - s * vector.y, s * vector.x + c * vector.y};
}

/// How a hit runs its effects: at once, whether or not those of the last hit still play.
ActionOptions EveryHit() { return {.needToWaitForPreviousRunToRunAgain = false}; }

/// Anywhere but in the storage tray.
bool MayFloatAt(const Option<ItemPositionRuntime>& place) { return !place || place->AsGravityChamberId().isSome(); }

}  // namespace

void GravityChamberBodyTemplate::Describe(Fields& fields) {
  fields.Add("mass", mass);
  fields.Add("friction", friction);
  fields.Add("restitution", restitution);
  fields.Add("linearDamping", linearDamping);
  fields.Add("angularDamping", angularDamping);
}

void GravityChamberSaveData::Serialize(RecordFields& fields) {
  // Each axis of the joystick's direction is between -1 and 1.
  fields.AddWithin("dir", direction, Domain{-1.f, 1.f});
  LocatedSaveData::Serialize(fields);
}

void GravityChamber::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_template", _template);
  fields.Add("_triggerForwarder", _triggerForwarder).Required();
  fields.Add("_joystick", _joystick).Required();
  fields.Add("_objectSuckInSpeed", _objectSuckInSpeed);
  fields.Add("_onCollisionObjects", _onCollisionObjects);
  fields.Add("_colliderEffects", _colliderEffects);
  fields.Add("_forceMultiplier", _forceMultiplier);
  fields.Add("_randomForceMultiplier", _randomForceMultiplier);
  fields.Add("_torqueMultiplier", _torqueMultiplier);
  fields.Add("_canvas", _canvas);
  fields.Add("_boundsTr", _boundsTr).Required();
  fields.Add("_2dObjectsParent", _2dObjectsParent).Required();
  fields.Add("_unsnapSnapTypesBlackList", _unsnapSnapTypesBlackList);
}

std::unique_ptr<ObjectInit> GravityChamber::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<GravityChamberInit>(*this, args);
}

/// One object that has touched the chamber and not left it, with its body while it floats. Only what nothing carries
/// floats: a head, a hand or a holder that takes the object out of the air keeps it, and the chamber lets go.
class GravityChamberInit::Entry {
 public:
  Entry(GravityChamberInit& chamber, ObjectInit& object, IDraggable& draggable)
      : _chamber(chamber), _object(object), _draggable(draggable) {
    object.maybeSpecialLocationRx().Map(MayFloatAt).Subscribe(_tracker, [this](bool mayFloat) {
      mayFloat ? Float() : Sink();
    });
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  /// Follows no links: the chamber disposes every entry first.
  ~Entry() = default;

  ObjectInit* object() const { return _object.get(); }
  Option<Engine::BodyId> body() const { return _body; }

  /// A doll meets the glass with her hands, head and feet apart: she is inside while any of them is.
  void NoteContact(const Handle<TriggerForwarder>& part, bool entered) {
    std::erase_if(_partsInside, [&](const Handle<TriggerForwarder>& each) { return !each || each == part; });
    if (entered && part) _partsInside.push_back(part);
  }
  bool isInside() const {
    return std::ranges::any_of(_partsInside,
                               [](const Handle<TriggerForwarder>& part) { return static_cast<bool>(part); });
  }

  void Update();

  /// With the chamber: its objects go too, and nothing is to be moved.
  void Forget() { _tracker.Dispose(); }

  /// When it leaves, or is gone.
  void Dispose() {
    _tracker.Dispose();
    LetGo();
  }

 private:
  bool isCarried() const { return Carrying::CarrierOf(*_object) != nullptr; }
  /// It falls, unless a finger or a carrier has it.
  void LetGo();
  void Float();
  void Sink();
  void AddBody();
  void RemoveBody();
  void FollowBody(Engine::BodyId body, Vector3 proxyPosition);
  void LeadBody(Engine::BodyId body, bool clampInside);
  Vector2 centerOffset() const { return Vector2(_object->sortingData().centerOffset); }

  GravityChamberInit& _chamber;
  Handle<ObjectInit> _object;
  Handle<IDraggable> _draggable;
  DisposableTracker _tracker;
  Option<Engine::BodyId> _body;
  Option<Vector2> _lastPos;  ///< Set while the object leads its body.
  std::vector<Handle<TriggerForwarder>> _partsInside;
};

void GravityChamberInit::Entry::Float() {
  ObjectInit& object = *_object;
  _chamber.UnsnapEverything(object);
  // What keeps its place, as a worn hat does, goes where its carrier goes.
  if (isCarried()) return;
  object.maybeSpecialLocationRx().Set(ItemPositionRuntime(*_chamber._chamberId));
  if (!_body) AddBody();
  object.DisableInteractions(kBlockerId);
}

void GravityChamberInit::Entry::Sink() {
  ObjectInit& object = *_object;
  if (object.isInGravityChamber()) object.maybeSpecialLocationRx().Set(None);
  RemoveBody();
  object.EnableInteractions(kBlockerId);
}

void GravityChamberInit::Entry::AddBody() {
  ObjectInit& object = *_object;
  const GravityChamber& backing = _chamber._backing;
  const Vector3 chamberSize = backing._boundsTr->localScale();
  const float largest = std::max(chamberSize.x, chamberSize.y) - kProxyMargin;
  const Vector3 size = object.sortingData().size;
  const GravityChamberBodyTemplate& shape = backing._template;
  // Where the object turned as it is has the middle of its box, so that following the box leaves it where it was.
  const float angle = glm::radians(object.transform().localAngle());
  _body = _chamber._world.AddBox({.position = Vector2(object.position()) + Rotated(centerOffset(), angle),
                                  .angle = angle,
                                  .size = {std::min(size.x, largest), std::min(size.y, largest)},
                                  .mass = shape.mass,
                                  .friction = shape.friction,
                                  .restitution = shape.restitution,
                                  .linearDamping = shape.linearDamping,
                                  .angularDamping = shape.angularDamping});
  for (ObjectInit* carried : object.GetThisAndAllSnappedObjects()) {
    object.commonArgs().cullingManager.UnregisterObject(*carried, CullingRemoveReason::Unregister);
  }
  _lastPos = Vector2(object.position());
  object.transform().SetParent(backing._2dObjectsParent.get());
}

void GravityChamberInit::Entry::LetGo() {
  RemoveBody();
  ObjectInit* object = _object.get();
  if (!object) return;
  _chamber.StopPullIn(*object);
  if (object->isInGravityChamber()) {
    object->maybeSpecialLocationRx().Set(None);
    if (_draggable && !_draggable->IsDragged() && !isCarried()) _draggable->Fall(false);
  }
  object->EnableInteractions(kBlockerId);
}

void GravityChamberInit::Entry::RemoveBody() {
  if (!_body) return;
  _chamber._world.Remove(*std::exchange(_body, None));
  ObjectInit* object = _object.get();
  if (!object) return;
  // What has been taken out of the air hangs under what took it.
  Transform& transform = object->transform();
  if (transform.parent() == _chamber._backing._2dObjectsParent.get()) transform.SetParent(nullptr);
  for (ObjectInit* carried : object->GetThisAndAllSnappedObjects()) {
    object->commonArgs().cullingManager.RegisterObject(*carried);
  }
}

void GravityChamberInit::Entry::Update() {
  if (!_object || !_draggable) return;
  if (isCarried()) {
    if (!_body) return;
    LetGo();
    GravityChamberInit::TurnUpright(*_object, *_draggable);
    return;
  }
  // Taken off what had it, and still inside.
  if (!_body && MayFloatAt(_object->maybeSpecialLocationRx().value())) Float();
  if (!_body) return;
  const Engine::BodyId body = *_body;
  const Transform& bounds = *_chamber._backing._boundsTr;
  const Vector2 q = _chamber._world.Position(body);
  const Vector3 proxy{q.x, q.y, bounds.position().z};
  const Vector3 inBounds = bounds.InverseTransformPoint(proxy);
  const bool isInside = std::abs(inBounds.x) <= 0.5f && std::abs(inBounds.y) <= 0.5f;
  const bool isLed = _draggable->IsDragged() || _chamber.isPulledIn(*_object) || _draggable->isFalling();
  if (isLed || !isInside) {
    LeadBody(body, _draggable->IsDragged() || !isInside);
  } else {
    FollowBody(body, proxy);
  }
}

void GravityChamberInit::Entry::FollowBody(Engine::BodyId body, Vector3 proxyPosition) {
  Engine::BodyWorld& world = _chamber._world;
  const GravityChamber& backing = _chamber._backing;
  if (_lastPos) {
    // Let go inside: the drag's momentum becomes a throw.
    world.SetVelocity(body, {0, 0});
    world.ApplyImpulse(body, _draggable->inertia() * backing._forceMultiplier);
    world.ApplyTorque(body, _draggable->torque() * backing._torqueMultiplier);
    _lastPos = None;
  }
  const float angle = world.Angle(body);
  Transform& transform = _object->transform();
  const Vector2 position = Vector2(proxyPosition) + Rotated(-centerOffset(), angle);
  transform.SetPosition({position.x, position.y, _chamber.FloatingZ(*_object)});
  transform.SetLocalAngle(glm::degrees(angle));

  if (SqrMagnitude(world.Velocity(body)) < kRestingSquaredSpeed && Random::Value() < kKickChance) {
    world.ApplyImpulse(body,
                       Vector2(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)) * backing._randomForceMultiplier);
  }
  const float spin = world.AngularVelocity(body);
  if (spin * spin < kRestingSquaredSpeed && Random::Value() < kKickChance) {
    world.ApplyAngularImpulse(body, Random::Range(-kMaxRandomSpin, kMaxRandomSpin) * backing._randomForceMultiplier);
  }
  const Vector2 steering = _chamber.steering();
  if (SqrMagnitude(steering) >= kSteeringDeadZone) world.ApplyImpulse(body, steering);
}

void GravityChamberInit::Entry::LeadBody(Engine::BodyId body, bool clampInside) {
  const Transform& transform = _object->transform();
  const Transform& bounds = *_chamber._backing._boundsTr;
  Vector3 target = transform.TransformPoint(_object->sortingData().centerOffset);
  target.z = bounds.position().z;
  if (clampInside) {
    // Held toward the middle, so that it comes back in when it is let go.
    const Vector3 local = bounds.InverseTransformPoint(target);
    const Vector3 nearest{std::clamp(local.x, -0.5f, 0.5f), std::clamp(local.y, -0.5f, 0.5f), 0};
    target = bounds.TransformPoint(nearest * kDraggedProxyPull);
  }
  _lastPos = Vector2(_object->position());
  Engine::BodyWorld& world = _chamber._world;
  world.SetAngularVelocity(body, 0);
  world.Teleport(body, Vector2(target), glm::radians(transform.localAngle()));
}

GravityChamberInit::GravityChamberInit(GravityChamber& backing, const ObjectInitArgs& args)
    : ObjectInit(args), _backing(backing) {
  backing._triggerForwarder->Init(*this);
  if (backing._canvas) backing._canvas->SetCamera(&initParameters().gameCamera.MainCamera());
  BuildWalls();
}

void GravityChamberInit::BuildWalls() {
  for (OnCollisionEnterForwarder* forwarder :
       entity().GetComponentsInChildren<OnCollisionEnterForwarder>(Inactive::Include)) {
    // What floats inside is no wall, whatever it carries.
    if (forwarder->entity().IsWithin(_backing._2dObjectsParent->entity())) continue;
    const auto* box = forwarder->entity().GetComponent<BoxCollider>();
    if (!box) {
      Log::Error("Gravity chamber wall `" + DebugPath(forwarder->transform()) + "` has no box collider");
      continue;
    }
    const Vector2 centre = Vector2(box->transform().TransformPoint(Vector3(box->offset(), 0)));
    const Vector2 size = box->size() * glm::abs(Vector2(box->transform().worldScale()));
    _walls.emplace_back(_world.AddWall(centre, size), *forwarder);
  }
  if (!_walls.empty()) return;
  const Transform& bounds = *_backing._boundsTr;
  const Vector2 centre = Vector2(bounds.position());
  const Vector2 half = Vector2(bounds.localScale()) / 2.f;
  const float wall = kWallThickness;
  for (const auto& [offset, size] : {std::pair{Vector2(0, half.y + wall / 2), Vector2(2 * half.x + 2 * wall, wall)},
                                     std::pair{Vector2(0, -half.y - wall / 2), Vector2(2 * half.x + 2 * wall, wall)},
                                     std::pair{Vector2(half.x + wall / 2, 0), Vector2(wall, 2 * half.y)},
                                     std::pair{Vector2(-half.x - wall / 2, 0), Vector2(wall, 2 * half.y)}}) {
    _walls.emplace_back(_world.AddWall(centre + offset, size), Handle<OnCollisionEnterForwarder>());
  }
}

GravityChamberInit::~GravityChamberInit() = default;

Vector2 GravityChamberInit::steering() const {
  const Vector2 d = _backing._joystick->direction().value();
  return {std::pow(d.x, 5.f), std::pow(d.y, 5.f)};
}

std::size_t GravityChamberInit::floatingCount() const {
  return std::ranges::count_if(_objs, [](const auto& entry) { return entry->body().isSome(); });
}

void GravityChamberInit::SetStateFromSave(const ISaveData& record, const RestoreContext&) {
  _backing._joystick->SetDataFromSave(record.As<GravityChamberSaveData>().direction);
}

SaveDataPtr GravityChamberInit::CreateSaveData() const {
  auto record = std::make_shared<GravityChamberSaveData>();
  record->direction = _backing._joystick->direction().value();
  record->location = objectLocation();
  return record;
}

void GravityChamberInit::AddObjectFromSave(ObjectInit& object) {
  object.transform().SetParent(_backing._2dObjectsParent.get(), KeepPose::Local);
}

void GravityChamberInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._joystick->PostLoadInit(commonArgs);
  _chamberId = objectLocation().GetSource().AsSceneObjectId();
  if (!_chamberId) {
    Log::Error("Gravity chamber id is not set");
    ObjectInit::PostLoad(commonArgs);
    return;
  }
  if (_backing._onCollisionObjects.hasActions()) {
    _backing._onCollisionObjects.InitializeWithAudio(commonArgs.audioManager);
  }
  for (const auto& [forwarder, actions] : _backing._colliderEffects.pairs()) {
    if (!forwarder || !actions.hasActions()) continue;
    actions.InitializeWithAudio(commonArgs.audioManager);
    // Each hit runs its list, also while the list of an earlier hit still plays.
    forwarder->onCollisionEnter().Subscribe(tracker(), [this, &actions](const Collision& hit) {
      actions.Start(hit.contactPoint, this->commonArgs(), EveryHit());
    });
  }
  Spawning::preObjectDestroy().Subscribe(tracker(), [this](const Handle<ObjectInit>& gone) {
    if (gone) DropEntry(*gone);
  });
  tracker().Track([this] {
    for (auto& entry : _objs) entry->Forget();
    _objs.clear();
  });
  // Before the base post-load, which delivers the contacts that came first.
  tracker().Track(_backing._triggerForwarder->onTrigger().Subscribe(
      [this](const TriggerForwarder::EventData& event) { OnTrigger(event); }));
  ObjectInit::PostLoad(commonArgs);
}

void GravityChamberInit::OnTrigger(const TriggerForwarder::EventData& event) {
  ObjectInit* object = event.other.init.get();
  auto* draggable = object ? object->GetProperty<IDraggable>() : nullptr;
  if (!draggable || object == this) return;
  const bool isOn = entity().activeInHierarchy();
  Entry* entry = FindEntry(*object);
  if (!entry && !isOn) return;
  if (!entry) entry = _objs.emplace_back(std::make_unique<Entry>(*this, *object, *draggable)).get();
  // Also while the chamber is switched off, which ends every contact: those that it meets again begin anew.
  entry->NoteContact(event.other.forwarder, event.triggerEnter);
  if (!isOn || event.triggerEnter || entry->isInside()) return;

  TurnUpright(*object, *draggable);
  DropEntry(*object);
}

void GravityChamberInit::TurnUpright(const ObjectInit& object, IDraggable& draggable) {
  const auto* states = object.GetProperty<ObjectStateController>();
  if (!states || !states->HasDefaultRotation()) draggable.TurnUpright(kStraightenSeconds);
}

GravityChamberInit::Entry* GravityChamberInit::FindEntry(const ObjectInit& object) const {
  const auto found = std::ranges::find(_objs, &object, [](const auto& entry) { return entry->object(); });
  return found == _objs.end() ? nullptr : found->get();
}

void GravityChamberInit::DropEntry(const ObjectInit& object) {
  const auto found = std::ranges::find(_objs, &object, [](const auto& entry) { return entry->object(); });
  if (found == _objs.end()) return;
  const std::unique_ptr<Entry> entry = std::move(*found);
  _objs.erase(found);
  entry->Dispose();
  StopPullIn(object);
}

bool GravityChamberInit::KeepsItsPlace(ObjectInit& object) const {
  if (object.IsInObjectGroup()) return true;
  // A doll keeps whatever she has on her, in her hands too, and what that carries in turn.
  if (Carrying::IsWithADoll(object)) return true;
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  if (!holder) return false;
  return std::ranges::any_of(holder->GetSnapTypes(), [this](const HolderSnapType& type) {
    const auto* plain = std::get_if<DefaultHolderType>(&type);
    return plain && std::ranges::count(_backing._unsnapSnapTypesBlackList, plain->snapType) > 0;
  });
}

void GravityChamberInit::UnsnapEverything(ObjectInit& object) {
  std::vector<Handle<ObjectInit>> freed;
  for (ObjectInit* visited : object.GetThisAndAllSnappedObjects()) {
    if (!KeepsItsPlace(*visited)) freed.emplace_back(*visited);
  }
  for (const Handle<ObjectInit>& each : freed) {
    if (!each) continue;
    each->LeaveCarrier(false);
    if (auto* holder = each->GetProperty<ICustomSnapperHolder>()) {
      while (ICustomSnapper* first = holder->GetSnappers().empty() ? nullptr : holder->GetSnappers().front()) {
        first->TryUnsnap(false);
        if (!holder->GetSnappers().empty() && holder->GetSnappers().front() == first) break;
      }
    }
    if (each.get() != &object) PullIn(*each);
  }
  if (IObjectGroup* group = object.GetObjectGroup()) group->Sort(false);
}

void GravityChamberInit::PullIn(ObjectInit& object) {
  // Its contacts were made while something carried it. Inside, it starts afresh.
  if (Interactions* interactions = resolver().interactedObjects()) interactions->TryRemoveTriggerForObject(object);
  StopPullIn(object);
  const float speed = Random::Range(_backing._objectSuckInSpeed.min, _backing._objectSuckInSpeed.max);
  const Vector2 target = Vector2(_backing._boundsTr->position()) + Random::InsideUnitCircle();
  auto slot = std::make_unique<TaskSlot>();
  slot->Start(object.lifetime(), PullTowards(object, target, speed));
  if (slot->isRunning()) _runningSuckInAnimations.push_back({object, target, std::move(slot)});
}

Task<> GravityChamberInit::PullTowards(Handle<ObjectInit> object, Vector2 target, float speed) {
  for (;;) {
    co_await Yield();
    Transform& transform = object->transform();
    const Vector3 p = transform.position();
    if (Distance(Vector2(p), target) <= kPullInStopDistance) break;
    const Vector2 step = MoveTowards(Vector2(p), target, speed * Engine::Time::deltaTime());
    transform.SetPosition({step.x, step.y, p.z});
  }
  // It stops short of its target, and so may stop short of the glass. Once the contacts of where it stopped are known,
  // what the chamber has not taken in lands below, as everything let go in the air does.
  co_await Yield(Phase::PhysicsStep);
  if (FindEntry(*object)) co_return;
  const auto* draggable = object->GetProperty<IDraggable>();
  if (draggable && !draggable->IsDragged()) Carrying::LetFallUnlessCarried(*object, false);
}

void GravityChamberInit::FinishForSave() {
  if (!_chamberId) return;
  for (const PullInStep& step : _runningSuckInAnimations) {
    ObjectInit* object = step.object.get();
    if (!object || !step.slot->isRunning() || Carrying::CarrierOf(*object)) continue;
    Transform& transform = object->transform();
    transform.SetPosition({step.target.x, step.target.y, transform.position().z});
    // Saved as floating where it was going: the trigger takes it up after the load, or in the next frames if the game
    // goes on.
    if (object->isInGravityChamber()) continue;
    object->maybeSpecialLocationRx().Set(ItemPositionRuntime(*_chamberId));
    TakeAmongFloating(*object);
  }
  // What a finger let go of for the save floats at the depth at which a load draws it.
  for (const std::unique_ptr<Entry>& entry : _objs) {
    ObjectInit* object = entry->object();
    if (object && entry->body() && !Carrying::CarrierOf(*object)) {
      SortingHelpers::SetWorldZ(object->transform(), FloatingZ(*object));
    }
  }
}

float GravityChamberInit::FloatingZ(const ObjectInit& object) const {
  return _backing._2dObjectsParent->position().z - object.sortingData().GetSortingStartPositionLocal().z;
}

void GravityChamberInit::TakeAmongFloating(ObjectInit& object) const {
  Transform& transform = object.transform();
  transform.SetParent(_backing._2dObjectsParent.get());
  SortingHelpers::SetWorldZ(transform, FloatingZ(object));
}

void GravityChamberInit::StopPullIn(const ObjectInit& object) {
  std::erase_if(_runningSuckInAnimations, [&](const PullInStep& step) { return step.object.get() == &object; });
}

bool GravityChamberInit::isPulledIn(const ObjectInit& object) const {
  return std::ranges::any_of(_runningSuckInAnimations, [&](const PullInStep& step) {
    return step.object.get() == &object && step.slot->isRunning();
  });
}

void GravityChamberInit::Update() {
  std::erase_if(_runningSuckInAnimations,
                [](const PullInStep& step) { return !step.object || !step.slot->isRunning(); });
  std::vector<Entry*> entries;
  entries.reserve(_objs.size());
  for (const auto& entry : _objs) entries.push_back(entry.get());
  for (Entry* entry : entries) {
    if (std::ranges::count(_objs, entry, &std::unique_ptr<Entry>::get)) entry->Update();
  }
}

void GravityChamberInit::FixedUpdate() {
  _world.Step(kPhysicsStep);
  DeliverContacts();
}

void GravityChamberInit::DeliverContacts() {
  const float z = _backing._boundsTr->position().z;
  for (const Engine::ContactStart& contact : _world.TakeContactStarts()) {
    const Vector3 point(contact.point, z);
    const auto wall = std::ranges::find_if(
        _walls, [&](const auto& each) { return each.first == contact.first || each.first == contact.second; });
    if (wall == _walls.end()) {
      if (_backing._onCollisionObjects.hasActions())
        _backing._onCollisionObjects.Start(point, commonArgs(), EveryHit());
    } else if (const Handle<OnCollisionEnterForwarder>& forwarder = wall->second) {
      const Engine::BodyId other = wall->first == contact.first ? contact.second : contact.first;
      forwarder->OnCollisionEnter({.contactPoint = point, .other = TransformOfBody(other)});
    }
  }
}

Handle<Transform> GravityChamberInit::TransformOfBody(Engine::BodyId body) const {
  for (const auto& entry : _objs) {
    if (entry->body() == Some(body) && entry->object()) return entry->object()->transform();
  }
  return {};
}

}  // namespace Vozira
