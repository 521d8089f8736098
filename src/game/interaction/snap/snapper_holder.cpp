#include "game/interaction/snap/snapper_holder.h"

#include <algorithm>
#include <array>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/placement/simple_animations.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/world/clear_view.h"
#include "game/world/culling.h"
#include "game/world/floors.h"
#include "game/world/game_camera.h"
#include "services/contracts/analytics.h"

namespace Vozira {
namespace {

void ZeroLocalZ(Transform& transform) { transform.SetLocalPosition({Vector2(transform.localPosition()), 0}); }

/// At the size that it had, facing the way that the holder's snap parent faces.
void FaceAsTheSnapParent(Transform& transform, Vector3 scale, const Transform& snapParent) {
  const float facing = snapParent.localScale().x < 0 ? -1 : 1;
  transform.SetLocalScale({facing * std::abs(scale.x), scale.y, scale.z});
}

}  // namespace

void LogSnapEvent(const ObjectInit& snapperObject, const ObjectInit& holderObject) {
  Analytics::instance().LogEvent(
      "snap", {{"snapper", snapperObject.GetObjectName()}, {"holder", holderObject.GetObjectName()}});
}

/// One object's way into place.
struct SnapperHolder::Arrival {
  HolderData data;
  bool isImmediately = false;
  bool isCalledOff = false;
  bool isPlaced = false;
  bool isOnItsWay = false;
  AnimationDispose stopAnimation = NothingToStop;

  void CallOff() {
    isCalledOff = true;
    stopAnimation();
    SetOnItsWay(false);
  }

  /// Until it is looked at where it has come to, it stands nowhere: what comes down meanwhile, as a doll let go in
  /// front of what it passes over, is judged as if it were not there, and it is judged against all that rests then.
  void SetOnItsWay(bool onItsWay) {
    ObjectInit* object = data.snapperObject.get();
    if (!object || isOnItsWay == onItsWay) return;
    isOnItsWay = onItsWay;
    object->commonArgs().sortingEventHandler.SetOnItsWay(*object, onItsWay);
  }
};

SnapperHolder::SnapperHolder() : _snapAnimation(std::make_unique<MoveAnimation>()) {}

void SnapperHolder::Describe(Fields& fields) {
  if (const Entity* own = fields.entity()) _snapParent = own->transform();
  // The core's fields may stand among the holder's own, or together under this name.
  fields.Add("_snapperHolderBase", _core);
  _core.Describe(fields);
  fields.Add("_snapParent", _snapParent);
  fields.Add("_onSnapActions", _onSnapActions);
  fields.Add("_onUnsnapActions", _onUnsnapActions);
  fields.Add("_sortingType", _sortingType);
  fields.Add("_snapAnimation", _snapAnimation).NonZero();
  fields.Add("_simultaneouslySnapped", _simultaneouslySnapped);
  fields.Add("_onSnapperLimitReachedAction", _onSnapperLimitReachedAction);
  fields.Add("_specificTriggerForwarder", _specificTriggerForwarder);
  fields.Add("_objectInFront", _objectInFront);
  fields.Add("_frontObjectDepth", _frontObjectDepth);
  fields.Add("_sizeRestriction", _sizeRestriction);
}

std::vector<CustomError> SnapperHolder::Validate() const {
  if (_simultaneouslySnapped > 0) return {};
  return {{"SnapperHolder should allow to snap at least 1 object"}};
}

void SnapperHolder::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _core.Init(init);
  _onSnapActions.Initialize(init);
  _onUnsnapActions.Initialize(init);
}

void SnapperHolder::PostLoad(const PostLoadInitCommonArgs&) {
  _isPostLoaded = true;
  _core.PostLoad(*_snapParent);
  // The view may leave the storey before a newcomer has come to its place, which switches the storey off with all that
  // the newcomer could hide there: the holder looks at the place as the view goes, so that a save keeps it in sight.
  IFloorManager& floors = commonArgs().floorManager;
  floors.onStoreyGoingOff().Subscribe(GetInit().tracker(), [this, &floors](int storey) {
    if (floors.GetFloorByPosition(GetInit().position().y) == storey) PlaceAtOnce();
  });
}

