/*
 * Fits headgear to a doll's head and takes it off again. TryApplyHeadgear matches snap types and
 * returns an action for the release, which runs PutOn and then SnapSomethingOnIt; that one clears
 * the way, fits the piece to the face and hands it to the snapper holder. The array of worn pieces
 * has one entry per place and is what the other methods consult. Init supplies the callbacks and
 * the holder's owner, and PostLoadInit later starts the eyes and the emotions.
 */
#include "game/characters/character_head.h"

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "game/characters/headgear.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/sorting_event_handler.h"

namespace Vozira {
namespace {

constexpr std::string_view kShowHair = "ShowHair";
constexpr std::string_view kHideHair = "HideHair";
constexpr std::string_view kHairOff = "HairOff";

/// The doll smiles once the piece sits.
constexpr float kSmileDelay = IHeadgear::kFitSeconds;

constexpr std::size_t Index(HeadgearPlace place) { return static_cast<std::size_t>(place); }

// An empty place, or a piece that is not a hat, excludes nothing.
bool ExcludesGlasses(const HeadgearInit* piece) { return piece && piece->AsHat() && piece->AsHat()->removeGlasses(); }

}  // namespace

void CharacterHead::Describe(Fields& fields) {
  _face.Describe(fields);
  fields.Add("_eyes", _eyes).Required();
  fields.Add("_hairAnimator", _hairAnimator).Required();
  fields.Add("_emotionsController", _emotionsController).Required();
  fields.Add("_hatParent", _parents[Index(HeadgearPlace::Hat)]).Required();
  fields.Add("_glassesParent", _parents[Index(HeadgearPlace::Glasses)]).Required();
  fields.Add("_maskParent", _parents[Index(HeadgearPlace::Mask)]).Required();
  fields.Add("_earphonesParent", _parents[Index(HeadgearPlace::Earphones)]).Required();
  fields.Add("_snapperHolderBase", _snapperHolderBase);
  fields.Add("_mouth", _mouth).Required();
}

void CharacterHead::Init(ObjectInit& owner, PutOnEffect putOnEffect, PutOnInPlay putOnInPlay) {
  _putOnEffect = std::move(putOnEffect);
  _putOnInPlay = std::move(putOnInPlay);
  _snapperHolderBase.Init(owner);
  // Or the hair would grow through a helmet whenever the doll has been out of view.
  _hairAnimator->SetKeepsStateWhileInactive(true);
}

void CharacterHead::PostLoadInit() {
  _isPostLoaded = true;
  _eyes.SetEyesState(CharacterEyesState::Auto);
  _emotionsController.PostLoadInit(GetInit().audio());
  _snapperHolderBase.PostLoad(transform());
}

HeadgearInit* CharacterHead::GetWorn(HeadgearPlace place) const { return _worn[Index(place)].get(); }

Option<ResolvedInteractions> CharacterHead::TryApplyHeadgear(HeadgearInit& headgear) {
  // The matching pair is found while the piece is still dragged, and travels inside the action to
  // the release.
  const auto pair = SnapTypes::TryInteractSnapTypes(GetSnapTypes(), headgear.GetSnapTypes());
  if (!pair) return None;
  const auto putOn = [head = Handle<CharacterHead>(this), snap = HolderData{this, headgear, headgear, *pair}] {
    head->PutOn(snap);
    return OnReleaseResult::Handled;
  };
  return ResolvedInteractions{.type = InteractionType::CharacterClothing, .onRelease = putOn};
}

void CharacterHead::PutOn(const HolderData& holderData) {
  _putOnEffect(center());
  _emotionsController.Emote(ExpressionType::Positive, CharacterEmotionsLoop::NoLoop, kSmileDelay);
  // The result is dereferenced without a test, which relies on CanSnapSomethingOnIt answering Ok
  // for every object.
  SnapSomethingOnIt(holderData, false, *AsCanSnap(CanSnapSomethingOnIt(*holderData.snapperObject)));
}

Transform& CharacterHead::GetSnapParent(const ObjectInit* snapperObject) const {
  if (const auto* piece = dynamic_cast<const HeadgearInit*>(snapperObject)) return *_parents[Index(piece->place())];
  Log::Error("Transform was not found! This should not happen!");
  return transform();
}

void CharacterHead::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap) {
  const auto piece = holderData.snapperObject.As<HeadgearInit>();
  if (!piece) return;

  // This has to come before the new piece is entered as worn: KnockOff looks pieces up by place
  // and would otherwise throw off the new one.
  MakeRoomFor(*piece);
  _worn[Index(piece->place())] = piece;
  if (piece->AsHat() && piece->AsHat()->hideHair()) HideHair(isImmediately);
  piece->ApplyTo(_face, GetSnapParent(piece.get()), isImmediately ? 0 : IHeadgear::kFitSeconds);
  // The fit moves it, not a placement animation.
  EmptyAnimation stillness;
  _snapperHolderBase.SnapSomethingOnIt({holderData, stillness.Animate(piece->transform(), isImmediately, {})},
                                       isImmediately);
  RequestSort();
  // The doll is bigger by it now, and may come to hide what stands behind her.
  if (_isPostLoaded && !isImmediately) _putOnInPlay(*piece);
}

// Glasses and a hat that removes glasses cannot be worn together, and the newcomer wins: putting
// on such a hat drops the glasses, and putting on glasses drops such a hat. Whatever already sits
// in the same place goes first.
void CharacterHead::MakeRoomFor(const HeadgearInit& piece) {
  using enum HeadgearPlace;
  KnockOff(piece.place());
  if (piece.place() == Glasses && ExcludesGlasses(GetWorn(Hat))) KnockOff(Hat);
  if (ExcludesGlasses(&piece)) KnockOff(Glasses);
}

void CharacterHead::KnockOff(HeadgearPlace place) const {
  HeadgearInit* piece = GetWorn(place);
  if (!piece) return;
  piece->TryUnsnap(false);
  piece->GetProperty<IDraggable>()->Fall(false);
}

void CharacterHead::HideHair(bool isImmediately) const {
  // When one hat replaces another, the old one may just have asked for the hair to show; that
  // request is withdrawn so it cannot undo the hiding.
  _hairAnimator->ResetTrigger(kShowHair);
  _hairAnimator->SetTrigger(isImmediately ? kHairOff : kHideHair);
}

void CharacterHead::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) {
  if (auto* piece = dynamic_cast<HeadgearInit*>(&snapper)) {
    Transform& dragged = piece->GetSnappingTransform();
    // Read while the piece still hangs on the head, then set as its local scale after the unsnap.
    // The absolute value drops mirroring, so a world scale of (-0.8, 0.8) is kept as (0.8, 0.8).
    const Vector3 wornScale = glm::abs(dragged.worldScale());
    _snapperHolderBase.UnSnap_FromSnapperOnly(snapper);
    dragged.SetAngle(0);
    dragged.SetLocalScale(wornScale);
    piece->UnScale();
    _worn[Index(piece->place())] = nullptr;
    // Asked for after any hat, whether or not it had hidden the hair.
    if (piece->AsHat()) _hairAnimator->SetTrigger(kShowHair);
  } else {
    Log::Error(FormatText("Snapper {} was not of the required type {}", snapper.GetInit(),
                          ShortTypeName(typeid(HeadgearInit))));
  }
  RequestSort();
}

void CharacterHead::RequestSort() const {
  // Pieces that go on before PostLoadInit ask for no sorting.
  if (_isPostLoaded) GetInit().commonArgs().sortingEventHandler.onSort.Push();
}

}  // namespace Vozira
