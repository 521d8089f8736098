#pragma once

#include "core/namespaces.h"

namespace Vozira {

/// Covers the display while a scene and its objects load, and shows how far that has got.
class ILoadingScreen {
 public:
  virtual void SetEnabled(bool enabled) = 0;
  virtual void Reset() = 0;
  virtual void SetSpawnProgress(unsigned spawnedObjects, unsigned totalObjects) = 0;
  /// From 0 to 1. What is shown rises towards it, and never falls.
  virtual void SetGoalProgress(float progress) = 0;

 protected:
  ~ILoadingScreen() = default;
};

}  // namespace Vozira
