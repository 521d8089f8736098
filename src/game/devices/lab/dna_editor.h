#pragma once

#include <memory>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/tweening/ease.h"
#include "game/actions/clickable_part.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/spawning.h"
#include "game/states/many_variants_property.h"

namespace Vozira {

/// A button of the DNA editor: each tap changes one feature of the plant in it.
class DnaEditorButton {
 public:
  void Describe(Fields& fields);

  ClickablePart& clickablePart() const { return *_clickablePart; }
  const Marker<ManyVariantsType>& manyVariantsType() const { return _manyVariantsType; }

 private:
  Handle<ClickablePart> _clickablePart;
  Marker<ManyVariantsType> _manyVariantsType;
};

/// The row of lights that shows how many plants the editor still hands out. Its length is the limit.
struct DnaEditorSpawnLimitData {
  void Describe(Fields& fields);

  std::vector<Handle<SpriteRenderer>> spriteRenderers;
  AssetRef<Sprite> spriteOn;
  AssetRef<Sprite> spriteOff;
};

/// What the editor holds, and the plants that it has handed out.
struct DnaEditorSaveData final : LocatedSaveData {
  SnapperHolderBase::SaveData holderData;
  std::vector<SavedId> inits;

  SaveDataType GetDataType() const override { return SaveDataType::DnaEditor; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A laboratory machine that grows a plant with random features in its holder, lets its buttons change them, and
/// hands out a limited number of plants.
class DnaEditor final : public InteractableObjectBase {
 public:
  using SaveData = DnaEditorSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class DnaEditorInit;

  InteractableObjectHolderBundleAssetRef _dnaPlant;
  std::vector<DnaEditorButton> _buttons;
  ManyVariantsProperty _manyVariantsProperty;
  SnapperHolder _snapperHolder;
  DnaEditorSpawnLimitData _spawnLimitData;
  Ease _ease = Ease::OutElastic;    ///< Of the new plant's pop-in.
  float _duration = 1;              ///< Of the pop-in, in seconds.
  float _overshootOrAmplitude = 1;  ///< Of the pop-in's ease.
  float _period = 0.3f;             ///< Of the pop-in's ease.
};

/// The running side of a DNA editor. It is the holder that its plant sits in.
class DnaEditorInit final : public ObjectInit, public ForwardingSnapperHolder {
 public:
  DnaEditorInit(DnaEditor& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  /// A plant dropped on it takes the place of the one in it.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;

  IRxVal<ObjectList> spawnedObjects() const { return _spawnedObjects; }

 protected:
  ICustomSnapperHolder& innerHolder() const override { return _backing._snapperHolder; }

 private:
  /// Cancels every check that was started with it.
  using CancelFlag = std::shared_ptr<bool>;

  static Task<> WaitForLoadThenWatch(Handle<DnaEditorInit> editor);
  static Task<> CheckSpawn(Handle<DnaEditorInit> editor, CancelFlag cancelled);

  void CopyFeaturesOf(const ObjectInit& plant);
  void SetOnOffSprites(int count);
  void AdvanceFeature(const DnaEditorButton& button);
  void CheckSpawnWithNewCancellationToken();
  void CancelPendingCheck();
  void SpawnPlant();
  std::size_t spawnLimit() const { return _backing._spawnLimitData.spriteRenderers.size(); }

  DnaEditor& _backing;
  std::vector<ClickableData> _buttons;
  Option<CancelFlag> _maybeCancellationTokenSource;
  bool _isWatching = false;  ///< Once the load is done, and it watches its holder.
  RxRef<ObjectList> _spawnedObjects;
};

}  // namespace Vozira
