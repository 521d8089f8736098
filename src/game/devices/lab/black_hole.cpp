#include "game/devices/lab/black_hole.h"

#include "core/lists.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "engine/scene/transform_exts.h"
#include "engine/tweening/tween.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/placement/move_spiral_animation.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

constexpr std::string_view kBlockerId = "BlackHole";
constexpr float kSwallowedScale = 0.01f;
constexpr float kEvictShrinkSeconds = 0.25f;
constexpr std::size_t kSpewedAtOnce = 5;  ///< The oldest hidden things that come out at a tap.
constexpr std::size_t kFewHidden = 3;     ///< At most this many hidden, and a tap makes new things too.
constexpr int kSpawnedAtATap = 3;

std::vector<Handle<ObjectInit>> WithoutObject(const std::vector<Handle<ObjectInit>>& list, const ObjectInit& object) {
  std::vector<Handle<ObjectInit>> left;
  for (const Handle<ObjectInit>& each : list) {
    if (each && each.get() != &object) left.push_back(each);
  }
  return left;
}

}  // namespace

void BlackHoleSpawnerSaveData::Serialize(RecordFields& fields) {
  fields.Add("spwn", inits);
  fields.Add("uid", uniqueId);
}

void BlackHoleSpawner::Describe(Fields& fields) {
  fields.Add("_objectsToSpawn", _objectsToSpawn).NonEmpty();
  fields.Add("_spawnPosition", _spawnPosition).Required();
  fields.Add("_initialDelay", _initialDelay);
  fields.Add("_spawnInterval", _spawnInterval);
  fields.Add("_objectLimit", _objectLimit);
  fields.Add("_uniqueId", _uniqueId).Required();
}

BlackHoleSpawnerInit::BlackHoleSpawnerInit(BlackHoleSpawner& backing, ObjectInit& owner, ICustomSnapperHolder& holder,
                                           std::function<bool()> isShown)
    : _backing(backing), _owner(owner), _holder(holder), _isShown(std::move(isShown)) {}

bool BlackHoleSpawnerInit::HasSpawned(const ObjectInit& object) const {
  return std::ranges::any_of(_spawnedObjects, [&](const Handle<ObjectInit>& each) { return each.get() == &object; });
}

void BlackHoleSpawnerInit::PostLoad(std::function<void(const ObjectInit&)> onDestroy) {
  Spawn(_owner->lifetime(), SetupSpawning(*this, _owner));
  Spawning::preObjectDestroy().Subscribe(_owner->tracker(),
                                         [this, onDestroy = std::move(onDestroy)](const Handle<ObjectInit>& gone) {
                                           if (!gone) return;
                                           onDestroy(*gone);
                                           _spawnedObjects = WithoutObject(_spawnedObjects, *gone);
                                         });
}

// It runs on the owner's lifetime, which also ends the Init.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> BlackHoleSpawnerInit::SetupSpawning(BlackHoleSpawnerInit& spawner, Handle<ObjectInit> owner) {
  const Handle<Transform> snapParent(spawner._holder->GetSnapParent(nullptr));
  float timeLeft = spawner._backing._initialDelay;
  while (snapParent) {
    const bool isLoading = owner->initParameters().isLoadingSave;
    if (snapParent->entity().activeInHierarchy() && spawner._isShown() && !isLoading) {
      timeLeft -= Engine::Time::deltaTime();
      if (timeLeft < 0) {
        if (ObjectInit* made = spawner.SpawnRandomObject()) spawner.SnapOrDropObject(*made);
        timeLeft = spawner._backing._spawnInterval;
      }
    }
    co_await WaitForNextFrame();
  }
}

ObjectInit* BlackHoleSpawnerInit::SpawnRandomObject() {
  const auto& address = RandomItem(_backing._objectsToSpawn);
  ObjectInit* made = Spawning::Spawn(_backing._spawnPosition->position(), address.address(), _owner->resolver());
  if (!made) return nullptr;
  const auto oldest = std::ranges::find_if(_spawnedObjects, [](const Handle<ObjectInit>& each) {
    return each && !each->AreInteractionsBlockedBy(Spawning::kDisableTag);
  });
  if (oldest != _spawnedObjects.end() && _spawnedObjects.size() >= _backing._objectLimit) {
    Spawning::Destroy(**oldest, {.duration = kEvictShrinkSeconds});
  }
  _spawnedObjects.emplace_back(*made);
  return made;
}

