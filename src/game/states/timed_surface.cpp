/*
 * Puts an entry's items on a surface, takes them off again, and gives them back their pose after a
 * load. A new item is snapped to the surface, moved to its point and held in its pose for some
 * frames. Loaded items are already there, so they are paired with the points by place and then
 * only turned and scaled. Blocking touches is separate: it follows the surface's list of members,
 * whoever put them there.
 */
#include "game/states/timed_surface.h"

#include "core/match_with.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/world/culling.h"
#include "reactive/observable_ops.h"
#include "toolkit/tween/raised_flag.h"

namespace Vozira {
namespace {

using SpawnPoint = SurfaceToSpawnItemsOn::SpawnPoint;

// Blocking and freeing an item must use the same id.
constexpr std::string_view kBlockerId = "TimedInteractable";
/// A new item's pose is held for this long, against whatever animates its arrival.
constexpr int kPoseFrames = 20;
/// An item stands on a point when they agree to a thousandth of a unit.
constexpr float kPlacesPerUnit = 1000;

// Whole numbers can be compared exactly where floats differ slightly: 1.2341 and 1.2339 both
// become 1234.
std::pair<int, int> PlaceOf(Vector2 position) {
  return {RoundToInt(position.x * kPlacesPerUnit), RoundToInt(position.y * kPlacesPerUnit)};
}

void SetTouchable(const ObjectList& items, bool isTouchable) {
  for (ObjectInit* item : Living(items)) Carrying::SetTouchable(*item, kBlockerId, isTouchable);
}

// The point is copied, since the task goes on after the caller has returned. The item is a bare
// pointer, so the task must be bound to the item's lifetime, as `PutOn` does.
Task<> HoldPose(Transform* item, SpawnPoint point) {
  point.Pose(*item);
  for (int frame = 0; frame < kPoseFrames; ++frame) {
    co_await WaitForNextFrame();
    point.Pose(*item);
  }
}

Task<> PoseRestoredItems(ISurface* surface, std::vector<SpawnPoint> points) {
  // The items come back through their own records, and get this frame to reach the surface.
  co_await WaitForNextFrame();
  MatchWith(
      surface->GetMembers(), points, [](const ObjectInit* item) { return PlaceOf(Vector2(item->localPosition())); },
      [](const SpawnPoint& point) { return PlaceOf(point.offset); },
      [](ObjectInit* item, const SpawnPoint& point) {
        point.Pose(item->transform());
        item->commonArgs().cullingManager.UpdateObject(*item);
      });
}

void PutOn(ISurface& surface, ObjectInit& item, const SpawnPoint& point) {
  // Snapping comes first, as the point's offset counts in the space of the snap parent.
  surface.SnapSomethingToIt(item, true);
  // The point gives only x and y; z stays as snapping left it.
  item.transform().SetLocalPosition({point.offset, item.localPosition().z});
  item.SetSortingPositionWhereItStands(true);
  item.commonArgs().cullingManager.UpdateObject(item);
  Spawn(item.lifetime(), HoldPose(&item.transform(), point));
}

}  // namespace

void SpawnPoint::Describe(Fields& fields) {
  fields.Add("_offset", offset);
  fields.Add("_rotation", rotation);
  fields.Add("_scale", scale);
  fields.Add("_flipX", flipX);
}

void SpawnPoint::Pose(Transform& item) const {
  item.SetLocalAngle(rotation);
  // A negative x scale mirrors the item: scale 2 with a flip gives -2 and 2. The depth scale is
  // kept.
  item.SetLocalScale({flipX ? -scale : scale, scale, item.localScale().z});
}

void SurfaceToSpawnItemsOn::BlockItemsOn(ISurface& surface, const ITracker& tracker) {
  ObservableOps::ChangesOpt(surface.currentlySnapped())
      .Subscribe(tracker, [](const std::pair<Option<ObjectList>, ObjectList>& change) {
        // Freeing the old list comes before blocking the new one. An item in both thus ends up
        // blocked; the other way round, it would be freed.
        if (change.first) SetTouchable(*change.first, true);
        SetTouchable(change.second, false);
      });
}

void SurfaceToSpawnItemsOn::Describe(Fields& fields) {
  fields.Add("_surface", _surface).Required();
  fields.Add("_itemsToSpawn", _itemsToSpawn);
  fields.Add("_spawnPoints", _spawnPoints);
}

void SurfaceToSpawnItemsOn::SpawnItems() const {
  ISurface* target = surface();
  // Without templates the remainder below would divide by zero.
  if (!target || _itemsToSpawn.empty()) return;
  for (std::size_t i = 0; i < _spawnPoints.size(); ++i) {
    const Vector3 position = target->snapParent().TransformPoint({_spawnPoints[i].offset, 0});
    // Templates are taken in turn: two of them on five points give 0, 1, 0, 1, 0.
    const auto& address = _itemsToSpawn[i % _itemsToSpawn.size()].address();
    // If nothing is spawned, this point stays empty and the rest are still filled.
    if (ObjectInit* item = Spawning::Spawn(position, address, target->GetInit().resolver())) {
      PutOn(*target, *item, _spawnPoints[i]);
    }
  }
  target->Sort(true);
}

void SurfaceToSpawnItemsOn::ClearItems() const {
  ISurface* target = surface();
  if (!target) return;
  // Holds back the sorting for each item that comes off; the call at the end does it once.
  const RaisedFlag dropsMany(target->GetInit().commonArgs().disableSortingWhenDropped);
  for (ObjectInit* item : target->GetMembers()) {
    item->TrySurfaceUnsnap();
    // What came from elsewhere is only taken off, and lives on.
    if (IsFromTemplates(*item)) Spawning::Destroy(*item);
  }
  target->Sort(true);
}

void SurfaceToSpawnItemsOn::EnableFromSave() const {
  // The task keeps a bare pointer to the surface, so it is bound to the surface's lifetime.
  if (ISurface* target = surface()) Spawn(target->lifetime(), PoseRestoredItems(target, _spawnPoints));
}

bool SurfaceToSpawnItemsOn::IsFromTemplates(const ObjectInit& object) const {
  const InteractableObjectHolderRef source = object.GetSource();
  // Only the source counts: an item of the same template that was put here in another way is
  // destroyed as well.
  return std::ranges::any_of(_itemsToSpawn, [&](const auto& item) { return source == item.address(); });
}

}  // namespace Vozira
