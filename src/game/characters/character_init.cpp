/*
 * Brings a doll to life by joining its setup to snapping, dragging, animation, skeleton, head and
 * zones. The constructor wires the parts and their callbacks; PostLoad then applies saved data,
 * post-loads the parts and starts to follow dragging. Taking a seat and leaving it mirror each
 * other through the remembered seat. The draw order is worked out afresh on request from the
 * skeleton, the worn headgear, the clothes and the table of what the hands hold, so a change to
 * any of these shows only after the next sort.
 */
#include "game/characters/character_init.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "game/characters/headgear.h"
#include "game/interaction/interaction_resolvers.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/particles_pool.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

constexpr std::string_view kSceneNamePrefix = "Character_";
constexpr float kStandUprightSeconds = 0.25f;
constexpr float kFoamIntervalSeconds = 0.25f;
constexpr float kFoamSeconds = 5;

Skeleton::Sortable SortableOf(const ObjectInit& object, Transform& transform) {
  return {.transform = &transform,
          .depth = object.Depth(0),
          .bottomOffset = object.sortingData().GetSortingStartPositionLocal().z,
          .objectGroup = object.GetObjectGroup()};
}

// An empty hand gives an empty sortable, so callers need no test of their own.
Skeleton::Sortable SortableOf(const IHandHeld* item) {
  return item ? SortableOf(item->GetInit(), item->GetSnapTransform()) : Skeleton::Sortable();
}

Skeleton::Sortable SortableOf(const HeadgearInit* piece) {
  return piece ? SortableOf(*piece, piece->transform()) : Skeleton::Sortable();
}

/// Of a glove and what its hand holds, the smaller is drawn in front, so that neither covers the other whole: a basket
/// carried by its handle would hide the mitten that holds it, and a mitten the little ball that it holds.
bool IsGloveOverItem(const IHandHeld* glove, const IHandHeld* item) {
  const auto area = [](const IHandHeld& held) {
    const Vector3 size = held.GetInit().sortingData().size;
    return size.x * size.y;
  };
  // With a basket of 3 by 2 and a mitten of 1 by 1, 6 is more than 1 and the mitten goes in front.
  // At equal areas the item stays in front, and with either one missing the answer is false.
  return glove && item && area(*item) > area(*glove);
}

}  // namespace

CharacterInit::CharacterInit(Character& backing, const ObjectInitArgs& args)
    : ObjectInit(args, false),
      _backing(backing),
      _snapper(*this, backing._snapTypes, *backing._drag.draggingTransform),
      _draggable(backing._drag, *this),
      _applyClothingSound(audio(), transform(), backing._applyClothesSound) {
  ReportBodyPartContacts();
  animationController().Initialize([this](LayerOrder layerOrder) {
    // The skeleton takes the new layer order first, because Sort asks it for the draw order.
    _backing._skeleton.SetLayerOrder(layerOrder);
    Sort(false);
  });
  _snapper.Initialize(*this);
  _backing._zoneEntering.Initialize(*this);
  backing._interactionZone.Initialize(*this);
  if (diseasesController()) diseasesController()->Initialize(*this, {_hands, _appliedClothes});
  GetSkeleton().ApplyClothing(kAllClothingSlots, backing._defaultUndergarments, false);
  // The head knows nothing of the doll's effects or movement, so both come in as callbacks: one
  // shows the effect at the given point, the other remembers the new piece and starts the task
  // that brings the doll to rest with it.
  head().Init(
      *this, [this](Vector2 position) { ShowPutOn(head().transform(), position); },
      [this](HeadgearInit& piece) {
        _newlyWorn = piece;
        _comeToRestWearing.Start(lifetime(), ComeToRestWearing(piece));
      });
  KickInFootballZones();
}

void CharacterInit::ReportBodyPartContacts() {
  ReportContactsOf(_backing._leftHand.forwarder, TouchType::LeftHand);
  ReportContactsOf(_backing._rightHand.forwarder, TouchType::RightHand);
  ReportContactsOf(_backing._head, TouchType::Head);
  ReportContactsOf(_backing._wholeCharacter, TouchType::WholeCharacter);
  ReportContactsOf(_backing._body, TouchType::Body);
  // Each zone entry can name a trigger of its own, and those are reported as feet.
  for (const ZoneEnteringData& zone : _backing._zoneEntering.zoneData())
    ReportContactsOf(zone.specificTriggerForwarder, TouchType::Foot);
  ReportContactsOf(_backing._specificSnapperTriggerForwarder, TouchType::Pelvis);
}