void BlackHoleSpawnerInit::SnapOrDropObject(ObjectInit& object) {
  object.transform().SetRotation(RotationZ(0));
  auto* snapper = object.GetProperty<ICustomSnapper>();
  if (const Option<SnapPlan> plan = snapper ? SnapPlan::For(*_holder, *snapper) : None) {
    const Vector3 scale = object.transform().localScale();
    plan->CarryOut(true);
    object.transform().SetLocalScale(scale);
  } else {
    // A hole that holds all it can: what was made comes down in sight, as a maker lays out what it makes, or goes.
    LayOut(object, false);
  }
}

BlackHoleSpawnerSaveData BlackHoleSpawnerInit::CreateSaveData() const {
  BlackHoleSpawnerSaveData record{.uniqueId = _backing._uniqueId};
  for (const ObjectInit* made : Living(_spawnedObjects)) record.inits.emplace_back(made->GetObjectId());
  return record;
}

void BlackHoleSpawnerInit::SetStateFromSave(const BlackHoleSpawnerSaveData& record) {
  for (const ObjectId& id : PresentIds(record.inits)) {
    if (ObjectInit* made = _owner->resolver().TryGetObjectById(id)) _spawnedObjects.emplace_back(*made);
  }
}

void BlackHole::Describe(Fields& fields) {
  fields.Add("_blackHoleRange", _blackHoleRange);
  fields.Add("_destroyDuration", _destroyDuration);
  fields.Add("_destroyEase", _destroyEase);
  fields.Add("_easeOvershoot", _easeOvershoot);
  fields.Add("_maybeAutoSpewOutLimit", _maybeAutoSpewOutLimit);
  fields.Add("_effectsOnDestroy", _effectsOnDestroy);
  fields.Add("_effectsAfterDestroy", _effectsAfterDestroy);
  fields.Add("_destroyedObjectsParent", _destroyedObjectsParent).Required();
  fields.Add("_objectSpawners", _objectSpawners);
}

BlackHoleInit::BlackHoleInit(BlackHole& backing, ObjectInit& owner, ICustomSnapperHolder& holder,
                             IAnimation& snapAnimation, const std::function<bool()>& isShown)
    : _backing(backing), _owner(owner), _snapperHolder(holder) {
  if (const auto* spiral = dynamic_cast<const MoveSpiralAnimation*>(&snapAnimation)) {
    _center = spiral->localPosition();
  } else {
    Log::Error(FormatText("Unsupported animation: {0}", typeid(snapAnimation).name()));
  }
  backing._effectsOnDestroy.InitializeWithAudio(owner.audio());
  backing._effectsAfterDestroy.InitializeWithAudio(owner.audio());
  if (backing._objectSpawners) {
    for (BlackHoleSpawner& spawner : *backing._objectSpawners) {
      _objectSpawners.push_back(std::make_unique<BlackHoleSpawnerInit>(spawner, owner, holder, isShown));
    }
  }
}

void BlackHoleInit::PostLoad() {
  _snapperHolder->onSnap().Subscribe(_owner->tracker(), [this](const SnappedState& state) { Watch(state); });
  for (const SnappedState& state : _snapperHolder->currentlySnapped().value()) {
    if (!TryHideAtOnce(state)) Watch(state);
  }
  // What is fetched out of hiding by other means, such as a call to its own holder, is no longer the black hole's.
  _snapperHolder->currentlySnapped().Subscribe(_owner->tracker(), [this](const SharedList<SnappedState>& snapped) {
    std::erase_if(_destroyedObjectsList, [&snapped](const Handle<ObjectInit>& hidden) {
      return !hidden || std::ranges::none_of(snapped, [&hidden](const SnappedState& state) {
        return state.holderData.snapperObject == hidden;
      });
    });
  });
  for (const auto& spawner : _objectSpawners) {
    spawner->PostLoad(
        [this](const ObjectInit& gone) { _destroyedObjectsList = WithoutObject(_destroyedObjectsList, gone); });
  }
}

