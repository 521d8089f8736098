// What a finger lets go of in view may come down where the view does not show now: out of view in its room, where
// every place in view hides another whole, or, while the view is on its way, in the view where that comes to rest.
// Culling keeps off what lies there now, and it must hide none of that once the view comes there. In every storey, at
// every shape of screen, two moments: the view's edge stands just inside a wall, so that of the room beyond it only a
// strip shows, too narrow for a chick, and a chick is let go at the foot of another in the strip; or the view sets off
// along the storey for a view's width, and a chick is let go at the foot of another just inside the view where it
// comes to rest. A chick stands in the way each time where it comes down, until that place lies where culling keeps
// things off, even round where it was let go; one more chick waits there. Then it is let go once more: where it comes
// down, once the view comes there, both show, or it goes into the tray, and the one waiting there shows.
// And in every storey's narrowest room, things of one size, small, middling or big, let go one after another in its
// middle fill it from wall to wall: each shows and hides nothing whole, or goes into the tray, as the last does once
// the room is full. With the tray shut, where the chest lies under its button, and with the tray open, where no chest
// lies under one.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "play/targets.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr const char* kChick = "things/balcony/chick.json";
/// How much of the room beyond the wall the view shows.
constexpr float kStrip = 0.1f;
/// How far into its ground a chick stands, from the ground's front.
constexpr float kIntoTheGround = 0.2f;
/// How far into the room, and into the view that comes to rest there, a chick is let go as the view sets off.
constexpr float kIntoTheRoom = 2;
/// Beyond its own width, how far beside the foot a place must lie, twice over, to count as far from it.
constexpr float kBesideTheFoot = 2;
/// Room enough in the room beyond the wall, past what culling keeps on round the view.
constexpr float kRoomPastCulling = 6;
/// Chicks in the way at most, before the place lies where culling keeps things off.
constexpr int kMostInTheWay = 120;
constexpr float kLeastSeenShare = 1.f / 3;

float SeenShare(const ObjectInit& object) {
  return Play::SeenShareOf(object.entity(), WholeHouse::DoorsAround(object));
}

ObjectInit* ChickAt(ISurface& ground, Vector2 foot) {
  ObjectInit* chick = Spawning::Spawn({foot, 0}, TemplateAddress{kChick}, ground.GetInit().resolver());
  if (!chick) return nullptr;
  // Made there, culling places it there at once.
  chick->transform().SetPosition({foot - chick->sortingData().bottomOffset, chick->position().z});
  WholeHouse::StandAt(*chick, ground, foot);
  return chick;
}

/// A wall of the storey with the view's edge just inside the room on the one side, and room enough on that side past
/// what culling keeps on; the side is -1 for the room left of the wall. Where the view can stand so, it stands there.
Option<std::pair<float, float>> EdgeAtAWall(Play::Player& player, int storey) {
  const std::vector<Walls> rooms = WholeHouse::RoomsOf(WholeHouse::Floors(), storey);
  const float width = WholeHouse::Camera().MainCamera().viewRect().width;
  const float past = width / 4 + kRoomPastCulling;
  for (std::size_t each = 0; each + 1 < rooms.size(); ++each) {
    const float wall = rooms[each].right;
    for (const float side : {-1.f, 1.f}) {
      const Walls& room = side < 0 ? rooms[each] : rooms[each + 1];
      if (room.right - room.left < kStrip + past) continue;
      WholeHouse::LookAlong(player, storey, wall + side * kStrip - side * width / 2, 1);
      const Rect view = WholeHouse::Camera().MainCamera().viewRect();
      if (std::abs((side < 0 ? view.xMin() : view.xMax()) - (wall + side * kStrip)) < 0.01f) {
        return std::pair(wall, side);
      }
    }
  }
  return None;
}