void SnapperHolder::PlaceAtOnce(bool isForSave) {
  for (const std::shared_ptr<Arrival>& arrival : std::exchange(_lookingAfter, {})) {
    arrival->SetOnItsWay(false);
    ObjectInit* newcomer = arrival->data.snapperObject.get();
    if (arrival->isCalledOff || !newcomer || Carrying::CarrierOf(*newcomer) != &GetInit()) continue;
    // Nobody sees it come to its place: it is there at once.
    if (!arrival->isPlaced) Place(*arrival);
    arrival->stopAnimation();
    arrival->stopAnimation = _snapAnimation->Animate(newcomer->transform(), true, {OffsetOf(*arrival), 0});
    // A load shows a doll in the pose that she was on her way to: she is judged beside the others in it.
    auto* finishing =
        isForSave && newcomer->HasProperty<ICharacter>() ? newcomer->GetProperty<IFinishesForSave>() : nullptr;
    if (finishing) finishing->FinishForSave();
    if (Carrying::CarrierOf(*newcomer) != &GetInit() || !StaysClearOfOthers(*newcomer, isForSave)) continue;
    KeepInSightAround(*newcomer);
  }
}

void SnapperHolder::PlaceForSave() {
  // A load places what it holds at once and looks no further: what it was given a moment before the save would stay
  // where it hides what stands round its place, or is hidden by it.
  if (_isPostLoaded) PlaceAtOnce(true);
}

void SnapperHolder::SetStateFromSave(const SaveData& saveData, const RestoreContext& context) {
  SnapperHolderBase::SetStateFromSave(*this, saveData, context);
}

bool SnapperHolder::replacesWhenFull() const {
  return _onSnapperLimitReachedAction == OnSnapperLimitReachedAction::Replace && _simultaneouslySnapped > 0;
}

bool SnapperHolder::IsRelatedTo(const ObjectInit& object) {
  return Carrying::IsOrRestsOn(GetInit(), object) ||
         std::ranges::count(FindRootIObjectGroup().GetAllRelatedObjects(), &object) != 0;
}

CanSnapSomethingOnItResult SnapperHolder::CanSnapSomethingOnIt(const ObjectInit& snapperObject) {
  using Result = CanSnapSomethingOnItResult;
  if (_sizeRestriction && !_sizeRestriction->Fits(snapperObject.sortingData())) return Result::SizeRestriction;
  const auto* handHeld = GetInit().GetProperty<IHandHeld>();
  if (handHeld && handHeld->IsSnapped() && Carrying::CarrierOf(GetInit()) == &snapperObject) {
    return Result::HandheldAlreadySnapped;
  }
  if (IsRelatedTo(snapperObject)) return Result::AlreadySnappedToRelatives;
  if (_isClosed) return Result::LimitReachedAndCantSnap;
  if (!isFull()) return Result::Ok;
  return replacesWhenFull() ? Result::LimitReachedButCanSnap : Result::LimitReachedAndCantSnap;
}

void SnapperHolder::SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap) {
  // The caller's data may be an entry that is about to go.
  const auto arrival = std::make_shared<Arrival>(holderData, isImmediately);
  ObjectInit& object = *arrival->data.snapperObject;
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(isImmediately);
  if (isFull() && replacesWhenFull()) EvictOldest(object);

  Transform& transform = object.transform();
  const Vector3 scale = transform.localScale();
  transform.SetParent(&*_snapParent);
  if (!isImmediately || _isTakingInMade) {
    _lookingAfter.push_back(arrival);
    if (_isPostLoaded) arrival->SetOnItsWay(true);
  }
  Spawn(object.lifetime(), PlaceNextFrame(this, arrival));
  _core.SnapSomethingOnIt({arrival->data, [arrival] { arrival->CallOff(); }}, isImmediately);

  ZeroLocalZ(arrival->data.snapper->GetSnappingTransform());
  ZeroLocalZ(transform);
  FaceAsTheSnapParent(transform, scale, *_snapParent);
}

void SnapperHolder::SnapMade(const HolderData& holderData, bool isImmediately, CanSnap proof) {
  WhileSet(_isTakingInMade, true, false, [&] { SnapSomethingOnIt(holderData, isImmediately, proof); });
}

