#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/scene/component.h"
#include "game/interaction/interactions.h"
#include "game/interaction/touch_gate.h"
#include "game/objects/object_resolver.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class SortingManager;
class TouchRouter;

/// What a game scene is started with. What it refers to must last as long as the scene; the two spans need not.
/// A pointer is null in a scene that has no such thing.
struct InteractionsManagerArgs {
  std::span<const SpawnResult> spawnResults;
  std::span<InteractableObjectHolder* const> sceneHolders;

  IFloorManager& floorManager;
  IGameCamera& cameraController;
  IAudioManager& audioManager;
  ParticlesPoolInit& particlePool;
  ICullingManager& objectCullingManager;
  SortingEventHandler& sortingEventHandler;
  bool& isLoadingSave;
  bool& disableSortingWhenDropped;
  IRxRef<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx;
  IRxObservable2<> onLateUpdate;
  TouchGate touchGate;
  /// The player's own house, from its save, not the default one: what it puts back loose, on no surface, was saved on
  /// its way somewhere, as what waited to come down on a storey that was not drawn.
  bool isASavedHouse = false;

  IStorageTray* storageTray = nullptr;
  UIManagerInit* uiManager = nullptr;
  ITutorialObserver* tutorialManager = nullptr;
  RecipesSO* recipes = nullptr;
  FoodSettings* foodSettings = nullptr;
  FreezeData* defaultFreezeData = nullptr;
  FloatersInLiquidTypeSettings* floatersInLiquidTypeSettings = nullptr;
  BurnableSettings* burnableSettings = nullptr;
};

/// The root of everything interactive in a game scene. It owns the registry, the contacts, the fingers and the draw
/// order, and runs them in every frame. It stands before the objects in its scene, so that it goes after them.
class InteractionsManager final : public Component, public ITriggerConsumer {
 public:
  InteractionsManager();
  ~InteractionsManager() override;

  /// Once. When it returns, every object is built, restored, post-loaded and sorted, and `isLoadingSave` is false.
  void Initialize(InteractionsManagerArgs args);
  bool isInitialized() const { return _touchRouter != nullptr; }

  // These throw before `Initialize`.
  ObjectResolver& resolver() const { return Deref(_resolver); }
  const PostLoadInitCommonArgs& commonArgs() const { return resolver().commonArgs(); }
  /// Those that a finger has, the first one first. Good until the next call or frame.
  std::span<ObjectInit* const> draggedObjects() const;
  /// Before a save: whatever is being dragged lands at once.
  void EndAllDrags() const;
  /// Before a save, once all has come down: the storey in view is sorted at once.
  void SortForSave() const;

  void TriggerEvent(const Trigger& trigger, bool triggerEnter) override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  void LoadObjects(const InteractionsManagerArgs& args);
  void Withdraw(ObjectInit& object);

  Interactions _interactions;
  IRxRef<SharedSet<Handle<ObjectInit>>> _pickedUpObjectsRx;
  std::unique_ptr<ObjectResolver> _resolver;
  std::unique_ptr<SortingManager> _sortingManager;
  std::unique_ptr<TouchRouter> _touchRouter;
  std::int64_t _lastUpdatedFrame = -1;
};

}  // namespace Vozira
