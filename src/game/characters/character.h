#pragma once

#include "engine/animation/animation_clip.h"
#include "game/characters/animation_state_controller.h"
#include "game/characters/diseases_controller.h"
#include "game/characters/skeleton.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/interaction_zone.h"
#include "game/interaction/snap/snapper_holder_base.h"
#include "game/interaction/zone_entering.h"
#include "game/objects/forwarders.h"
#include "game/objects/spawning.h"

namespace Vozira {

class CharacterHead;

/// One of a doll's hands.
struct CharacterHand {
  Handle<TriggerForwarder> forwarder;
  Handle<Transform> snapParent;

  void Describe(Fields& fields);
};

/// A doll, as designers set it up.
class Character final : public InteractableObjectBase {
 public:
  using Init = class CharacterInit;

  /// What the two hands hold, or wear. What takes both is under the left one alone.
  struct SavedHands {
    SavedId left;
    SavedId right;

    void Serialize(RecordFields& fields);
  };

  /// A garment that is worn.
  struct SavedGarment {
    TemplateAddress address;

    void Serialize(RecordFields& fields) { fields.Add("v", address.v); }
  };

  /// Where it is, and what it wears and holds.
  struct SaveData final : PositionedSaveData {
    SnapperHolderBase::SaveData holderData;
    std::vector<SavedGarment> appliedClothes;  ///< In the order in which they were put on.
    SavedHands handHeldData;
    SavedHands glovesData;

    SaveDataType GetDataType() const override { return SaveDataType::Character; }
    void Serialize(RecordFields& fields) override;
    std::vector<ObjectId> GetReferencedObjectIds() const override;
  };

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  CharacterHead& characterHead() const;
  bool isPregnant() const { return _isPregnant; }

 private:
  friend class CharacterInit;

  void DescribeDragging(Fields& fields);
  void DescribeBody(Fields& fields);
  const CharacterHand& hand(bool isLeftHand) const { return isLeftHand ? _leftHand : _rightHand; }

  DraggableSetup _drag{.scaleOnPickUp = None};
  Handle<TriggerForwarder> _specificSnapperTriggerForwarder;  ///< The part by which it sits down.
  std::vector<SnapperSnapType> _snapTypes;

  Handle<CharacterHead> _characterHead;
  CharacterHand _leftHand;
  CharacterHand _rightHand;
  Handle<TriggerForwarder> _head;
  Handle<TriggerForwarder> _wholeCharacter;
  Handle<TriggerForwarder> _body;
  Handle<Transform> _stomachHoldingTransform;  ///< Carries what takes both hands.
  Option<SizeRestriction> _handHeldSizeRestriction;
  Skeleton _skeleton;
  AnimationStateController _animationController;
  std::uint32_t _weight = 0;
  bool _isPregnant = false;

  AssetRef<ClothingLibraryAsset> _defaultUndergarments;
  std::vector<InteractableObjectHolderBundleAssetRef> _defaultClothes;
  AssetRef<AudioContainer> _applyClothesSound;

  ZoneEntering _zoneEntering;
  InteractionZone _interactionZone;
  Marker<ZoneTypeObject> _foamZoneType;
  Marker<ZoneTypeObject> _footballZoneType;
  std::string _footballZoneAnimation;
  Marker<LiquidContainerType> _selfContainerType;  ///< What it counts as when it drinks.
  float _drinkLiquidSpeed = 0.25f;
  std::unique_ptr<DiseasesController> _characterDiseasesController;  ///< Null for a doll that cannot fall ill.
};

/// Lets content point at a doll.
class CharacterForwarder final : public InteractableObjectForwarder<Character> {};

/// Stands beside a doll's animator for clips that announce an arm pose. The pose itself comes from the animation's
/// data.
class CharacterSortingForwarder final : public Component, public IAnimationEventListener {
 public:
  void OnAnimationEvent(std::string_view) override {}
};

}  // namespace Vozira