// What lies within reach of the middle as the board is restored was swallowed before the save, or was on its way in:
// it is hidden again at once, where it lay, rather than come out of hiding in front of the child and be swallowed anew.
// Only what a spawner made is left to the watch, which destroys it.
bool BlackHoleInit::TryHideAtOnce(const SnappedState& state) {
  ObjectInit* object = state.holderData.snapperObject.get();
  if (!object || !IsWithinReach(*object) || IsSpawnedHere(*object)) return false;
  if (state.animationDispose) state.animationDispose();
  object->transform().SetParent(_backing._destroyedObjectsParent.get(), KeepPose::Local);
  _destroyedObjectsList.emplace_back(*object);
  return true;
}

bool BlackHoleInit::IsWithinReach(const ObjectInit& object) const {
  const float range = _backing._blackHoleRange;
  return SqrMagnitude(Vector2(object.localPosition()) - _center) <= range * range;
}

bool BlackHoleInit::IsSpawnedHere(const ObjectInit& object) const {
  return std::ranges::any_of(_objectSpawners, [&](const auto& spawner) { return spawner->HasSpawned(object); });
}

void BlackHoleInit::Watch(const SnappedState& state) {
  const HolderData& data = state.holderData;
  if (!data.snapperObject || !data.snapper) return;
  Spawn(_owner->lifetime(),
        CheckIfFakeDestroy(*this, _owner, data.snapperObject, data.snapper, state.animationDispose));
}

// It runs on the owner's lifetime, which also ends the Init.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> BlackHoleInit::CheckIfFakeDestroy(BlackHoleInit& blackHole, Handle<ObjectInit> owner, Handle<ObjectInit> object,
                                         Handle<ICustomSnapper> snapper, AnimationDispose stopPlacement) {
  for (;;) {
    if (!object || !snapper || !snapper->IsSnapped()) co_return;
    // Hidden things stay snapped; they are not swallowed twice.
    if (std::ranges::count(blackHole._destroyedObjectsList, object)) co_return;
    if (blackHole.IsWithinReach(*object)) break;
    co_await WaitForNextFrame();
  }
  if (stopPlacement) stopPlacement();
  auto cancelled = std::make_shared<bool>(false);
  snapper->snapData().SubscribeWithoutEmitForOneEvent(owner->tracker(),
                                                      [cancelled](const auto&) { *cancelled = true; });
  Spawn(owner->lifetime(), FakeDestroyObject(blackHole, owner, object, cancelled));
}

// It runs on the owner's lifetime, which also ends the Init.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Task<> BlackHoleInit::FakeDestroyObject(BlackHoleInit& blackHole, Handle<ObjectInit> owner, Handle<ObjectInit> object,
                                        std::shared_ptr<bool> cancelled) {
  std::vector<Handle<ObjectInit>> swallowed;
  for (ObjectInit* each : object->GetThisAndAllSnappedObjects()) swallowed.emplace_back(*each);
  // The carrier last, as its group lists it.
  std::rotate(swallowed.begin(), swallowed.begin() + 1, swallowed.end());
  blackHole.ToggleObjects(swallowed, false);

  const BlackHole& backing = blackHole._backing;
  Transform& transform = object->transform();
  const Vector3 scale = transform.localScale();
  const Vector3 middle{blackHole._center.x, blackHole._center.y, transform.localPosition().z};
  const TweenHandle shrink =
      TweenLocalScale(transform, {kSwallowedScale, kSwallowedScale, scale.z}, backing._destroyDuration)
          .SetEase(backing._destroyEase, backing._easeOvershoot);
  const TweenHandle move = TweenLocalPosition(transform, middle, backing._destroyDuration)
                               .SetEase(backing._destroyEase, backing._easeOvershoot);
  backing._effectsOnDestroy.Start(owner->commonArgs());
  co_await Delay(backing._destroyDuration);
  if (!*cancelled) co_await backing._effectsAfterDestroy.InvokeAction(owner->commonArgs());

  if (*cancelled || !object) {
    // Taken out on the way in: it gets its size back, and may be touched again.
    shrink.Kill();
    move.Kill();
    if (object) transform.SetLocalScale(scale);
    blackHole.ToggleObjects(swallowed, true);
    co_return;
  }
  if (blackHole.IsSpawnedHere(*object)) {
    Spawning::Destroy(*object);
    co_return;
  }
  blackHole.Hide(*object, scale);
  blackHole.ToggleObjects(swallowed, true);
}

