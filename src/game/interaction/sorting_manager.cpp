#include "game/interaction/sorting_manager.h"

#include <algorithm>
#include <optional>

#include "core/guarded.h"
#include "core/math_exts.h"
#include "core/sequences.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_time.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/storage_tray.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/object_group.h"
#include "game/objects/object_resolver.h"
#include "game/objects/temporary_parent.h"
#include "game/world/camera_controller.h"
#include "game/world/clear_view.h"
#include "game/world/culling.h"
#include "game/world/game_camera.h"
#include "reactive/observable_ops.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

using SortingHelpers::kDepthPadding;
using SortingHelpers::kDepthPaddingForDragged;
using SortingHelpers::SetWorldZ;

/// How many places a landing thing may try, to be out from behind what stands in front of it.
constexpr int kMostSightTries = 16;
/// And what a holder pushes out, which must also keep clear of the newcomer, on a floor that may be crowded, and what a
/// maker lays out at one place, one after another. They are rare enough to look further.
constexpr int kMostSightTriesMakingRoom = 64;
/// How many surfaces, one below another, a landing thing that is hidden on each falls on past, looking for a place in
/// sight: shelves of a cupboard, and the floor below them.
constexpr int kMostSurfacesBelow = 4;
/// Landings nearer than this are judged as one.
constexpr float kSamePlace = SortingHelpers::kOnePoint;
/// How many places, half its width apart, a thing hidden just beside a control of the screen tries further along.
constexpr int kMostStepsAside = 16;
/// As far, beside a control where it would hide another: it is seen there, and the way on is short.
constexpr int kFewStepsAside = 4;
/// And how many heights on its surface, half its height apart, from where it came down back.
constexpr int kRowsAside = 6;
/// The least of those heights apart, for a flat thing.
constexpr float kLeastRise = 0.25f;
/// Beyond its own width, how far to each side of where it is let go a landing thing is judged against what culling
/// keeps off.
constexpr float kLandingSlide = 2;
/// What a step further down counts for against a step aside, in the choice of where a landing thing goes instead.
constexpr float kFallingFurtherCost = 0.25f;
/// Taken off the cost of the places further back on a surface, once they are looked at, so that they come before all
/// others.
constexpr float kAheadOfTheCrowd = 1000;

/// A landing this far above or below where a thing is let fall lies on another storey: they stand twelve units apart.
/// Nearer, as from the painted gap between two storeys, it lands as it would on a storey that is drawn.
constexpr float kAnotherStorey = 6;
/// How far below the front of a storey's ground a place still counts as on that storey.
constexpr float kOnTheGround = 0.25f;

/// The tray's drop area that comes over the box, switched on, or null.
CharacterSelectionSurfaceCollider* ChestOver(const Rect& box) {
  std::vector<Collider*> found;
  Physics::OverlapBox(box.min(), box.max(), MaskOf(kSurfaceLayer), found);
  for (const Collider* collider : found) {
    auto* chest = collider->entity().GetComponent<CharacterSelectionSurfaceCollider>();
    if (chest && collider->isActiveAndEnabled()) return chest;
  }
  return nullptr;
}

/// The height of its foot where it is now, which its sorting position may not have followed yet, as in the air.
float FootOf(const ObjectInit& object) { return object.position().y + object.sortingData().bottomOffset.y; }

/// Whether it takes part in sorting and has nothing that carries or keeps it.
bool IsLoose(const ObjectInit& object) { return !object.IsSnappedToSurface() && LiesFree(object); }

/// What a place costs against where the thing fell: a step further down counts less than one aside.
float CostFrom(const Landing& fallen, const Landing& each) {
  const Vector2 off = glm::abs(each.position - fallen.position);
  return off.x + off.y * kFallingFurtherCost;
}

/// Whether the place is one of these: places a hair apart, as two ways round two covers may give, are one place.
bool IsAmong(const std::vector<Vector2>& places, Vector2 at) {
  return std::ranges::any_of(places, [at](Vector2 each) { return SortingHelpers::StandAtOnePoint(each, at); });
}

/// Whether the solid part of its outline has room there for a thing of the width, where it is.
bool HasRoomOnOutline(const Landing& landing, float width) {
  const Option<float> inside = KeepInsideOutline(landing, width);
  return inside && std::abs(*inside - landing.position.x) <= kSamePlace;
}

/// Places to try, the nearest first, and of those as near, the earliest found.
class NearestFirst {
 public:
  struct Place {
    float cost;
    std::size_t order;
    Landing landing;
    bool isBesideCrowd = false;  ///< One beside all that covered the landing thing so far.
  };

  void Add(float cost, const Landing& landing, bool isBesideCrowd = false) {
    _places.push_back({cost, _found++, landing, isBesideCrowd});
    std::ranges::push_heap(_places, IsLater);
  }
  /// The nearest, which must be there.
  Place Take() {
    std::ranges::pop_heap(_places, IsLater);
    Place nearest = std::move(_places.back());
    _places.pop_back();
    return nearest;
  }
  bool empty() const { return _places.empty(); }

 private:
  static bool IsLater(const Place& a, const Place& b) {
    return std::pair(a.cost, a.order) > std::pair(b.cost, b.order);
  }

  std::vector<Place> _places;
  std::size_t _found = 0;
};

}  // namespace

SortingManager::SortingManager(IFloorManager& floorManager, ObjectResolver& objectResolver,
                               IGameCamera& cameraController, ICullingManager& culling,
                               SortingEventHandler& sortingEventHandler,
                               IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx,
                               const IRxObservable2<Unit>& onLateUpdate, const bool& disableSortingWhenDropped,
                               bool isASavedHouse)
    : _floorManager(floorManager),
      _objectResolver(objectResolver),
      _cameraController(cameraController),
      _culling(culling),
      _sortingEventHandler(sortingEventHandler),
      _pickedUpObjectsRx(std::move(pickedUpObjectsRx)),
      _disableSortingWhenDropped(disableSortingWhenDropped),
      _isASavedHouse(isASavedHouse),
      _lettingFall(sortingEventHandler.lettingFall),
      _waitingToFall(sortingEventHandler.waitingToFall) {
  cameraController.transform().tracker().Track(_tracker);
  floorManager.onFloorChange().Subscribe(_tracker, Log::Guarded([this](int floor) { InitialSort(floor); }));
  floorManager.onStoreyGoingOff().Subscribe(_tracker, Log::Guarded([this](int storey) { EndFallsOn(storey); }));
  sortingEventHandler.onSort.Subscribe(_tracker, [this] { _isSortAsked = true; });
  sortingEventHandler.onSortOutOfView.Subscribe(_tracker, [this] { _isSortOutOfViewAsked = true; });
  // A stream drops a subscriber that throws, and one failed sort must not be the last. A sort made since the last
  // request, such as a drop's own, has served it already.
  ObservableOps::OncePerTick(sortingEventHandler.onSort, ASync::onUpdate()).Subscribe(_tracker, [this] {
    if (_isSortAsked || _isSortOutOfViewAsked) Log::Guard([this] { SortGroups(_isSortOutOfViewAsked); });
  });
  _tracker.Track(
      sortingEventHandler.onEndInteraction.Subscribe([this](const EndInteractionData& data) { Drop(data); }));
  _tracker.Track(sortingEventHandler.onPickUp.Subscribe([this](const PickUpData& data) { PickUp(data); }));
  onLateUpdate.Subscribe(_tracker, Log::Guarded([this] { LayerDraggedObjects(); }));
  InitialSort(floorManager.currentFloor());
  // What a save put back on the other storeys is sorted there too, each storey by itself, so that it is drawn and
  // saved at the depth that its storey's sort gives it, and not at the one that its place was read with.
  for (int floor = 0; floor < floorManager.floorCount(); ++floor) {
    if (floor != floorManager.currentFloor()) Log::Guard([this, floor] { SortStorey(floor, true); });
  }
}

