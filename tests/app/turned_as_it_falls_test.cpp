// What a tap turns into another thing once it has rocked, as an egg that hatches, comes to rest where the thing comes
// down if it falls meanwhile: an egg tapped and then taken up by a finger and let go high over a storey's ground, as a
// finger near the top of the view lets go while the view goes on to another storey, hatches on its way down, and the
// chick stands on the surface where the egg lands, in sight, and not in the air where the egg was. All along each
// storey's ground, at every shape of screen. And one that hatches in the finger that took it up comes down from there
// as a thing let go does.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// What a tap hatches, and what hatches from it.
const TemplateAddress kEgg{"things/balcony/egg.json"};
constexpr std::string_view kChick = "things/balcony/chick";
/// Between the points along a storey's ground where the egg is let go.
constexpr float kAlongTheGround = 2;
/// How high over the back of the ground it is let go, as a finger near the top of the view lets go.
constexpr float kAboveTheGround = 4;
/// Frames of its fall before it hatches.
constexpr int kFramesFalling = 3;
/// Of the points, how often the egg hatches in a finger that holds it instead.
constexpr std::size_t kInAFingerEvery = 5;
/// Units that a thing may move in a tenth of a second and count as still.
constexpr float kStill = 0.02f;
/// More than an egg takes to hatch from a tap.
constexpr int kMostFramesToHatch = 600;
/// How far below its foot the surface that it stands on may begin: what lands stands on the very edge.
constexpr float kFootDepth = 0.05f;

/// What the census did not count, made from that template.
ObjectInit* NewOne(const WholeHouse::Census& census, std::string_view address) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const Option<TemplateAddress> source = object->GetSource().AsTemplateAddress();
    if (!census.Counts(*object) && source && source->v.starts_with(address)) return object;
  }
  return nullptr;
}

bool StandsOnItsSurface(const ObjectInit& object) {
  const ISurface* surface = object.IsSnappedToSurface();
  if (!surface) return false;
  const Vector2 foot = Vector2(object.position()) + object.sortingData().bottomOffset;
  const Collider& top = surface->cachedCollider();
  return top.OverlapPoint(foot) || top.OverlapPoint(foot - Vector2(0, kFootDepth));
}

/// Brings it into view as far as the storey lets the view go, where it rocks as it hatches, and lets the view settle.
void LookAt(WholeHouse::PlayedApp& house, const ObjectInit& object) {
  try {
    house.player.Do("look " + Play::SteadyTargetName(object.entity()));
  } catch (const Play::ScriptError&) {
  }
  house.player.Do("wait 1");
}

/// Whether all that hides it still moves by itself, as the ward's robot that drives up to what comes down near it: it
/// hides it for a moment only.
bool IsBehindWhatMoves(WholeHouse::PlayedApp& house, Entity& entity) {
  std::vector<std::pair<Handle<ObjectInit>, Vector3>> before;
  for (ObjectInit* object : WholeHouse::AllObjects()) before.emplace_back(*object, object->position());
  house.player.Do("wait 0.1");
  const std::vector<std::string> hiders = Play::HidersOf(entity);
  return !hiders.empty() && std::ranges::all_of(hiders, [&](const std::string& path) {
    return std::ranges::any_of(before, [&](const auto& was) {
      if (!was.first) return false;
      const std::string own = was.first->entity().path();
      return (path == own || path.starts_with(own + "/")) && Distance(was.second, was.first->position()) > kStill;
    });
  });
}

/// Points high over each room's ground of the storey, from its left to its right.
std::vector<Vector2> HighOverTheGrounds(int storey) {
  std::vector<Vector2> spots;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* surface = object->GetProperty<ISurface>();
    if (!surface || !object->GetObjectId().text().ends_with("/ground")) continue;
    const Bounds ground = surface->cachedCollider().bounds();
    if (WholeHouse::Floors().GetFloorByPosition(ground.center.y) != storey) {
      continue;
    }
    for (float x = ground.min().x + kAlongTheGround / 2; x < ground.max().x; x += kAlongTheGround) {
      spots.emplace_back(x, ground.max().y + kAboveTheGround);
    }
  }
  return spots;
}

