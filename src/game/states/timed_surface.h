#pragma once

#include <vector>

#include "game/objects/forwarders.h"
#include "game/objects/spawning.h"

namespace Vozira {

/// A surface that a timed entry fills with items. They are ordinary spawned objects, and saved as such.
class SurfaceToSpawnItemsOn {
 public:
  /// The pose of one item, in the space of the surface's snap parent.
  struct SpawnPoint {
    void Describe(Fields& fields);
    /// Turns and scales the item. It does not move it.
    void Pose(Transform& item) const;

    Vector2 offset{0, 0};
    float rotation = 0;
    float scale = 1;
    bool flipX = false;
  };

  /// From now on, whatever lies on the surface can only be looked at.
  static void BlockItemsOn(ISurface& surface, const ITracker& tracker);

  void Describe(Fields& fields);

  /// Null once it is gone.
  ISurface* surface() const { return _surface ? _surface->GetProperty() : nullptr; }

  /// One item for each point. With fewer templates than points they repeat.
  void SpawnItems() const;
  /// Takes everything off the surface, and destroys what came from its templates.
  void ClearItems() const;
  /// In the next frame, poses the items that stand on its points: a save keeps only their places.
  void EnableFromSave() const;

 private:
  bool IsFromTemplates(const ObjectInit& object) const;

  Handle<SurfaceForwarder> _surface;
  std::vector<InteractableObjectHolderBundleAssetRef> _itemsToSpawn;
  std::vector<SpawnPoint> _spawnPoints;
};

}  // namespace Vozira