SortingManager::~SortingManager() { _tracker.Dispose(); }

void SortingManager::InitialSort(int floor) {
  FloorSorting& sorting = _floorManager.SortingOf(floor);
  if (sorting.initialSortCompleted) return LetFallWhatWaits(floor);
  _isSettling = true;
  try {
    // A storey entered from the menu settles before culling starts; one entered from another storey settles as that,
    // wherever the view was.
    _culling.WithNothingCulled([this, floor] { SettleLooseObjects(floor); });
  } catch (const std::exception& failure) {
    Log::Error(FormatText("Exception while sorting objects in floor {0}. See next exception.", floor));
    Log::Exception(failure);
  }
  _isSettling = false;
  Log::Guard([this] { SortGroups(true); });
  sorting.initialSortCompleted = true;
  BringIntoSightWhatWasRestoredLoose();
  LetFallWhatWaits(floor);
}

void SortingManager::SettleLooseObjects(int floor) {
  for (ObjectInit* object : _objectResolver.objects()) {
    const bool isHere = _floorManager.GetFloorByPosition(object->sortingPosition().y) == floor;
    const bool waits = ContainsItem(_waitingToFall, Handle<ObjectInit>(*object));
    if (!isHere || waits || !_objectResolver.Contains(*object) || !IsLoose(*object)) continue;
    // What a finger holds as its storey is first entered, carried there from another, comes down where it is let go.
    if (const auto* draggable = object->GetProperty<IDraggable>(); draggable && draggable->IsDragged()) continue;
    Settle(*object);
    // A save keeps what rests on a surface there: what it puts back loose hung in the air as it was saved, as what
    // waited for its storey to be entered, or lies as the house first laid it out, on a storey not yet seen.
    if (_isASavedHouse && Carrying::OwnDraggable(*object)) _restoredLoose.emplace_back(*object);
  }
}

void SortingManager::BringIntoSightWhatWasRestoredLoose() {
  for (const Handle<ObjectInit>& each : std::exchange(_restoredLoose, {})) {
    ISurface* surface = each && _objectResolver.Contains(*each) ? each->IsSnappedToSurface() : nullptr;
    if (!surface) continue;
    // Set down unjudged, it may have come down over what was sent there before it: where it would hide another whole,
    // or be hidden whole, it comes down again as a drop does. What the house laid out shows already. The view may
    // still be on its way from another storey, with all of this one switched off: what it is judged against counts
    // as a drop's does.
    const SortingData& sorting = each->sortingData();
    const Landing here{surface, &surface->cachedCollider(), Vector2(each->position()) + sorting.bottomOffset};
    bool isLost = false;
    WithAllDrawnAround(*each, sorting, [&] {
      const Sight sight = SightJudge(*each, sorting, *surface, _sortingEventHandler.keptInSight, _lettingFall).At(here);
      isLost = sight.share == 0 || sight.leftOfHidden == 0;
    });
    if (isLost) Log::Guard([&each] { RestInSight(*each); });
  }
}

int SortingManager::StoreyOf(const ObjectInit& object) const {
  return _floorManager.GetFloorByPosition(object.position().y);
}

int SortingManager::StoreyOver(float y) const {
  for (int floor = _floorManager.floorCount() - 1; floor >= 0; --floor) {
    const ISurface* ground = _floorManager.groundOf(floor);
    if (ground && y >= ground->cachedCollider().bounds().min().y - kOnTheGround) return floor;
  }
  return _floorManager.GetFloorByPosition(y);
}

void SortingManager::EndFallsOn(int storey) {
  // Nobody sees what still falls or slides on a storey that the view leaves: it is where it was going at once, and
  // comes to rest in sight there while the storey is still drawn, as no place on it can be judged once it is off.
  // It falls on the storey where it will rest, though it may still be over the one below, as what was let go below the
  // front of the ground rises onto it.
  const auto isFallingOn = [this, storey](const ObjectInit& object) {
    return StoreyOf(object) == storey || _floorManager.GetFloorByPosition(object.sortingPosition().y) == storey;
  };
  const std::vector<Handle<ObjectInit>> falling = _lettingFall;
  bool isAnyEnded = false;
  for (const Handle<ObjectInit>& each : falling) {
    auto* draggable = each && isFallingOn(*each) ? each->GetProperty<IDraggable>() : nullptr;
    if (!draggable || !draggable->isFalling()) continue;
    draggable->TryCompleteFall();
    isAnyEnded = true;
  }
  // What they left as they came to rest, as a stain, asked for a sort that reaches only the storeys still drawn: this
  // one is sorted now, so that it is drawn as it was judged when the view comes back.
  if (isAnyEnded) Log::Guard([this, storey] { SortStorey(storey, false); });
}

void SortingManager::LetFallWhatWaits(int floor) {
  std::vector<Handle<ObjectInit>> now;
  std::erase_if(_waitingToFall, [&](const Handle<ObjectInit>& each) {
    if (!each || !_objectResolver.Contains(*each) || !LiesFree(*each)) return true;
    if (StoreyOver(FootOf(*each)) != floor) return false;
    now.push_back(each);
    return true;
  });
  for (const Handle<ObjectInit>& each : now) {
    if (each) Log::Guard([&each] { Carrying::LetFall(*each, true); });
  }
}

void SortingManager::Settle(ObjectInit& object) {
  // A machine that a finger drags only by its tool, which goes back to it, is set down as it stands: the tool's fall
  // would only send the tool home.
  IDraggable* draggable = Carrying::OwnDraggable(object);
  if (ISurface* chosen = object.overrideSurfaceToSnapTo()) {
    chosen->SnapSomethingToIt(object, true);
  } else if (draggable) {
    draggable->Fall(true);
  } else {
    Drop({.init = object, .fallAction = {}, .setSortingPosition = false, .sortingData = object.sortingData()});
  }
}

void SortingManager::SortGroups(bool isInitial) {
  const SortingHelpers::DepthMemo memo;
  const bool reachesOutOfView = _isSortOutOfViewAsked;
  // What asks while this sort runs is served by the next.
  _isSortAsked = false;
  if (isInitial) _isSortOutOfViewAsked = false;
  const int current = _floorManager.currentFloor();
  SortStorey(current, isInitial);
  // What was put down on the storey that the view is leaving, or out of view on one seen before, is sorted there, each
  // storey by itself.
  for (int floor = 0; floor < _floorManager.floorCount(); ++floor) {
    if (floor == current || !_floorManager.SortingOf(floor).initialSortCompleted) continue;
    if (IsLive(floor)) {
      SortStorey(floor, false);
    } else if (reachesOutOfView) {
      SortStorey(floor, true);
    }
  }
  if (ISurface* elevator = _floorManager.elevatorSurface()) elevator->Sort(isInitial);
  if (!_lifted.empty()) ReachWhatWasLetGo(isInitial && reachesOutOfView);
}

void SortingManager::ReachWhatWasLetGo(bool hasReachedAll) {
  bool isAnyLeftInFront = false;
  std::erase_if(_lifted, [&](const Lifted& each) {
    const ObjectInit* object = each.object.get();
    if (!object) return true;
    if (IsHeld(each)) return false;
    // No sort has placed it since a finger lifted it in front of everything.
    const bool isLeftInFront = object->transform().position().z == each.z;
    isAnyLeftInFront |= isLeftInFront;
    // Even that passes over what lies in no group of a storey, as a lane or a slot that holds it alone does: what
    // carries it places it.
    if (isLeftInFront && hasReachedAll) {
      const ObjectInit* carrier = Carrying::CarrierOf(*object);
      if (IObjectGroup* group = carrier ? carrier->GetObjectGroup() : nullptr) group->Sort(true);
    }
    return !isLeftInFront || hasReachedAll;
  });
  // It went where a sort in play does not reach, as into the hand of a doll out of view or onto the storey that the
  // view has just left: the sort that reaches everything places it, at the depth that a load gives it.
  if (isAnyLeftInFront && !hasReachedAll) {
    _isSortOutOfViewAsked = true;
    SortGroups(true);
  }
}