/// The chick let go, with another at its foot, again and again by `letGoAt`, with a chick standing in the way each time
/// where it comes down, until the place lies where culling keeps a chick off, and, `farFromTheFoot`, does so even with
/// all switched on within twice the chick's width and more of the foot; one more chick waits there. Then it is let go
/// once more: where it comes down, once the view comes there, both show, or it goes into the tray, and the one waiting
/// there shows. Nothing, where the place comes to lie in view, or no such place is found.
std::vector<std::string> FindsThePlaceTaken(WholeHouse::PlayedApp& house, ISurface& ground, Vector2 foot,
                                            bool farFromTheFoot, const std::function<void(ObjectInit&)>& letGoAt,
                                            const std::string& where, std::vector<std::string>& tried) {
  std::vector<std::string> faults;
  ObjectInit* atTheFoot = ChickAt(ground, foot);
  ObjectInit* letGo = ChickAt(ground, foot + Vector2(0, kIntoTheGround));
  if (!atTheFoot || !letGo) return {"no chick is made"};
  house.player.Do("wait 0.5");
  ICullingManager& culling = ground.GetInit().commonArgs().cullingManager;
  ObjectInit* waiting = nullptr;
  Vector2 waitsAt;
  Option<Vector2> inTheWayAt;
  for (int inTheWay = 0; inTheWay < kMostInTheWay && !waiting; ++inTheWay) {
    letGoAt(*letGo);
    const Vector2 at = letGo->sortingPosition();
    if (Play::IsInView(letGo->entity())) return faults;
    // What stands in the way there, culled or not, counts.
    if (inTheWayAt && SortingHelpers::StandAtOnePoint(at, *inTheWayAt)) {
      tried.push_back(where);
      faults.push_back(
          fmt::format("{}: it comes down at {:.2f},{:.2f} again, where a chick now stands", where, at.x, at.y));
      return faults;
    }
    inTheWayAt = at;
    ObjectInit* chick = ChickAt(ground, at);
    if (!chick) break;
    bool isKeptOff = !chick->entity().activeInHierarchy();
    if (isKeptOff && farFromTheFoot) {
      const float clear = 2 * (letGo->sortingData().size.x + kBesideTheFoot);
      culling.WithNothingCulledBetween(foot.x - clear, foot.x + clear,
                                       [&] { isKeptOff = !chick->entity().activeInHierarchy(); });
    }
    if (isKeptOff) {
      waiting = chick;
      waitsAt = at;
    }
  }
  if (!waiting) return faults;
  tried.push_back(fmt::format("{}, waited for at {:.2f},{:.2f}", where, waitsAt.x, waitsAt.y));
  letGoAt(*letGo);
  house.player.Do("wait 2");
  const std::string rests = fmt::format("{}: it rests at {:.2f},{:.2f}", tried.back(), letGo->sortingPosition().x,
                                        letGo->sortingPosition().y);
  std::vector<const ObjectInit*> judged{waiting};
  // With no place at all, it goes into the tray, where the child finds it again.
  if (!letGo->maybeSpecialLocationRx().value()) judged.push_back(letGo);
  for (const ObjectInit* each : judged) {
    if (!WholeHouse::LookAt(house.player, *each)) {
      faults.push_back(fmt::format("{}: `{}` is gone from view", rests, Play::SteadyTargetName(each->entity())));
      continue;
    }
    if (SeenShare(*each) >= kLeastSeenShare) continue;
    faults.push_back(fmt::format("{}: `{}` rests at {:.3f},{:.3f}, {:.0f} % seen, behind {}", rests,
                                 Play::SteadyTargetName(each->entity()), each->sortingPosition().x,
                                 each->sortingPosition().y, 100 * SeenShare(*each),
                                 fmt::join(Play::HidersOf(each->entity(), WholeHouse::DoorsAround(*each)), ", ")));
  }
  return faults;
}

Vector2 FootAt(const ISurface& ground, float x) {
  const float below = WholeHouse::Camera().MainCamera().viewRect().yMin() - 20;
  return ground.cachedCollider().ClosestPoint({x, below}) + Vector2(0, kIntoTheGround);
}

