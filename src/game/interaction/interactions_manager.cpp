#include "game/interaction/interactions_manager.h"

#include "core/guarded.h"
#include "core/math_exts.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_manager.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/touch_router.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/culling.h"
#include "game/world/floors.h"

namespace Vozira {
namespace {

constexpr float kReevaluateSeconds = 0.02f;

/// Whether game time has passed a multiple of the period in this frame.
bool IsEvaluationDue() { return std::fmod(Time::time(), kReevaluateSeconds) < Time::deltaTime(); }

/// What has landed stands on the very edge of a top, where rounding decides what is inside.
constexpr float kFootDepth = 0.01f;

/// A save file keeps a thing that came to rest on a surface where it stood on it, and the content may since have moved
/// the surface's top, as a rack whose shelves were drawn lower: one that now stands in the air over the top comes down
/// onto the top below it, along it and at its depth as it was. What stands on the top, in it or beside it stays where
/// it was saved, and so do furniture, which stands where the scene has it, what waits under another parent, as at a
/// dispenser's chute, and what lies on a storey's ground, which stays where it was made.
void ComeDownOntoItsSurface(ObjectInit& object, const IFloorManager& floors) {
  const ISurface* surface = object.IsSnappedToSurface();
  if (!surface || object.GetSource().isSceneObject() || object.transform().parent() != &surface->snapParent()) return;
  for (int floor = 0; floor < floors.floorCount(); ++floor) {
    if (floors.groundOf(floor) == surface) return;
  }
  const Collider& top = surface->cachedCollider();
  const Vector3 position = object.transform().position();
  const Vector2 foot = Vector2(position) + object.sortingData().bottomOffset;
  if (top.OverlapPoint(foot) || top.OverlapPoint(foot - Vector2(0, kFootDepth))) return;
  const float height = foot.y - top.bounds().min().y;
  if (height <= 0) return;
  if (const std::optional<Vector2> below = top.outline().Entry(foot, {0, -1}, height)) {
    object.transform().SetPosition(WithY(position, position.y - (foot.y - below->y)));
    object.SetSortingPositionWhereItStands(true);
  }
}

}  // namespace

InteractionsManager::InteractionsManager() = default;
InteractionsManager::~InteractionsManager() = default;

void InteractionsManager::Initialize(InteractionsManagerArgs args) {
  _pickedUpObjectsRx = args.pickedUpObjectsRx;
  LoadObjects(args);
  _sortingManager = std::make_unique<SortingManager>(
      args.floorManager, resolver(), args.cameraController, args.objectCullingManager, args.sortingEventHandler,
      _pickedUpObjectsRx, args.onLateUpdate, args.disableSortingWhenDropped, args.isASavedHouse);
  _touchRouter = std::make_unique<TouchRouter>(args.cameraController, _interactions, std::move(args.touchGate));
  args.isLoadingSave = false;
  args.objectCullingManager.AfterLoad();
  Log::Guard([this] { OnUpdate(); });
}

void InteractionsManager::LoadObjects(const InteractionsManagerArgs& args) {
  // Its exit handlers are the content's: one that fails must not leave the contacts and fingers of the objects that go
  // after it behind.
  const auto withdraw = Log::Guarded([this](const Handle<ObjectInit>& object) {
    if (object) Withdraw(*object);
  });
  Spawning::preObjectDestroy().Subscribe(tracker(), withdraw);
  _resolver = ObjectResolver::Create(args.spawnResults, args.sceneHolders,
                                     {.triggerConsumer = *this,
                                      .audio = args.audioManager,
                                      .particlesPool = args.particlePool,
                                      .isLoadingSave = args.isLoadingSave,
                                      .objectCullingManager = args.objectCullingManager,
                                      .gameCamera = args.cameraController,
                                      .tutorialManager = args.tutorialManager,
                                      .foodSettings = args.foodSettings,
                                      .defaultFreezeData = args.defaultFreezeData,
                                      .floatersInLiquidTypeSettings = args.floatersInLiquidTypeSettings,
                                      .burnableSettings = args.burnableSettings},
                                     {.scene = entity().scene(),
                                      .floorManager = args.floorManager,
                                      .sortingEventHandler = args.sortingEventHandler,
                                      .disableSortingWhenDropped = args.disableSortingWhenDropped,
                                      .uiManager = args.uiManager,
                                      .storageTray = args.storageTray,
                                      .recipes = args.recipes,
                                      .interactedObjects = &_interactions});
  // An object can also go unannounced, with the entity that it lies under.
  _resolver->objectWasRemoved().Subscribe(tracker(), withdraw);

  _resolver->PostLoad();
  if (args.storageTray) args.storageTray->PostLoad(*_resolver);
  args.floorManager.PostLoad(commonArgs());
  const std::vector<PlaceRead> placesRead = _resolver->TakePlacesRead();
  BringWithinReach(placesRead, args.floorManager);
  for (const PlaceRead& place : placesRead) {
    if (place.object) ComeDownOntoItsSurface(*place.object, args.floorManager);
  }
}

std::span<ObjectInit* const> InteractionsManager::draggedObjects() const {
  return Deref(_touchRouter).draggedObjects();
}

void InteractionsManager::EndAllDrags() const { Deref(_touchRouter).EndAllDrags(); }

void InteractionsManager::SortForSave() const { Deref(_sortingManager).SortNow(); }

void InteractionsManager::OnUpdate() {
  // The first update is part of `Initialize`, and a frame's touches must not be handled twice.
  if (!isInitialized() || std::exchange(_lastUpdatedFrame, Time::frameCount()) == Time::frameCount()) return;
  commonArgs().cameraController.UpdateCameraWithDraggedObjects(draggedObjects());
  _touchRouter->Update();
  if (IsEvaluationDue()) _interactions.ReevaluateInteractions(_touchRouter->liftedObjects());
  _resolver->Update();
}

void InteractionsManager::OnFixedUpdate() {
  if (isInitialized()) _resolver->FixedUpdate();
}

void InteractionsManager::TriggerEvent(const Trigger& trigger, bool triggerEnter) {
  if (!_resolver) return Log::Error("objectResolver null");
  // The contacts that end as the scene unloads must play nothing.
  if (commonArgs().scene.lifetime().hasEnded()) return;
  if (!triggerEnter) {
    _interactions.RemoveTrigger(trigger);
  } else if (!trigger.object1.init->shouldBlockInteractions() && !trigger.object2.init->shouldBlockInteractions()) {
    _interactions.AddTrigger(trigger);
  }
}

void InteractionsManager::Withdraw(ObjectInit& object) {
  if (_touchRouter) _touchRouter->Forget(object);
  _interactions.TryRemoveTriggerForObject(object);
  object.DisableInteractions(Spawning::kDisableTag);
  if (auto* draggable = object.GetProperty<IDraggable>()) draggable->Disable(Spawning::kDisableTag);
  if (auto pickedUp = _pickedUpObjectsRx.value().items(); pickedUp.Remove(object)) {
    _pickedUpObjectsRx.Set(std::move(pickedUp));
  }
}

}  // namespace Vozira
