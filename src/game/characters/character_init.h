#pragma once

#include <array>
#include <functional>
#include <list>

#include "game/characters/character.h"
#include "game/characters/character_head.h"
#include "game/characters/clothing_piece.h"
#include "game/characters/hand_held_table.h"
#include "game/interaction/drag/forwarding_draggable.h"
#include "game/interaction/snap/snapper.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/traits.h"
#include "game/world/lazy_sound.h"

namespace Vozira {

class ClothingInit;
class ILiquidContainer;

/// A doll: carried about, seated, dressed, fed, and given things to hold. It has no work in a frame of its own.
///
/// Its hands, mouth, clothes and record each have a source file: character_init_hands.cpp and so on.
class CharacterInit final : public ObjectInit,
                            public ICharacter,
                            public virtual IObjectGroup,
                            public IWeighable,
                            public IInteractionZone,
                            public IFinishesForSave,
                            public ForwardingSnapper,
                            public ForwardingDraggable {
 public:
  CharacterInit(Character& backing, const ObjectInitArgs& args);

  const Character& character() const { return _backing; }
  CharacterHead& head() const { return _backing.characterHead(); }
  const Skeleton& GetSkeleton() const { return _backing._skeleton; }
  AnimationStateController& animationController() const { return _backing._animationController; }
  /// Null for a doll that cannot fall ill.
  DiseasesController* diseasesController() const { return _backing._characterDiseasesController.get(); }
  Draggable& draggable() const { return _draggable; }
  std::uint32_t GetWeight() const override { return _backing._weight; }

  // As an object.

  std::string GetObjectName() const override;
  void OfferProperties(PropertyQuery& query) override;
  bool OffersFixedProperties() const override { return true; }
  SaveDataPtr CreateSaveData() const override;
  /// Held things come back now, and clothes and headgear at post-load.
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  /// Come down on a storey's floor with something in hand, she steps in from the wall as she does when she takes it.
  void SnapToSurface_FromSurfaceOnly(ISurface& surface) override;
  /// A save that comes while she waits for the hold's pose has her step in and come to rest now, where a load leaves
  /// her.
  void FinishForSave() override;
  bool TryToPickUp(const Ray& ray, bool isImmediately) override;

  // What is dragged over it.

  Option<ResolvedInteractions> ResolveLeftHandHold(const TriggerObject& item) override;
  Option<ResolvedInteractions> ResolveRightHandHold(const TriggerObject& item) override;
  Option<ResolvedInteractions> ResolveHead(const TriggerObject& item) override;
  Option<ResolvedInteractions> ResolveWholeCharacter(const TriggerObject& item) override;
  Option<ResolvedInteractions> ResolveBody(const TriggerEvaluation& evaluation) override;

  // Hands.

  IRxVal<HandHeldTable> handHeldDictionary() const { return _hands; }
  /// Null for an empty place.
  IHandHeld* TryGetHandHeld(bool isLeftHand, HandHeldType type = HandHeldType::HandHeld) const;
  /// An item that has no way of being held in that hand is not taken.
  void HoldInHand(IHandHeld& item, bool isLeftHand, bool isImmediately) override;
  void TryDropItem(IHandHeld& item) override;
  void TryDropItemWithFall(bool isLeftHand, HandHeldType type);
  /// A disabled hand drops what it holds, and takes only gloves.
  void DisableHandBySnapperHolder(bool isLeftHand, bool disable);
  bool IsHandDisabledBySnapperHolder(bool isLeftHand) const {
    return isLeftHand ? _isLeftHandDisabled : _isRightHandDisabled;
  }

  // Clothes.

  /// In the order in which they were put on.
  IRxVal<SharedList<ClothingPiece>> appliedClothes() const { return _appliedClothes; }
  /// The garment is used up, and what it displaces falls. False for one that is not spawned, which stays as it is.
  bool AddClothing(ClothingInit& clothing);

  // Seats and beds.

  TriggerForwarder* GetSpecificTriggerForwarder() const override;
  void SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject, const ResolvedSnapTypePair& pair,
                             bool isImmediately) override;
  void TryUnsnap(bool isImmediately) override;
  /// How far it reclines, from 0 to 1.
  void SetDentistChairValue(float value) const override { animationController().SetLayingInBedValue(value); }
  bool isPregnant() const override { return _backing.isPregnant(); }
  const Collider* bodyCollider() const override;
  /// With something in hand, she steps in from the wall with her seat, as she does where she stands.
  void CarrierCameDown() override;

