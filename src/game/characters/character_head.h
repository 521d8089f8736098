#pragma once

#include <array>

#include "game/characters/character_emotions_controller.h"
#include "game/characters/character_eyes.h"
#include "game/characters/headgear_kinds.h"
#include "game/interaction/resolved_interactions.h"
#include "game/interaction/snap/core_snapper_holder.h"

namespace Engine {
class Animator;
}

namespace Vozira {

class HeadgearInit;

/// A doll's head: its face, and the holder of its headgear. It leaves the draw order to the doll.
class CharacterHead final : public Component, public CoreSnapperHolder {
 public:
  /// Shows, around that world point, that something has been put on.
  using PutOnEffect = std::function<void(Vector2)>;
  /// Told when a piece has been put on in play, rather than by a load, and is on its way to its place on the face.
  using PutOnInPlay = std::function<void(HeadgearInit&)>;

  using Component::lifetime;

  void Describe(Fields& fields) override;
  void Init(ObjectInit& owner, PutOnEffect putOnEffect, PutOnInPlay putOnInPlay);
  void PostLoadInit();
  SnapperHolderBase::SaveData CreateSaveData() const { return _snapperHolderBase.CreateSaveData(); }

  const FaceGeometry& face() const { return _face; }
  /// In the world.
  Vector2 center() const { return Vector2(transform().position()) + _face.centerOffset; }
  Transform& mouth() const { return *_mouth; }
  CharacterEyes& eyes() { return _eyes; }
  CharacterEmotionsController& emotions() { return _emotionsController; }

  /// Null when nothing is worn there.
  HeadgearInit* GetWorn(HeadgearPlace place) const;
  /// What it means that the piece is dragged over the head. None when no snap type fits.
  Option<ResolvedInteractions> TryApplyHeadgear(HeadgearInit& headgear);

  ObjectInit& GetInit() const override { return _snapperHolderBase.GetInit(); }
  Transform& snapTransform() const override { return transform(); }
  Transform& GetSnapParent(const ObjectInit* snapperObject) const override;

  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit&) override { return CanSnapSomethingOnItResult::Ok; }
  /// What is in the piece's way comes off and falls. Anything but headgear is ignored.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap) override;
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;

 private:
  const SnapperHolderBase& core() const override { return _snapperHolderBase; }

  template <class T>
  using ByPlace = std::array<Handle<T>, 4>;

  void PutOn(const HolderData& holderData);
  void MakeRoomFor(const HeadgearInit& piece);
  void KnockOff(HeadgearPlace place) const;
  void HideHair(bool isImmediately) const;
  void RequestSort() const;

  FaceGeometry _face;
  CharacterEyes _eyes;
  Handle<Animator> _hairAnimator;
  CharacterEmotionsController _emotionsController;
  ByPlace<Transform> _parents;
  SnapperHolderBase _snapperHolderBase;
  Handle<Transform> _mouth;

  ByPlace<HeadgearInit> _worn;
  PutOnEffect _putOnEffect;
  PutOnInPlay _putOnInPlay;
  bool _isPostLoaded = false;
};

}  // namespace Vozira
