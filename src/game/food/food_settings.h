#pragma once

#include <vector>

#include "core/duration.h"
#include "core/percentage.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/markers.h"
#include "game/objects/spawning.h"
#include "game/save/object_location.h"

namespace Vozira {

class ISurface;

/// The stain that a food leaves where it lands from a fall.
struct StainData {
  InteractableObjectHolderBundleAssetRef stainTemplate;
  TriggeredActionsWithTarget actionsOnSpawn;
  Option<Marker<SurfaceType>> surfaceTypeFilter;
  float minFallDistance = 0;  ///< World units; a shorter fall leaves nothing.
  float chanceMultiplierIfFallNonZero = 1;

  void Describe(Fields& fields);
  void Init(IAudioManager& audio) const { actionsOnSpawn.InitializeWithAudio(audio); }

  Percentage ApplyChanceMultiplier(Percentage chance, float fallDistance) const;
  /// The new stain, tinted and lying at the position; null when the fall or the surface leaves none.
  ObjectInit* MaybeSpawnStain(Vector3 position, const PostLoadInitCommonArgs& commonArgs, Color color,
                              float fallDistance, const ISurface& surface) const;
};

/// What all foods share: knives, food snap types, the slice and stack actions, the stain and two collider sizes that a
/// developer can change on the device.
class FoodSettings final : public Asset {
 public:
  static constexpr std::string_view kDragMultiplierKey = "FoodSettings_dragColliderSizeMulti";
  static constexpr std::string_view kSnapMultiplierKey = "FoodSettings_snapColliderSizeMulti";

  void Describe(Fields& fields) override;
  /// At the start of each game scene.
  void Init(IAudioManager& audio);

  const StainData& stainData() const { return _stainData; }
  /// Whether the object is one of the knives: from the same template, or the same object of the scene.
  bool IsKnife(const ObjectInit& object) const;
  std::span<const Marker<SnapType>> foodSnapTypes() const { return _foodSnapTypes; }
  bool IsFoodSnapType(const Marker<SnapType>& type) const;
  const TriggeredActionsWithTarget& sliceActions() const { return _sliceActions; }
  const TriggeredActionsWithTarget& snapActions() const { return _snapActions; }
  const TriggeredActionsWithTarget& unSnapActions() const { return _unSnapActions; }
  Duration delaySlicing() const { return _delaySlicing; }
  bool loopSlicingActions() const { return _loopSlicingActions; }
  bool multiplyBurnLevelWithStainChance() const { return _multiplyBurnLevelWithStainChance; }

  // Stored on the device, and read at each change of a food's colliders.
  Percentage dragColliderSizeMulti() const;
  void SetDragColliderSizeMulti(Percentage multiplier);
  Percentage snapColliderSizeMulti() const;
  void SetSnapColliderSizeMulti(Percentage multiplier);

 private:
  static void AddConsoleButtons(float dragDefault, float snapDefault);

  Marker<ZoneTypeObject> _sliceableZoneType;
  StainData _stainData;
  std::vector<InteractableObjectHolderRef> _objectsThatSliceFood;
  std::vector<Marker<SnapType>> _foodSnapTypes;
  TriggeredActionsWithTarget _sliceActions;
  TriggeredActionsWithTarget _snapActions;
  TriggeredActionsWithTarget _unSnapActions;
  float _dragColliderSizeMulti = 1;
  float _snapColliderSizeMulti = 1;
  Duration _delaySlicing{0.3f};
  bool _loopSlicingActions = false;
  bool _multiplyBurnLevelWithStainChance = false;
};

}  // namespace Vozira
