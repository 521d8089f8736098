// A doll pushed out of a holder's way on a kitchen floor crowded for many units, where every place near by either
// lies over the newcomer's place or hides one of the crowd that already shows barely more than a third, comes down
// further along the floor where she hides nothing and shows.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Seconds for all to come to rest.
constexpr float kRestSeconds = 2;

/// What lies on the kitchen floor, by template, and where it stands, as a long play left it.
struct Lying {
  const char* what;
  Vector2 at;
};

constexpr Lying kCrowd[] = {
    {"things/kitchen/jug_of_blueberry.json", {-51.100f, 13.228f}},
    {"things/kitchen/boiled_egg.json", {-52.132f, 12.300f}},
    {"things/kitchen/apple.json", {-31.264f, 12.350f}},
    {"things/kitchen/drinking_glass.json", {-51.151f, 12.350f}},
    {"things/knick_knacks/umbrella.json", {-48.680f, 13.800f}},
    {"things/kitchen/bun_bottom.json", {-41.310f, 12.300f}},
    {"things/living_room/plate_rose.json", {-46.182f, 13.800f}},
    {"things/living_room/book_star.json", {-53.440f, 12.300f}},
    {"things/kitchen/apple.json", {-46.593f, 13.600f}},
    {"things/kitchen/knife.json", {-40.586f, 13.800f}},
    {"things/balcony/chick.json", {-44.789f, 13.800f}},
    {"things/living_room/duck.json", {-31.361f, 13.750f}},
    {"things/living_room/plate_rose.json", {-28.258f, 12.990f}},
    {"things/kitchen/bottle_of_orange.json", {-44.182f, 12.975f}},
    {"things/ward/test_plate.json", {-28.695f, 12.342f}},
    {"things/living_room/plate_rose.json", {-35.490f, 13.800f}},
    {"things/living_room/block_heart.json", {-33.371f, 12.685f}},
    {"things/living_room/pinwheel.json", {-30.281f, 13.650f}},
    {"things/living_room/candle.json", {-32.409f, 12.300f}},
    {"things/living_room/cushion.json", {-33.812f, 13.085f}},
    {"things/knick_knacks/rolling_pin.json", {-34.461f, 13.750f}},
    {"things/kitchen/jam_jar.json", {-40.628f, 12.724f}},
    {"things/living_room/plate_rose.json", {-36.000f, 13.400f}},
    {"things/playroom/tile_eight.json", {-38.005f, 13.530f}},
    {"things/living_room/tulip.json", {-30.199f, 12.350f}},
    {"things/kitchen/lettuce.json", {-30.650f, 12.350f}},
    {"things/knick_knacks/gnome.json", {-51.923f, 13.800f}},
    {"things/kitchen/drinking_glass.json", {-49.080f, 13.750f}},
    {"things/kitchen/glass_of_cherry.json", {-44.935f, 12.925f}},
    {"things/living_room/cactus.json", {-36.124f, 13.800f}},
    {"things/living_room/cup.json", {-38.700f, 13.330f}},
    {"things/kitchen/drinking_glass.json", {-48.847f, 12.300f}},
    {"things/kitchen/apple.json", {-41.353f, 12.347f}},
    {"things/kitchen/drinking_glass.json", {-48.735f, 13.644f}},
};

/// The dolls of the house on that floor, and where they stand; the first is the one pushed out.
constexpr Lying kDolls[] = {
    {"dolls/people/theo.json", {-49.855f, 13.800f}},
    {"dolls/people/kofi.json", {-52.745f, 12.300f}},
    {"dolls/people/bo.json", {-29.236f, 12.300f}},
    {"dolls/people/amara.json", {-40.036f, 13.628f}},
};

ObjectInit* ByTemplate(std::string_view what) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text().starts_with(what)) return object;
  }
  return nullptr;
}

ObjectInit* ByName(std::string_view name) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == name) return object;
  }
  return nullptr;
}

bool IsSeen(const ObjectInit& each) {
  return Play::SeenShareOf(each.entity(), WholeHouse::DoorsAround(each)) >= 1.f / 3;
}

class CrowdedKitchenTest : public testing::TestWithParam<const char*> {};

TEST_P(CrowdedKitchenTest, ADollPushedOutOntoACrowdedFloorComesDownWhereSheHidesNothing) {
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  // The kitchen's storey.
  constexpr int kStorey = 1;
  WholeHouse::Enter(house, GetParam(), kStorey);
  ObjectInit* machine = ByName("kitchen/milk_machine");
  ASSERT_TRUE(machine);
  const int storey = WholeHouse::Floors().StoreyOf(machine->entity());
  ASSERT_EQ(storey, kStorey);
  house.player.Do("look " + Play::SteadyTargetName(machine->entity()));
  house.player.Do("wait 1");
  ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ASSERT_TRUE(ground);
  const auto stand = [&](ObjectInit& object, Vector2 at) {
    WholeHouse::StandAt(object, *ground, at + object.sortingData().bottomOffset);
  };
  std::vector<Handle<ObjectInit>> crowd;
  for (const Lying& each : kCrowd) {
    ObjectInit* thing = Spawning::Spawn({each.at, 0}, TemplateAddress{each.what}, ground->GetInit().resolver());
    ASSERT_TRUE(thing) << each.what;
    stand(*thing, each.at);
    crowd.emplace_back(*thing);
  }
  std::vector<ObjectInit*> dolls;
  for (const Lying& each : kDolls) {
    ObjectInit* doll = ByTemplate(each.what);
    ASSERT_TRUE(doll) << each.what;
    stand(*doll, each.at);
    dolls.push_back(doll);
  }
  house.player.Do("wait 1");
  // Of the crowd, only what shows before she is pushed out: what the room's furniture hides is no fault of hers.
  std::erase_if(crowd, [&](const Handle<ObjectInit>& each) { return !each || !IsSeen(*each); });

  ObjectInit* glass = Spawning::Spawn({-50.833f, 15.18f, 0}, TemplateAddress{"things/kitchen/drinking_glass.json"},
                                      ground->GetInit().resolver());
  ASSERT_TRUE(glass);
  auto* holder = machine->GetProperty<ICustomSnapperHolder>();
  ASSERT_TRUE(holder);
  ASSERT_TRUE(TrySnap(*holder, *glass->GetProperty<ICustomSnapper>(), false));
  house.player.Do(fmt::format("wait {}", kRestSeconds));

  ObjectInit& theo = *dolls.front();
  const std::string name = Play::SteadyTargetName(theo.entity());
  EXPECT_TRUE(IsSeen(theo)) << name << " at " << theo.position().x;
  EXPECT_FALSE(ScreenButtons::OverThingOrDrawing(theo.entity())) << name << " at " << theo.position().x;
  std::vector<std::string> hidden;
  for (const Handle<ObjectInit>& each : crowd) {
    if (each && !IsSeen(*each)) {
      hidden.push_back(fmt::format("{} at {:.2f},{:.2f}", Play::SteadyTargetName(each->entity()), each->position().x,
                                   each->position().y));
    }
  }
  EXPECT_THAT(hidden, testing::IsEmpty()) << name << " came down at " << theo.position().x << "," << theo.position().y;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, CrowdedKitchenTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
