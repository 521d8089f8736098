#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/devices/clinic/character_snap_place.h"
#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/snap/forwarding_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// The bag that hangs on a drip stand.
using DripHolderSaveData = HolderDeviceSaveData<SaveDataType::DripHolder>;

/// A drip stand. A bag hangs in its holder, and the needle on its line, put on a doll, fills the bag with blood.
class DripHolder final : public InteractableObjectBase {
 public:
  using SaveData = DripHolderSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class DripHolderInit;

  ReturnToPlaceDraggable _bloodGatheringNeedleDraggable;
  Snapper _bloodGatheringNeedleSnapper;  ///< It snaps onto dolls.
  SnapperHolder _characterHolder;        ///< Where the bag hangs.
  float _fillingDurationInSeconds = 2;   ///< From empty to full.
  Color _bloodColor{1, 0, 0, 1};
  CharacterSnapPlace _placeOnCharacter;  ///< What the needle snaps onto on a doll.
};

/// The running side of a drip stand. Towards the rules it is the holder that the bag hangs in; its needle is a part of
/// its own.
class DripHolderInit final : public ObjectInit, public ForwardingSnapperHolder, public IUpdatable {
 public:
  DripHolderInit(DripHolder& backing, const ObjectInitArgs& args);

  float Depth(int recursionDepth) const override { return ForwardingSnapperHolder::Depth(recursionDepth); }
  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  IUpdatable* GetUpdatable() override { return this; }
  void Update() override { _needle.Follow(); }

  const Snapper& needleSnapper() const { return _backing._bloodGatheringNeedleSnapper; }

 private:
  ICustomSnapperHolder& innerHolder() const override { return _backing._characterHolder; }

  void OnStateChanged(const SnappedToCharacterCondition& needleForBlood,
                      const SharedList<SnappedState>& bloodBagHolder);
  Task<> Fill(Handle<ObjectInit> bag, float level);

  DripHolder& _backing;
  TaskSlot _pouring;  ///< Every change of the needle or of the bag ends the running fill.
  CharacterSnapPart _needle{*this, _backing._bloodGatheringNeedleDraggable, _backing._bloodGatheringNeedleSnapper,
                            _backing._placeOnCharacter};
};

}  // namespace Vozira
