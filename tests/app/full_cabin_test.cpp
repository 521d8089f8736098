// What is let go into the lift's cabin where no place shows it and hides nothing, as behind a doll who stands before
// the lift, with the cabin and its lobby full, comes down where it and all that it comes over show at least in part: at
// every stop, for a doll, a holder with a toy in it and a loose thing, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <tuple>

#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

enum class Passenger { Doll, Holder, Thing };

/// What rides already, from the middle of the cabin's floor: a small thing in the middle and a pile of plates to the
/// right. And, from there too, where a doll stands before the lift on the lobby's floor, a thing beside her, and where
/// the passenger is let go: over the doll's side of the cabin.
constexpr float kSmallThing = 0.28f;
constexpr float kPile = 1.28f;
constexpr float kDollBeforeTheLift = -1.38f;
constexpr float kBesideTheDoll = -2.81f;
constexpr float kLetGo = -1.19f;
/// How far in front of the back of the cabin's floor it is let go, so that it comes in front of what rides already.
constexpr float kInFront = 0.1f;
/// Over the storey's own height, where the doll and the thing beside her stand.
constexpr float kDollsFoot = 1.14f;
constexpr float kBesideFoot = 1.8f;
constexpr float kRestSeconds = 2;

constexpr const char* kSmall = "things/living_room/needles.json";
constexpr std::array kPlates{"things/living_room/plate_rose.json", "things/living_room/plate_teal.json",
                             "things/living_room/plate_sun.json"};
constexpr const char* kBeside = "things/living_room/cup.json";
constexpr const char* kHolder = "things/living_room/basket.json";
constexpr const char* kToy = "things/living_room/bunny.json";
constexpr const char* kWideThing = "things/living_room/teddy.json";

bool IsDoll(const ObjectInit& object) { return object.HasProperty<ICharacter>() && object.HasProperty<IDraggable>(); }

ObjectInit* AnyDollBut(const ObjectInit* other) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (IsDoll(*object) && object != other && !object->maybeSpecialLocationRx().value()) return object;
  }
  return nullptr;
}

ObjectInit& Made(const char* address, ObjectResolver& resolver) {
  return Deref(Spawning::Spawn({-40, 40, 0}, TemplateAddress{address}, resolver));
}

/// Snapped in as a finger puts it in.
bool PutInto(ObjectInit& holderObject, ObjectInit& thing) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  auto* snapper = thing.GetProperty<ICustomSnapper>();
  const auto pair = snapper ? SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) : None;
  const Option<CanSnap> proof = pair ? AsCanSnap(holder.CanSnapSomethingOnIt(thing)) : None;
  if (!proof) return false;
  thing.TrySurfaceUnsnap();
  holder.SnapSomethingOnIt({holder, *snapper, thing, *pair}, true, *proof);
  return true;
}

/// The passenger of that kind, made ready: a holder has a toy in it.
ObjectInit* PassengerOf(Passenger kind, ObjectResolver& resolver) {
  switch (kind) {
    case Passenger::Doll: return AnyDollBut(nullptr);
    case Passenger::Thing: return &Made(kWideThing, resolver);
    case Passenger::Holder: {
      ObjectInit& holder = Made(kHolder, resolver);
      return PutInto(holder, Made(kToy, resolver)) ? &holder : nullptr;
    }
  }
  return nullptr;
}

std::string NameOf(Passenger kind) {
  switch (kind) {
    case Passenger::Doll: return "a doll";
    case Passenger::Holder: return "a holder with a toy";
    case Passenger::Thing: return "a loose thing";
  }
  return "";
}

/// What went wrong at the stop of that storey.
std::vector<std::string> LetGoIntoAFullCabin(WholeHouse::PlayedApp& house, int storey, Passenger kind) {
  std::vector<std::string> faults;
  FloorManager& floors = WholeHouse::Floors();
  ISurface& cabin = *floors.elevatorSurface();
  ISurface& ground = *floors.groundOf(storey);
  ObjectResolver& resolver = cabin.GetInit().resolver();
  const Bounds floor = cabin.cachedCollider().bounds();
  const float middle = floor.center.x;
  const float height = floors.floor(storey).transform().position().y;
  ObjectInit* passenger = PassengerOf(kind, resolver);
  if (!passenger) return {fmt::format("storey {}: no {} to let go", storey, NameOf(kind))};
  WholeHouse::StandAt(Made(kSmall, resolver), cabin, {middle + kSmallThing, floor.max().y});
  ObjectInit* pile = nullptr;
  for (const char* plate : kPlates) {
    ObjectInit& each = Made(plate, resolver);
    if (!pile) {
      WholeHouse::StandAt(each, cabin, {middle + kPile, floor.max().y});
    } else if (!PutInto(*pile, each)) {
      return {fmt::format("storey {}: the plates do not pile up", storey)};
    }
    pile = &each;
  }
  if (ObjectInit* doll = AnyDollBut(passenger)) {
    WholeHouse::StandAt(*doll, ground, {middle + kDollBeforeTheLift, height + kDollsFoot});
  }
  WholeHouse::StandAt(Made(kBeside, resolver), ground, {middle + kBesideTheDoll, height + kBesideFoot});
  house.player.Do("look " + Play::SteadyTargetName(floors.floor(storey).elevatorAnimator()->entity()));
  house.player.Do(fmt::format("wait {}", kRestSeconds));
  const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
  const std::string name = Play::SteadyTargetName(passenger->entity());
  ScreenButtons::LetGoAt(house.player, *passenger, {middle + kLetGo, floor.max().y - kInFront}, 0.1f);
  house.player.Do(fmt::format("wait {}", kRestSeconds));
  const std::string where = fmt::format("storey {}, {} let go into the cabin", storey, name);
  if (Play::SeenShareOf(passenger->entity()) <= 0) {
    faults.push_back(fmt::format("{}: it is hidden, in `{}`, behind {}", where, WholeHouse::HolderOf(*passenger),
                                 fmt::join(Play::HidersOf(passenger->entity()), ", ")));
  }
  WholeHouse::HidesNothing(shown, *passenger, where, faults);
  return faults;
}

/// A shape of screen, and what is let go.
class FullCabinTest : public testing::TestWithParam<std::tuple<const char*, Passenger>> {};

TEST_P(FullCabinTest, WhatIsLetGoIntoAFullCabinBehindADollHidesNothingWholeAndShows) {
  const auto [size, kind] = GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::string> faults;
  std::vector<int> storeys;
  {
    WholeHouse::PlayedApp house;
    WholeHouse::Start(house, size);
    storeys = WholeHouse::Storeys();
  }
  // Each in a house of its own, as the default house has it.
  for (int storey : storeys) {
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, size, storey);
    std::ranges::move(LetGoIntoAFullCabin(house, storey, kind), std::back_inserter(faults));
  }
  EXPECT_THAT(faults, testing::IsEmpty()) << size << ", " << NameOf(kind);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, FullCabinTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Passenger::Doll, Passenger::Holder, Passenger::Thing)));

}  // namespace
}  // namespace Vozira
