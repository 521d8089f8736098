// What rests beside a thing that a tap changes stays in sight as it changes: in every storey, everything standing on a
// surface that a tap switches as a whole or by a part of it (the bee hive's lid, doors, lids, machines' parts) has the
// smallest, a middling and the biggest loose thing of the storey stood just behind its left end, its middle and its
// right end, as a load puts things back, in each of its looks; a tap then switches it, and each that showed is still
// seen. And what shows before a restart, which may bring back another look, such as the hive's shut lid, shows after.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/physics/collider.h"
#include "engine/system/screen.h"
#include "game/actions/clickable_part.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/states/door.h"
#include "game/world/floor_manager.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// How far behind the foot of what a tap switches a thing stands, where what it shows above its foot stands over it.
constexpr std::array kBehind{0.4f, 0.8f};
/// How far the foot of a thing that rests where it was stood may have moved.
constexpr float kAtRest = 0.01f;
constexpr float kApart = 0.05f;

/// Each that rests in view shows at least in part, or else what hides it is not the one at `path`: the things stood
/// there, as a load puts them back, may hide each other, and what a tap moved aside may rest elsewhere in sight.
void CheckSeen(const std::vector<std::string>& ids, const std::string& path, const std::string& where,
               std::vector<std::string>& faults) {
  for (const std::string& id : ids) {
    const ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || !thing->entity().activeInHierarchy() || thing->maybeSpecialLocationRx().value() ||
        !Play::IsInView(thing->entity())) {
      continue;
    }
    // What shut doors keep, and what a curtain shut for now covers, show again once they open.
    std::vector<const Entity*> hiders = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
    hiders.push_back(WholeHouse::DoorsAround(*thing));
    if (Play::SeenShareOf(thing->entity(), hiders) > 0) continue;
    const std::vector<std::string> covers = Play::HidersOf(thing->entity(), hiders.back());
    if (std::ranges::none_of(covers, [&path](const std::string& each) { return each.starts_with(path); })) continue;
    faults.push_back(fmt::format("{}: `{}` rests out of sight at {:.2f},{:.2f}, behind {}", where,
                                 Play::SteadyTargetName(thing->entity()), thing->position().x, thing->position().y,
                                 fmt::join(covers, ", ")));
  }
}

class SwitchedInSight {
 public:
  SwitchedInSight() { _player.StartApp(); }

