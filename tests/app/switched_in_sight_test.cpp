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
#include "game/actions/clickable_part.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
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

  /// Each that rests in view shows at least in part, or else what hides it is not the one at `path`: the things stood
  /// there, as a load puts them back, may hide each other.
  static void CheckSeen(const std::vector<std::string>& ids, const std::string& path, const std::string& where,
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

}  // namespace
}  // namespace Vozira
