#pragma once

#include <string>
#include <vector>

#include "game/objects/capabilities/snapper_holder.h"
#include "game/save/property_save_data.h"
#include "game/save/save_data.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"
#include "reactive/subject2.h"

namespace Engine {
class ParticleSystem;
}

namespace Vozira {

/// The bookkeeping of a holder: its entries, conditions, effects and record. The holder that embeds it decides who may
/// come, and where they go.
class SnapperHolderBase {
 public:
  /// What was snapped, the oldest first.
  struct SaveData final : ISerializedInteractableSaveData {
    std::vector<SavedId> snapperSnappers;

    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::SnapperHolder; }
    void Serialize(RecordFields& fields) override { fields.AddAsText("snp", snapperSnappers); }
    std::vector<ObjectId> GetReferencedObjectIds() const override { return PresentIds(snapperSnappers); }
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;
  };

  /// Snaps the saved objects on at once, without asking the holder. An id that cannot be honoured is logged and
  /// skipped.
  static void SetStateFromSave(ICustomSnapperHolder& holder, const SaveData& saveData, const RestoreContext& context);

  SnapperHolderBase() = default;
  explicit SnapperHolderBase(std::vector<HolderSnapType> snapTypes) : _snapTypes(std::move(snapTypes)) {}

  void Describe(Fields& fields);
  void Init(ObjectInit& owner) { _owner = owner; }
  /// It is silent until then.
  void PostLoad(Transform& audioSource);
  SaveData CreateSaveData() const;

  ObjectInit& GetInit() const { return *_owner; }
  std::span<const HolderSnapType> GetSnapTypes() const { return _snapTypes; }
  IRxVal<SharedList<SnappedState>> currentlySnapped() const { return _currentlySnapped; }
  IRxVal<HasSnappedObjectCondition> conditionSnappedObjects() const { return _conditionSnappedObjects; }
  IRxVal<HasSnappedCharacterCondition> conditionSnappedCharacters() const { return _conditionSnappedCharacters; }
  IRxObservable2<SnappedState> onSnap() const { return _onSnap; }
  IRxObservable2<Handle<ObjectInit>> onUnSnap() const { return _onUnSnap; }

  /// Tells the snapper, and records the entry. It moves nothing.
  void SnapSomethingOnIt(const SnappedState& state, bool isImmediately);
  /// Stops the entry's placement, and makes its object a root of the scene.
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) { Remove(snapper, true); }
  /// The same for a holder that never moved the object: it stays where it is.
  void UnSnapInPlace_FromSnapperOnly(ICustomSnapper& snapper) { Remove(snapper, false); }
  void UpdateSnappedObjectsCondition(bool isImmediately);
  void PlaySnapAudioAndParticles(bool isImmediately);

  float Depth(const Transform& snapParent, const Option<ObjectInFront>& objectInFront, int recursionDepth) const;
  /// Each entry's object after what comes along with it, and last the owner. An object may be named twice.
  std::vector<ObjectInit*> GetAllRelatedObjects() const;

 private:
  /// What is seen and heard of a snap or an unsnap.
  struct Effect {
    AssetRef<AudioContainer> container;
    Handle<ParticleSystem> particles;
    LazySound sound;

    void Play();
  };

  void Remove(ICustomSnapper& snapper, bool isDetached);

  std::vector<HolderSnapType> _snapTypes;
  Effect _snapEffect;
  Effect _unsnapEffect;

  Handle<ObjectInit> _owner;
  RxRef<SharedList<SnappedState>> _currentlySnapped;
  RxRef<HasSnappedObjectCondition> _conditionSnappedObjects{{.isImmediately = true}};
  RxRef<HasSnappedCharacterCondition> _conditionSnappedCharacters{{.isImmediately = true}};
  Subject2<SnappedState> _onSnap;
  Subject2<Handle<ObjectInit>> _onUnSnap;
};

/// The record of a device that keeps nothing of its own but what its one holder holds: "loc", then the holder's "snp".
template <SaveDataType kType>
struct HolderDeviceSaveData final : LocatedSaveData {
  SnapperHolderBase::SaveData holderData;

  SaveDataType GetDataType() const override { return kType; }
  void Serialize(RecordFields& fields) override {
    LocatedSaveData::Serialize(fields);
    holderData.Serialize(fields);
  }
  std::vector<ObjectId> GetReferencedObjectIds() const override {
    std::vector<ObjectId> ids = holderData.GetReferencedObjectIds();
    ids.push_back(location.GetObjectId());
    return ids;
  }
};

/// The record of a device that keeps nothing of its own but what its one holder holds, as the holder's own property
/// record nested under "prs", after "loc".
template <SaveDataType kType>
struct NestedHolderDeviceSaveData final : LocatedSaveData {
  PropertySaveDataPtr snapperHolderSave;

  SaveDataType GetDataType() const override { return kType; }
  void Serialize(RecordFields& fields) override {
    LocatedSaveData::Serialize(fields);
    fields.Add("prs", snapperHolderSave);
  }
  std::string ToString() const override { return FormatText("[{0}=[{1}]]", "snapperHolderSave", snapperHolderSave); }
};

}  // namespace Vozira