void SnapperHolder::SnapWithOwnAnimation(const HolderData& holderData, bool isImmediately,
                                         const std::function<AnimationDispose(Transform&)>& animate) {
  // Leaving a carrier or evicting the oldest may drop the record that `holderData` is.
  const HolderData data = holderData;  // NOLINT(performance-unnecessary-copy-initialization)
  ObjectInit& object = *data.snapperObject;
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(isImmediately);
  if (isFull() && replacesWhenFull()) EvictOldest(object);

  Transform& transform = data.snapper->GetSnappingTransform();
  AnimationDispose stopAnimation = animate(transform);
  _core.SnapSomethingOnIt({data, std::move(stopAnimation)}, isImmediately);
  const Vector3 scale = transform.localScale();
  transform.SetParent(&*_snapParent);
  FaceAsTheSnapParent(transform, scale, *_snapParent);
}

void SnapperHolder::EvictOldest(const ObjectInit& newcomer) {
  ICustomSnapper& oldest = *At(GetSnappers(), 0);
  ObjectInit& object = oldest.GetInit();
  // The newcomer takes the place that the oldest leaves, in its pose, and must not come to lie hidden behind it; where
  // the holder leaves it as far along as it was let go, as the rope at the height where a doll was let go, that far
  // from where the oldest lies.
  const Vector2 shift = _snapAnimation->KeptAxes() * (Vector2(newcomer.position()) - Vector2(object.position()));
  KeptInSight place = PlaceOf(object, &GetInit(), specificTriggerForwarder(), shift);
  place.newcomer = &newcomer;
  _isMakingRoom = true;
  oldest.TryUnsnap(false);  // Those who watch the holder hear of the leaving at once; a throwing one is dropped.
  _isMakingRoom = false;
  LetFallClearOf(object, place);
}

void SnapperHolder::LetFallClearOf(ObjectInit& object, const KeptInSight& place) {
  Carrying::LetFallClearOf(object, place, commonArgs().sortingEventHandler);
}

Task<> SnapperHolder::KeepInSightBehind(Handle<SnapperHolder> holder, std::shared_ptr<Arrival> arrival, float seconds) {
  co_await Delay(seconds);
  co_await WaitForNextFrame();
  if (!holder) co_return;
  std::vector<std::shared_ptr<Arrival>>& pending = holder->_lookingAfter;
  const auto found = std::ranges::find(pending, arrival);
  // Looked at already, as the view left the storey.
  if (found == pending.end()) co_return;
  pending.erase(found);
  arrival->SetOnItsWay(false);
  std::erase_if(pending, [](const std::shared_ptr<Arrival>& each) { return each->isCalledOff; });
  ObjectInit* newcomer = arrival->data.snapperObject.get();
  if (newcomer && Carrying::CarrierOf(*newcomer) == &holder->GetInit() &&
      holder->StaysClearOfOthers(*newcomer, false)) {
    holder->KeepInSightAround(*newcomer);
  }
}

bool SnapperHolder::KeepClearOfOthers(ObjectInit& held, bool isImmediately) {
  if (!StaysClearOfOthers(held, isImmediately)) return false;
  KeepInSightBeside(held);
  return true;
}

void SnapperHolder::KeepInSightWhereMoved(ObjectInit& held) {
  if (Carrying::CarrierOf(held) != &GetInit()) return;
  // Moved on a storey that is not drawn, as a snail that races on once the view has gone, it is looked at once the
  // storey is entered: nothing there can be judged before.
  if (!IsOnADrawnStorey(held)) return Spawn(GetInit().lifetime(), KeepInSightOnceDrawn(this, held));
  // Only where it lies: it did not come there through where the holder takes things in, and a snail at the end of its
  // lane leaves the rest of the lane to what stands before it.
  KeepInSightAround(held, false);
}

Task<> SnapperHolder::KeepInSightOnceDrawn(Handle<SnapperHolder> holder, Handle<ObjectInit> held) {
  co_await WaitWhile([held] { return held && !IsOnADrawnStorey(*held); });
  if (holder && held) holder->KeepInSightWhereMoved(*held);
}

void SnapperHolder::KeepInSightAround(ObjectInit& newcomer, bool withIntake) {
  WithNothingCulledAround(newcomer, commonArgs(), [&] {
    LieClearOfOthers(newcomer);
    KeepInSightOf(newcomer, withIntake ? &GetInit() : nullptr, specificTriggerForwarder(), {}, commonArgs(),
                  _neighbours);
  });
  // What stays where it stands, as the fruit scale before a pan's place just behind it, may still hide it there.
  BringPileIntoSightWhereHidden(newcomer, GetInit());
  KeepInSightBeside(newcomer);
}

