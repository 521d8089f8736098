// Taking things, holding them and letting them go.
#include <utility>

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/transform_exts.h"
#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/world/culling.h"
#include "game/world/game_camera.h"
#include "services/contracts/analytics.h"

namespace Vozira {
namespace {

/// The trigger of a hand that is ready for a thing grows by this, so that it is easy to hit.
constexpr float kColliderIncreaseMultiplier = 1.5f;
/// The layer of the holds that take the whole body.
constexpr std::string_view kForcedAnimations = "ForcedAnimations";
/// Long enough for the arms to have come into the pose of a hold, and a piece put on her head to its place.
constexpr float kHoldPoseSeconds = ICharacter::kPoseSeconds;
static_assert(kHoldPoseSeconds > IHeadgear::kFitSeconds);
/// As much further as the arms of a hold swing out while it lasts.
constexpr float kHoldSwing = 0.1f;
/// The same for one seated, whose whole body sways with her arms.
constexpr float kSeatedHoldSwing = 0.4f;

/// How the item is held when it is given to that hand: by it alone, or else by both. Null when by neither.
const CharacterHandAnimationData* FindHold(const IHandHeld& item, bool isLeftHand) {
  const std::span<const CharacterHandAnimationData> holds = item.GetHoldAnimations();
  for (const HoldingHand hand : {isLeftHand ? HoldingHand::Left : HoldingHand::Right, HoldingHand::Both}) {
    const auto found = std::ranges::find(holds, hand, &CharacterHandAnimationData::holdingHand);
    if (found != holds.end()) return &*found;
  }
  return nullptr;
}

bool TakesWholeBody(const CharacterHandAnimationData& hold) {
  return std::ranges::any_of(hold.holdingAnimations,
                             [](const std::string& name) { return name.starts_with(kForcedAnimations); });
}

bool Uses(HoldingHand hold, bool isLeftHand) { return hold != (isLeftHand ? HoldingHand::Right : HoldingHand::Left); }

/// As the contacts see it: a part that is switched off, or gone, touches nothing.
bool StillTouches(const Collider* hand, const Handle<TriggerForwarder>& part) {
  const Collider* other = part ? part->cachedCollider() : nullptr;
  const auto isPresent = [](const Collider* collider) {
    return collider && collider->isActiveAndEnabled() && collider->entity().activeInHierarchy();
  };
  if (!isPresent(hand) || !isPresent(other)) return false;
  // The same way round as the contacts, so that rounding cannot make the two disagree.
  return hand->serial() < other->serial() ? hand->outline().Overlaps(other->outline())
                                          : other->outline().Overlaps(hand->outline());
}

}  // namespace

IHandHeld* CharacterInit::TryGetHandHeld(bool isLeftHand, HandHeldType type) const {
  return _hands.value().Get(isLeftHand, type);
}

Option<ResolvedInteractions> CharacterInit::ResolveLeftHandHold(const TriggerObject& item) {
  return ResolveHandHold(item, true);
}

Option<ResolvedInteractions> CharacterInit::ResolveRightHandHold(const TriggerObject& item) {
  return ResolveHandHold(item, false);
}

Option<ResolvedInteractions> CharacterInit::ResolveHandHold(const TriggerObject& dragged, bool isLeftHand) {
  const Handle<IHandHeld> item = dragged.init->GetProperty<IHandHeld>();
  if (!item || !CanHoldInHand(*item, *dragged.forwarder)) return None;

  const Handle<CharacterInit> doll = this;
  const Handle<TriggerForwarder> part = dragged.forwarder;
  const auto reachOut = [doll, part, isLeftHand] {
    if (doll->IsHandDisabledBySnapperHolder(isLeftHand)) return;
    doll->PrepareHandleWithHand(true, isLeftHand);
    if (!doll->TryGetHandHeld(isLeftHand)) doll->_reachedFor.at(isLeftHand).push_back(part);
  };
  const auto lower = [doll, isLeftHand] {
    if (doll) doll->LowerAfterAReach(isLeftHand);
  };
  return ResolvedInteractions{
      .type = InteractionType::HoldInHands,
      .onTriggerEnter = reachOut,
      .onTriggerExit = lower,
      .onRelease = [doll, item, isLeftHand] { return doll->ReleaseOverHand(*item, isLeftHand); }};
}

bool CharacterInit::CanHoldInHand(const IHandHeld& item, const TriggerForwarder& forwarder) const {
  const Option<SizeRestriction> limit = sizeRestriction();
  return item.CanSnap(forwarder) && (!limit || limit->Fits(item.GetInit().sortingData()));
}

bool CharacterInit::HasHandFor(const IHandHeld& item, bool isLeftHand) const {
  return !IsHandDisabledBySnapperHolder(isLeftHand) || item.handHeldType() == HandHeldType::Glove;
}

OnReleaseResult CharacterInit::ReleaseOverHand(IHandHeld& item, bool isLeftHand) {
  if (!HasHandFor(item, isLeftHand) || !FindHold(item, isLeftHand)) {
    PrepareHandleWithHand(false, isLeftHand);
    return OnReleaseResult::ShouldDrop;
  }
  HoldInHand(item, isLeftHand, false);
  return OnReleaseResult::Handled;
}

void CharacterInit::PrepareHandleWithHand(bool isEnabled, bool isLeftHand, bool isImmediately) {
  const bool isReady = isEnabled && !TryGetHandHeld(isLeftHand);
  if (!isReady) {
    _reachedFor.at(isLeftHand).clear();
    _isJudgedReaching.at(isLeftHand) = false;
  }
  _backing.hand(isLeftHand).forwarder->transform().SetLocalScale(Vector3(isReady ? kColliderIncreaseMultiplier : 1));
  animationController().PrepareHoldInHand(isReady, isLeftHand, isImmediately);
}

void CharacterInit::JudgeWithTheArmsSheLandsWith(const std::function<void()>& judge) {
  // Once for each hand at most: a hand that has come down reaches out again only once the contacts have been asked.
  for (int judged = 0; judged < 3; ++judged) {
    const Vector3 from = position();
    judge();
    if (position() == from || !LowerHandsMovedOff()) break;
  }
  // A hand still out there comes down once its contact ends, as a finger takes the thing away again.
  for (const bool isLeft : {true, false}) _isJudgedReaching.at(isLeft) = !_reachedFor.at(isLeft).empty();
}

void CharacterInit::LowerAfterAReach(bool isLeftHand) {
  const bool wasJudged = std::exchange(_isJudgedReaching.at(isLeftHand), false);
  PrepareHandleWithHand(false, isLeftHand);
  // Out of view her hands meet nothing until the view comes back, and reach out again then. A step in that is on its
  // way judges her with the arm down anyway, as one after she took the thing.
  if (wasJudged && _isPostLoaded && !_stepIn.isRunning() && entity().activeInHierarchy()) StartToStepIn();
}

bool CharacterInit::LowerHandsMovedOff() {
  bool isLowered = false;
  for (const bool isLeft : {true, false}) {
    const Collider* hand = _backing.hand(isLeft).forwarder->cachedCollider();
    const std::vector<Handle<TriggerForwarder>>& reached = _reachedFor.at(isLeft);
    if (std::ranges::all_of(reached, [hand](const auto& part) { return StillTouches(hand, part); })) continue;
    // Off any of them, the hand comes down, as the end of that contact would lower it: at once, since she jumped.
    PrepareHandleWithHand(false, isLeft, true);
    isLowered = true;
  }
  return isLowered;
}

void CharacterInit::HoldInHand(IHandHeld& item, bool isLeftHand, bool isImmediately) {
  const CharacterHandAnimationData* hold = FindHold(item, isLeftHand);
  if (!hold || TryGetHandHeld(isLeftHand, item.handHeldType()) == &item) return;
  for (const bool isLeft : {true, false}) {
    if (Uses(hold->holdingHand, isLeft)) PrepareHandleWithHand(false, isLeft);
  }
  if (TakesWholeBody(*hold) && _seat && _seat->hasSpecialAnimation) {
    TryUnsnap(false);
    Fall(false);
  }

  ObjectInit& object = item.GetInit();
  object.LeaveCarrier(isImmediately);
  const bool takesBothHands = hold->holdingHand == HoldingHand::Both;
  Transform& place = takesBothHands ? *_backing._stomachHoldingTransform : *_backing.hand(isLeftHand).snapParent;
  // It takes on the doll's scale, so that it has the same size in the hand after a restore in the tray.
  SetParentAdvanced(object.transform(), &place, {.scale = true});
  object.transform().SetLocalAngle(0);
  // Given from out of view, it is drawn in her hand from the first frame on.
  commonArgs().cullingManager.PlaceAllToward(object, place);
  Log::Debug(FormatText("Holding in hand object {} with held type={}", object, hold->holdingHand));
  item.SnapToHand(*this, isLeftHand, isImmediately);
  if (!isImmediately) {
    Analytics::instance().LogEvent("handheld", {{"item", object.GetObjectName()}, {"character", GetObjectName()}});
  }

  for (const bool isLeft : {true, false}) {
    if (Uses(hold->holdingHand, isLeft)) RecordInHand(isLeft, {item, *hold});
  }
  for (const std::string& name : hold->holdingAnimations) animationController().PlayAnimation(name, isImmediately);
  ReactToHolding(item, isImmediately);
  if (_isPostLoaded) {
    commonArgs().sortingEventHandler.AskToSortOnto(object, *this);
    StartToStepIn();
  }
}

void CharacterInit::SnapToSurface_FromSurfaceOnly(ISurface& surface) {
  ObjectInit::SnapToSurface_FromSurfaceOnly(surface);
  // Let go by a finger, she comes down judged by the pose of one carried, and with what was put on her as she was let
  // go still on its way to her, as a hat to her head; come down straight from a seat, by the pose of one seated: once
  // she stands, she is judged again as she stands.
  const bool isLeavingAPose = std::exchange(_isLeavingAPose, false);
  if (_isPostLoaded && !_isComingToRest && (HoldsSomething() || isLeavingAPose)) StartToStepIn();
}

bool CharacterInit::HoldsSomething() const {
  const auto holds = [this](HandHeldType type) { return TryGetHandHeld(true, type) || TryGetHandHeld(false, type); };
  return holds(HandHeldType::HandHeld) || holds(HandHeldType::Glove);
}

Task<> CharacterInit::UntilSheStands() {
  const auto isMoving = [](const IDraggable* draggable) {
    return draggable && (draggable->isFalling() || draggable->IsDragged());
  };
  do {
    co_await Delay(kHoldPoseSeconds);
    // And once the seat that she sits on has come down, where a finger carried it with her.
  } while (isMoving(GetProperty<IDraggable>()) || isMoving(SeatThatStepsIn()));
  // Out of view her animator plays nothing, so she would be judged in the pose she had as the view left her: she comes
  // to the one that she is on her way to at once, as a seat's or a hold's, and shows it once the view comes back.
  if (!entity().activeInHierarchy()) animationController().ComeToPoseAtOnce();
}

Task<> CharacterInit::StepInFromTheWalls(bool isAfterALoad) {
  co_await UntilSheStands();
  // What she holds stays within the room's walls, and there she, what she holds and what she stands in front of stay
  // in sight, or she comes down again where they do, within the walls as far as a held thing's place tells by now.
  StepInOrStay(isAfterALoad);
}

Task<> CharacterInit::ComeToRestWearing(Handle<HeadgearInit> piece) {
  co_await UntilSheStands();
  RestWearing(piece.get());
}

void CharacterInit::RestWearing(HeadgearInit* piece) {
  if (_isComingToRest) return;
  // Where she stands, she stays only where she shows with it and hides nothing, and else comes down nearby. In a seat,
  // she keeps it: what she now hides there, or what hides her, comes down again clear of her, and so does what stands
  // before the piece or behind it where either leaves too little of the other in sight, as round what she holds there.
  JudgeWithTheArmsSheLandsWith(
      [this] { WhileSet(_isComingToRest, true, false, [this] { RestInSightWhereItLies(*this); }); });
  if (!piece || Carrying::CarrierOf(*piece) != this || IsSnappedToSurface()) return;
  // Seated, what she now wears keeps within the room's walls, as what she holds does: a seat that steps in with her
  // for it comes to rest where it now stands, judged there with her, as after a step in for what she holds.
  if (KeepWhatIsHeldInTheRoom()) StepInAndComeToRest();
  KeepClearAround(*piece);
}

void CharacterInit::StartToStepIn(bool isAfterALoad) {
  _isStepInAfterALoad = isAfterALoad;
  _stepIn.Start(lifetime(), StepInFromTheWalls(isAfterALoad));
}

void CharacterInit::StepInOrStay(bool isAfterALoad) {
  // Where a load found her, she had come to rest in sight with it, and what came down behind her since was let go
  // where it shows beside her: she stays, unless she has to step in.
  if (!KeepWhatIsHeldInTheRoom() && isAfterALoad) return;
  StepInAndComeToRest();
}

void CharacterInit::StepInAndComeToRest() {
  // A seat that steps in with her comes to rest where it now stands, as she does, with her and what she holds on it:
  // what it has come in front of there stays in sight. Where the view has left her storey meanwhile, nothing there can
  // be judged: she waits, as what is let fall there does, and comes to rest in sight once the storey is seen again.
  // A seat comes to rest where she keeps clear of the walls as she sways, so that the step in after it leaves it there.
  // Where that moves her off a thing that a hand of hers reaches out for, she is judged again with that arm down.
  JudgeWithTheArmsSheLandsWith([this] {
    ObjectInit* mover = WhatStepsIn();
    const Option<Vector2> within = mover ? RoomToSwayIn(*mover) : None;
    WhileSet(_isComingToRest, true, false,
             [this, mover, within] { RestInSightOnceDrawn(mover ? *mover : *this, true, within); });
    KeepWhatIsHeldInTheRoom();
  });
  KeepWhatIsHeldInSight();
}

void CharacterInit::KeepWhatIsHeldInSight() {
  if (!_seat) return;
  // Beside others on a seat that keeps each where she was let go, as the sofa, she sits clear of them with what she
  // holds now, or gets up where there is no room for that.
  ObjectInit* carrier = Carrying::CarrierOf(*this);
  auto* seat = carrier ? carrier->GetProperty<ICustomSnapperHolder>() : nullptr;
  if (seat && !seat->KeepClearOfOthers(*this, _isFinishingForSave)) return;
  std::vector<const ObjectInit*> judged;
  for (const bool isLeft : {true, false}) {
    IHandHeld* item = TryGetHandHeld(isLeft, HandHeldType::HandHeld);
    // One held with both hands is judged once.
    if (!item || std::ranges::find(judged, &item->GetInit()) != judged.end()) continue;
    judged.push_back(&item->GetInit());
    KeepClearAround(item->GetInit());
  }
}

void CharacterInit::KeepClearAround(ObjectInit& carried) {
  // The view may have left her meanwhile, and culling switched off what lies around: that counts all the same.
  const float reach = carried.sortingData().size.x + 1;
  const float x = carried.position().x;
  // What another holder keeps stays there, as she stays on her seat, and so does a machine whose tool a finger has out.
  commonArgs().cullingManager.WithNothingCulledBetween(x - reach, x + reach, [&] {
    LetLooseComeDownClearOf(carried, HiddenOrHiding(carried, commonArgs().sortingEventHandler.lettingFall), this,
                            _isFinishingForSave);
  });
}

void CharacterInit::FinishForSave() {
  // A load shows her in the pose that she is on her way to, as the one that a finger's letting go or a seat fades her
  // into: she stands in it now, and is judged and saved so, or what she holds would lie elsewhere after the load than
  // where it was judged to hide nothing.
  const bool wasPosing = animationController().ComeToPoseAtOnce();
  // What she was given a moment ago is in her hand before anything judges her, as it will be after the load: on its
  // way there, it would be judged where it flies, behind what stands there.
  const bool isSteppingIn = _stepIn.isRunning();
  if (isSteppingIn) {
    _stepIn.Cancel();
    ComeToHoldAtOnce();
  }
  // A save takes her where the step in, or her rest with what she was given to wear, would have put her, and no
  // further: what a load restarted leaves her as saved.
  if (_comeToRestWearing.isRunning()) {
    _comeToRestWearing.Cancel();
    WhileSet(_isFinishingForSave, true, false, [this] { RestWearing(_newlyWorn.get()); });
  }
  if (!isSteppingIn) {
    // Seated a moment ago, she is judged in her seat's pose as it has come.
    if (wasPosing) WhileSet(_isFinishingForSave, true, false, [this] { RestWearing(nullptr); });
    return;
  }
  WhileSet(_isFinishingForSave, true, false, [this] { StepInOrStay(_isStepInAfterALoad); });
}

void CharacterInit::ComeToHoldAtOnce() {
  // A load gives her what she holds in the pose that holds it, and stands it where it was saved in her hand: what she
  // was given a moment ago is there now, as it will be, and her step in judges her in that pose.
  std::vector<const IHandHeld*> placed;
  const HandHeldTable hands = _hands.value();
  for (const HandHeldType type : {HandHeldType::HandHeld, HandHeldType::Glove}) {
    for (const bool isLeft : {true, false}) {
      const HandHeldData& entry = hands.at(isLeft, type);
      IHandHeld* item = entry.handHeldObject.get();
      // One held with both hands comes once.
      if (!item || std::ranges::find(placed, item) != placed.end()) continue;
      placed.push_back(item);
      item->PlaceForSave();
      for (const std::string& name : entry.handAnimationData.holdingAnimations) {
        animationController().PlayAnimation(name, true);
      }
    }
  }
}

ObjectInit* CharacterInit::WhatStepsIn() {
  ObjectInit* mover = this;
  while (mover && !mover->IsSnappedToSurface()) mover = Carrying::CarrierOf(*mover);
  // Furniture that she sits on stays where it stands; a seat that a finger carries steps in with her on it.
  if (!mover || (mover != this && !Carrying::OwnDraggable(*mover))) return nullptr;
  const IFloorManager& floors = commonArgs().floorManager;
  if (mover->IsSnappedToSurface() != floors.groundOf(floors.GetFloorByPosition(mover->position().y))) return nullptr;
  return mover;
}

IDraggable* CharacterInit::SeatThatStepsIn() {
  if (!_seat || !_isPostLoaded) return nullptr;
  ObjectInit* mover = WhatStepsIn();
  return mover && mover != this ? Carrying::OwnDraggable(*mover) : nullptr;
}

void CharacterInit::CarrierCameDown() {
  if (_isPostLoaded && !_isComingToRest && _seat && HoldsSomething()) StartToStepIn();
}

Option<Vector2> CharacterInit::ReachOfWhatIsHeld() const {
  float left = kInfinity;
  float right = -kInfinity;
  const auto widen = [&left, &right](const ObjectInit& held) {
    const float heldFoot = held.position().x + held.sortingData().bottomOffset.x;
    const auto [toLeft, toRight] = ReachAroundFoot(held);
    left = std::min(left, heldFoot - toLeft);
    right = std::max(right, heldFoot + toRight);
  };
  for (const bool isLeft : {true, false}) {
    if (IHandHeld* item = TryGetHandHeld(isLeft, HandHeldType::HandHeld)) widen(item->GetInit());
  }
  // And what she wears on her head, which may reach further out than her hands, as a big hat on one seated sideways.
  for (const auto& place : EnumMembers<HeadgearPlace>()) {
    if (const HeadgearInit* piece = head().GetWorn(place.value)) widen(*piece);
  }
  if (left > right) return None;
  return Vector2(left, right);
}

Option<Vector2> CharacterInit::RoomToSwayIn(const ObjectInit& mover) const {
  if (&mover == this) return None;
  const IFloorManager& floors = commonArgs().floorManager;
  const Vector2 foot = Vector2(mover.position()) + mover.sortingData().bottomOffset;
  const Option<Walls> walls = floors.WallsAt(foot);
  const Option<Vector2> reach = ReachOfWhatIsHeld();
  if (!walls || !reach) return None;
  const Vector2 room(walls->left + kSeatedHoldSwing + (foot.x - reach->x),
                     walls->right - kSeatedHoldSwing - (reach->y - foot.x));
  // In view where the view comes to rest, the seat keeps in it all that she holds and wears, as it keeps its own middle
  // there: where the view is too narrow for that, the walls alone bound it.
  if (floors.GetFloorByPosition(foot.y) != floors.currentFloor()) return room;
  const IGameCamera& camera = commonArgs().cameraController;
  const Rect now = camera.MainCamera().viewRect();
  const Rect view = Rect::FromCenter(now.center() + camera.WayToRest(), now.size());
  const float middle = mover.position().x + mover.sortingData().centerOffset.x;
  if (middle < view.xMin() || middle > view.xMax()) return room;
  const Vector2 inView(std::max(room.x, view.xMin() + (foot.x - reach->x)),
                       std::min(room.y, view.xMax() - (reach->y - foot.x)));
  return inView.x <= inView.y ? inView : room;
}

bool CharacterInit::KeepWhatIsHeldInTheRoom() {
  ObjectInit* mover = WhatStepsIn();
  if (!mover) return false;
  const IFloorManager& floors = commonArgs().floorManager;
  const Vector2 foot = Vector2(mover->position()) + mover->sortingData().bottomOffset;
  const Option<Walls> walls = floors.WallsAt(foot);
  const Option<Vector2> room = RoomAt(*mover, floors, foot);
  if (!walls || !room) return false;
  const Option<Vector2> reach = ReachOfWhatIsHeld();
  if (!reach) return false;
  const float left = reach->x;
  const float right = reach->y;
  // Seated, she may be judged at any moment of her sway, and keeps clear of the wall by as much.
  const bool isSeated = mover != this;
  const float swing = isSeated ? kSeatedHoldSwing : kHoldSwing;
  const float clear = isSeated ? swing : 0;
  const float shift = right > walls->right - clear ? walls->right - right - swing
                      : left < walls->left + clear ? walls->left - left + swing
                                                   : 0;
  const float to = std::clamp(foot.x + shift, room->x, room->y);
  if (to == foot.x) return false;
  mover->transform().SetPosition(mover->position() + Vector3(to - foot.x, 0, 0));
  mover->SetSortingPositionWhereItStands(true);
  commonArgs().sortingEventHandler.onSort.Push();
  return true;
}

void CharacterInit::RecordInHand(bool isLeftHand, const HandHeldData& data) {
  const HandHeldType type = data.handHeldObject->handHeldType();
  TryDropItemWithFall(isLeftHand, type);
  SetHandHeldData(isLeftHand, type, data);
}

void CharacterInit::SetHandHeldData(bool isLeftHand, HandHeldType type, HandHeldData data) {
  HandHeldTable hands = _hands.value();
  hands.Set(isLeftHand, type, std::move(data));
  _hands.Set(std::move(hands));
}

void CharacterInit::ReactToHolding(const IHandHeld& item, bool isImmediately) const {
  if (const Option<ExpressionType> expression = item.TryGetExpression(); expression && !isImmediately) {
    Emote(*expression, CharacterEmotionsLoop::NoLoop, kReactionSeconds);
  } else if (const Option<ExpressionType> mood = item.TryGetMood()) {
    Emote(*mood, CharacterEmotionsLoop::LoopIncludingSound, kReactionSeconds);
  }
}

void CharacterInit::TryDropItem(IHandHeld& item) {
  const HandHeldType type = item.handHeldType();
  const HandHeldTable before = _hands.value();
  if (before.Get(true, type) != &item && before.Get(false, type) != &item) return;

  SetParentAdvanced(item.GetInit().transform(), nullptr, {.scale = true, .rotation = true});
  for (const bool isLeft : {true, false}) {
    if (before.Get(isLeft, type) != &item) continue;
    for (const std::string& name : before.at(isLeft, type).handAnimationData.holdingAnimations) {
      animationController().StopAnimation(name);
    }
    SetHandHeldData(isLeft, type, {});
  }
  EndMoodOf(item);
}

void CharacterInit::EndMoodOf(const IHandHeld& dropped) const {
  const Option<ExpressionType> mood = dropped.TryGetMood();
  if (!mood) return;
  for (const bool isLeft : {true, false}) {
    const IHandHeld* kept = TryGetHandHeld(isLeft, dropped.handHeldType());
    if (kept && kept->TryGetMood() == mood) return;
  }
  // No background would displace a mood that is itself none.
  if (!IsBackground(*mood)) Emote(ExpressionType::Null, CharacterEmotionsLoop::NoLoop);
  Emote(ExpressionType::NeutralBackground, CharacterEmotionsLoop::LoopOnlyAnimation);
}

void CharacterInit::TryDropItemWithFall(bool isLeftHand, HandHeldType type) {
  IHandHeld* item = TryGetHandHeld(isLeftHand, type);
  if (!item) return;
  item->TryUnsnap();
  Carrying::LetFall(item->GetInit(), false);
}

void CharacterInit::DropWholeBodyHolds() {
  for (const bool isLeft : {true, false}) {
    const HandHeldData held = _hands.value().at(isLeft, HandHeldType::HandHeld);
    if (TakesWholeBody(held.handAnimationData)) TryDropItemWithFall(isLeft, HandHeldType::HandHeld);
  }
}

void CharacterInit::DisableHandBySnapperHolder(bool isLeftHand, bool disable) {
  bool& isDisabled = isLeftHand ? _isLeftHandDisabled : _isRightHandDisabled;
  if (disable && !isDisabled) TryDropItemWithFall(isLeftHand, HandHeldType::HandHeld);
  isDisabled = disable;
}

}  // namespace Vozira