void SortingManager::SortStorey(int floor, bool isInitial) {
  std::vector<ObjectGroup*> groups = Living(_floorManager.SortingOf(floor).parentSortingGroups);
  std::ranges::sort(groups, {},
                    [](const ObjectGroup* group) { return std::pair(-group->initialZ(), group->GetInit().serial()); });
  float freeFrom = kInfinity;
  for (ObjectGroup* group : groups) {
    const float z = std::min(freeFrom, group->initialZ());
    SetWorldZ(group->transform(), z);
    group->Sort(isInitial);
    freeFrom = z - (group->Depth(0) + kDepthPadding);
  }
}

bool SortingManager::IsLive(int floor) const { return IsLiveStorey(_floorManager, floor); }

void SortingManager::PickUp(const PickUpData& data) {
  ObjectInit& object = *data.init;
  if (object.doNotSort()) return;
  if (auto* surface = object.GetProperty<ISurface>()) surface->CompleteFalls();
  SortGroups(false);
  SetWorldZ(object.transform(), NearPlaneZ() + object.Depth(0) + kDepthPadding);
  Lift(object, data.draggable.get());
  if (IObjectGroup* group = object.GetObjectGroup()) group->Sort(false);
}

void SortingManager::Lift(ObjectInit& object, IDraggable* draggable) {
  if (object.doNotSort()) return;
  // As it reads back: under a parent, the depth that was set comes back rounded.
  const float z = object.transform().position().z;
  const auto found = std::ranges::find(_lifted, &object, [](const Lifted& each) { return each.object.get(); });
  if (found == _lifted.end()) {
    _lifted.push_back({.object = object, .draggable = draggable, .z = z});
    return;
  }
  found->z = z;
  if (draggable) found->draggable = draggable;
}

bool SortingManager::IsJustLetGo(const ObjectInit& object) const {
  return std::ranges::any_of(_lifted,
                             [&](const Lifted& each) { return each.object.get() == &object && !IsHeld(each); });
}

bool SortingManager::IsHeld(const Lifted& lifted) const {
  // Whatever keeps the list of what is dragged, the finger holds it until it lets go of what it took it by.
  if (lifted.draggable) return lifted.draggable->IsDragged();
  return _pickedUpObjectsRx.value().contains(lifted.object);
}

void SortingManager::Drop(const EndInteractionData& data) {
  ObjectInit& object = *data.init;
  if (object.doNotSort()) {
    if (!_isSettling) UncoverBehind(object);
    return;
  }
  if (_isSettling) return Land(data);
  WithAllDrawnAround(object, data.sortingData, [&] { AtRest(object, [&] { Land(data); }); });
}

void SortingManager::WithAllDrawnAround(ObjectInit& object, const SortingData& sortingData,
                                        const std::function<void()>& work) {
  const Vector2 foot = Vector2(object.position()) + sortingData.bottomOffset;
  // Out of view, a landing may go anywhere in its room to be in sight. In view, it may go anywhere in the view where
  // that comes to rest, and culling, which follows the view where it is now, keeps off part of that while it moves.
  const Rect view = ViewOver(foot);
  Option<Vector2> span;
  if (const Option<Walls> walls = _floorManager.WallsAt(foot)) {
    if (foot.x < view.xMin() || foot.x > view.xMax()) {
      span = Vector2(walls->left, walls->right);
    } else if (_cameraController.WayToRest() != Vector2(0, 0)) {
      span = Vector2(std::max(walls->left, view.xMin()), std::min(walls->right, view.xMax()));
    }
  }
  // Culling may still know it, and what it carries, where it was, as a doll put down far from where she stood or what
  // she was given from out of view: it shows and hides by all of that where it comes down.
  for (ObjectInit* each : object.GetThisAndAllSnappedObjects()) _culling.PlaceAgain(*each);
  WithAllDrawnOver(foot, sortingData, span, work);
}

void SortingManager::WithAllDrawnOver(Vector2 foot, const SortingData& sortingData, const Option<Vector2>& span,
                                      const std::function<void()>& work) {
  // What it may come down in front of counts whether culling keeps it off now or not: what is out of view now comes
  // into view as the view moves, and must be in sight then. Culling keeps off only what lies well clear of the view,
  // so near a landing in view there is mostly nothing to switch on.
  const float reach = sortingData.size.x + kLandingSlide;
  float left = foot.x - reach;
  float right = foot.x + reach;
  if (span && span->x <= span->y) {
    left = std::min(left, span->x - reach);
    right = std::max(right, span->y + reach);
  }
  _culling.WithNothingCulledBetween(left, right, work);
}