void SnapperHolder::KeepInSightBeside(const ObjectInit& newcomer) {
  // Only where it leaves each where it was let go, beside the others; what circles or spirals in it, as in the fish
  // bowl's whirlpool, is looked at by no child at one moment.
  if (!_snapAnimation->KeepsWhereAlong() && !_snapAnimation->AreaKeptWithin()) return;
  std::vector<Handle<ObjectInit>> held;
  for (ObjectInit* member : GetMembers()) {
    if (member != &newcomer) held.emplace_back(*member);
  }
  // What it held already may show only in part behind what stands in front of the holder, as an egg in a basket
  // behind a doll: the newcomer beside it may cover the rest. What lies loose in front comes down again clear of it,
  // and else the pile that the holder belongs to, as a dropped one does.
  for (const Handle<ObjectInit>& each : held) {
    if (each && Carrying::CarrierOf(*each) == &GetInit()) KeepInSightOnceShown(*each);
  }
  for (const Handle<ObjectInit>& each : held) {
    if (each && Carrying::CarrierOf(*each) == &GetInit()) BringPileIntoSightWhereHidden(*each, GetInit());
  }
}

void SnapperHolder::BringPileIntoSightWhereHidden(ObjectInit& object, ObjectInit& pile) {
  bool isHidden = false;
  WithNothingCulledAround(object, object.commonArgs(), [&] {
    isHidden = IsHiddenWhereItStands(object, object.commonArgs().sortingEventHandler.lettingFall);
  });
  if (!isHidden) return;
  if (ObjectInit* carried = LooseBottomOf(pile)) RestInSight(*carried, true);
}

bool SnapperHolder::IsOnItsWay(const ObjectInit& object) {
  const ObjectInit* carrier = Carrying::CarrierOf(object);
  const auto* holder =
      carrier ? dynamic_cast<const SnapperHolder*>(carrier->GetProperty<ICustomSnapperHolder>()) : nullptr;
  return holder && std::ranges::any_of(holder->_lookingAfter, [&object](const std::shared_ptr<Arrival>& arrival) {
           return !arrival->isCalledOff && arrival->data.snapperObject.get() == &object;
         });
}

ObjectInit* SnapperHolder::LooseBottomOf(ObjectInit& object) {
  constexpr int kMostCarriers = 64;
  // What a doll holds or wears goes by the rules of what she holds and wears.
  ObjectInit* bottom = &object;
  for (int up = 0; up < kMostCarriers && bottom && !bottom->HasProperty<ICharacter>() && !bottom->IsSnappedToSurface();
       ++up) {
    bottom = Carrying::CarrierOf(*bottom);
  }
  const bool isCarriedAbout = bottom && !bottom->HasProperty<ICharacter>() && bottom->IsSnappedToSurface() &&
                              Carrying::OwnDraggable(*bottom) && LiesFree(*bottom);
  return isCarriedAbout ? bottom : nullptr;
}

void SnapperHolder::KeepInSightRound(ObjectInit& newcomer, const ObjectInit* holder, const TriggerForwarder* intake,
                                     std::span<ObjectInit* const> carried) {
  const PostLoadInitCommonArgs& args = newcomer.commonArgs();
  WithNothingCulledAround(newcomer, args, [&] { KeepInSightOf(newcomer, holder, intake, carried, args); });
}

void SnapperHolder::WithNothingCulledAround(const ObjectInit& newcomer, const PostLoadInitCommonArgs& args,
                                            const std::function<void()>& work) {
  // The view may have scrolled away meanwhile, and culling switched off what lies around the newcomer: that counts all
  // the same, since the view comes back to it.
  const float reach = newcomer.sortingData().size.x + 1;
  const float x = newcomer.position().x;
  args.cullingManager.WithNothingCulledBetween(x - reach, x + reach, work);
}

