// The objects of the house, and what holds them.
#include <fmt/ranges.h>

#include <ostream>

#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

// Null both for an entity without a holder and for a holder without an object yet, so callers can
// pass over whatever is not an object.
ObjectInit* ObjectOf(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  return holder ? holder->interactableInit() : nullptr;
}

const ObjectInit* SurfaceUnder(const ObjectInit& object) {
  const ISurface* surface = object.IsSnappedToSurface();
  return surface ? &surface->GetInit() : nullptr;
}

/// What it is snapped into, or the doll in whose hand it is.
const ObjectInit* HolderOf(const ObjectInit& object) {
  // Being snapped is asked first, so an object that is both snapped and in a hand counts as in
  // what it is snapped into.
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  if (snapper && snapper->IsSnapped()) return &snapper->IsSnapped()->snappedTo->GetInit();
  const auto* handHeld = object.GetProperty<IHandHeld>();
  if (handHeld && handHeld->IsSnapped()) return &handHeld->IsSnapped()->character->GetInit();
  return nullptr;
}

// None both when the object has no special location and when that location is not a tab of the
// tray.
Option<LocationInTab> PlaceInTray(const ObjectInit& object) {
  return object.maybeSpecialLocationRx().value().FlatMap(&ItemPositionRuntime::AsLocationInTab);
}

// The order of the questions decides when several answers are true: a dragged object is `dragged`
// even if it is still tied to a surface, and the tray comes before a holder, a holder before a
// surface. With none of these, an object that can be dragged is `loose` and another is `fixed`.
std::string Whereabouts(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  if (draggable && draggable->IsDragged()) return "dragged";
  if (const Option<LocationInTab> place = PlaceInTray(object)) return "in the tray's tab " + place->tabId.id;
  if (const ObjectInit* holder = HolderOf(object)) return "in " + TargetName(holder->entity());
  if (const ObjectInit* surface = SurfaceUnder(object)) return "on " + TargetName(surface->entity());
  return draggable ? "loose" : "fixed";
}

bool IsObject(Entity& entity) { return ObjectOf(entity); }

// Only for an entity that IsObject accepts, as it dereferences the object; the two are registered
// as a pair.
std::string DescribeObject(Entity& entity) { return Whereabouts(Deref(ObjectOf(entity))); }

/// Whether any object of that name passes `test`.
Finding AnyObject(const std::string& name, const std::function<bool(const ObjectInit&)>& test) {
  // Gathers the whereabouts of each object found, for the message: with one cup on a table and
  // another under a finger it says `Cup` is on Table; dragged.
  std::vector<std::string> places;
  bool holds = false;
  for (const Entity* entity : FindEntities(name)) {
    const ObjectInit* object = ObjectOf(*entity);
    // The name may also belong to entities that are no objects. If only such are found, the name
    // counts as unknown.
    if (!object) continue;
    places.push_back(Whereabouts(*object));
    holds |= test(*object);
  }
  if (places.empty()) throw UnknownTarget(name);
  return {holds, fmt::format("`{}` is {}", name, fmt::join(places, "; "))};
}

// `carrierOf` picks the relation: SurfaceUnder for `on`, HolderOf for `in`. An unknown carrier
// throws before any object is looked at, so a misspelt second name is not taken for a plain no.
Finding IsCarried(Words& words, const ObjectInit* (*carrierOf)(const ObjectInit&)) {
  const std::string name = words.Next("a name");
  const std::string carrierName = words.Next("a name");
  const std::vector<Entity*> carriers = FindEntities(carrierName);
  if (carriers.empty()) throw UnknownTarget(carrierName);
  return AnyObject(name, [&](const ObjectInit& object) {
    const ObjectInit* carrier = carrierOf(object);
    // Compares entities and not names, so any of several carriers with that name will do.
    return carrier && std::ranges::count(carriers, &carrier->entity()) > 0;
  });
}

Finding IsOn(Player&, Words& words) { return IsCarried(words, SurfaceUnder); }
Finding IsIn(Player&, Words& words) { return IsCarried(words, HolderOf); }

Finding IsStored(Player&, Words& words) {
  // Asks for the place in the tray directly, so the order of answers in Whereabouts has no say in
  // it.
  return AnyObject(words.Next("a name"), [](const ObjectInit& object) { return PlaceInTray(object).isSome(); });
}

Finding IsDragged(Player&, Words& words) {
  // Relies on the exact word that Whereabouts returns; change the two together.
  return AnyObject(words.Next("a name"), [](const ObjectInit& object) { return Whereabouts(object) == "dragged"; });
}

Finding HasCount(Player&, Words& words) {
  // No match is an answer here and not an unknown target, so `count Cup 0` holds when there is no
  // cup. The wanted number is rounded to the nearest whole one.
  const auto count =
      std::ranges::count_if(FindEntities(words.Next("a name")), [](Entity* each) { return ObjectOf(*each); });
  return {count == std::lround(words.NextNumber("a number")), fmt::format("there are {}", count)};
}

void Objects(Player& player, Words&) {
  for (const Entity* entity : AllEntities()) {
    const ObjectInit* object = ObjectOf(*entity);
    if (!object) continue;
    // Names are padded to 32 characters to line up the columns; a longer one is printed whole and
    // pushes the rest to the right.
    player.output() << fmt::format("{:<32} world {:.2f} {:.2f}  {}\n", TargetName(object->entity()),
                                   object->position().x, object->position().y, Whereabouts(*object));
  }
}

}  // namespace

void AddObjectTerms(Vocabulary& vocabulary) {
  vocabulary.commands.push_back({"objects", "print every object of the house, and what holds it", Objects});
  vocabulary.facts.insert(vocabulary.facts.end(),
                          {{"on NAME NAME", "an object of the first name lies on a surface of the second", IsOn},
                           {"in NAME NAME", "it is snapped into the second, or held in its hand", IsIn},
                           {"stored NAME", "it lies in the storage tray", IsStored},
                           {"dragged NAME", "a finger has it", IsDragged},
                           {"count NAME NUMBER", "the house has so many objects of that name", HasCount}});
  vocabulary.describers.push_back({IsObject, DescribeObject});
}

}  // namespace Vozira::Play