void CharacterInit::ReportContactsOf(const Handle<TriggerForwarder>& part, TouchType touchType) {
  // A doll may be set up without some of these parts; a missing one simply reports nothing.
  if (!part) return;
  const auto report = [this, own = TriggerObject{this, part}, touchType](const TriggerForwarder::EventData& contact) {
    // Both ends belong to the same doll here, as when her hand passes over her own head, so it
    // counts as no contact.
    if (contact.other.init == own.init) return;
    initParameters().triggerConsumer.TriggerEvent({own, contact.other, touchType}, contact.triggerEnter);
  };
  tracker().Track(part->onTrigger().Subscribe(report));
}

void CharacterInit::KickInFootballZones() {
  if (!_backing._footballZoneType) return;
  // Each report carries the whole set of current zones, so the animation is started or stopped
  // from that set alone, with no memory of the zone before. A stop may therefore be asked for when
  // nothing was playing.
  _backing._zoneEntering.zoneCondition().Subscribe(tracker(), [this](const ZoneCondition& condition) {
    if (condition.currentZones.contains(_backing._footballZoneType)) {
      animationController().PlayAnimation(_backing._footballZoneAnimation);
    } else {
      animationController().StopAnimation(_backing._footballZoneAnimation);
    }
  });
}

// Names of spawnable dolls are returned as they are. For others, leading blanks go first, because
// the prefix is only recognised at the very start: "  Character_Doctor" becomes "Doctor", while
// "Doctor" stays as it is.
std::string CharacterInit::GetObjectName() const {
  std::string objectName = ObjectInit::GetObjectName();
  if (objectLocation().AsSpawnable()) return objectName;
  objectName.erase(0, objectName.find_first_not_of(" \t\r\n"));
  return objectName.starts_with(kSceneNamePrefix) ? objectName.substr(kSceneNamePrefix.size()) : objectName;
}

void CharacterInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._zoneEntering);
  query.Offer(static_cast<IFinishesForSave&>(*this));
  ObjectInit::OfferProperties(query);
}

void CharacterInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  SetSaveData();
  // Raised only after the saved data is applied, so that a seat taken during that step does not
  // start a step in from the wall. The end of this method does so once for the whole load.
  _isPostLoaded = true;
  _draggable.PostLoad(commonArgs);
  _snapper.PostLoad(commonArgs);
  _backing._zoneEntering.PostLoad(commonArgs);
  const IRxVal<bool> floats = maybeSpecialLocationRx().Map([this](const auto&) { return isInGravityChamber(); });
  // Dragging and floating are followed together because either one gives her the dragged
  // animation: let go inside the gravity chamber, she keeps it.
  RxValOps::ZipSubscribe(draggedCondition(), floats, tracker(), [this](const DraggedCondition& drag, bool isFloating) {
    // Only the change from carried to not carried counts. A report that merely changes the
    // floating leaves the mark alone, since the carried flag then equals the new value or was
    // already false.
    if (_isCarried && !drag.isDragged) _isLeavingAPose = true;
    _isCarried = drag.isDragged;
    OnCharacterDragged(drag.isDragged || isFloating);
  });
  head().PostLoadInit();
  ObjectInit::PostLoad(commonArgs);
  // A load puts her back where she was saved, which may be before she stepped in from a wall with what she holds.
  if (HoldsSomething()) StartToStepIn(true);
}

void CharacterInit::OnCharacterDragged(bool isDragged) {
  animationController().SetIsDragged(isDragged);
  // Runs when she is picked up as well as when she is let go. In the gravity chamber she keeps
  // whatever tilt she has.
  if (!isInGravityChamber()) _draggable.TurnUpright(kStandUprightSeconds);
}

bool CharacterInit::TryToPickUp(const Ray& ray, bool isImmediately) {
  // The root bone may stand elsewhere than the transform, so the transform takes over its x and y
  // before the drag begins and keeps its own z. From (2, 0, 5) with the bone at (3, 1), it goes to
  // (3, 1, 5).
  transform().SetPosition({Vector2(GetSkeleton().rootBone()->position()), position().z});
  return _draggable.TryToPickUp(ray, isImmediately);
}

Option<ResolvedInteractions> CharacterInit::ResolveBody(const TriggerEvaluation& evaluation) {
  return TryResolveZoneInteraction(evaluation);
}

