// On every top of furniture of every storey, at every shape of screen, a loose thing of the storey that it takes is
// put down, and another comes down a hair in front of its foot and a hair behind it: one of the same kind where the
// storey has two, as a plate thrown onto the hob where a plate stands, or else the two smallest. A child would see one
// thing where two stand, and a finger on the middle of the one drawn behind would take the other: it comes to rest
// elsewhere, and both show.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>

#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/surface.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr double kRestSeconds = 2;

using WholeHouse::ById;
using WholeHouse::FitFor;

bool IsOfOneKind(const ObjectInit& one, const ObjectInit& other) {
  const Option<TemplateAddress> address = one.GetSource().AsTemplateAddress();
  const Option<TemplateAddress> otherAddress = other.GetSource().AsTemplateAddress();
  return address && otherAddress && address->v == otherAddress->v;
}

/// Of two things that fit, one with a twin of its kind, and that twin; or else the two smallest.
std::pair<ObjectInit*, ObjectInit*> PairFor(const std::vector<ObjectInit*>& fit) {
  for (ObjectInit* one : fit) {
    for (ObjectInit* other : fit) {
      if (one != other && IsOfOneKind(*one, *other)) return {one, other};
    }
  }
  if (fit.size() < 2) return {nullptr, nullptr};
  return {fit[0], fit[1]};
}

std::vector<std::string> Play(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  std::vector<std::string> faults;
  for (const std::string& id : WholeHouse::TopsOf(storey)) {
    ObjectInit* top = ById(id);
    ISurface* surface = top ? top->GetProperty<ISurface>() : nullptr;
    if (!surface || !WholeHouse::LookAt(house.player, *top)) continue;
    const auto [standing, comer] = PairFor(FitFor(*surface, storey));
    if (!standing) continue;
    const Bounds bounds = surface->cachedCollider().bounds();
    WholeHouse::LetFallAt(*standing, Vector2(bounds.center.x, bounds.max().y + 0.5f));
    house.player.Do(fmt::format("wait {}", kRestSeconds));
    if (standing->IsSnappedToSurface() != surface) continue;
    const std::string standingName = Play::SteadyTargetName(standing->entity());
    const std::string comerName = Play::SteadyTargetName(comer->entity());
    for (const float rise : {-0.01f, 0.01f}) {
      const Vector2 foot = standing->sortingPosition();
      WholeHouse::LetFallAt(*comer, foot + Vector2(0, rise), false);
      house.player.Do(fmt::format("wait {}", kRestSeconds));
      tried.push_back(fmt::format("{} on {} at {}", comerName, standingName, id));
      const std::string where =
          fmt::format("{} let go {:+.2f} from the foot of {} on `{}`", comerName, rise, standingName, id);
      if (glm::distance(comer->sortingPosition(), standing->sortingPosition()) < SortingHelpers::kOnePoint) {
        faults.push_back(fmt::format("{}: rests at its very point, in `{}`", where, WholeHouse::HolderOf(*comer)));
      }
      for (ObjectInit* each : {standing, comer}) {
        Entity& entity = each->entity();
        if (!entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
        const Entity* doors = WholeHouse::DoorsAround(*each);
        if (Play::SeenShareOf(entity, doors) > 0) continue;
        faults.push_back(fmt::format("{}: `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity),
                                     fmt::join(Play::HidersOf(entity, doors), ", ")));
      }
    }
  }
  return faults;
}

/// A shape of screen, and a storey.
class AtOnePointTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(AtOnePointTest, WhatComesDownAtTheFootOfAThingOnAnyTopRestsElsewhereAndBothShow) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, Play);
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, AtOnePointTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