void SortingManager::AtRest(ObjectInit& object, const std::function<void()>& judge) {
  // What a finger lets go of shrinks back to its own size as it falls, with all that it holds, as a basket its toys,
  // and what it carries out of the gravity chamber turns upright: where it comes down is judged as it will rest there,
  // and it goes on shrinking and turning from the size and the turn that it has now.
  IDraggable* draggable = object.GetProperty<IDraggable>();
  const Option<Vector3> scale = draggable ? draggable->restingScale() : None;
  Option<float> angle = draggable ? draggable->restingAngle() : None;
  // Upright already, as a doll let go outside the chamber, it has no turn to make.
  if (angle && draggable->GetTransform().localAngle() == *angle) angle = None;
  if (!scale && !angle) return judge();
  Transform& transform = draggable->GetTransform();
  const Vector3 nowScale = transform.localScale();
  const Vector3 nowAngles = transform.localEulerAngles();
  // What lies on it follows its size and its turn, as it does while it grows or turns.
  const auto show = [&object, &transform](Vector3 scale, Vector3 angles) {
    transform.SetLocalScale(scale);
    transform.SetLocalEulerAngles(angles);
    if (IObjectGroup* group = object.GetObjectGroup()) group->Sort(false);
  };
  const Vector3 restingScale = scale.GetOrElse(nowScale);
  const Vector3 restingAngles = angle ? WithZ(nowAngles, *angle) : nowAngles;
  show(restingScale, restingAngles);
  const auto restore = [&] {
    // Unless what it landed in gave it a size or a turn of its own meanwhile, as the tray does.
    const Vector3 scaleThen = transform.localScale() == restingScale ? nowScale : transform.localScale();
    const Vector3 anglesThen = transform.localEulerAngles() == restingAngles ? nowAngles : transform.localEulerAngles();
    if (scaleThen != transform.localScale() || anglesThen != transform.localEulerAngles()) show(scaleThen, anglesThen);
  };
  try {
    judge();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

void SortingManager::UncoverBehind(ObjectInit& object) {
  // What goes back to its place, as a telephone's receiver, hides there what it hid before.
  const IDraggable* draggable = Carrying::OwnDraggable(object);
  if (!draggable || draggable->homePosition()) return;
  // A finger has just moved it in view, where culling keeps nothing off.
  std::vector<Handle<ObjectInit>> hidden;
  for (ObjectInit* each : HiddenInTurn(object, _lettingFall)) hidden.emplace_back(*each);
  for (const Handle<ObjectInit>& each : hidden) {
    if (each) Log::Guard([&each] { RestInSight(*each); });
  }
}

void SortingManager::Land(const EndInteractionData& data) {
  ObjectInit& object = *data.init;
  if (data.unlessSeen && StaysInSight(data)) return;
  if (data.unlessSeen) object.TrySurfaceUnsnap();
  // What settles on a storey's first visit goes onto that storey alone: the view and the cabin may still be on the
  // storey left behind, and the tray and the cabin take in only what a finger lets go of. What a finger lets go of
  // while the view moves lands on either live storey, as it falls.
  std::erase_if(_lettingFall, [](const Handle<ObjectInit>& each) {
    const auto* draggable = each ? each->GetProperty<IDraggable>() : nullptr;
    return !draggable || !draggable->isFalling();
  });
  const int current = _floorManager.currentFloor();
  FloorSorting live = _floorManager.SortingOf(current);
  for (int floor = 0; floor < _floorManager.floorCount() && !_isSettling; ++floor) {
    if (floor == current || !IsLive(floor)) continue;
    std::ranges::copy(_floorManager.SortingOf(floor).parentSortingGroups, std::back_inserter(live.parentSortingGroups));
  }
  const LandingSearch search(object, data.sortingData, live, _isSettling ? nullptr : _floorManager.elevatorSurface(),
                             MayStore(data));
  Option<Landing> landing = search.Find();
  if (ISurface* const* onto = landing ? std::get_if<ISurface*>(&landing->place) : nullptr;
      onto && StillWhatCarries((*onto)->snapParent(), (*onto)->GetInit())) {
    landing = search.Find();
  }
  // What comes down on a storey that is not drawn, as what a teleport or the hoop sends there, what a maker makes
  // there once the view has gone, or what a load puts back in a holder there, can be judged in sight nowhere, and no
  // surface of the live ones is its to land on: a search that finds one on another storey, above it or below, or the
  // cabin or the tray standing at another, or none, leaves it to wait.
  // Its storey is the one that its foot is over; but where it stands in the view of one that is drawn, as a doll whose
  // foot reaches below the ground she lies on, or is on its way to one, as a doll that a holder took from another
  // storey and pushes out again before she has come to it, it lands as it would there. So does what a finger has just
  // let go of, wherever it was carried: past the floor of the view, or out of the tray's shelf below it, it is still
  // over the storey that the finger played on.
  const int own = StoreyOver(FootOf(object));
  const auto isElsewhere = [&] {
    return !landing ||
           (StoreyOver(landing->position.y) != own && std::abs(FootOf(object) - landing->position.y) > kAnotherStorey);
  };
  const auto isOff = [this](int storey) {
    return storey >= 0 && storey < _floorManager.floorCount() && !IsLive(storey);
  };
  if (!_isSettling && isOff(own) && isOff(StoreyOf(object)) && isOff(StoreyOver(object.sortingPosition().y)) &&
      isElsewhere() && LiesFree(object) && !IsJustLetGo(object)) {
    if (!ContainsItem(_waitingToFall, Handle<ObjectInit>(object))) _waitingToFall.emplace_back(object);
    return;
  }
  if (!landing) {
    Log::Warning(FormatText("No surface takes `{0}`, so it stays where it is.", object.entity().path()));
  } else if (ISurface* const* surface = std::get_if<ISurface*>(&landing->place)) {
    LandOnSurface(**surface, *landing, data, search);
  } else {
    std::get<CharacterSelectionSurfaceCollider*>(landing->place)->onLand.Push(object);
  }
  if (!_disableSortingWhenDropped && !_isSettling) SortGroups(false);
}

void SortingManager::LandOnSurface(ISurface& surface, Landing landing, const EndInteractionData& data,
                                   const LandingSearch& search) {
  ObjectInit& object = *data.init;
  surface.SnapSomethingToIt(object, false);
  if (data.setSortingPosition) {
    if (const Option<float> x = KeepInsideOutline(landing, data.sortingData.size.x)) {
      landing.position.x = *x;
    } else {
      Log::Error("Could not find solid position for the object " + object.objectLocation().AsString(object.resolver()) +
                 "!");
    }
    object.SetSortingPosition(landing.position, true);
    // What settles at a first visit stays as it was placed; whatever else comes down, she must see to find again.
    const bool isJudged = !_isSettling && !_disableSortingWhenDropped;
    Option<Landing> inPart;
    bool isInSight = !isJudged || BringIntoSight(surface, landing, data, true, false, &inPart);
    if (!isInSight) isInSight = FallOnPast(surface, landing, data, search);
    if (!isInSight && isJudged) isInSight = LeaveTheView(surface, landing, data, search);
    // With no place in sight anywhere, nor out of view, it does not hide another whole, nor is hidden whole, where a
    // place on its surface lets all show at least in part, as in the lift's cabin behind a doll standing before it.
    if (!isInSight && inPart && object.IsSnappedToSurface() == &surface) {
      landing = *inPart;
      object.SetSortingPosition(landing.position, true);
    } else if (!isInSight && isJudged && MayStore(data) && !_sortingEventHandler.layingOutInSight &&
               !SightJudge(object, data.sortingData, surface, _sortingEventHandler.keptInSight, _lettingFall)
                    .At(landing)
                    .HidesNothingWhole()) {
      // Nor is there such a place, as in a room full from wall to wall: rather than hide another whole, or be hidden
      // whole, it goes into the tray, where the child finds it again. What a maker lays out it takes back instead.
      if (CharacterSelectionSurfaceCollider* tray = KeepingPlace()) {
        object.TrySurfaceUnsnap();
        tray->onLand.Push(object);
        return;
      }
    }
    if (isJudged && !KeepClearOfControls(landing, data)) {
      // Under a button wherever it may lie in view, it goes into the chest, if it comes down over that.
      if (CharacterSelectionSurfaceCollider* chest = ChestUnder(landing, data); chest && MayStore(data)) {
        object.TrySurfaceUnsnap();
        chest->onLand.Push(object);
        return;
      }
      // Otherwise the view moves aside from it, and keeps it in view.
      const Rect box = BoxAt(landing, data);
      _cameraController.LookAgain(Vector2(box.xMin(), box.xMax()));
    }
    // Come down on a storey that the view is on its way to, past or from, it is in view once the view comes to rest
    // there.
    if (isJudged && _cameraController.WayToRest() != Vector2(0, 0)) _cameraController.KeepInView(BoxAt(landing, data));
    if (_sortingEventHandler.layingOutInSight) *_sortingEventHandler.layingOutInSight = isInSight;
  }
  if (data.fallAction) data.fallAction(landing.position - data.sortingData.bottomOffset);
  if (!_isSettling && !ContainsItem(_lettingFall, Handle<ObjectInit>(object))) _lettingFall.emplace_back(object);
}

bool SortingManager::FallOnPast(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                                const LandingSearch& search) {
  ObjectInit& object = *data.init;
  // Hidden wherever it may lie on it, it falls on past its front to what lies below, and on past that in turn, as from
  // a full shelf over another full one to the floor, until one has a place in sight.
  // With no place in sight below either, it goes to the nearest one below where it may stay, seen and leaving a part
  // of what it hides in sight, rather than stay where it hides another whole or is hidden whole.
  Option<std::pair<ISurface*, Landing>> mayStay;
  Option<std::pair<ISurface*, Landing>> inSight;
  VisitBelow(surface, landing, data, search, [&](ISurface& next, Landing& further) {
    if (!BringIntoSight(next, further, data, false)) return false;
    if (SightJudge(object, data.sortingData, next, _sortingEventHandler.keptInSight, _lettingFall)
            .At(further)
            .IsEnough()) {
      inSight = std::pair(&next, further);
      return true;
    }
    if (!mayStay) mayStay = std::pair(&next, further);
    return false;
  });
  if (!inSight) inSight = mayStay;
  if (!inSight) return false;
  MoveOnto(object, *inSight->first, inSight->second);
  landing = inSight->second;
  return true;
}

void SortingManager::VisitBelow(const ISurface& surface, const Landing& landing, const EndInteractionData& data,
                                const LandingSearch& search,
                                const std::function<bool(ISurface&, Landing&)>& visit) const {
  // Out of the cabin, which rides over the storeys' floors, only onto the floor of the lobby where it stands, as a
  // basket let go into a full cabin.
  const bool isCabin = &surface == _floorManager.elevatorSurface();
  const int storey = _floorManager.currentFloor();
  if (isCabin && StoreyOf(surface.GetInit()) != storey) return;
  const ISurface* above = &surface;
  Landing from = landing;
  for (int level = 0; level < kMostSurfacesBelow; ++level) {
    const Option<Landing> lower = search.Below(from);
    ISurface* const* next = lower ? std::get_if<ISurface*>(&lower->place) : nullptr;
    if (!next || *next == above || (isCabin && *next != _floorManager.groundOf(storey))) return;
    Landing further = *lower;
    further.position.x = KeepInsideOutline(further, data.sortingData.size.x).GetOrElse(further.position.x);
    if (visit(**next, further)) return;
    above = *next;
    from = further;
  }
}

void SortingManager::MoveOnto(ObjectInit& object, ISurface& onto, const Landing& there) {
  object.TrySurfaceUnsnap();
  onto.SnapSomethingToIt(object, false);
  object.SetSortingPosition(there.position, true);
}

bool SortingManager::LeaveTheView(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                                  const LandingSearch& search) {
  // Only from the surface that it was judged on and lies on still, and only where it would hide another whole or be
  // hidden whole itself: else it stays in view, seen in part, or goes into the chest.
  if (data.init->IsSnappedToSurface() != &surface) return false;
  const Sight here =
      SightJudge(*data.init, data.sortingData, surface, _sortingEventHandler.keptInSight, _lettingFall).At(landing);
  if (here.share > 0 && here.leftOfHidden > 0) return false;
  Landing aside = landing;
  if (BringIntoSight(surface, aside, data, false, true) || NearestClearAlong(surface, aside, data)) {
    landing = aside;
    data.init->SetSortingPosition(landing.position, true);
    return true;
  }
  // A top with no room out of view, as a small shelf in the middle of the view, sends it on past its front to the
  // nearest place out of view on what lies below, as a full one does to a place in sight.
  Option<std::pair<ISurface*, Landing>> away;
  VisitBelow(surface, landing, data, search, [&](ISurface& next, Landing& further) {
    Landing each = further;
    if (!BringIntoSight(next, each, data, false, true)) return false;
    away = std::pair(&next, each);
    return true;
  });
  if (!away) return false;
  MoveOnto(*data.init, *away->first, away->second);
  landing = away->second;
  return true;
}

bool SortingManager::StaysInSight(const EndInteractionData& data) const {
  ObjectInit& object = *data.init;
  ISurface* surface = object.IsSnappedToSurface();
  if (!surface) return false;
  const Landing here{surface, &surface->cachedCollider(), Vector2(object.position()) + data.sortingData.bottomOffset};
  Sight sight = SightJudge(object, data.sortingData, *surface, _sortingEventHandler.keptInSight, _lettingFall).At(here);
  // The others that ride with it each came to rest leaving a third of it in sight, and so they still do: they may
  // cover its middle, and it stays among them, where nothing else hides it and it hides nothing else.
  // A load put them back where they stood among one another when the house was left: they do not count at all.
  if (data.amongRiders && !sight.IsEnough() && (data.ridersAsSaved || (sight.ShowsAThird() && !sight.hidesKept))) {
    const std::vector<ObjectInit*> riders = surface->GetAllSnappedObjects();
    sight =
        SightJudge(object, data.sortingData, *surface, _sortingEventHandler.keptInSight, _lettingFall, riders).At(here);
  }
  sight.underControl = AsideFromControls(here, data, RoomFor(here, data)).isSome();
  if (!sight.IsEnough()) return false;
  object.SetSortingPosition(here.position, true);
  return true;
}

bool SortingManager::KeepClearOfControls(Landing& landing, const EndInteractionData& data) const {
  const Option<std::vector<Landing>> aside = AsideFromControls(landing, data, RoomFor(landing, data));
  if (!aside) return true;
  if (aside->empty()) return false;
  // Beside the control, it shows and hides nothing as well, as far as it can.
  std::optional<SightJudge> judge;
  if (ISurface* const* surface = std::get_if<ISurface*>(&landing.place)) {
    judge.emplace(*data.init, data.sortingData, **surface, _sortingEventHandler.keptInSight, _lettingFall);
  }
  Option<Landing> chosen;
  std::pair<int, float> best;
  Sight bestSight;
  const auto isBetter = [&](const std::pair<int, float>& worth, const Sight& sight) {
    if (!chosen || worth.first != best.first) return !chosen || worth.first < best.first;
    // Of places where it may not stay, the one where it shows best and hides least of another; then the nearest.
    if (worth.first > 1 && sight.IsBetterThan(bestSight) != bestSight.IsBetterThan(sight)) {
      return sight.IsBetterThan(bestSight);
    }
    return worth.second < best.second;
  };
  const auto choose = [&](const std::vector<Landing>& places) {
    for (const Landing& each : places) {
      Sight sight = judge ? judge->At(each) : Sight();
      const std::pair<int, float> worth(sight.IsEnough()  ? 0
                                        : sight.MayStay() ? 1
                                        : sight.IsSeen()  ? 2
                                                          : 3,
                                        Distance(each.position, landing.position));
      if (isBetter(worth, sight)) {
        chosen = each;
        best = worth;
        bestSight = std::move(sight);
      }
    }
  };
  choose(*aside);
  // Hidden just beside it, it looks further along for a place where it may stay; hiding another, a little further.
  if (judge && (!chosen || best.first > 1)) {
    const int further = !chosen || best.first > 2 ? kMostStepsAside : kFewStepsAside;
    choose(AsideFromControls(landing, data, RoomFor(landing, data), further).GetOrElse({}));
  }
  if (!chosen) return false;
  // Hidden beside the control, or hiding another there, it goes into the chest rather, if it comes down over that.
  if (best.first > 1 && ChestUnder(landing, data) && MayStore(data)) return false;
  // Nor does it move out of sight, or over another, to keep clear of the control: where it shows better or hides less
  // where it came down, it stays there, and the view moves aside from it.
  if (best.first > 1 && judge && judge->At(landing).IsBetterThan(bestSight)) {
    // Unless the view cannot, as at a storey's end, or would rather rest with it under the chest, as with what may go
    // into the tray, where no finger let it go: then it takes the place beside the control where it is seen and hides
    // nothing whole, looking along its surface as far as the view reaches for one.
    if (ViewMovesOff(landing, data) && (MayStore(data) || !ChestUnder(landing, data))) return false;
    const auto isSeenBeside = [&] { return best.first < 2 || (best.first == 2 && bestSight.HidesNothingWhole()); };
    if (!isSeenBeside()) {
      const float step = std::max(data.sortingData.size.x / 2, kSamePlace);
      const int across = static_cast<int>(std::ceil(ViewOver(landing.position).width / step));
      choose(AsideFromControls(landing, data, RoomFor(landing, data), across).GetOrElse({}));
    }
    if (!isSeenBeside()) return false;
  }
  landing = *chosen;
  data.init->SetSortingPosition(landing.position, true);
  return true;
}

bool SortingManager::ViewMovesOff(const Landing& landing, const EndInteractionData& data) const {
  const ClearView* clear = _cameraController.clearView();
  const Option<Walls> borders = _floorManager.ViewBordersOf(StoreyOver(landing.position.y));
  if (!clear || !borders) return true;
  const Rect view = ViewOver(landing.position);
  const Rect box = BoxAt(landing, data);
  const float half = view.width / 2;
  const float at = view.center().x;
  // As the view chooses where to rest: within the borders, unless a storey's entry left it beyond them, and keeping
  // all of the thing in view.
  const float least = std::max(std::min(at, borders->left + half), std::min(at, box.xMax() - half));
  const float most = std::min(std::max(at, borders->right - half), std::max(at, box.xMin() + half));
  std::vector<Rect> controls = clear->ControlsInView(WayToRestOver(landing.position));
  for (Rect& control : controls) control.x -= at;
  const float clearAt = NearestClearX(at, least, most, controls, std::span(&box, 1));
  return std::ranges::none_of(controls, [&box, clearAt](const Rect& control) {
    return Rect{control.x + clearAt, control.y, control.width, control.height}.Overlaps(box);
  });
}

bool SortingManager::MayStore(const EndInteractionData& data) const {
  // A doll who comes to rest by herself, or what carries one, stays in the house: only a finger puts a doll away.
  const auto isDoll = [](const ObjectInit* each) { return each->HasProperty<ICharacter>(); };
  if (data.within && std::ranges::any_of(data.init->GetThisAndAllSnappedObjects(), isDoll)) return false;
  return !_isSettling && !_sortingEventHandler.keptInSight && !_sortingEventHandler.staysInTheRoom &&
         MayGoIntoTheTray(*data.init);
}

CharacterSelectionSurfaceCollider* SortingManager::ChestUnder(const Landing& landing,
                                                              const EndInteractionData& data) const {
  return ChestOver(BoxAt(landing, data));
}

CharacterSelectionSurfaceCollider* SortingManager::KeepingPlace() const {
  if (CharacterSelectionSurfaceCollider* chest = ChestInView()) return chest;
  // The tray takes in what comes to it wherever its buttons stand: onto the open shelf, whose drop area no button lies
  // over, or into the shut chest.
  const auto* camera = dynamic_cast<const CameraController*>(&_cameraController);
  const Entity* part = camera ? camera->characterSelectionWorldCanvasPart() : nullptr;
  if (!part || !part->activeInHierarchy()) return nullptr;
  CharacterSelectionSurfaceCollider* switchedOff = nullptr;
  for (CharacterSelectionSurfaceCollider* area :
       part->GetComponentsInChildren<CharacterSelectionSurfaceCollider>(Inactive::Include)) {
    if (area->entity().activeInHierarchy()) return area;
    if (!switchedOff) switchedOff = area;
  }
  return switchedOff;
}

CharacterSelectionSurfaceCollider* SortingManager::ChestInView() const {
  const ClearView* clear = _cameraController.clearView();
  if (!clear) return nullptr;
  for (const Rect& control : clear->ControlsInView()) {
    if (CharacterSelectionSurfaceCollider* chest = ChestOver(control)) return chest;
  }
  return nullptr;
}

Rect SortingManager::BoxAt(const Landing& landing, const EndInteractionData& data) const {
  const SortingData& sorting = data.sortingData;
  const Vector2 place = landing.position - sorting.bottomOffset;
  const Rect box =
      ClearView::WithFingertip(Rect::FromCenter(place + Vector2(sorting.centerOffset), Vector2(sorting.size)));
  if (!data.init || !data.init->HasProperty<IDraggable>()) return box;
  // And all that it draws, as the view judges it where it rests, with all that it carries that a finger takes too, as
  // what a doll holds out of her box.
  ObjectInit& object = *data.init;
  Drawn& now = DrawnNow(object);
  if (!now.box) {
    Rect drawn = ClearView::TouchedOrDrawn(object, {0, 0});
    for (const ObjectInit* carried : object.GetThisAndAllSnappedObjects()) {
      if (carried == &object || !carried->HasProperty<IDraggable>() || !carried->entity().activeInHierarchy()) continue;
      const Rect each = ClearView::TouchedOrDrawn(*carried, {0, 0});
      drawn = Rect::FromMinMax(glm::min(drawn.min(), each.min()), glm::max(drawn.max(), each.max()));
    }
    now.box = drawn;
  }
  const Vector2 shift = place - Vector2(now.at);
  return Rect::FromMinMax(glm::min(box.min(), now.box->min() + shift), glm::max(box.max(), now.box->max() + shift));
}

Option<Vector2> SortingManager::GripFrom(const EndInteractionData& data) const {
  if (!data.init || !data.init->HasProperty<IDraggable>()) return None;
  Drawn& now = DrawnNow(*data.init);
  if (!now.grip) now.grip = ClearView::GripOf(*data.init) - Vector2(now.at);
  return now.grip;
}

Vector2 SortingManager::WayToRestOver(Vector2 at) const {
  const Vector2 way = _cameraController.WayToRest();
  if (way == Vector2(0, 0) || StoreyOver(at.y) != _floorManager.currentFloor()) return {0, 0};
  return way;
}

Rect SortingManager::ViewOver(Vector2 at) const {
  const Rect now = _cameraController.MainCamera().viewRect();
  return Rect::FromCenter(now.center() + WayToRestOver(at), now.size());
}

SortingManager::Drawn& SortingManager::DrawnNow(const ObjectInit& object) const {
  const Vector3 at = object.position();
  const ISurface* on = object.IsSnappedToSurface();
  const std::int64_t frame = Time::frameCount();
  if (_drawn.object != &object || _drawn.at != at || _drawn.on != on || _drawn.frame != frame) {
    _drawn = {.object = &object, .at = at, .on = on, .frame = frame, .box = None, .reach = None};
  }
  return _drawn;
}

Option<Vector2> SortingManager::RoomFor(const Landing& landing, const EndInteractionData& data) const {
  if (data.within) return data.within;
  Drawn& now = DrawnNow(*data.init);
  if (!now.reach) now.reach = ReachAroundFoot(*data.init);
  return RoomAt(*now.reach, _floorManager, landing.position);
}

Option<std::vector<Landing>> SortingManager::AsideFromControls(const Landing& landing, const EndInteractionData& data,
                                                               const Option<Vector2>& within, int further) const {
  const ClearView* clear = _cameraController.clearView();
  if (!clear) return None;
  const std::vector<Rect>& controls = clear->ControlsInView(WayToRestOver(landing.position));
  const SortingData& sorting = data.sortingData;
  const Rect box = BoxAt(landing, data);
  const Vector2 middle = box.center();
  const auto isCovered = [&controls](const Rect& at) {
    return std::ranges::any_of(controls, [&at](const Rect& control) { return control.Overlaps(at); });
  };
  if (!isCovered(box)) return None;
  std::vector<Landing> places;
  const Rect view = ViewOver(landing.position);
  const Bounds top = landing.collider->bounds();
  float least = std::max(top.min().x + sorting.size.x / 2, view.xMin() + box.width / 2);
  float most = std::min(top.max().x - sorting.size.x / 2, view.xMax() - box.width / 2);
  if (within) {
    least = std::max(least, within->x + middle.x - landing.position.x);
    most = std::min(most, within->y + middle.x - landing.position.x);
  }
  const float step = std::max(sorting.size.x / 2, kSamePlace);
  const float rise = std::max(sorting.size.y / 2, kLeastRise);
  for (const auto& [from, to] :
       {std::pair(least, std::min(most, middle.x)), std::pair(std::max(least, middle.x), most)}) {
    if (from > to) continue;
    const float nearest = NearestClearPlace(box, from, to, controls);
    // Further along, half its width at a time, away from the control, and further back on its surface, half its
    // height at a time: where it is hidden just beside it, as behind what stands before the front of its surface.
    const float away = to > middle.x ? step : -step;
    const int rows = further > 0 ? kRowsAside : 1;
    for (int i = 0; i <= further; ++i) {
      const float x = nearest + away * static_cast<float>(i);
      if (x < from || x > to) break;
      for (int row = 0; row < rows; ++row) {
        const float up = rise * static_cast<float>(row);
        const Rect moved{box.x + x - middle.x, box.y + up, box.width, box.height};
        if (isCovered(moved) || (row > 0 && !view.Contains(moved.center()))) continue;
        Landing there = landing;
        there.position += Vector2(x - middle.x, up);
        if (row > 0 && !landing.collider->OverlapPoint(there.position)) break;
        if (HasRoomOnOutline(there, sorting.size.x)) places.push_back(there);
      }
    }
  }
  return places;
}

/// Where a landing thing may be moved to as it is brought into sight.
struct SortingManager::PlaceBounds {
  const SortingData& sorting;
  /// The room that it must keep to, for its foot.
  Option<Vector2> within;
  Rect view;
  /// Where it comes down in view, it stays there: a place out of view is no place in sight.
  bool keepsToTheView = false;
  /// It came down in the view as it is, beyond the edge of the view where that comes to rest: it comes into that.
  bool comesIntoTheView = false;
  /// In view, a finger reaches what it takes it by there too, as the handle of a pan that sticks out at the edge.
  Option<Vector2> grip;

  Vector2 MiddleAt(const Landing& each) const {
    return each.position - sorting.bottomOffset + Vector2(sorting.centerOffset);
  }
  bool Excludes(const Landing& each) const {
    return (within && (each.position.x < within->x || each.position.x > within->y)) ||
           (keepsToTheView &&
            (!view.Contains(MiddleAt(each)) || (grip && !view.Contains(each.position - sorting.bottomOffset + *grip))));
  }
};

/// The places that one landing thing tries on its surface, on its way out from behind what stands in front of it, and
/// the best of them so far. The nearest come first, the earliest found of those that are as near: to come down further
/// is what a fall does; to land aside, less so.
class SortingManager::PlacesInSight {
 public:
  PlacesInSight(const Landing& fallen, const PlaceBounds& bounds, std::pair<float, float> reach, int mostTries)
      : _fallen(fallen), _bounds(bounds), _reach(reach), _mostTries(mostTries) {
    Add(fallen);
    if (bounds.Excludes(fallen)) {
      AddNearestWithin(fallen);
      if (bounds.comesIntoTheView) AddNearestInView(fallen);
    }
  }

  /// The next place to judge, none once the tries are used up or no place is left.
  Option<NearestFirst::Place> Next() {
    while (true) {
      if (_places.empty() || std::ssize(_tried) >= _mostTries) {
        if (!Widen()) return None;
      }
      NearestFirst::Place next = _places.Take();
      if (IsAmong(_tried, next.landing.position)) continue;
      _tried.push_back(next.landing.position);
      if ((next.landing.position != _fallen.position || _bounds.comesIntoTheView) && _bounds.Excludes(next.landing)) {
        AddNearestWithin(next.landing);
        continue;
      }
      return next;
    }
  }

  void Add(const Landing& each, float ahead = 0) { _places.Add(CostFrom(_fallen, each) - ahead, each); }

  /// A place judged not enough: the ways round what covers it there and further back come to be tried, and the crowd
  /// that covers it grows.
  void LookAround(const NearestFirst::Place& place, Sight sight) {
    const Landing& landing = place.landing;
    _isAnySeen = _isAnySeen || sight.share > 0;
    std::ranges::for_each(WaysAround(landing, _bounds.sorting, _reach, sight.covers),
                          [this](const Landing& each) { Add(each); });
    for (const Landing& each : WaysFurtherBack(landing, _bounds.sorting, sight.covers)) {
      if (_isBesideCrowdTried) {
        Add(each);
      } else {
        _furtherBack.push_back(each);
      }
    }
    for (const Cover& cover : sight.covers) {
      if (_crowd) {
        _crowd->Encapsulate(cover.seen);
      } else {
        _crowd = cover.seen;
      }
    }
    if (place.isBesideCrowd) AddBesideCrowd();
    // The places round what covered it are known now: the places kept are weighed without it.
    sight.covers.clear();
    if (sight.HidesNothingWhole() && (!_bestInPart || sight.IsBetterThan(_bestInPart->second))) {
      _bestInPart = std::pair(landing, sight);
    }
    if (!_best || sight.IsBetterThan(_best->second)) _best = std::pair(landing, std::move(sight));
  }

  /// Where it shows best of all places judged not enough.
  Option<Landing> Best() const { return _best ? Option<Landing>(_best->first) : None; }
  /// Where the best hides another whole, or is hidden whole: the best of those where nothing is.
  Option<Landing> BestInPart() const {
    if (!_best || _best->second.HidesNothingWhole() || !_bestInPart) return None;
    return _bestInPart->first;
  }
  bool MayStayAtBest() const { return _best && _best->second.MayStay(); }
  /// Whether any part of it showed at a place judged.
  bool IsAnySeen() const { return _isAnySeen; }

 private:
  /// With no place yet where it may stay, whether the nearer places used up their tries or ran out before, it looks
  /// beside the crowd and further back, and as far as what a holder pushes out. Whether there are places to try.
  bool Widen() {
    if (std::ssize(_tried) >= kMostSightTriesMakingRoom || _isBesideCrowdTried || MayStayAtBest()) return false;
    _isBesideCrowdTried = true;
    _mostTries = kMostSightTriesMakingRoom;
    AddBesideCrowd();
    // Those further back then come first, the nearest first: each lies behind a place tried already, within the crowd,
    // whose sides lie further away.
    for (const Landing& each : _furtherBack) Add(each, kAheadOfTheCrowd);
    _furtherBack.clear();
    return !_places.empty();
  }

  /// In a crowd, each place beside one cover lies behind or in front of the next, and the nearer places would use up
  /// the tries: once the first of them find no place to stay, the places beside all that covered it so far together
  /// come first, and again beside the crowd as it grows, until it is clear of it.
  void AddBesideCrowd() {
    if (!_crowd) return;
    for (const Landing& each : WaysBeside(_fallen, _bounds.sorting, _reach, *_crowd)) {
      _places.Add(-1, each, true);
    }
  }

  /// A place beyond the room that it must keep to, as one beside a doll in a narrow room for a doll whose arms reach
  /// far, or where it comes down with its arms over the edge of the floor, gives way to its nearest place within, where
  /// the solid part of the outline has room for it: no place beyond is one to stay.
  void AddNearestWithin(const Landing& each) {
    const Option<Vector2>& within = _bounds.within;
    if (!within || within->x > within->y) return;
    Landing inside = each;
    inside.position.x = std::clamp(each.position.x, within->x, within->y);
    if (inside.position.x == each.position.x || _bounds.Excludes(inside)) return;
    if (HasRoomOnOutline(inside, _bounds.sorting.size.x)) Add(inside);
  }

  /// Beyond the edge of the view, the nearest place along its surface where it, and what a finger takes it by, are in
  /// view.
  void AddNearestInView(const Landing& each) {
    const Rect& view = _bounds.view;
    const Vector2 middle = _bounds.MiddleAt(each);
    const Vector2 grip = _bounds.grip ? each.position - _bounds.sorting.bottomOffset + *_bounds.grip : middle;
    const float left = std::min(middle.x, grip.x);
    const float right = std::max(middle.x, grip.x);
    Landing inside = each;
    if (left < view.xMin()) inside.position.x += view.xMin() - left + kSamePlace;
    if (right > view.xMax()) inside.position.x -= right - view.xMax() + kSamePlace;
    if (inside.position.x == each.position.x || _bounds.Excludes(inside)) return;
    if (HasRoomOnOutline(inside, _bounds.sorting.size.x)) Add(inside);
  }

  const Landing _fallen;
  const PlaceBounds& _bounds;
  const std::pair<float, float> _reach;
  int _mostTries;
  NearestFirst _places;
  std::vector<Vector2> _tried;
  Option<Bounds> _crowd;
  bool _isBesideCrowdTried = false;
  bool _isAnySeen = false;
  /// Further back on its surface only once no place at its own height, or in front, may be one to stay, as at the
  /// front edge of a crowded ground: elsewhere, as for a doll that a bed pushes out, it steps aside as it did.
  std::vector<Landing> _furtherBack;
  Option<std::pair<Landing, Sight>> _best;
  Option<std::pair<Landing, Sight>> _bestInPart;
};

SortingManager::PlaceBounds SortingManager::BoundsOfPlaces(const Landing& fallen, const EndInteractionData& data,
                                                           bool mayLeaveTheView) const {
  PlaceBounds bounds{.sorting = data.sortingData, .within = RoomFor(fallen, data), .view = ViewOver(fallen.position)};
  // Come down in the view as it is while that moves on, as what a finger lets go of there, it keeps to the view where
  // that comes to rest, where the child looks for it, though it lies beyond its edge now.
  const Vector2 middle = bounds.MiddleAt(fallen);
  const Rect now = _cameraController.MainCamera().viewRect();
  const bool isInViewNow =
      WayToRestOver(fallen.position) != Vector2(0, 0) && middle.x >= now.xMin() && middle.x <= now.xMax();
  bounds.keepsToTheView = !mayLeaveTheView && (bounds.view.Contains(middle) || isInViewNow);
  bounds.comesIntoTheView = bounds.keepsToTheView && !bounds.view.Contains(middle);
  bounds.grip = GripFrom(data);
  return bounds;
}

void SortingManager::WithAllDrawnWherePlacesLie(const Landing& fallen, const EndInteractionData& data,
                                                const PlaceBounds& bounds, const std::function<void()>& work) {
  // Out of view, a place may be anywhere in its room, well past what was switched on round where it came down.
  if (bounds.keepsToTheView) return work();
  WithAllDrawnOver(fallen.position, data.sortingData, bounds.within, work);
}

bool SortingManager::BringIntoSight(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                                    bool moves, bool mayLeaveTheView, Option<Landing>* inPart) {
  const PlaceBounds bounds = BoundsOfPlaces(landing, data, mayLeaveTheView);
  bool isInSight = false;
  WithAllDrawnWherePlacesLie(landing, data, bounds, [&] {
    isInSight = BringIntoSightWithin(surface, landing, data, bounds, moves, mayLeaveTheView, inPart);
  });
  return isInSight;
}

bool SortingManager::BringIntoSightWithin(const ISurface& surface, Landing& landing, const EndInteractionData& data,
                                          const PlaceBounds& bounds, bool moves, bool mayLeaveTheView,
                                          Option<Landing>* inPart) {
  ObjectInit& object = *data.init;
  const Landing fallen = landing;
  // Every place is judged against the draw order as it stands, which the one sort after the drop keeps but for where
  // the landing thing comes among what lies on its surface.
  SightJudge judge(object, data.sortingData, surface, _sortingEventHandler.keptInSight, _lettingFall);
  const std::pair<float, float> reach = judge.Reach();
  const bool isMakingRoom = _sortingEventHandler.keptInSight || _sortingEventHandler.layingOutInSight;
  PlacesInSight places(fallen, bounds, reach, isMakingRoom ? kMostSightTriesMakingRoom : kMostSightTries);
  while (const Option<NearestFirst::Place> place = places.Next()) {
    const Landing& candidate = place->landing;
    Sight sight = judge.At(candidate);
    if (Option<std::vector<Landing>> aside = AsideFromControls(candidate, data, bounds.within)) {
      sight.underControl = true;
      std::ranges::for_each(*aside, [&places](const Landing& each) { places.Add(each); });
    }
    if (sight.IsEnough()) {
      landing = candidate;
      if (moves && landing.position != fallen.position) object.SetSortingPosition(landing.position, true);
      return true;
    }
    places.LookAround(*place, std::move(sight));
  }
  if (mayLeaveTheView) return false;
  Option<Landing> best = places.Best();
  // Seen at no place weighed, as behind what hides all for a while, it comes down where it and what it stands over
  // both show once what hides all is gone.
  if (best && !places.IsAnySeen()) {
    if (Option<Landing> clear = NearestOverNothing(surface, fallen, data, reach, bounds)) best = clear;
  }
  // Hidden in part wherever it may go, it goes where it shows best, and never over what a holder has just been given.
  if (best) landing = *best;
  if (moves && landing.position != fallen.position) object.SetSortingPosition(landing.position, true);
  if (inPart && !places.MayStayAtBest()) *inPart = places.BestInPart();
  return places.MayStayAtBest();
}

bool SortingManager::NearestClearAlong(const ISurface& surface, Landing& landing, const EndInteractionData& data) {
  // The tries round where it came down are used up in a crowd that fills the floor near it, as a kitchen full of
  // things and dolls: it steps along its surface at its own height, the nearest first, as far as its room goes.
  const PlaceBounds bounds = BoundsOfPlaces(landing, data, true);
  if (!bounds.within || bounds.within->x > bounds.within->y) return false;
  Option<Landing> found;
  WithAllDrawnWherePlacesLie(landing, data, bounds, [&] {
    SightJudge judge(*data.init, data.sortingData, surface, _sortingEventHandler.keptInSight, _lettingFall);
    const float step = std::max(data.sortingData.size.x / 2, kSamePlace);
    const float from = std::clamp(landing.position.x, bounds.within->x, bounds.within->y);
    const float most = std::max(from - bounds.within->x, bounds.within->y - from);
    for (float away = step; away <= most + step / 2 && !found; away += step) {
      for (const float x : {from - away, from + away}) {
        Landing each = landing;
        each.position.x = x;
        if (bounds.Excludes(each) || !HasRoomOnOutline(each, data.sortingData.size.x)) continue;
        if (judge.At(each).IsEnough()) {
          found = each;
          break;
        }
      }
    }
  });
  if (!found) return false;
  landing = *found;
  return true;
}

Option<Landing> SortingManager::NearestOverNothing(const ISurface& surface, const Landing& fallen,
                                                   const EndInteractionData& data, std::pair<float, float> reach,
                                                   const PlaceBounds& bounds) const {
  SightJudge whole(*data.init, data.sortingData, surface, _sortingEventHandler.keptInSight, _lettingFall);
  whole.JudgeOthersWhole();
  NearestFirst ways;
  ways.Add(0, fallen);
  std::vector<Vector2> looked;
  for (int tries = 0; tries < kMostSightTries && !ways.empty(); ++tries) {
    const Landing each = ways.Take().landing;
    if (IsAmong(looked, each.position)) continue;
    looked.push_back(each.position);
    if (each.position != fallen.position && bounds.Excludes(each)) continue;
    const Sight sight = whole.At(each);
    const auto isCarriedOver = [](const Cover& cover) {
      return cover.object && cover.object->HasProperty<IDraggable>();
    };
    if (!sight.hidesAnother && std::ranges::none_of(sight.covers, isCarriedOver)) return each;
    for (const Landing& way : WaysAround(each, data.sortingData, reach, sight.covers)) {
      ways.Add(CostFrom(fallen, way), way);
    }
  }
  return {};
}

void SortingManager::LayerDraggedObjects() {
  _dragged.clear();
  for (const Handle<ObjectInit>& object : _pickedUpObjectsRx.value()) {
    if (object) _dragged.push_back(object.get());
  }
  std::ranges::sort(_dragged, {}, [](const ObjectInit* object) { return object->position().y; });
  float z = NearPlaneZ() + kDepthPaddingForDragged;
  for (ObjectInit* object : _dragged) {
    z += object->Depth(0) + kDepthPaddingForDragged;
    SetWorldZ(object->transform(), z);
    Lift(*object);
  }
  // What a finger has let go of since is placed by the next sort, whatever took it: nothing else may ask for one.
  if (std::ranges::any_of(_lifted, [this](const Lifted& each) { return !IsHeld(each); })) {
    _sortingEventHandler.onSort.Push();
  }
}

float SortingManager::NearPlaneZ() const {
  const Camera& camera = _cameraController.MainCamera();
  return camera.transform().position().z + camera.nearClipPlane();
}

}  // namespace Vozira
