#include "game/devices/conveyor/conveyor_belt.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/sequences.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_time.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/object_init.h"
#include "game/states/toggle_clickable_forwarder.h"
#include "toolkit/async/async.h"

namespace Vozira {
namespace {

float MoveToward(float from, float to, float maxStep) {
  if (std::abs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

void ConveyorBelt::CarryPass(std::vector<Item>& items, float speed, float seconds, float minX, float maxX) {
  const bool towardMax = speed > 0;
  // The earlier arrival goes first between equals.
  std::ranges::sort(items, [towardMax](const Item& a, const Item& b) {
    const float edgeA = towardMax ? -(a.x + a.size * 0.5f) : a.x - a.size * 0.5f;
    const float edgeB = towardMax ? -(b.x + b.size * 0.5f) : b.x - b.size * 0.5f;
    return edgeA != edgeB ? edgeA < edgeB : a.index < b.index;
  });
  const float direction = towardMax ? -1.f : 1.f;
  const float step = std::abs(speed) * seconds;
  float limit = towardMax ? maxX : minX;
  for (Item& item : items) {
    limit += direction * item.size * 0.5f;
    item.x = MoveToward(item.x, limit, step);
    item.isPastEnd = towardMax ? item.x < minX : item.x > maxX;
    limit += direction * item.size * 0.5f;
  }
}

void ConveyorBelt::Describe(Fields& fields) {
  fields.Add("_speed", _speed);
  fields.Add("_toggleClickableForwarder", _toggleClickableForwarder).Required();
}

void ConveyorBelt::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  ISurface* surface = init.GetProperty<ISurface>();
  if (!surface) {
    Log::Error("Surface is required!");
    return;
  }
  ToggleClickable* toggle = _toggleClickableForwarder->GetProperty();
  if (!toggle) return;
  toggle->maybeIsClicked().SubscribeWithSubTracker(
      init.tracker(), [this, owner = Handle<ObjectInit>(init), surface = Handle<ISurface>(*surface)](
                          const IsToggleableEnabledCondition& condition, ITracker& whileOn) {
        if (condition.enabled && owner && surface) Run(*owner, *surface, whileOn);
      });
}

void ConveyorBelt::Run(ObjectInit& owner, ISurface& surface, ITracker& whileOn) {
  auto belt = std::make_shared<Belt>();
  surface.currentlySnapped().Subscribe(whileOn, [belt](const ObjectList& snapped) {
    const auto isGone = [&](const Handle<ObjectInit>& object) { return !object || !snapped.contains(object); };
    std::erase_if(belt->lying, isGone);
    std::erase_if(belt->held, isGone);
    for (const Handle<ObjectInit>& object : snapped) {
      if (std::ranges::find(belt->lying, object) == belt->lying.end()) belt->lying.push_back(object);
    }
  });
  const Bounds bounds = surface.cachedCollider().bounds();
  const float minX = owner.transform().InverseTransformPoint(bounds.min()).x;
  const float maxX = owner.transform().InverseTransformPoint(bounds.max()).x;
  ASync::onUpdate().Subscribe(whileOn, [this, belt, minX, maxX](Unit) { Carry(*belt, minX, maxX); });
}

void ConveyorBelt::Carry(Belt& belt, float minX, float maxX) const {
  std::vector<Item> items;
  for (std::size_t i = 0; i < belt.lying.size(); ++i) {
    const ObjectInit* object = belt.lying[i].get();
    if (object && !ContainsItem(belt.held, belt.lying[i])) {
      items.push_back({.x = object->localPosition().x, .size = object->sortingData().size.x, .index = i});
    }
  }
  if (items.empty()) return;
  CarryPass(items, _speed, Time::deltaTime(), minX, maxX);
  // What falls, or comes to rest elsewhere, leaves the belt's list while this walks the copy.
  const std::vector<Handle<ObjectInit>> snapshot = belt.lying;  // NOLINT(performance-unnecessary-copy-initialization)
  std::vector<Handle<ObjectInit>> moving;
  std::vector<Handle<ObjectInit>> stopped;
  for (const Item& item : items) {
    ObjectInit* object = snapshot[item.index].get();
    if (!object) continue;
    Vector3 position = object->localPosition();
    if (position.x != item.x) {
      moving.push_back(snapshot[item.index]);
    } else if (ContainsItem(belt.moving, snapshot[item.index])) {
      stopped.push_back(snapshot[item.index]);
    }
    position.x = item.x;
    object->transform().SetLocalPosition(position);
    if (!item.isPastEnd) continue;
    if (IDraggable* draggable = object->GetProperty<IDraggable>()) {
      object->TrySurfaceUnsnap();
      draggable->Fall(false);
    }
  }
  belt.moving = std::move(moving);
  // Where it stops, it is in sight, as whatever moves by itself: what has come to stand in front of the belt's end
  // meanwhile may hide it there. Put down elsewhere on the belt, it stays there, or the belt would only carry it back.
  // The belt runs on with the view on another storey, where nothing can be judged in sight: what stops there comes to
  // rest once the storey is entered.
  for (const Handle<ObjectInit>& each : stopped) {
    if (!each) continue;
    const Vector3 was = each->position();
    RestInSightOnceDrawn(*each, true);
    if (each && each->position() != was && ContainsItem(belt.lying, each)) belt.held.push_back(each);
  }
}

}  // namespace Vozira
