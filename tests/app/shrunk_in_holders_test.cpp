// What a holder shrinks to fit, as the basket and the washing machine's drum do, is its own size again once it leaves,
// whichever way: pushed out by what the holder is given after it, or taken out by a finger. A load gives everything its
// own size, so a thing that kept the holder's would grow at the next start over what was found in sight beside it.
// Every such holder is given the biggest things in view that it takes, one after the other, until one comes out, and
// the last is taken out and let go on the floor; then all at rest in view is seen, and stays seen after a trip to
// another storey and back and after a save and a load, where each that left is as big as it was. In every storey, at
// every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kRestSeconds = 2;
/// Of its width or height, how much a thing's touch area may differ before and after a load.
constexpr float kSameSize = 0.01f;

using WholeHouse::ById;

/// The holders of the storey whose placement shrinks what they take, by id.
std::vector<std::string> ShrinkingHoldersOf(int storey) {
  std::vector<std::string> ids;
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    const auto* holder = dynamic_cast<const SnapperHolder*>(ById(id)->GetProperty<ICustomSnapperHolder>());
    if (holder && holder->snapAnimation().ShrinksToFit()) ids.push_back(id);
  }
  return ids;
}

/// The biggest loose thing in view on the storey that the holder takes now, but for what carries it; or null.
ObjectInit* BiggestFor(int storey, ObjectInit& holderObject) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  ObjectInit* biggest = nullptr;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (!WholeHouse::IsLoose(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
        !Play::IsInView(object->entity()) || Carrying::IsOrRestsOn(holderObject, *object)) {
      continue;
    }
    const auto* snapper = object->GetProperty<ICustomSnapper>();
    if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
        !AsCanSnap(holder.CanSnapSomethingOnIt(*object))) {
      continue;
    }
    if (!biggest || WholeHouse::AreaOf(*object) > WholeHouse::AreaOf(*biggest)) biggest = object;
  }
  return biggest;
}

class ShrunkInHolders {
 public:
  explicit ShrunkInHolders(std::string_view size) : _screen(ParseScreenSize(size)) {
    _house.app.platform().screen().SetSize(_screen);
    _player.StartApp();
  }

  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    if (std::exchange(_isInTheHouse, true)) _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : ShrinkingHoldersOf(storey)) {
      ObjectInit* holder = ById(id);
      if (!holder || !WholeHouse::LookAt(_player, *holder)) continue;
      const std::string name = Play::SteadyTargetName(holder->entity());
      const std::vector<std::string> given = FillUntilOneComesOut(storey, *holder);
      if (given.empty()) continue;
      std::vector<std::string> names;
      for (const std::string& thingId : given) {
        if (const ObjectInit* thing = ById(thingId)) names.push_back(Play::SteadyTargetName(thing->entity()));
      }
      tried.push_back(fmt::format("storey {}: {} <- {}", storey, name, fmt::join(names, ", ")));
      TakeOut(given.back(), id);
      // What left it, and how big each is at rest.
      std::map<std::string, Vector3> sizes;
      for (const std::string& thingId : given) {
        const ObjectInit* thing = ById(thingId);
        if (!thing || Carrying::CarrierOf(*thing) == ById(id) || !thing->entity().activeInHierarchy()) continue;
        if (const Option<Bounds> touched = WholeHouse::TouchedPartOf(*thing)) sizes[thingId] = touched->size;
      }
      tried.back() += fmt::format(" ({} came out)", sizes.size());
      const std::string where = fmt::format("storey {}: out of `{}`", storey, name);
      WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);

      _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(storey)));
      _player.Do(fmt::format("wait {}", kRestSeconds));
      for (const auto& [thingId, size] : sizes) {
        LookAgain(thingId, storey, where + ", after a trip to another storey", faults);
      }

      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const auto& [thingId, size] : sizes) {
        const ObjectInit* thing = ById(thingId);
        const Option<Bounds> touched = thing ? WholeHouse::TouchedPartOf(*thing) : None;
        if (!touched) continue;
        const Vector3 grown = touched->size - size;
        if (std::abs(grown.x) > kSameSize * size.x || std::abs(grown.y) > kSameSize * size.y) {
          faults.push_back(fmt::format("{}: `{}` was {:.2f} by {:.2f} at rest, and {:.2f} by {:.2f} after a load",
                                       where, Play::SteadyTargetName(thing->entity()), size.x, size.y, touched->size.x,
                                       touched->size.y));
        }
        LookAgain(thingId, storey, where + ", after a load", faults);
      }
    }
    return faults;
  }

 private:
  /// Gives the holder the biggest thing that it takes, and again, until one that it was given has left it or nothing
  /// is left to give: the ids of those given, in turn.
  std::vector<std::string> FillUntilOneComesOut(int storey, ObjectInit& holderObject) {
    const std::string id = holderObject.GetObjectId().text();
    auto& holder = dynamic_cast<SnapperHolder&>(*holderObject.GetProperty<ICustomSnapperHolder>());
    std::vector<std::string> given;
    for (std::uint32_t i = 0; i <= holder.capacity(); ++i) {
      ObjectInit* own = ById(id);
      ObjectInit* thing = own ? BiggestFor(storey, *own) : nullptr;
      if (!thing || !TrySnap(*own->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
        break;
      }
      given.push_back(thing->GetObjectId().text());
      _player.Do(fmt::format("wait {}", kRestSeconds));
      const bool isOneOut = std::ranges::any_of(given, [&](const std::string& each) {
        const ObjectInit* in = ById(each);
        return in && Carrying::CarrierOf(*in) != ById(id);
      });
      if (isOneOut) break;
    }
    return given;
  }

  /// A finger takes it out and lets it go on the floor, at the side of the view away from the holder.
  void TakeOut(const std::string& thingId, const std::string& holderId) {
    const ObjectInit* thing = ById(thingId);
    const ObjectInit* holder = ById(holderId);
    if (!thing || !holder || Carrying::CarrierOf(*thing) != holder || !WholeHouse::LookAt(_player, *holder)) return;
    const Option<Vector2> from = Play::ScreenPointOf(holder->entity());
    const int across = from && from->x > static_cast<float>(_screen.x) / 2 ? 25 : 75;
    _player.Do(fmt::format("down 0 {}@seen", Play::SteadyTargetName(thing->entity())));
    _player.Do("wait 0.3");
    _player.Do(fmt::format("move 0 {}%,80% in 0.5", across));
    _player.Do("wait 0.3");
    _player.Do("up 0");
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// Brings the thing into view again, where all at rest must still be seen.
  void LookAgain(const std::string& thingId, int storey, const std::string& where, std::vector<std::string>& faults) {
    const ObjectInit* thing = ById(thingId);
    if (!thing || !WholeHouse::LookAt(_player, *thing)) return;
    WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
  }

  glm::ivec2 _screen;
  bool _isInTheHouse = false;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class ShrunkInHoldersTest : public testing::TestWithParam<const char*> {};

TEST_P(ShrunkInHoldersTest, WhatAHolderShrankIsItsOwnSizeOnceItLeavesAndIsSeenWhereItRestsAfterALoad) {
  const char* size = GetParam();
  WholeHouse::ErrorLog errors;
  ShrunkInHolders play(size);
  std::vector<std::string> tried;
  for (int storey = 0; storey < kStoreys; ++storey) {
    EXPECT_THAT(play.Play(storey, tried), testing::IsEmpty()) << size;
  }
  // The living room has the basket, and the bathroom the washing machine.
  EXPECT_THAT(tried, testing::SizeIs(testing::Ge(2)));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ShrunkInHoldersTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
