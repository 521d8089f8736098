/*
 * Switches off the entities of objects that lie away from the camera's view along x, and on again
 * when the view nears them. The world is cut into segments one unit wide; each object is listed in
 * every segment of its range and is shown while that range overlaps the view's. A moving view
 * rechecks the segments it enters and leaves, while late updates replace dragged objects at once
 * and the others one segment per frame. Records are keyed by serial, and most steps look them up
 * afresh, because showing or hiding can change the lists.
 */
#include "game/world/object_culling_manager.h"

#include "core/guarded.h"
#include "engine/scene/game_time.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/capabilities/traits.h"
#include "reactive/rx_val_zip.h"

namespace Vozira {
namespace {

/// The camera's segments reach this share of the view's width to each side.
constexpr float kViewReach = 0.75f;
constexpr float kObjectMargin = 1;
constexpr float kMinExtents = 2;
/// A save can put an object anywhere. All that lies further out shares the outermost segments.
constexpr float kFarthestX = 1000;
/// How long a thing that a holder or a hand takes in stays on where it goes as well as where it is: its way there takes
/// well under that. One that never comes near the holder's own place, as a doll seated at the end of a long sofa, is
/// then known by where it is again.
constexpr std::int64_t kFramesToArrive = 120;

bool CanBeCulled(const ObjectInit& object) {
  return !object.HasProperty<INeverCulled>() && !object.HasProperty<ISurface>() &&
         !Approximately(object.sortingData().size, Vector3(0));
}

// fmax and fmin pass over a NaN, so that becomes -1000, and the conversion to int that follows
// stays in range.
float WithinReach(float x) { return std::fmin(std::fmax(x, -kFarthestX), kFarthestX); }

}  // namespace

// At x = 5.5 with a half width of 2, the ends 3.5 and 7.5 give segments 3 to 8.
ObjectCullingManager::SegmentRange ObjectCullingManager::SegmentRange::Around(float x, float halfWidth) {
  return {static_cast<int>(WithinReach(x - halfWidth)), CeilToInt(WithinReach(x + halfWidth))};
}

// Whether the object would be active if nothing were culled. While it is hidden its entity is off
// because of culling, so the remembered state answers, unless something has switched the entity on
// in the meantime.
bool ObjectCullingManager::ObjectState::OwnState() const {
  return object->entity().activeSelf() || (!isVisible && prevState);
}

ObjectCullingManager::ObjectCullingManager(const IRxObservable2<Unit>& onLateUpdate, const IRxVal<Vector3>& cameraPosRx,
                                           const IRxVal<Vector2>& rectSizeRx, const ITracker& tracker,
                                           const bool& isLoadingSave,
                                           IRxVal<SharedSet<Handle<ObjectInit>>> pickedUpObjectsRx)
    : _isLoadingSave(isLoadingSave), _pickedUpObjectsRx(std::move(pickedUpObjectsRx)) {
  tracker.Track(_tracker);
  // A view 16 wide reaches 12 to each side of the camera, 4 past its edge, so objects are switched
  // on before they come into view.
  const auto rangeOfView = [](Vector3 position, Vector2 size) {
    return SegmentRange::Around(position.x, size.x * kViewReach);
  };
  // Showing and hiding runs the content's hooks, and one that fails must not end culling for the scene.
  RxValOps::Zip(cameraPosRx, rectSizeRx, rangeOfView).Subscribe(_tracker, Log::Guarded([this](SegmentRange view) {
                                                                  MoveView(view);
                                                                }));
  onLateUpdate.Subscribe(_tracker, Log::Guarded([this] { OnLateUpdate(); }));
}

// The subscriptions capture this object, so they end before any member is destroyed.
ObjectCullingManager::~ObjectCullingManager() { _tracker.Dispose(); }

void ObjectCullingManager::RegisterObject(ObjectInit& object) {
  if (!CanBeCulled(object)) return;
  // Held back until the first late update in a frame after the one in which AfterLoad was called.
  if (_isLoadingSave) {
    _objectsToRegisterAfterOnLoad.Add(object);
  } else {
    UpdateObject(object);
  }
}

void ObjectCullingManager::UnregisterObject(ObjectInit& object, CullingRemoveReason reason) {
  _objectsToRegisterAfterOnLoad.Remove(object);
  const ObjectState* state = FindLiving(object.serial());
  if (!state) return;
  // Read before Forget, which erases the record. For any reason other than Unregister the entity
  // ends up switched off.
  const bool ownState = state->OwnState();
  Forget(object.serial());
  object.entity().SetActive(reason == CullingRemoveReason::Unregister && ownState);
}

void ObjectCullingManager::UpdateObject(ObjectInit& object) {
  if (!ContainsObject(object)) {
    if (object.isInGravityChamber()) return;
    // Used as the reach to each side, not as the full width: a size of 3 reaches 4 each way, and
    // 0.5 reaches the minimum of 2. It is measured once, when the object is added.
    const float extents = std::max(object.sortingData().size.x + kObjectMargin, kMinExtents);
    _objects.emplace(object.serial(), ObjectState{.object = object, .extents = extents, .segmentRange = {}});
  }
  Place(object.serial());
}

void ObjectCullingManager::PlaceAgain(ObjectInit& object) {
  if (ContainsObject(object)) Place(object.serial());
}

void ObjectCullingManager::PlaceToward(ObjectInit& object, float x) {
  ObjectState* state = FindLiving(object.serial());
  if (!state) return;
  // Includes the centre offset, as the x that Place compares it with does.
  state->toward = x + object.sortingData().centerOffset.x;
  state->towardUntil = Time::frameCount() + kFramesToArrive;
  Place(object.serial());
}

void ObjectCullingManager::AfterLoad() { _loadedInFrame = Time::frameCount(); }

bool ObjectCullingManager::ObjectIsVisible(const ObjectInit& object) const {
  const auto found = _objects.find(object.serial());
  // An object that is not registered counts as visible.
  return found == _objects.end() || found->second.isVisible;
}

std::vector<ObjectInit*> ObjectCullingManager::CollectVisibleObjects() const {
  std::vector<ObjectInit*> visible;
  for (const auto& [serial, state] : _objects) {
    if (state.object && state.isVisible) visible.push_back(state.object.get());
  }
  // Makes the result independent of the order in which the map is walked.
  std::ranges::sort(visible, {}, &ObjectInit::serial);
  return visible;
}

void ObjectCullingManager::WithNothingCulled(const std::function<void()>& work) {
  std::vector<Serial> hidden;
  // Serials are gathered first, since showing an object may change the map being walked.
  for (const auto& [serial, state] : _objects) {
    if (state.object && !state.isVisible) hidden.push_back(serial);
  }
  WithShown(std::move(hidden), work);
}

void ObjectCullingManager::WithNothingCulledBetween(float left, float right, const std::function<void()>& work) {
  std::vector<Serial> hidden;
  // The ends may come in either order: 2 and 6, or 6 and 2, both give segments 2 to 6.
  const SegmentRange range = SegmentRange::Around((left + right) / 2, std::fabs(right - left) / 2);
  for (int index = range.first; index <= range.last; ++index) {
    const auto segment = _segments.find(index);
    if (segment == _segments.end()) continue;
    for (const Serial serial : segment->second) {
      const auto found = _objects.find(serial);
      if (found != _objects.end() && found->second.object && !found->second.isVisible) hidden.push_back(serial);
    }
  }
  WithShown(std::move(hidden), work);
}

void ObjectCullingManager::WithShown(std::vector<Serial> hidden, const std::function<void()>& work) {
  std::ranges::sort(hidden);
  // An object is listed in several segments, so its serial may have been gathered more than once.
  hidden.erase(std::ranges::unique(hidden).begin(), hidden.end());
  for (const Serial serial : hidden) {
    ObjectState* state = FindLiving(serial);
    if (!state || state->isVisible) continue;
    state->isVisible = true;
    state->object->entity().SetActive(state->prevState);
  }
  const auto cullAgain = [&] {
    for (const Serial serial : hidden) {
      // Place stops early when the range has not changed, so ShowOrHide must follow to hide an
      // object that stayed where it was. Both ignore a serial whose object the work has destroyed.
      Place(serial);
      ShowOrHide(serial);
    }
  };
  try {
    work();
  } catch (...) {
    // Whatever the work throws, the objects are culled again before the exception goes on.
    cullAgain();
    throw;
  }
  cullAgain();
}

bool ObjectCullingManager::ContainsObject(const ObjectInit& object) const { return _objects.contains(object.serial()); }

void ObjectCullingManager::OnLateUpdate() {
  if (_loadedInFrame && Time::frameCount() > *_loadedInFrame) RegisterHeldBackObjects();
  UpdateNextSegment();
  for (const Handle<ObjectInit>& dragged : _pickedUpObjectsRx.value()) {
    if (!dragged) continue;
    dragged->RunActionOnThisAndAllSnappedObjectsRecursive([this](ObjectInit& object) {
      // Whatever is snapped to a dragged object moves along with it, so the whole chain is placed
      // in each frame.
      UpdateObject(object);
      return VisitResult::Continue;
    });
  }
}

void ObjectCullingManager::RegisterHeldBackObjects() {
  _loadedInFrame = None;
  for (const Handle<ObjectInit>& object : std::exchange(_objectsToRegisterAfterOnLoad, {})) {
    if (object) UpdateObject(*object);
  }
}

void ObjectCullingManager::UpdateNextSegment() {
  // The last segment never has its turn. It needs none, since every object also lies in the one before.
  const int turns = _explored.last - _explored.first;
  if (turns < 1) return;
  // With segments -3 to 5 explored there are 8 turns, and frame 21 has 21 % 8 = 5, which is
  // segment 2. An object that moved without notice is thus found within a few frames.
  const auto segment = _segments.find(_explored.first + static_cast<int>(Time::frameCount() % turns));
  if (segment == _segments.end()) return;
  // Place may change the segment's own list, so a copy is walked.
  _segmentCopy = segment->second;
  for (const Serial serial : _segmentCopy) Place(serial);
}

void ObjectCullingManager::MoveView(SegmentRange view) {
  // The new range must be stored first, as ShowOrHide judges by it. Going from 0..8 to 2..10
  // checks 9 and 10, then 0 and 1; an object on 1..4 still overlaps the view and stays on.
  // Segments in both ranges need no check, since whatever lies there is shown before and after.
  const SegmentRange before = std::exchange(_rangeNow, view);
  Explore(view);
  const auto showOrHideAllIn = [this](SegmentRange range, SegmentRange except) {
    for (int index = range.first; index <= range.last; ++index) {
      if (except.Contains(index)) continue;
      for (const Serial serial : std::vector(_segments[index])) ShowOrHide(serial);
    }
  };
  showOrHideAllIn(view, before);
  showOrHideAllIn(before, view);
}

void ObjectCullingManager::Place(Serial serial) {
  ObjectState* state = FindLiving(serial);
  if (!state) return;
  const float x = state->object->position().x + state->object->sortingData().centerOffset.x;
  SegmentRange range = SegmentRange::Around(x, state->extents);
  // On its way, it is on where it is and where it goes, until it has come near.
  if (state->toward && (std::fabs(*state->toward - x) <= state->extents || Time::frameCount() > state->towardUntil)) {
    state->toward = None;
  }
  if (state->toward) {
    // Covers the way between as well: at 0 with a reach of 2 and bound for 10, the object is on -2
    // to 12.
    const SegmentRange there = SegmentRange::Around(*state->toward, state->extents);
    range = {std::min(range.first, there.first), std::max(range.last, there.last)};
  }
  SetRange(serial, *state, range);
}

void ObjectCullingManager::SetRange(Serial serial, ObjectState& state, SegmentRange range) {
  if (range == state.segmentRange) return;
  // The record must hold the new range before ShowOrHide compares it with the view.
  SetSegments(serial, state, range);
  Explore(range);
  ShowOrHide(serial);
}

void ObjectCullingManager::ShowOrHide(Serial serial) {
  ObjectState* state = FindLiving(serial);
  if (!state || state->isVisible == state->segmentRange.Overlaps(_rangeNow)) return;
  Entity& entity = state->object->entity();
  // Taken before the flag flips, because OwnState depends on it. SetActive comes last, so that
  // hooks which come back here find the record up to date.
  state->prevState = state->OwnState();
  state->isVisible = !state->isVisible;
  entity.SetActive(state->isVisible && state->prevState);
}

void ObjectCullingManager::SetSegments(Serial serial, ObjectState& state, SegmentRange range) {
  const SegmentRange before = std::exchange(state.segmentRange, range);
  // Touches only the difference, so a serial stands once in each segment: from 2..6 to 4..8 it is
  // added to 7 and 8 and removed from 2 and 3.
  for (int index = range.first; index <= range.last; ++index) {
    if (!before.Contains(index)) _segments[index].push_back(serial);
  }
  for (int index = before.first; index <= before.last; ++index) {
    if (!range.Contains(index)) std::erase(_segments[index], serial);
  }
}

void ObjectCullingManager::Forget(Serial serial) {
  SetSegments(serial, _objects.at(serial), {});
  _objects.erase(serial);
}

void ObjectCullingManager::Explore(SegmentRange range) {
  // The first range replaces the default one instead of being joined to it. After that the
  // explored stretch only grows.
  if (_explored == SegmentRange{}) _explored = range;
  _explored = {std::min(_explored.first, range.first), std::max(_explored.last, range.last)};
}

// Drops the record of a destroyed object, which also edits the segment lists. Do not call it while
// walking the map or a segment's own list, and do not keep the pointer past anything that may
// forget the serial.
ObjectCullingManager::ObjectState* ObjectCullingManager::FindLiving(Serial serial) {
  const auto found = _objects.find(serial);
  if (found == _objects.end()) return nullptr;
  if (found->second.object) return &found->second;
  Forget(serial);
  return nullptr;
}

}  // namespace Vozira
