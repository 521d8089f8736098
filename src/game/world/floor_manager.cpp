/*
 * Holds which storey is current, moves between storeys one step at a time, and answers which
 * storey, room or ground a position or entity belongs to. Initialize sets the starting storey and
 * has to run before PostLoad, which switches off the others and gathers the sorting groups,
 * grounds and rooms. ChangeCurrentFloor and WalkTo both wait for a permit from _changes and then
 * run Step, so two changes of storey do not overlap.
 */
#include "game/world/floor_manager.h"

#include <ranges>

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/renderer.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/object_group.h"
#include "game/objects/object_resolver.h"
#include "game/world/elevator.h"
#include "services/contracts/interstitials.h"
#include "services/contracts/rate_and_review.h"

namespace Vozira {

FloorManager::FloorManager() = default;
FloorManager::~FloorManager() = default;

void FloorManager::Describe(Fields& fields) {
  fields.Add("floors", _floors).NonEmpty();
  fields.Add("_maybeElevator", _maybeElevator);
}

void FloorManager::Initialize(int initialFloor, IRateAndReview& rateAndReview, Camera& gameCamera,
                              std::unique_ptr<IInterstitialAdsProvider> interstitials) {
  const Floor& initial = floor(initialFloor);
  _rateAndReview = &rateAndReview;
  _interstitials = std::move(interstitials);
  _currentFloorIndex.Set(initialFloor);
  _destination.Set(initialFloor);
  for (const Handle<Floor>& each : _floors) each->Initialize(gameCamera, _currentFloorIndex);
  if (_maybeElevator) _maybeElevator->PlaceAt(initial);
}

void FloorManager::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  if (_maybeElevator) _maybeElevator->Start(*this, commonArgs);
  DisableNonCurrentFloors();
  // The groups found below are appended, so without this a second load would list them twice.
  for (const Handle<Floor>& each : _floors) each->sorting() = {};
  // Each storey is sorted, settled and searched for a landing by itself: a sort of one must not push another one's
  // depths about, and while two are live in a change of storey, what settles on the new one must not land on the old.
  for (ObjectGroup* group : ObjectGroup::FindSortingGroups(commonArgs.resolver)) {
    SortingOf(StoreyOf(group->GetInit().entity())).parentSortingGroups.emplace_back(*group);
  }
  _grounds.clear();
  for (const Handle<Floor>& each : _floors) {
    const ObjectInit* ground = each->ground() ? commonArgs.resolver.TryGetObjectInit(each->ground()) : nullptr;
    // A storey without a ground still gets a null entry, because groundOf uses the storey number
    // as the index.
    _grounds.push_back(ground ? ground->GetPropertyOrLog<ISurface>() : nullptr);
  }
  _rooms.clear();
  for (int storey = 0; storey < floorCount(); ++storey) {
    for (Entity* part : floor(storey).entity().children()) {
      Entity* backdrop = part->Find("Backdrop");
      if (!backdrop && part->name() == "Lobby") backdrop = part->Find("Wall");
      if (!backdrop) continue;
      // Starts from the first renderer's bounds, since an empty box would draw the origin into the
      // room. A backdrop without renderers makes no room.
      Option<Bounds> whole;
      // The storeys that are not current have just been switched off above, and their rooms are
      // measured all the same.
      for (const Renderer* renderer : backdrop->GetComponentsInChildren<Renderer>(Inactive::Include)) {
        if (whole) {
          whole->Encapsulate(renderer->bounds());
        } else {
          whole = renderer->bounds();
        }
      }
      if (whole) _rooms.push_back({storey, *whole});
    }
  }
}

Floor& FloorManager::floor(int index) const { return *At(_floors, index); }

int FloorManager::GetFloorByPosition(float y) const {
  // The nearest camera height wins, and on a tie the lower storey: with heights 0 and 10, y 4
  // gives storey 0, and so does y 5. At least one storey is needed, as an empty range has no
  // minimum.
  return std::ranges::min(std::views::iota(0, floorCount()), {}, [&](int index) {
    return std::abs(y - floor(index).FloorCameraPosition(FloorPosition::Side::Left).y);
  });
}

int FloorManager::StoreyOf(const Entity& entity) const {
  // Where the entity hangs in the scene decides first; height counts just for what lies below no
  // storey's entity.
  for (int index = 0; index < floorCount(); ++index) {
    if (entity.IsWithin(floor(index).entity())) return index;
  }
  return GetFloorByPosition(entity.transform().position().y);
}

ISurface* FloorManager::elevatorSurface() const { return _maybeElevator ? _maybeElevator->surface() : nullptr; }

ISurface* FloorManager::groundOf(int floor) const {
  // Before PostLoad has filled the list, this gives null for any number.
  return floor >= 0 && floor < std::ssize(_grounds) ? _grounds[floor] : nullptr;
}

bool FloorManager::IsWithinReach(Vector2 position) const {
  if (_floors.empty()) return true;
  const float lowestFoot = floor(0).transform().position().y;
  const float highestFoot = floor(floorCount() - 1).transform().position().y;
  // A single storey reaches as far above its view as its view lies above its foot.
  const float storeyHeight = floorCount() > 1
                                 ? (highestFoot - lowestFoot) / static_cast<float>(floorCount() - 1)
                                 : 2 * (floor(0).FloorCameraPosition(FloorPosition::Side::Left).y - lowestFoot);
  const float margin = storeyHeight / 2;
  // With feet at 0 and 10 the storey height is 10 and the margin 5, so y may run from -5 to 25. A
  // single storey with its foot at 0 and its view at 4 counts as 8 high, and y runs from -4 to 12.
  if (position.y < lowestFoot - margin || position.y > highestFoot + storeyHeight + margin) return false;
  const Floor::Borders& borders = floor(GetFloorByPosition(position.y)).floorBorders();
  return position.x >= borders.leftEnd->position().x - margin && position.x <= borders.rightEnd->position().x + margin;
}

