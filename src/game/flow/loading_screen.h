#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "game/save/loading_progress.h"

namespace Engine {
class TextLabel;
}

namespace Quillkit {
class SwayTweenManagerV2;
}

namespace Vozira {

/// Shows a percentage, and a timeline that goes with it, rising smoothly towards the goals that it is given.
class LoadingScreen final : public Component, public ILoadingScreen {
 public:
  void Describe(Fields& fields) override;
  void OnUpdate() override;
  void OnDisable() override { TryStopFloatAnimation(); }

  /// Switches its whole entity, unlike a plain component.
  void SetEnabled(bool enabled) override;
  void Reset() override;
  void SetSpawnProgress(unsigned spawnedObjects, unsigned totalObjects) override;
  void SetGoalProgress(float progress) override { _goalProgress = progress; }

  /// A scene does not say how far it has loaded, so the goal creeps upwards from `from` meanwhile.
  void StartSceneLoadingProgress(float from);
  void TryStopFloatAnimation() { _floatAnimation.Cancel(); }
  void SetSceneLoaded();

 private:
  Task<> CreepFrom(float from);
  void SetProgress(float progress);

  Handle<TextLabel> _percentText;
  Handle<SwayTweenManagerV2> _tweenManager;

  float _currentProgress = 0;
  float _goalProgress = 0;
  TaskSlot _floatAnimation;
};

}  // namespace Vozira
