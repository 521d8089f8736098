// What a finger lets go of below the front of a storey's ground, as a thing carried out of the tray's shelf, rises onto
// the ground, and a throw slides it on along the front. Where the view goes to another storey before it has risen, it
// still comes to rest where it shows and leaves in sight what it slid up to. In every storey, at every shape of screen:
// the least loose thing of the storey stands at the front of the ground in view, and each other loose thing that the
// ground takes is let go well below the front just beside it, thrown so that its slide ends at the least thing's foot,
// or a hair short of it or past it; the view goes to the next storey at once, and comes back. Both show.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/interaction/carrying.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "play/targets.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// How far below the front of the ground a thing is let go: the rise takes half a second, time enough for the view to
/// go.
constexpr float kBelowTheFront = 5.6f;
/// How far beside the least thing a thing is let go, clear of it, before its throw slides it on.
constexpr float kBeside = 0.1f;
/// Where its slide ends from the least thing's foot, for a thing of the usual friction: at it, and about where two feet
/// count as standing at one point.
constexpr std::array kFromTheFoot{0.f, SortingHelpers::kOnePoint - 0.001f, SortingHelpers::kOnePoint,
                                  SortingHelpers::kOnePoint + 0.001f};
constexpr float kLeastSeenShare = 1.f / 3;
constexpr float kRestSeconds = 2;

/// Takes it as a finger does with its foot at `foot`, moves it by `step` in each of a few frames, and lets it go there:
/// a throw of `step` a frame, with its foot where it was taken.
void ThrowFrom(ObjectInit& object, Vector2 foot, float step) {
  object.TrySurfaceUnsnap();
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(true);
  IDraggable& draggable = *Carrying::OwnDraggable(object);
  draggable.TryToPickUp({.origin = Vector3(foot, 0), .direction = {0, 0, 1}}, true);
  for (int frame = 1; frame <= 3; ++frame) draggable.ApplyPosition(foot + Vector2(step * static_cast<float>(frame), 0));
  draggable.EndInteraction();
  object.transform().SetPosition({foot - object.sortingData().bottomOffset, object.position().z});
  draggable.Fall(false);
}

float SeenShare(const ObjectInit& object) {
  return Play::SeenShareOf(object.entity(), WholeHouse::DoorsAround(object));
}

std::vector<std::string> Play(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  std::vector<std::string> faults;
  FloorManager& floors = WholeHouse::Floors();
  ISurface* ground = floors.groundOf(storey);
  if (!ground) return faults;
  const int other = storey + 1 < floors.floorCount() ? storey + 1 : storey - 1;
  const ISurface* otherGround = floors.groundOf(other);
  std::vector<ObjectInit*> fit = WholeHouse::FitFor(*ground, storey);
  if (fit.size() < 2 || !otherGround) return faults;
  ObjectInit& least = *fit.front();
  const std::string leastId = least.GetObjectId().text();
  // At the front of the ground, in the middle of the view.
  const Vector2 middle(WholeHouse::Camera().MainCamera().viewRect().center());
  const Vector2 foot = ground->cachedCollider().ClosestPoint({middle.x, middle.y - 2 * kBelowTheFront});
  std::size_t tries = 0;
  for (ObjectInit* thrown : fit) {
    if (thrown == &least || WholeHouse::ById(leastId) != &least) continue;
    ISurface* was = thrown->IsSnappedToSurface();
    const Vector2 wasAt = thrown->sortingPosition();
    WholeHouse::StandAt(least, *ground, foot);
    house.player.Do("wait 1");
    if (!WholeHouse::LookAt(house.player, least)) continue;
    const std::string name = Play::SteadyTargetName(thrown->entity());
    const float fromTheFoot = kFromTheFoot[tries++ % kFromTheFoot.size()];
    // Beside it to the right, clear of it, and thrown to the left, where a throw of the usual friction slides on by as
    // far as it is thrown a frame.
    const float apart = (least.sortingData().size.x + thrown->sortingData().size.x) / 2 + kBeside;
    const Vector2 letGo(foot.x + apart, foot.y - kBelowTheFront);
    ThrowFrom(*thrown, letGo, fromTheFoot - apart);
    house.player.Do("wait 0.1");
    static_cast<void>(Play::LookAt(house.player, otherGround->GetInit().entity()));
    house.player.Do(fmt::format("wait {}", kRestSeconds));
    const std::string where = fmt::format("storey {}: `{}` thrown from below the front to {:.3f} from the foot of `{}`",
                                          storey, name, fromTheFoot, Play::SteadyTargetName(least.entity()));
    tried.push_back(where);
    if (floors.currentFloor() != other)
      faults.push_back(where + ": the view did not go to storey " + std::to_string(other));
    if (!WholeHouse::LookAt(house.player, least)) {
      faults.push_back(where + ": it is gone from view");
      continue;
    }
    house.player.Do(fmt::format("wait {}", kRestSeconds));
    if (!thrown->maybeSpecialLocationRx().value()) {
      for (const ObjectInit* each : {static_cast<const ObjectInit*>(&least), static_cast<const ObjectInit*>(thrown)}) {
        if (!Play::IsInView(each->entity()) || SeenShare(*each) >= kLeastSeenShare) continue;
        faults.push_back(fmt::format("{}: `{}` rests at {:.3f},{:.3f}, {:.0f} % seen, behind {}", where,
                                     Play::SteadyTargetName(each->entity()), each->sortingPosition().x,
                                     each->sortingPosition().y, 100 * SeenShare(*each),
                                     fmt::join(Play::HidersOf(each->entity(), WholeHouse::DoorsAround(*each)), ", ")));
      }
    }
    // Back where it was, so that the front stays clear for the next.
    if (was) WholeHouse::StandAt(*thrown, *was, wasAt);
  }
  return faults;
}

/// A shape of screen, and a storey.
class RisenAsTheViewGoesTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(RisenAsTheViewGoesTest, WhatRisesOntoTheGroundAndSlidesOnRestsInSightAndHidesNothing) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, Play);
  fmt::print("Storey {} at {}: {} throws\n", storey, size, tried.size());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, RisenAsTheViewGoesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