Option<Walls> FloorManager::ViewBordersOf(int index) const {
  if (index < 0 || index >= floorCount()) return None;
  const Floor::Borders& borders = floor(index).floorBorders();
  if (!borders.leftBorder || !borders.rightBorder) return None;
  return Walls{.left = borders.leftBorder->position().x, .right = borders.rightBorder->position().x};
}

Option<Walls> FloorManager::WallsAt(Vector2 position) const {
  // Where two rooms meet, the one that it stands further into.
  const int storey = GetFloorByPosition(position.y);
  Option<Walls> walls;
  float depth = 0;
  for (const Room& room : _rooms) {
    const float left = room.bounds.min().x;
    const float right = room.bounds.max().x;
    // The distance to the nearer wall, negative outside the room. With rooms from 0 to 10 and from
    // 9 to 20, x 9.4 lies 0.6 into the first and 0.4 into the second, so the first is kept. Equal
    // depths keep the room found earlier.
    const float into = std::min(position.x - left, right - position.x);
    if (room.storey != storey || into < 0 || (walls && into <= depth)) continue;
    walls = Walls{left, right};
    depth = into;
  }
  return walls;
}

Task<bool> FloorManager::ChangeCurrentFloor(bool isDown, CameraMove cameraMove) {
  // Read before the wait, to tell afterwards whether another change came first.
  const int asked = currentFloor();
  const Semaphore::Permit turn = co_await _changes.Acquire();
  // A second tap on a button while the storey changes counts from where it was tapped, and may lead past an end.
  const int target = currentFloor() + (isDown ? -1 : 1);
  // With storeys 0 to 2 and two quick taps up from 1, the second finds 2 current and aims at 3: it
  // ends quietly here. When nothing changed during the wait, TryMove refuses such a target and
  // logs it.
  if (currentFloor() != asked && (target < 0 || target >= floorCount())) co_return false;
  co_return co_await Step(isDown, cameraMove);
}

// The caller must hold the permit from _changes for the whole step. The camera move is taken by
// reference, which holds because both callers keep their own copy in their coroutine while they
// await this.
Task<bool> FloorManager::Step(bool isDown, const CameraMove& cameraMove) {
  if (!TryMove(isDown)) co_return false;
  _onFloorChange.Push(currentFloor());
  // The storey being left stays live during the move and goes off below, once the move has
  // finished.
  co_await cameraMove(floor(currentFloor()));
  Log::Guard([this] { TryShowInterstitial(); });
  _rateAndReview->OnSpecificPlayerActions();
  DisableNonCurrentFloors();
  co_return true;
}

Task<bool> FloorManager::WalkTo(int target, CameraMove cameraMove) {
  // A newer walk takes a higher number, and the older one gives up at its next turn, after any
  // step it is already in.
  const int walk = ++_walks;
  _isWalking = true;
  _destination.Set(target);
  // However it ends, short of the target too, the buttons step on from where it stands then.
  struct Ending {
    Handle<FloorManager> floors;
    int walk;
    ~Ending() {
      // A walk that was overtaken leaves the state alone, as it belongs to the newer one by then.
      // The handle is tested because the manager may be gone when the coroutine is destroyed.
      if (!floors || walk != floors->_walks) return;
      floors->_isWalking = false;
      floors->_destination.Set(floors->currentFloor());
    }
  } const ending{*this, walk};
  while (true) {
    // Each step takes its turn afresh, and looks afresh at where it stands: other changes may have come between.
    const Semaphore::Permit turn = co_await _changes.Acquire();
    // Tested after the wait, during which a newer walk may have begun.
    if (walk != _walks) co_return false;
    if (currentFloor() == target) co_return true;
    // The permit ends with each pass of the loop, so a button's change can slip in between two
    // steps; the direction is worked out anew from wherever that led.
    if (!co_await Step(target < currentFloor(), cameraMove)) co_return false;
  }
}

// On a refusal neither the index nor the destination has changed.
bool FloorManager::TryMove(bool isDown) {
  const int target = currentFloor() + (isDown ? -1 : 1);
  if (target < 0 || target >= floorCount()) {
    Log::Error("target floor is not existing");
    return false;
  }
  if (!floor(target).isFloorEnabled()) {
    Log::Error(FormatText("target floor is not enabled: {0}", target));
    return false;
  }
  _currentFloorIndex.Set(target);
  // During a walk from 0 to 2 the destination stays 2 while the index passes through 1.
  if (!_isWalking) _destination.Set(target);
  floor(target).SetLive(true);
  return true;
}

void FloorManager::TryShowInterstitial() {
  _interstitials->RegisterLevelChange();
  // Spawned rather than awaited, so the step goes on without waiting for the ad to end.
  if (const Option<CanShow> ad = AsCanShow(_interstitials->TryGetInterstitial())) Spawn(lifetime(), ad->Show());
}

void FloorManager::DisableNonCurrentFloors() {
  for (int index = 0; index < floorCount(); ++index) {
    if (index == currentFloor()) continue;
    // Sent while the storey is still on, so that listeners find it live, and skipped for one that
    // is off already.
    if (floor(index).entity().activeSelf()) _onStoreyGoingOff.Push(index);
    floor(index).SetLive(false);
  }
}

}  // namespace Vozira