void CharacterInit::Emote(ExpressionType type, CharacterEmotionsLoop loop, float delay) const {
  head().emotions().Emote(type, loop, delay);
}

// Gives the transform of the object that the skeleton has in front, or the fallback when there is
// none.
Transform& CharacterInit::InFrontOr(Transform& fallback) const {
  const Option<ObjectInFront>& front = GetSkeleton().objectInFront();
  return front ? *front->transform : fallback;
}

// Seats and beds.

TriggerForwarder* CharacterInit::GetSpecificTriggerForwarder() const {
  return _backing._specificSnapperTriggerForwarder.get();
}

void CharacterInit::SnapTo_FromHolderOnly(ICustomSnapperHolder& holder, ObjectInit& snapperObject,
                                          const ResolvedSnapTypePair& pair, bool isImmediately) {
  // Other kinds of pair skip the seat handling and go straight to the snapper. A seat pair that
  // names another object is logged and takes no seat, but the snapper still gets the call.
  if (const CharacterSnapPair* seat = pair.AsCharacter()) {
    if (&snapperObject == this) {
      TakeSeat(seat->holderType, isImmediately);
    } else {
      Log::Error("Unexpected error: snapped object is not the same!");
    }
  }
  _snapper.SnapTo_FromHolderOnly(holder, snapperObject, pair, isImmediately);
  // Seated with something in hand, she keeps it within the room's walls as she does where she stands.
  if (_isPostLoaded && pair.AsCharacter() && HoldsSomething()) StartToStepIn();
}

void CharacterInit::TakeSeat(const CharacterHolderType& seat, bool isImmediately) {
  // Remembered before anything is changed, since TryUnsnap frees the hands and stops the animation
  // by what this copy says.
  _seat = seat;
  // A seat taken immediately brings no reaction on her face.
  if (seat.maybeSnapExpression && !isImmediately) {
    Emote(*seat.maybeSnapExpression, CharacterEmotionsLoop::NoLoop, kReactionSeconds);
  }
  if (seat.leftHandBusy) DisableHandBySnapperHolder(true, true);
  if (seat.rightHandBusy) DisableHandBySnapperHolder(false, true);
  // A seat without an animation of its own leaves whole-body holds alone. Otherwise they are
  // dropped before the seat's animation starts.
  if (!seat.hasSpecialAnimation) return;
  DropWholeBodyHolds();
  animationController().PlayAnimation(seat.characterAnimation, isImmediately);
}

void CharacterInit::TryUnsnap(bool isImmediately) {
  // The exchange empties the seat before anything is undone, so a second call finds none and does
  // not free the hands twice. Without a seat, only the snapper's part remains.
  if (const Option<CharacterHolderType> seat = std::exchange(_seat, None)) {
    // Wherever she comes down from here, she is judged in her seat's pose, and again once she stands.
    _isLeavingAPose = true;
    if (seat->leftHandBusy) DisableHandBySnapperHolder(true, false);
    if (seat->rightHandBusy) DisableHandBySnapperHolder(false, false);
    if (seat->hasSpecialAnimation) animationController().StopAnimation(seat->characterAnimation);
  }
  _snapper.TryUnsnap(isImmediately);
}

// Draw order.

std::vector<ObjectInit*> CharacterInit::GetMembers() const {
  std::vector<ObjectInit*> members;
  for (const auto& place : EnumMembers<HeadgearPlace>()) {
    if (HeadgearInit* piece = head().GetWorn(place.value)) members.push_back(piece);
  }
  // The table is read once: each reading copies it, with the names of the holding animations of every hand.
  const HandHeldTable hands = _hands.value();
  for (const HandHeldType type : {HandHeldType::HandHeld, HandHeldType::Glove}) {
    const IHandHeld* left = hands.Get(true, type);
    const IHandHeld* right = hands.Get(false, type);
    if (left) members.push_back(&left->GetInit());
    // Something held in both hands can be found under each of them and must be listed only once.
    if (right && right != left) members.push_back(&right->GetInit());
  }
  return members;
}