  /// What a tap, or a restart, hid of what rested behind what it switched.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    Enter(storey);
    std::vector<std::string> faults;
    std::map<std::string, std::string> laid;  // By whom, for each thing stood there.
    for (const std::string& id : SwitchersOf(storey)) {
      ObjectInit* switcher = WholeHouse::ById(id);
      if (!switcher || !WholeHouse::LookAt(_player, *switcher)) continue;
      const std::string tap = TapOf(*switcher);
      if (tap.empty()) continue;
      const std::string name = Play::SteadyTargetName(switcher->entity());
      const std::string path = switcher->entity().path();
      tried.push_back(name);
      for (const float behind : kBehind) {
        for (const char* look : {"first", "second"}) {
          const std::vector<std::string> things = LayBehind(*switcher, storey, behind);
          for (const std::string& thing : things) laid[thing] = path;
          const std::string where =
              fmt::format("storey {}: {} behind `{}` in its {} look, tapped", storey, behind, name, look);
          if (!WholeHouse::TryLines(_player, {tap, fmt::format("wait {}", kRestSeconds)}, where, faults,
                                    kRestSeconds)) {
            break;
          }
          // A signpost takes the view to another storey.
          if (WholeHouse::Floors().currentFloor() != storey) break;
          CheckSeen(things, path, where, faults);
        }
      }
      // Left in its other look for the restart.
      if (WholeHouse::Floors().currentFloor() == storey) {
        WholeHouse::TryLines(_player, {tap, fmt::format("wait {}", kRestSeconds)}, name, faults, kRestSeconds);
      }
      if (WholeHouse::Floors().currentFloor() != storey) Enter(storey);
    }
    // What shows before the restart shows after it.
    std::map<std::string, std::string> shown;
    for (const auto& [id, path] : laid) {
      const ObjectInit* thing = WholeHouse::ById(id);
      if (!thing || !WholeHouse::LookAt(_player, *thing)) continue;
      std::vector<std::string> hidden;
      CheckSeen({id}, "", "", hidden);
      if (hidden.empty()) shown[id] = path;
    }
    _player.Do("restart");
    Enter(storey);
    for (const auto& [id, path] : shown) {
      const ObjectInit* thing = WholeHouse::ById(id);
      if (thing && WholeHouse::LookAt(_player, *thing)) {
        CheckSeen({id}, path, fmt::format("storey {}: after a restart", storey), faults);
      }
    }
    return faults;
  }

 private:
  void Enter(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// What a tap switches on the storey, as a whole or by a part, that stands on a surface and a finger does not carry,
  /// by id.
  static std::vector<std::string> SwitchersOf(int storey) {
    std::vector<std::string> ids;
    const FloorManager& floors = WholeHouse::Floors();
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const Option<std::vector<ClickableData>> parts = object->GetActiveClickableParts();
      const bool isSwitched = object->HasProperty<IClickable>() || (parts && !parts->empty());
      if (!isSwitched || !object->IsSnappedToSurface() || object->HasProperty<IDraggable>() ||
          object->HasProperty<ICharacter>() || object->maybeSpecialLocationRx().value() ||
          floors.StoreyOf(object->entity()) != storey) {
        continue;
      }
      ids.push_back(object->GetObjectId().text());
    }
    return ids;
  }

  /// The line that taps it where it is seen: its first part that a tap presses, or else the whole of it. Empty where
  /// neither shows.
  static std::string TapOf(ObjectInit& switcher) {
    if (const Option<std::vector<ClickableData>> parts = switcher.GetActiveClickableParts()) {
      for (const ClickableData& part : *parts) {
        const Collider* collider = part.init->GetCollider();
        if (collider && collider->isActiveAndEnabled() && Play::SeenShareOf(collider->entity()) > 0) {
          return "tap " + Play::SteadyTargetName(collider->entity()) + "@seen";
        }
      }
    }
    if (!switcher.HasProperty<IClickable>() || Play::SeenShareOf(switcher.entity()) <= 0) return "";
    return "tap " + Play::SteadyTargetName(switcher.entity()) + "@seen";
  }

  /// Stands the smallest, a middling and the biggest loose thing of the storey just behind its left end, its middle and
  /// its right end, `behind` from its foot, on what it stands on, as a load puts them back; their ids, of those seen
  /// there.
  std::vector<std::string> LayBehind(ObjectInit& switcher, int storey, float behind) {
    std::vector<ObjectInit*> loose;
    const FloorManager& floors = WholeHouse::Floors();
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object != &switcher && WholeHouse::IsLoose(*object) && !object->HasProperty<ICharacter>() &&
          !object->HasProperty<ISurface>() && floors.StoreyOf(object->entity()) == storey &&
          !object->entity().IsWithin(switcher.entity())) {
        loose.push_back(object);
      }
    }
    ISurface* surface = switcher.IsSnappedToSurface();
    const Option<Bounds> touched = WholeHouse::TouchedPartOf(switcher);
    if (loose.size() < 3 || !touched || !surface) return {};
    std::ranges::sort(loose, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    const std::array things{loose.front(), loose[loose.size() / 2], loose.back()};
    const std::array xs{touched->min().x, touched->center.x, touched->max().x};
    const float y = switcher.sortingPosition().y + behind;
    // Each a little further back than the last, so that no two stand at one height, where which is drawn in front
    // may differ after a load.
    for (std::size_t i = 0; i < things.size(); ++i) {
      WholeHouse::StandAt(*things[i], *surface, {xs[i], y + kApart * static_cast<float>(i)});
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < things.size(); ++i) {
      const ObjectInit* thing = things[i];
      const Vector2 foot = thing->sortingPosition();
      const float there = y + kApart * static_cast<float>(i);
      const bool isThere = thing->IsSnappedToSurface() == surface && std::abs(foot.y - there) < kAtRest;
      if (isThere && Play::IsInView(thing->entity()) && Play::SeenShareOf(thing->entity()) > 0) {
        ids.push_back(thing->GetObjectId().text());
      }
    }
    return ids;
  }

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class SwitchedInSightTest : public testing::TestWithParam<int> {};

