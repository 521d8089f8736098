#pragma once

#include "game/devices/dispensers/spawner_behaviour.h"

namespace Vozira {

/// A finger that touches the dispenser pulls out one of its objects, chosen at random.
class ClickAndDrag final : public SpawnerBehaviourBase {
 public:
  void Describe(Fields& fields) override;
  Option<TouchResult> GetActiveDraggablePart(const Ray& ray) override;
  bool WaitsForAFinger() const override { return true; }

 private:
  std::vector<InteractableObjectHolderBundleAssetRef> _objectsToSpawn;
};

}  // namespace Vozira