/// A shape of screen, and a storey.
class TurnedAsItFallsTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(TurnedAsItFallsTest, WhatATapTurnsIntoAnotherOnItsWayDownRestsWhereItsFallEndsInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  ObjectResolver& resolver = WholeHouse::AllObjects().front()->resolver();
  const std::vector<Vector2> spots = HighOverTheGrounds(storey);
  ASSERT_THAT(spots, testing::Not(testing::IsEmpty()));
  // A tap hatches it once the egg has rocked: how many frames that takes, for an egg that lies still.
  int framesToHatch = 0;
  {
    ObjectInit* egg = Spawning::Spawn({spots.front(), 0}, kEgg, resolver);
    ASSERT_TRUE(egg);
    LookAt(house, *egg);
    const std::string eggId = egg->GetObjectId().text();
    const WholeHouse::Census census;
    egg->GetProperty<IDraggable>()->EndInteraction();
    for (; WholeHouse::ById(eggId) && framesToHatch < kMostFramesToHatch; ++framesToHatch) house.app.Step();
    ObjectInit* chick = NewOne(census, kChick);
    ASSERT_TRUE(chick);
    Spawning::Destroy(*chick, {.forceDestroy = true});
    house.player.Do("wait 0.1");
  }
  std::vector<std::string> faults;
  int hatched = 0;
  for (std::size_t index = 0; index < spots.size(); ++index) {
    const Vector2 spot = spots[index];
    // Now and then, a finger takes it up once it is tapped, and holds it up high while it hatches.
    const bool isInAFinger = index % kInAFingerEvery == 0;
    ObjectInit* egg = Spawning::Spawn({spot, 0}, kEgg, resolver);
    ASSERT_TRUE(egg);
    LookAt(house, *egg);
    const std::string eggId = egg->GetObjectId().text();
    const WholeHouse::Census census;
    egg->GetProperty<IDraggable>()->EndInteraction();
    if (isInAFinger) {
      const std::string name = Play::SteadyTargetName(egg->entity());
      if (!WholeHouse::TryLines(house.player, {"down 0 " + name, "move 0 50%,15% in 0.2"},
                                fmt::format("storey {}: the egg at {:.2f},{:.2f}", storey, spot.x, spot.y), faults,
                                2)) {
        continue;
      }
      for (int frame = 0; WholeHouse::ById(eggId) && frame < kMostFramesToHatch; ++frame) house.app.Step();
      house.player.Do("up 0");
    } else {
      // Tapped where it lies, it is taken up high before it hatches, and let go; it hatches on its way down.
      house.app.Step(framesToHatch - kFramesFalling);
      egg->LeaveCarrier(true);
      egg->transform().SetPosition({spot - egg->sortingData().bottomOffset, 0});
      Carrying::LetFall(*egg, false);
    }
    house.player.Do("wait 2");
    ObjectInit* chick = NewOne(census, kChick);
    const ObjectInit* left = WholeHouse::ById(eggId);
    // What falls into the gravity chamber floats there, and is no case.
    if (ObjectInit* floating = left && left->isInGravityChamber()     ? WholeHouse::ById(eggId)
                               : chick && chick->isInGravityChamber() ? chick
                                                                      : nullptr) {
      Spawning::Destroy(*floating, {.forceDestroy = true});
      house.player.Do("wait 0.1");
      continue;
    }
    if (!chick) {
      faults.push_back(
          fmt::format("storey {}: no chick hatched from the egg let go at {:.2f},{:.2f}{}", storey, spot.x, spot.y,
                      left ? fmt::format(", which lies in `{}` at {:.2f},{:.2f}", WholeHouse::HolderOf(*left),
                                         left->position().x, left->position().y)
                           : ""));
      continue;
    }
    ++hatched;
    const std::string where = fmt::format(
        "storey {}: the chick from the egg {} at {:.2f},{:.2f} rests at {:.2f},{:.2f}", storey,
        isInAFinger ? "held by a finger from" : "let go", spot.x, spot.y, chick->position().x, chick->position().y);
    if (!StandsOnItsSurface(*chick)) faults.push_back(where + ", off its surface");
    LookAt(house, *chick);
    if (Play::IsInView(chick->entity()) && Play::SeenShareOf(chick->entity()) == 0 &&
        !IsBehindWhatMoves(house, chick->entity())) {
      faults.push_back(fmt::format("{}, behind {}", where, fmt::join(Play::HidersOf(chick->entity()), ", ")));
    }
    Spawning::Destroy(*chick, {.forceDestroy = true});
    house.player.Do("wait 0.1");
  }
  EXPECT_GT(hatched, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, TurnedAsItFallsTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