void SnapperHolder::KeepInSightOf(ObjectInit& newcomer, const ObjectInit* holder, const TriggerForwarder* intake,
                                  std::span<ObjectInit* const> carried, const PostLoadInitCommonArgs& args,
                                  std::span<const Handle<ObjectInit>> neighbours) {
  std::vector<ObjectInit*> seen{&newcomer};
  seen.insert(seen.end(), carried.begin(), carried.end());
  // Where it has come to lie under a button of the screen, the view moves aside from what a finger takes of it, as
  // from what a holder keeps.
  for (const ObjectInit* each : seen) {
    if (each->HasProperty<IDraggable>()) LookAgainWhereUnderAControl(args.cameraController, *each);
  }
  // What still comes down, as a balloon that falls slowly, hides and is hidden where it will rest.
  const std::vector<Handle<ObjectInit>>& falling = args.sortingEventHandler.lettingFall;
  std::vector<ObjectInit*> hidden = HiddenOrHiding(newcomer, falling);
  for (ObjectInit* each : carried) {
    for (ObjectInit* hiding : HidingInFront(*each, falling)) {
      if (std::ranges::find(hidden, hiding) == hidden.end()) hidden.push_back(hiding);
    }
  }
  // What a neighbour holds is laid out to come over the newcomer, or under it, and keeps its place there.
  std::erase_if(hidden, [neighbours](const ObjectInit* each) {
    const ObjectInit* carrier = Carrying::CarrierOf(*each);
    return carrier && std::ranges::find(neighbours, carrier, &Handle<ObjectInit>::get) != neighbours.end();
  });
  // A machine whose tool a finger has out stays where it stands until the tool is back at its place: it is looked at
  // again then, as it stands.
  const auto isToolOut = [](const ObjectInit* each) { return IsToolOut(*each); };
  for (ObjectInit* each : hidden) {
    if (isToolOut(each)) {
      Spawn(newcomer.lifetime(), LookAgainOnceTheToolIsBack(newcomer, *each, const_cast<ObjectInit*>(holder),
                                                            const_cast<TriggerForwarder*>(intake)));
    }
  }
  std::erase_if(hidden, isToolOut);
  if (hidden.empty()) return;
  KeptInSight place = PlaceOf(newcomer, holder, intake);
  place.newcomer = &newcomer;
  for (ObjectInit* each : hidden) {
    each->TrySurfaceUnsnap();
    if (auto* snapper = each->GetProperty<ICustomSnapper>(); snapper && snapper->IsSnapped()) {
      // What another holder holds there comes out of it, as what a full holder pushes out, and that one makes room
      // for it rather than fill itself again, as the juice machine would with a glass that the newcomer hides too.
      ObjectInit* carrier = Carrying::CarrierOf(*each);
      auto* other = carrier ? dynamic_cast<SnapperHolder*>(carrier->GetProperty<ICustomSnapperHolder>()) : nullptr;
      bool unused = false;
      WhileSet(other ? other->_isMakingRoom : unused, true, false, [&] { snapper->TryUnsnap(false); });
    }
    Carrying::LetFallClearOf(*each, place, args.sortingEventHandler);
  }
}

Task<> SnapperHolder::LookAgainOnceTheToolIsBack(Handle<ObjectInit> newcomer, Handle<ObjectInit> machine,
                                                 Handle<ObjectInit> holder, Handle<TriggerForwarder> intake) {
  constexpr float kAtItsPlace = 0.01f;
  const auto isOut = [machine] {
    const auto* draggable = machine ? machine->GetProperty<IDraggable>() : nullptr;
    if (!draggable) return false;
    const Option<Vector2> home = draggable->homePosition();
    return draggable->IsDragged() || draggable->isFalling() ||
           (home && Distance(*home, Vector2(draggable->GetTransform().position())) > kAtItsPlace);
  };
  co_await WaitWhile(isOut);
  if (newcomer && machine) KeepInSightRound(*newcomer, holder.get(), intake.get());
}

Task<> SnapperHolder::PlaceNextFrame(Handle<SnapperHolder> holder, std::shared_ptr<Arrival> arrival) {
  co_await WaitForNextFrame();
  if (holder && !arrival->isCalledOff && !arrival->isPlaced) holder->Place(*arrival);
}

Vector2 SnapperHolder::OffsetOf(const Arrival& arrival) {
  const Vector2 foot = arrival.data.snapperObject->sortingData().bottomOffset;
  return arrival.data.resolvedPair.snapOffset() == SnapOffset::BottomOffset ? -foot : Vector2(0);
}