// A hat enters as two separate parts, back and front, while other headgear enters as one sortable
// each. What is missing is passed as null or as an empty sortable. The choice between glove and
// item is made for each hand by itself.
Skeleton::DrawOrder CharacterInit::GetDrawOrder() const {
  const HeadgearInit* onTop = head().GetWorn(HeadgearPlace::Hat);
  const Hat* hat = onTop ? onTop->AsHat() : nullptr;
  const HandHeldTable hands = _hands.value();
  const auto isGloveOverItem = [&hands](bool isLeftHand) {
    return IsGloveOverItem(hands.Get(isLeftHand, HandHeldType::Glove), hands.Get(isLeftHand, HandHeldType::HandHeld));
  };
  return GetSkeleton().GetLayerOrder({
      .hatBack = {hat ? hat->maybeBackOfHat().get() : nullptr},
      .hatFront = {hat ? hat->frontOfHat().get() : nullptr},
      .mask = SortableOf(head().GetWorn(HeadgearPlace::Mask)),
      .glasses = SortableOf(head().GetWorn(HeadgearPlace::Glasses)),
      .earphones = SortableOf(head().GetWorn(HeadgearPlace::Earphones)),
      .leftGlove = SortableOf(hands.Get(true, HandHeldType::Glove)),
      .rightGlove = SortableOf(hands.Get(false, HandHeldType::Glove)),
      .leftHandItem = SortableOf(hands.Get(true, HandHeldType::HandHeld)),
      .rightHandItem = SortableOf(hands.Get(false, HandHeldType::HandHeld)),
      .pantsOnTopOfShoes = std::ranges::any_of(_appliedClothes.value(), &ClothingPiece::pantsOnTopOfShoes),
      .leftGloveOverItem = isGloveOverItem(true),
      .rightGloveOverItem = isGloveOverItem(false),
  });
}

void CharacterInit::Sort(bool isInitial) {
  PlaceInDepth(GetDrawOrder(), sortingData().GetSortingStartPositionWorld(position()).z, isInitial);
}

float CharacterInit::Depth(int recursionDepth) const {
  // Beyond the limit no draw order is worked out: the error is logged and 0 stands in for the
  // depth.
  if (recursionDepth <= kMaxRecursionDepth) return DepthOf(GetDrawOrder());
  Log::Error("Recursion depth exceeded in Character.Depth, object=" + name());
  return 0;
}

// Tools.

bool CharacterInit::CanInteractWithZone(const TriggerForwarder& forwarder, bool isMainForwarder) const {
  return _backing._interactionZone.CanInteractWithZone(forwarder, isMainForwarder);
}

void CharacterInit::OnEnterInteractionZone(ObjectInit& tool) {
  _backing._interactionZone.OnEnterInteractionZone(tool);
  // A tool that was destroyed inside the zone may never report leaving, so its entry is cleared
  // out when the next tool enters.
  std::erase_if(_foamLoops, [](const FoamLoop& loop) { return !loop.tool; });
  // One tool has at most one loop, or entering again would double its foam.
  if (std::ranges::any_of(_foamLoops, [&tool](const FoamLoop& loop) { return loop.tool == &tool; })) return;
  FoamLoop& loop = _foamLoops.emplace_back();
  loop.tool = tool;
  loop.task.Start(lifetime(), MakeFoam(tool));
}

void CharacterInit::OnLeaveInteractionZone(ObjectInit& tool) {
  _backing._interactionZone.OnLeaveInteractionZone(tool);
  // The entry holds the tool's foam task, so the foam loop goes with it.
  std::erase_if(_foamLoops, [&tool](const FoamLoop& loop) { return loop.tool == &tool; });
}

const Collider* CharacterInit::bodyCollider() const {
  return _backing._body ? _backing._body->cachedCollider() : nullptr;
}

Task<> CharacterInit::MakeFoam(Handle<ObjectInit> tool) const {
  // The handle turns null when the tool is destroyed, which ends the loop at its next round.
  while (tool) {
    const auto* works = tool->GetProperty<IZoneEntering>();
    const Collider* body = _backing._body->cachedCollider();
    const Vector2 spot(tool->position());
    // The zone types, the collider and the position are read anew each round, so foam appears only
    // while the tool works as foam and its position lies within the body. A tool that does not
    // qualify keeps the loop running without effect.
    if (works && std::ranges::count(works->GetZoneTypes(), _backing._foamZoneType) > 0 && body &&
        body->OverlapPoint(spot)) {
      // At one puff every 0.25 seconds, each lasting 5, a tool held on her has about 20 showing at
      // once.
      commonArgs().particlesPool.PlayParticleAtTransform(InFrontOr(*_backing._stomachHoldingTransform),
                                                         ParticleType::FoamParticle,
                                                         {.worldPosition = spot, .duration = kFoamSeconds});
    }
    co_await Delay(kFoamIntervalSeconds);
  }
}

}  // namespace Vozira
