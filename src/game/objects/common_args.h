// The services of a game scene, as its objects receive them. All of them outlast every object of the scene.
#pragma once

#include "core/namespaces.h"

namespace Engine {
class Scene;
}

namespace Vozira {

class BurnableSettings;
class FloatersInLiquidTypeSettings;
class FoodSettings;
class IAudioManager;
class ICullingManager;
class IFloorManager;
class IGameCamera;
class IStorageTray;
class ITriggerConsumer;
class ITutorialObserver;
class ObjectResolver;
class ParticlesPoolInit;
class RecipesSO;
class UIManagerInit;
struct FreezeData;
struct SortingEventHandler;

/// What an object is built with. A pointer is null in a scene that has no such thing.
struct InteractableObjectInitParameters {
  ITriggerConsumer& triggerConsumer;
  IAudioManager& audio;
  ParticlesPoolInit& particlesPool;
  /// True until every object of the save has been built, restored and post-loaded.
  bool& isLoadingSave;
  ICullingManager& objectCullingManager;
  IGameCamera& gameCamera;
  ITutorialObserver* tutorialManager = nullptr;
  FoodSettings* foodSettings = nullptr;
  FreezeData* defaultFreezeData = nullptr;
  FloatersInLiquidTypeSettings* floatersInLiquidTypeSettings = nullptr;
  BurnableSettings* burnableSettings = nullptr;
};

/// Keeps an aggregate from being copied, and leaves it an aggregate.
struct NotCopyable {
  NotCopyable() = default;
  NotCopyable(const NotCopyable&) = delete;
  NotCopyable& operator=(const NotCopyable&) = delete;
};

/// The context of post-loading and of every triggered action. Each scene has one, so its address may be kept for as
/// long as the scene lasts. A pointer is null in a scene that has no such thing.
struct PostLoadInitCommonArgs : NotCopyable {
  Scene& scene;
  ObjectResolver& resolver;
  IGameCamera& cameraController;
  IFloorManager& floorManager;
  SortingEventHandler& sortingEventHandler;
  IAudioManager& audioManager;
  ICullingManager& cullingManager;
  ParticlesPoolInit& particlesPool;
  /// Set while many objects are dropped at once.
  bool& disableSortingWhenDropped;
  const bool& isLoadingSave;
  UIManagerInit* uiManager = nullptr;
  IStorageTray* storageTray = nullptr;
  RecipesSO* recipes = nullptr;
};

}  // namespace Vozira
