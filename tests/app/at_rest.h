// Where a thing that a child may look for again has come to rest, and what must hold of it there.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira::AtRest {

/// The least share of it that shows where it rests: a part of it, where the elevator's cabin is crowded.
constexpr float kLeastSeen = 0.1f;
/// Rounding at a wall or an edge.
constexpr float kSlack = 0.05f;
/// For the view brought to it to settle.
constexpr float kLookSeconds = 0.5f;

/// Loose things that a finger picks up, which a thing at rest may come to stand in front of.
inline bool IsLooseThing(const ObjectInit& object) {
  return object.IsSnappedToSurface() && !object.HasProperty<ICharacter>() && object.HasProperty<IDraggable>() &&
         !object.maybeSpecialLocationRx().value();
}

/// Where it rests: within its room's walls, on what it stands on, in sight, in front of nothing that it hides, and
/// with no button of the screen over it. A fault, told with `where`, for each that does not hold. The view is brought
/// to it.
inline void Check(Play::Player& player, const std::string& id, const std::string& where,
                  std::vector<std::string>& faults) {
  ObjectInit* object = WholeHouse::ById(id);
  if (!object) return faults.push_back(where + ": it is gone");
  // Only a finger puts a thing into the tray.
  if (object->maybeSpecialLocationRx().value()) return faults.push_back(where + ": it went into the tray");
  const std::string name = Play::SteadyTargetName(object->entity());
  const ISurface* surface = object->IsSnappedToSurface();
  // In the view where it came to rest, a finger meant for it finds it, not a button of the screen. What a holder
  // keeps, as a snail at the end of its lane, is where the holder puts it.
  if (Play::IsInView(object->entity()) && (surface || WholeHouse::HolderOf(*object).empty())) {
    if (const Graphic* button = ScreenButtons::OverThing(object->entity())) {
      faults.push_back(fmt::format("{}: {} rests under {}", where, name, button->entity().path()));
    }
  }
  if (!WholeHouse::TryLines(player, {"look " + name, fmt::format("wait {}", kLookSeconds)}, where, faults, 2)) return;
  const Option<Bounds> touched = WholeHouse::TouchedPartOf(*object);
  if (!touched) return faults.push_back(where + ": nothing of it can be touched");
  const Vector2 foot = Vector2(object->position()) + object->sortingData().bottomOffset;
  const auto at = [&] { return fmt::format("{} rests at {:.2f},{:.2f}", name, foot.x, foot.y); };
  const Option<Walls> walls = WholeHouse::Floors().WallsAt(foot);
  if (!walls || touched->min().x < walls->left - kSlack || touched->max().x > walls->right + kSlack) {
    faults.push_back(fmt::format("{}: {}, from {:.2f} to {:.2f}, beyond its room's walls at {:.2f} and {:.2f}", where,
                                 at(), touched->min().x, touched->max().x, walls ? walls->left : 0,
                                 walls ? walls->right : 0));
  }
  if (!surface && WholeHouse::HolderOf(*object).empty()) {
    faults.push_back(fmt::format("{}: {}, on nothing", where, at()));
  } else if (surface) {
    // Off the edge of what it stands on, it would stand in the air, or in the wall round the elevator's cabin.
    const Bounds top = surface->cachedCollider().bounds();
    const float overhang = std::max(0.f, (touched->size.x - top.size.x) / 2) + kSlack;
    if (touched->min().x < top.min().x - overhang || touched->max().x > top.max().x + overhang) {
      faults.push_back(fmt::format("{}: {}, beyond the edge of what it stands on", where, at()));
    }
  }
  const float seen = Play::SeenShareOf(object->entity());
  if (seen < kLeastSeen)
    faults.push_back(fmt::format("{}: {}, {:.0f}% seen, behind {}", where, at(), seen * 100,
                                 fmt::join(Play::HidersOf(object->entity()), ", ")));
  for (const ObjectInit* other : WholeHouse::AllObjects()) {
    if (other == object || !IsLooseThing(*other) || !other->entity().activeInHierarchy() ||
        other->position().z <= object->position().z) {
      continue;
    }
    const Bounds box = other->sortingData().ToBounds(other->transform());
    if (!box.Intersects(object->sortingData().ToBounds(object->transform()))) continue;
    if (Play::SeenShareOf(other->entity()) == 0) {
      faults.push_back(fmt::format("{}: {}, and hides `{}`", where, at(), Play::SteadyTargetName(other->entity())));
    }
  }
}

}  // namespace Vozira::AtRest