void BlackHoleInit::Hide(ObjectInit& object, Vector3 scale) {
  Transform& transform = object.transform();
  transform.SetParent(_backing._destroyedObjectsParent.get());
  const Vector3 point = RandomPointNearMiddle();
  transform.SetLocalPosition({point.x, point.y, transform.localPosition().z});
  transform.SetLocalScale(scale);
  _destroyedObjectsList.emplace_back(object);
  const Option<int> limit = _backing._maybeAutoSpewOutLimit;
  if (limit && std::ssize(_destroyedObjectsList) >= *limit) SpewOut();
}

Vector3 BlackHoleInit::RandomPointNearMiddle() const {
  const Vector2 point = _center + Random::InsideUnitCircle() * _backing._blackHoleRange;
  return {point.x, point.y, 0};
}

void BlackHoleInit::ToggleObjects(const std::vector<Handle<ObjectInit>>& objects, bool on) {
  for (const Handle<ObjectInit>& each : objects) {
    if (!each) continue;
    if (auto* draggable = each->GetProperty<IDraggable>()) {
      on ? draggable->Enable(kBlockerId) : draggable->Disable(kBlockerId);
    }
    on ? each->EnableInteractions(kBlockerId) : each->DisableInteractions(kBlockerId);
  }
}

void BlackHoleInit::SpewOut() {
  std::vector<Handle<ObjectInit>> working;
  std::erase_if(_destroyedObjectsList, [](const Handle<ObjectInit>& each) { return !each; });
  if (_destroyedObjectsList.size() <= kFewHidden && !_objectSpawners.empty()) {
    const int n = static_cast<int>(_objectSpawners.size());
    const int start = Random::Range(0, n);
    for (int i = 0; i < kSpawnedAtATap; ++i) {
      ObjectInit* made = _objectSpawners[static_cast<std::size_t>((start + i) % n)]->SpawnRandomObject();
      if (!made) continue;
      made->transform().SetParent(_backing._destroyedObjectsParent.get());
      made->transform().SetLocalPosition(RandomPointNearMiddle());
      working.emplace_back(*made);
    }
  }
  const std::size_t spewed = std::min(kSpewedAtOnce, _destroyedObjectsList.size());
  working.insert(working.end(), _destroyedObjectsList.begin(), _destroyedObjectsList.begin() + spewed);
  _destroyedObjectsList.erase(_destroyedObjectsList.begin(), _destroyedObjectsList.begin() + spewed);

  const float range = _backing._blackHoleRange;
  for (const Handle<ObjectInit>& each : working) {
    if (!each) continue;
    // It comes out at its own size, however large the picture is drawn at the moment, as while it grows in or shrinks
    // away: what it is thrown out from is no holder of it any more.
    Transform& transform = each->transform();
    SetParentAdvanced(transform, nullptr, {.scale = true, .rotation = true});
    transform.SetLocalRotation(RotationZ(0));
    if (auto* snapper = each->GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) snapper->TryUnsnap(false);
    auto* thrown = each->GetProperty<Draggable>();
    if (auto* draggable = each->GetProperty<IDraggable>()) {
      draggable->SetTargetScale(None, ScaleTweenPriority::CharacterSelection);
      if (!thrown) draggable->Fall(false);
    }
    // Thrown out from the middle towards a point around and below it, it comes down where a drop from that point would:
    // on what lies there in its room, where it shows. On its way it keeps the depth that it has where it will rest, as
    // all that falls does, so that what is thrown out after it is judged in front of it or behind it as it will lie.
    if (thrown) {
      const Vector2 r = Random::InsideUnitCircle();
      const Vector2 middle(transform.position());
      const Vector2 aim = each->sortingPosition() + Vector2(2 * r.x * range, r.y * range - range);
      transform.SetPosition({aim - each->sortingData().bottomOffset, transform.position().z});
      thrown->Fall(true);
      const Vector2 landing(transform.position());
      transform.SetPosition({middle, transform.position().z});
      thrown->ThrowTo(landing, 2 * r.x * range);
    }
  }
}

}  // namespace Vozira