  // As the group of what it wears and holds.

  /// Its glasses, hat, earphones and mask, then what it holds, then its gloves. Each is named once.
  std::vector<ObjectInit*> GetMembers() const override;
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override;
  Option<SizeRestriction> sizeRestriction() const override { return _backing._handHeldSizeRestriction; }
  std::vector<ObjectInit*> GetAllRelatedObjects() const override { return {}; }
  IObjectGroup& FindRootIObjectGroup() override { return *this; }

  // As a zone for tools.

  const ZoneTypes& GetTypes() const override { return _backing._interactionZone.GetTypes(); }
  bool CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const override;
  void OnEnterInteractionZone(ObjectInit& tool) override;
  void OnStayInteractionZone(ObjectInit& tool) override { _backing._interactionZone.OnStayInteractionZone(tool); }
  void OnLeaveInteractionZone(ObjectInit& tool) override;

 private:
  /// The moment that a doll takes to notice what has happened to it.
  static constexpr float kReactionSeconds = 0.03f;

  /// A tool in its zone, and the foam that it may make.
  struct FoamLoop {
    Handle<ObjectInit> tool;
    TaskSlot task;
  };

  ICustomSnapper& innerSnapper() const override { return _snapper; }
  IDraggable& innerDraggable() const override { return _draggable; }

  void ReportBodyPartContacts();
  void ReportContactsOf(const Handle<TriggerForwarder>& part, TouchType touchType);
  void KickInFootballZones();
  void OnCharacterDragged(bool isDragged);
  void TakeSeat(const CharacterHolderType& seat, bool isImmediately);
  Task<> MakeFoam(Handle<ObjectInit> tool) const;
  Skeleton::DrawOrder GetDrawOrder() const;
  /// The parent of an effect that is to be seen in front of the whole doll.
  Transform& InFrontOr(Transform& fallback) const;
  void Emote(ExpressionType type, CharacterEmotionsLoop loop, float delay = 0) const;

  Option<ResolvedInteractions> ResolveHandHold(const TriggerObject& item, bool isLeftHand);
  bool CanHoldInHand(const IHandHeld& item, const TriggerForwarder& forwarder) const;
  bool HasHandFor(const IHandHeld& item, bool isLeftHand) const;
  OnReleaseResult ReleaseOverHand(IHandHeld& item, bool isLeftHand);
  void PrepareHandleWithHand(bool isEnabled, bool isLeftHand, bool isImmediately = false);
  /// Judges where she comes to rest with the arms that she has there: where `judge` moved her off a thing that a hand
  /// of hers reaches out for, that hand comes down at once, as it would once she stands there, and she is judged again.
  void JudgeWithTheArmsSheLandsWith(const std::function<void()>& judge);
  /// Whether a hand came down, since it had come off a thing that it reached out for.
  bool LowerHandsMovedOff();
  /// The contact for which the hand reached out has ended. Where she was judged with that arm out, she is judged again
  /// as she stands once it has come down.
  void LowerAfterAReach(bool isLeftHand);
  /// Once a doll who holds something has come down, or taken it, or been seated, and the hold's pose has come: on a
  /// storey's floor she, or the chair that she sits on, steps in from the room's wall as far as what she holds reaches
  /// past it, while she herself stays wholly in the room; and where she, what she holds or what she stands in front of
  /// is hidden then, she comes down again where they are in sight. `isAfterALoad`, where a load put her back where she
  /// was saved: she came to rest there before, in sight as it was then, and comes down again only where she had to step
  /// in.
  Task<> StepInFromTheWalls(bool isAfterALoad = false);
  /// Starts that, in place of one that has not finished.
  void StartToStepIn(bool isAfterALoad = false);
  /// Once she stands in the pose that her fall or a hold gives her, and what she was given has come to its place.
  Task<> UntilSheStands();
  /// Once a piece put on her head sits: she comes to rest in sight with it, as a thing that has grown where it lies.
  Task<> ComeToRestWearing(Handle<HeadgearInit> piece);
  /// The end of that, or at once for a save.
  void RestWearing(HeadgearInit* piece);
  /// Once the pose has come, or at once: the step in, and where she must come down again, that.
  void StepInOrStay(bool isAfterALoad);
  /// Where she stands now, the second half of that.
  void StepInAndComeToRest();
  /// Whether a hand of hers holds a thing or wears a glove.
  bool HoldsSomething() const;
  /// What she holds is in her hand, and she in the pose that holds it, at once.
  void ComeToHoldAtOnce();
  /// Whether she had to step in.
  bool KeepWhatIsHeldInTheRoom();
  /// For the seat that steps in with her: the least and the most x of its foot at which what she holds and wears keeps
  /// clear of the room's walls by as much as she sways, and where the seat is in view, in view too. None where she
  /// stands herself, or where no room is there.
  Option<Vector2> RoomToSwayIn(const ObjectInit& mover) const;
  /// Seated, where her seat keeps her: what lies loose in front of what she holds, where it leaves too little of that
  /// in sight, or behind it, of which that leaves too little in sight, comes down again clear of it, as around what a
  /// holder places. Standing, she has come down where all of it shows.
  void KeepWhatIsHeldInSight();
  /// That, for one thing that she carries: what lies loose in front of it or behind it comes down again clear of it.
  void KeepClearAround(ObjectInit& carried);
  /// The least and the most x that what she holds or wears on her head reaches, or none where she has nothing.
  Option<Vector2> ReachOfWhatIsHeld() const;
  /// What steps in from a wall for what she holds: she herself where she stands on a storey's floor, or the seat that
  /// she sits on where a finger carries it and it stands there. Null on furniture, which stays where it stands, and on
  /// anything but a floor.
  ObjectInit* WhatStepsIn();
  /// The draggable of such a seat, while she sits on one; else null.
  IDraggable* SeatThatStepsIn();
  void RecordInHand(bool isLeftHand, const HandHeldData& data);
  void SetHandHeldData(bool isLeftHand, HandHeldType type, HandHeldData data);
  void ReactToHolding(const IHandHeld& item, bool isImmediately) const;
  void EndMoodOf(const IHandHeld& item) const;
  void DropWholeBodyHolds();