TEST_P(SwitchedInSightTest, WhatRestsBehindWhatATapSwitchesStaysSeenInEachLookAndAfterARestart) {
  const int storey = GetParam();
  WholeHouse::ErrorLog errors;
  SwitchedInSight house;
  std::vector<std::string> tried;
  EXPECT_THAT(house.Play(storey, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {}: {}\n", storey, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStorey, SwitchedInSightTest, testing::Values(0, 1, 2, 3));

/// What shut doors keep goes out with them, and what comes to stand before them meanwhile does not see it: once a tap
/// opens them, each thing that they keep shows, however it came to stand before them.
class OpenedInSight {
 public:
  explicit OpenedInSight(const char* size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// Each doll of every storey, and the biggest loose thing there, stood before each thing that shut doors keep, as a
  /// load puts things back, and a leaf tapped open: what was hidden then, with what was tried.
  std::vector<std::string> Play(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do("until exists PlayButton");
    _player.Do(fmt::format("enter {}", WholeHouse::Storeys().front()));
    _player.Do("wait 2");
    for (const std::string& id : FurnitureWithDoors()) {
      // The view goes to its storey.
      const ObjectInit* furniture = WholeHouse::ById(id);
      if (!furniture || !WholeHouse::LookAt(_player, *furniture)) continue;
      for (const std::string& stander : StandersOf(WholeHouse::Floors().currentFloor())) {
        if (!OpenBefore(id, stander, tried, faults)) break;
      }
    }
    return faults;
  }

 private:
  /// With the doors of the furniture shut, the stander stood before each thing that they keep in turn, and a leaf
  /// tapped open; false where the doors could not be shut.
  bool OpenBefore(const std::string& id, const std::string& stander, std::vector<std::string>& tried,
                  std::vector<std::string>& faults) {
    ObjectInit* furniture = WholeHouse::ById(id);
    if (!furniture || !WholeHouse::LookAt(_player, *furniture) || !Shut(*furniture, faults)) return false;
    const int storey = WholeHouse::Floors().currentFloor();
    for (const std::string& kept : KeptBy(*furniture)) {
      ObjectInit* thing = WholeHouse::ById(kept);
      ObjectInit* before = WholeHouse::ById(stander);
      if (!thing || !before) continue;
      const std::string where =
          fmt::format("storey {}: `{}` stood before `{}` in the shut `{}`, opened", storey,
                      Play::SteadyTargetName(before->entity()), Play::SteadyTargetName(thing->entity()),
                      Play::SteadyTargetName(furniture->entity()));
      tried.push_back(where);
      StandBefore(*before, *thing, *furniture, storey);
      const std::string leaf = LeafToTap(*furniture);
      if (leaf.empty() ||
          !WholeHouse::TryLines(_player, {leaf, fmt::format("wait {}", kRestSeconds)}, where, faults, kRestSeconds)) {
        continue;
      }
      CheckSeen(KeptBy(*furniture, true), before->entity().path(), where, faults);
      // And where what stood before it has come down, all shows.
      WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
      if (!Shut(*furniture, faults)) return false;
    }
    return true;
  }

  /// What has doors in the house that keep what lies inside switched off while they are shut, by id.
  static std::vector<std::string> FurnitureWithDoors() {
    std::vector<std::string> ids;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<Door>() && !KeptBy(*object).empty()) {
        ids.push_back(object->GetObjectId().text());
      }
    }
    return ids;
  }

  /// What a finger could take out of it once it is open: switched off while it is shut, or shown once it is open.
  static std::vector<std::string> KeptBy(const ObjectInit& furniture, bool isShown = false) {
    std::vector<std::string> ids;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<IDraggable>() && WholeHouse::DoorsAround(*object) == &furniture.entity() &&
          object->entity().activeInHierarchy() == isShown && !object->maybeSpecialLocationRx().value()) {
        ids.push_back(object->GetObjectId().text());
      }
    }
    return ids;
  }

  /// Each doll of the storey, and its biggest loose thing, by id.
  static std::vector<std::string> StandersOf(int storey) {
    std::vector<std::string> ids = WholeHouse::DollsOn(storey);
    const ObjectInit* biggest = nullptr;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (WholeHouse::IsLoose(*object) && !object->HasProperty<ICharacter>() && !object->HasProperty<ISurface>() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
          (!biggest || WholeHouse::AreaOf(*object) > WholeHouse::AreaOf(*biggest))) {
        biggest = object;
      }
    }
    if (biggest) ids.push_back(biggest->GetObjectId().text());
    return ids;
  }

  /// On the floor, just before the furniture, with its middle before the kept thing, as a load puts a thing back.
  void StandBefore(ObjectInit& before, const ObjectInit& thing, const ObjectInit& furniture, int storey) {
    ISurface& ground = *WholeHouse::Floors().groundOf(storey);
    const float front = ground.cachedCollider().bounds().min().y + kInFromTheFront;
    const float y = std::max(front, furniture.sortingPosition().y - kBeforeTheFurniture);
    const float middle = WholeHouse::TouchedPartOf(before)
                             .Map([](const Bounds& b) { return b.center.x; })
                             .GetOrElse(before.position().x);
    const float x = thing.position().x + before.sortingPosition().x - middle;
    WholeHouse::StandAt(before, ground, {x, y});
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// The line that taps a leaf of its doors where it shows; empty where none does.
  static std::string LeafToTap(ObjectInit& furniture) {
    for (const auto& door : furniture.GetProperty<Door>()->initDoors()) {
      const Collider* collider = door->GetCollider();
      if (collider && collider->isActiveAndEnabled() && Play::SeenShareOf(collider->entity()) > 0) {
        return "tap " + Play::SteadyTargetName(collider->entity()) + "@seen";
      }
    }
    return "";
  }

  /// Shuts each leaf that is open; false where one could not be tapped.
  bool Shut(ObjectInit& furniture, std::vector<std::string>& faults) {
    for (const auto& door : furniture.GetProperty<Door>()->initDoors()) {
      if (!door->IsOpened().value()) continue;
      const Collider* collider = door->GetCollider();
      const std::string where = "shutting " + Play::SteadyTargetName(furniture.entity());
      if (!collider || !WholeHouse::TryLines(_player,
                                             {"tap " + Play::SteadyTargetName(collider->entity()) + "@seen",
                                              fmt::format("wait {}", kRestSeconds)},
                                             where, faults, kRestSeconds)) {
        return false;
      }
    }
    return true;
  }

  /// Units in from the front of the floor, and before the foot of the furniture, where a thing is stood.
  static constexpr float kInFromTheFront = 0.1f;
  static constexpr float kBeforeTheFurniture = 1;

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class OpenedInSightTest : public testing::TestWithParam<const char*> {};

TEST_P(OpenedInSightTest, WhatShutDoorsKeepShowsOnceTheyOpenWhateverStandsBeforeThem) {
  WholeHouse::ErrorLog errors;
  OpenedInSight house(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(house.Play(tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, OpenedInSightTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