/// Let go in the strip of a room that the view shows beside a wall, too narrow for it.
std::vector<std::string> BesideAWall(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  ISurface* ground = WholeHouse::Floors().groundOf(storey);
  if (!ground) return {};
  const Option<std::pair<float, float>> edge = EdgeAtAWall(house.player, storey);
  if (!edge) return {};
  const auto [wall, side] = *edge;
  const Vector2 foot = FootAt(*ground, wall + side * kStrip / 2);
  const auto letGoAt = [&](ObjectInit& chick) {
    WholeHouse::LetFallAt(chick, foot);
    house.player.Do("wait 0.1");
  };
  return FindsThePlaceTaken(
      house, *ground, foot, false, letGoAt,
      fmt::format("storey {}: a chick let go beside the wall at {:.2f},{:.2f}", storey, foot.x, foot.y), tried);
}

/// Let go as the view sets off along the storey, at the near edge of the view where it comes to rest, which lies a
/// view's width on: where culling, following the view where it is now, keeps off most of that.
std::vector<std::string> AsTheViewGoes(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  ISurface* ground = WholeHouse::Floors().groundOf(storey);
  if (!ground) return {};
  CameraController& camera = WholeHouse::Camera();
  const float width = camera.MainCamera().viewRect().width;
  for (const Walls& room : WholeHouse::RoomsOf(WholeHouse::Floors(), storey)) {
    if (room.right - room.left < width / 2 + kRoomPastCulling) continue;
    // The view comes to rest with its left edge just inside the room, from a view's width before that.
    const float rest = room.left + kStrip + width / 2;
    WholeHouse::LookAlong(house.player, storey, rest, 1);
    if (std::abs(camera.MainCamera().viewRect().xMin() - (room.left + kStrip)) > 0.01f) continue;
    WholeHouse::LookAlong(house.player, storey, rest - width, 1);
    if (std::abs(camera.MainCamera().viewRect().center().x - (rest - width)) > 0.01f) continue;
    const Vector2 foot = FootAt(*ground, room.left + kStrip + kIntoTheRoom);
    const auto letGoAt = [&](ObjectInit& chick) {
      WholeHouse::LookAlong(house.player, storey, rest - width, 0.1f);
      Spawn(camera.lifetime(), camera.SwitchFloor(WholeHouse::Floors().floor(storey), false, FloorPosition(rest)));
      WholeHouse::LetFallAt(chick, foot);
    };
    return FindsThePlaceTaken(
        house, *ground, foot, true, letGoAt,
        fmt::format("storey {}: a chick let go at {:.2f},{:.2f} as the view sets off", storey, foot.x, foot.y), tried);
  }
  return {};
}

/// A thing of each size: small, middling and big.
constexpr std::array<std::pair<const char*, const char*>, 3> kSizes{
    {{"a chick", kChick}, {"a plate", "things/ward/test_plate.json"}, {"the robot", "things/playroom/robot.json"}}};
/// At most so many of one size, let go one after another, fill a room.
constexpr int kMostToFill = 400;
/// The narrowest room that a fill is tried in.
constexpr float kLeastRoom = 4;

/// The narrowest room of the storey that is not too narrow to fill and that the view shows whole, in view; or none.
Option<Walls> NarrowRoomInView(Play::Player& player, int storey) {
  Option<Walls> narrowest;
  const float width = WholeHouse::Camera().MainCamera().viewRect().width;
  for (const Walls& room : WholeHouse::RoomsOf(WholeHouse::Floors(), storey)) {
    const float across = room.right - room.left;
    if (across >= kLeastRoom && across < width && (!narrowest || across < narrowest->right - narrowest->left)) {
      narrowest = room;
    }
  }
  if (narrowest) WholeHouse::LookAlong(player, storey, (narrowest->left + narrowest->right) / 2, 1);
  return narrowest;
}