  ResolvedInteractions OfferDrink(ILiquidContainer& container);
  ResolvedInteractions OfferFood(ObjectInit& food);
  void Drink(ILiquidContainer& container);
  void StopDrinking();
  void TryOpenMouthForEating();
  void CloseMouthForEating();
  OnReleaseResult StartEating(ObjectInit& food);
  void Swallow(ObjectInit& food) const;

  void Wear(ClothingPiece piece);
  void TakeOffWhatCovers(ClothingSlots slots);
  void DropGarment(const TemplateAddress& address) const;
  void ShowPutOn(Transform& fallbackParent, Vector2 position);

  std::vector<Character::SavedGarment> SaveClothes() const;
  Character::SavedHands SaveHands(HandHeldType type) const;
  void RestoreHeld(const SavedId& id, bool isLeftHand, const RestoreContext& context);
  void SetSaveData();

  Character& _backing;
  mutable Snapper _snapper;
  mutable Draggable _draggable;
  LazySound _applyClothingSound;

  RxRef<SharedList<ClothingPiece>> _appliedClothes;
  RxRef<HandHeldTable> _hands;
  Option<CharacterHolderType> _seat;
  /// For each hand, right and left, the parts of the things that it reaches out for, since it last came down.
  std::array<std::vector<Handle<TriggerForwarder>>, 2> _reachedFor;
  /// For each hand, right and left: she was last judged with it reaching out.
  std::array<bool, 2> _isJudgedReaching{};
  bool _isLeftHandDisabled = false;
  bool _isRightHandDisabled = false;
  bool _isDrinking = false;
  bool _isMouthOpenForFood = false;
  std::list<FoamLoop> _foamLoops;
  TaskSlot _stepIn;
  TaskSlot _comeToRestWearing;
  Handle<HeadgearInit> _newlyWorn;   ///< That `_comeToRestWearing` waits for.
  bool _isStepInAfterALoad = false;  ///< Of the step in that `_stepIn` runs.
  bool _isComingToRest = false;      ///< While she comes down again in sight, which asks for no more of it.
  bool _isFinishingForSave = false;  ///< What she lets come down then lands at once, or it would be saved on its way.
  /// A finger has let her go, or she has left a seat, and she has not come down since: she is in the pose of one
  /// carried or seated until she stands.
  bool _isLeavingAPose = false;
  bool _isCarried = false;                ///< Whether a finger holds her, as she was last told.
  Option<Character::SaveData> _saveData;  ///< Kept until post-load.
  bool _isPostLoaded = false;
};

}  // namespace Vozira