void SnapperHolder::Place(Arrival& arrival) {
  arrival.isPlaced = true;
  StillWhatCarries(*_snapParent, GetInit());
  ObjectInit& object = *arrival.data.snapperObject;
  const Vector2 foot = object.sortingData().bottomOffset;
  const Vector2 offset = OffsetOf(arrival);
  if (!arrival.isImmediately) LogSnapEvent(object, GetInit());
  if (!arrival.isImmediately && _snapAnimation->KeepsWhereAlong()) SitClearOfOthers(object);

  arrival.stopAnimation = _snapAnimation->Animate(object.transform(), arrival.isImmediately, {offset, 0});
  const Vector3 end = _snapAnimation->GetFinalPosition(_snapParent->position(), {offset, 0}, object.transform());
  object.SetSortingPosition(Vector2(end) - offset + foot, true);
  _onSnapActions.Start(end, commonArgs(), {.isImmediate = arrival.isImmediately});
  commonArgs().sortingEventHandler.AskToSortOnto(object, GetInit());
  // Placed at once, as a load places what was saved a moment after it came in, it lies clear of those there already
  // as it would once it had come to its place. What a maker made is looked at there as well, at once.
  if (arrival.isImmediately) LieClearOfOthers(object);
  if (const auto pending = std::ranges::find(_lookingAfter, &arrival, &std::shared_ptr<Arrival>::get);
      pending != _lookingAfter.end()) {
    // Seated beside others, a doll is looked at once she is in her seat's pose, which takes her arms, and what she
    // holds, elsewhere.
    const bool isPosed = _snapAnimation->KeepsWhereAlong() && object.HasProperty<ICharacter>();
    const float seconds =
        arrival.isImmediately ? 0 : std::max(_snapAnimation->duration(), isPosed ? ICharacter::kPoseSeconds : 0);
    Spawn(GetInit().lifetime(), KeepInSightBehind(this, *pending, seconds));
  }
}

void SnapperHolder::SitClearOfOthers(ObjectInit& object) const {
  std::vector<const ObjectInit*> others;
  // Nor over what those there hold and wear, as a cushion held out beside a doll on the sofa.
  std::vector<const ObjectInit*> withLoads;
  for (ObjectInit* member : GetMembers()) {
    if (member == &object) continue;
    others.push_back(member);
    for (const ObjectInit* carried : member->GetThisAndAllSnappedObjects()) withLoads.push_back(carried);
  }
  if (others.empty()) return;
  // With what she holds herself, as a pile of plates held out beside her.
  const std::vector<ObjectInit*> carried = object.GetThisAndAllSnappedObjects();
  const std::vector<const ObjectInit*> own(carried.begin(), carried.end());
  const std::array<const ObjectInit*, 1> alone{&object};
  // Within what it draws, or would draw of the dolls on it. Where there is no room clear of all that, clear of all
  // that they carry at least, and else clear of those there.
  const Bounds bounds = GetInit().sortingData().ToBounds(GetInit().transform());
  float step = 0;
  for (const auto& [moving, around] : {std::pair{std::span(own), std::span(withLoads)},
                                       std::pair{std::span<const ObjectInit* const>(alone), std::span(withLoads)},
                                       std::pair{std::span<const ObjectInit* const>(alone), std::span(others)}}) {
    if (SitsClearOf(moving, around)) break;
    if ((step = StepAlongClearOf(moving, around, bounds.min().x, bounds.max().x)) != 0) break;
  }
  Transform& transform = object.transform();
  if (step != 0) transform.SetPosition(transform.position() + Vector3(step, 0, 0));
}