/// Things of one size made at the foot and let go there one after another, each left where it comes to rest, until one
/// goes into the tray, as the room is full: each shows where it rests and hides nothing whole, or goes into the tray.
/// A fault, told with `where`, for the first that does not; what was made, to go again.
std::vector<Handle<ObjectInit>> FillTheRoom(WholeHouse::PlayedApp& house, ISurface& ground, const char* address,
                                            Vector2 foot, int storey, const std::string& where,
                                            std::vector<std::string>& faults) {
  std::vector<Handle<ObjectInit>> made;
  for (int each = 0; each < kMostToFill; ++each) {
    const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
    ObjectInit* letGo = Spawning::Spawn({foot, 0}, TemplateAddress{address}, ground.GetInit().resolver());
    if (!letGo) {
      faults.push_back(where + ": none is made");
      return made;
    }
    made.emplace_back(*letGo);
    WholeHouse::LetFallAt(*letGo, foot);
    house.player.Do("wait 0.3");
    if (letGo->maybeSpecialLocationRx().value()) return made;
    const Vector2 at = letGo->sortingPosition();
    const std::string rests = fmt::format("{}: after {} more, it rests at {:.2f},{:.2f}", where, each, at.x, at.y);
    const std::size_t before = faults.size();
    if (!Play::IsInView(letGo->entity())) {
      faults.push_back(rests + ", out of view");
    } else if (SeenShare(*letGo) <= 0) {
      faults.push_back(fmt::format("{}, hidden, behind {}", rests,
                                   fmt::join(Play::HidersOf(letGo->entity(), WholeHouse::DoorsAround(*letGo)), ", ")));
    }
    WholeHouse::HidesNothing(shown, *letGo, rests, faults);
    if (faults.size() > before) return made;
  }
  faults.push_back(where + ": the room is never full");
  return made;
}

/// In the narrowest room of the storey in view, things of each size let go one after another in its middle until the
/// room is full, with the tray shut, where the chest lies under its button, and with it open, where no chest does.
/// What filled it goes again before the next.
std::vector<std::string> InAFullRoom(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  ISurface* ground = WholeHouse::Floors().groundOf(storey);
  if (!ground) return {};
  const Option<Walls> room = NarrowRoomInView(house.player, storey);
  if (!room) return {};
  const Vector2 foot = FootAt(*ground, (room->left + room->right) / 2);
  std::vector<std::string> faults;
  for (const auto& [size, address] : kSizes) {
    for (const bool isTrayOpen : {false, true}) {
      const std::string where =
          fmt::format("storey {}: {} let go at {:.2f},{:.2f} in the room from {:.2f} to {:.2f}, the tray {}", storey,
                      size, foot.x, foot.y, room->left, room->right, isTrayOpen ? "open" : "shut");
      if (isTrayOpen) house.player.Do("tap TrayButton");
      house.player.Do("wait 1");
      const std::vector<Handle<ObjectInit>> made = FillTheRoom(house, *ground, address, foot, storey, where, faults);
      tried.push_back(fmt::format("{}, full with {}", where, made.size() - 1));
      if (isTrayOpen) house.player.Do("tap TrayButton");
      for (const Handle<ObjectInit>& thing : made) {
        if (thing) Spawning::Destroy(*thing, {.forceDestroy = true});
      }
      house.player.Do("wait 1");
    }
  }
  return faults;
}

/// A shape of screen, and a storey.
class SentOutOfViewTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(SentOutOfViewTest, WhatComesDownOutOfViewHidesNothingThatCullingKeepsOff) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, BesideAWall);
  for (const std::string& each : tried) fmt::print("  {}\n", each);
}

TEST_P(SentOutOfViewTest, WhatComesDownAsTheViewGoesHidesNothingThatCullingKeepsOff) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, AsTheViewGoes);
  for (const std::string& each : tried) fmt::print("  {}\n", each);
}

TEST_P(SentOutOfViewTest, WhatIsLetGoInARoomFullFromWallToWallShowsOrGoesIntoTheTray) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, InAFullRoom);
  for (const std::string& each : tried) fmt::print("  {}\n", each);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SentOutOfViewTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
