#pragma once

#include <memory>

#include "engine/async/task.h"
#include "game/interaction/snap/reseating_snapper_holder.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/object_init.h"
#include "game/objects/snap_types.h"
#include "game/world/audio_container.h"
#include "game/world/lazy_sound.h"

namespace Engine {
class Animator;
}

namespace Vozira {

class ToggleClickableForwarder;

/// Who sits at a desk.
struct LaptopAndChairSaveData final : LocatedSaveData {
  SnapperHolder::SaveData holderData;

  SaveDataType GetDataType() const override { return SaveDataType::LaptopAndChair; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A desk with a chair and a laptop that a tap opens and shuts. A doll on the chair types while the laptop is open.
class LaptopAndChair final : public InteractableObjectBase {
 public:
  using SaveData = LaptopAndChairSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class LaptopAndChairInit;

  SnapperHolder _snapperHolder;  ///< The chair.
  HolderSnapType _snapTypeIdle;
  HolderSnapType _snapTypeActive;  ///< The typing pose.
  Handle<ToggleClickableForwarder> _laptop;
  AssetRef<AudioContainer> _typingSound;
  Handle<Animator> _laptopAnimator;  ///< With a bool "Play".
};

/// The running side of a desk. It is a holder through its chair.
class LaptopAndChairInit final : public ObjectInit, public ReseatingSnapperHolder {
 public:
  LaptopAndChairInit(LaptopAndChair& backing, const ObjectInitArgs& args);

  float Depth(int recursionDepth) const override { return ForwardingSnapperHolder::Depth(recursionDepth); }
  void OfferProperties(PropertyQuery& query) override;
  /// Itself and its parts, whatever its state.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  bool isTyping() const { return _isTyping; }

 private:
  ICustomSnapperHolder& innerHolder() const override { return _backing._snapperHolder; }
  void OnStateChange(bool hasCharacter, bool isOpen);
  /// The typing one while the laptop is open.
  const HolderSnapType& pose(bool isOpen) const;
  Task<> ReseatNextFrame();

  LaptopAndChair& _backing;
  LazySound _typingAudio;
  TaskSlot _reseat;
  bool _hadCharacter = false;
  bool _isTyping = false;
};

}  // namespace Vozira
