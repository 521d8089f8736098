#pragma once

#include <vector>

#include "core/percentage.h"
#include "engine/async/task.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"
#include "game/objects/sorting_data.h"
#include "game/objects/spawning.h"
#include "reactive/rx_ref.h"

namespace Engine {
class BoxCollider;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

class FoodSettings;

/// Makes an object food: it has a colour that darkens as it burns, can be sliced by knives, surfaces and other food,
/// may close a stack with a set top, and may leave a stain where it lands.
class Food final : public ISerializedInteractable, public IFood {
 public:
  /// The colliders of one look, and the three colliders that follow it.
  struct Colliders {
    Handle<BoxCollider> snap;
    Handle<BoxCollider> drag;
    Handle<BoxCollider> main;

    /// Sets their sizes from the look's box; the snap and drag boxes scaled by the stored multipliers.
    void Apply(const SortingData& look, const FoodSettings& settings, bool useScaleMultiplier) const;
  };

  /// The whole and the sliced look.
  struct SliceData {
    Handle<SpriteRenderer> spriteRenderer;
    AssetRef<Sprite> regularSprite;
    AssetRef<Sprite> slicedSprite;
    /// The sliced state follows its sources both ways, and knives leave it alone.
    bool canTurnBackToRegular = false;
    SortingData sortingDataForNonSliced;
    SortingData sortingDataForSliced;
    std::vector<Marker<SurfaceType>> extraSliceSurfaceTypes;

    void Describe(Fields& fields);
    /// Shows the look and gives its box.
    const SortingData& Apply(bool sliced) const;
  };

  /// Whether it is sliced. Only the presence of "s" counts.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Food; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    bool sliced = false;
  };

  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record) { _isSliced.Set(record.sliced); }

  Color GetColor() const override;
  Option<TemplateAddress> isStackWithItemOnTop() const override;
  Percentage stainChance() const;
  /// Tries for a stain where it has landed.
  void OnLanded(Vector2 position, float fallDistance) override;
  /// Leaves a stain of that colour under it where it has landed, if one shows there: the new stain, or null.
  ObjectInit* LeaveStain(Vector2 position, float fallDistance, Color color);
  const Collider* reachForStacking() const override;

  IRxVal<bool> isSliced() const { return _isSliced; }

 private:
  const FoodSettings& settings() const;
  float burnLevel() const;
  void SetupStackWithItemOnTop() const;
  void SetupSlicing(const ITracker& tracker);
  /// Where its new look is hidden where it rests, it comes down again where it shows.
  static Task<> KeepInSightOnceCut(Handle<ObjectInit> food);
  void AttachSliceSource(const IRxVal<bool>& source, const ITracker& tracker);
  Option<IRxVal<bool>> OnSnapToFood() const;
  Option<IRxVal<bool>> OnFoodSnapped() const;
  Option<IRxVal<bool>> KnifeValue() const;
  void SliceOnce(const IRxVal<bool>& knife, const ITracker& tracker);
  void SliceInLoop(const IRxVal<bool>& knife, const ITracker& tracker);
  /// Slices after a while of cutting, and then goes on cutting every frame.
  Task<> SliceLoop();
  /// Food actions take the food's colour, and run without animation while a save loads.
  ActionOptions SliceOptions() const;
  void WatchSnapToFood(const ITracker& tracker) const;
  void RunActions(const TriggeredActionsWithTarget& actions) const;
  Option<Color> StainColor(float fallDistance) const;

  Color _foodColor = Color::kWhite;
  Option<InteractableObjectHolderBundleAssetRef> _isStackWithItemOnTop;
  Percentage _stainChance;
  bool _preventFromKnifeSlicing = false;
  Colliders _colliders;
  Option<SliceData> _sliceData;

  RxRef<bool> _isSliced{false};
  TaskSlot _sliceLoop;  ///< Ends when the knife stops or leaves.
};

}  // namespace Vozira