bool SnapperHolder::StaysClearOfOthers(ObjectInit& object, bool isImmediately) {
  if (!_snapAnimation->KeepsWhereAlong() || Carrying::CarrierOf(object) != &GetInit()) return true;
  const std::vector<ObjectInit*> carried = object.GetThisAndAllSnappedObjects();
  const std::vector<const ObjectInit*> own(carried.begin(), carried.end());
  std::vector<ObjectInit*> around;
  for (ObjectInit* member : GetMembers()) {
    if (member == &object) continue;
    for (ObjectInit* each : member->GetThisAndAllSnappedObjects()) around.push_back(each);
  }
  const std::vector<const ObjectInit*> others(around.begin(), around.end());
  if (others.empty() || SitsClearOf(own, others)) return true;
  const Bounds bounds = GetInit().sortingData().ToBounds(GetInit().transform());
  if (const float step = StepAlongClearOf(own, others, bounds.min().x, bounds.max().x); step != 0) {
    Transform& transform = object.transform();
    transform.SetPosition(transform.position() + Vector3(step, 0, 0));
    object.SetSortingPositionWhereItStands(true);
    commonArgs().sortingEventHandler.AskToSortOnto(object, GetInit());
    return true;
  }
  // Where she sits now, she stays where nothing of hers is hidden whole by the others and what they hold, nor anything
  // of theirs by hers. What else stands there, as the seat's own cushions, is no reason to get up.
  const std::vector<Handle<ObjectInit>>& falling = commonArgs().sortingEventHandler.lettingFall;
  const auto isHiddenBy = [&falling](std::span<ObjectInit* const> by) {
    return [&falling, by](ObjectInit* each) { return IsHiddenWholeBy(*each, by, falling); };
  };
  bool isAnyHidden = false;
  WithNothingCulledAround(object, commonArgs(), [&] {
    isAnyHidden = std::ranges::any_of(carried, isHiddenBy(around)) || std::ranges::any_of(around, isHiddenBy(carried));
  });
  if (!isAnyHidden) return true;
  // Else there is no room for her there: she gets up and comes down as a drop that finds no place on it does, where she
  // shows with all she holds and hides none of them, and in the room rather than into the tray.
  if (auto* snapper = object.GetProperty<ICustomSnapper>()) snapper->TryUnsnap(isImmediately);
  WhileSet(commonArgs().sortingEventHandler.staysInTheRoom, true, false,
           [&object, isImmediately] { Carrying::LetFall(object, isImmediately); });
  return false;
}

void SnapperHolder::LieClearOfOthers(ObjectInit& newcomer) {
  const Option<Bounds> area = _snapAnimation->AreaKeptWithin();
  if (!area) return;
  std::vector<const ObjectInit*> others;
  for (const ObjectInit* member : GetMembers()) {
    if (member != &newcomer) others.push_back(member);
  }
  if (others.empty()) return;
  const float step = StepAlongClearOf(newcomer, others, area->min().x, area->max().x);
  if (step != 0) {
    Transform& transform = newcomer.transform();
    transform.SetPosition(transform.position() + Vector3(step, 0, 0));
    newcomer.SetSortingPositionWhereItStands(true);
  }
  std::vector<ObjectInit*> crowded;
  for (ObjectInit* member : GetMembers()) {
    if (member != &newcomer && !SitsClearOf(newcomer, *member)) crowded.push_back(member);
  }
  if (step != 0 || !crowded.empty()) commonArgs().sortingEventHandler.AskToSortOnto(newcomer, GetInit());
  if (crowded.empty()) return;
  KeptInSight place = PlaceOf(newcomer, &GetInit(), specificTriggerForwarder());
  place.newcomer = &newcomer;
  for (ObjectInit* member : crowded) {
    if (auto* snapper = member->GetProperty<ICustomSnapper>()) snapper->TryUnsnap(false);
    LetFallClearOf(*member, place);
  }
}

void SnapperHolder::UnSnap_FromSnapperOnly(ICustomSnapper& snapper) {
  if (_isPostLoaded) _onUnsnapActions.Start(GetInit().transform(), commonArgs());
  _core.UnSnap_FromSnapperOnly(snapper);
  // What it shrank to fit would otherwise keep that size wherever it comes down, as what a newcomer pushes out, until
  // a load gives it its own again; what was found in sight beside it would then be hidden by it.
  if (!_snapAnimation->ShrinksToFit()) return;
  if (auto* draggable = snapper.GetInit().GetProperty<IDraggable>()) draggable->TakeBackOwnSize();
}

Option<ObjectInFront> SnapperHolder::objectInFront() const {
  if (!_objectInFront) return None;
  return ObjectInFront{_objectInFront, _frontObjectDepth};
}

void SnapperHolder::Sort(bool isInitial) {
  SortingHelpers::SortObjects(GetMembers(), _snapParent->position().z, _sortingType, objectInFront(), isInitial);
}

}  // namespace Vozira
