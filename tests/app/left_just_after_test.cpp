// Each holder of a storey given two things of differing sizes, one after the other, and the house left just after the
// second, while the holder may still be about what it does with it (a box that sends what it is given beside the top
// hat, a machine that takes it in): started again, or started again on another storey and left once more before this
// one is entered, or the view gone to another storey for a while: once the storey is in view again, each of the two
// rests in sight, clear of the buttons of the screen. In every storey, at every shape of screen, the least first or the
// biggest.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;

/// How the house is left just after the second thing.
enum class Leaving {
  Restart,
  /// Started again on another storey, where what the holder sends to this one waits, and left again from there.
  RestartElsewhereFirst,
  /// The view goes to a room of another storey, and comes back.
  ViewLeaves,
};

std::string_view NameOf(Leaving leaving) {
  switch (leaving) {
    case Leaving::Restart: return "started again";
    case Leaving::RestartElsewhereFirst: return "started again on another storey and left there";
    case Leaving::ViewLeaves: return "the view gone to another storey";
  }
  return "";
}

class LeftJustAfter {
 public:
  explicit LeftJustAfter(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What rests hidden after the start. `tried` gets each holder with what it was given.
  std::vector<std::string> Play(int storey, bool isLittleFirst, Leaving leaving, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      ObjectInit* holder = WholeHouse::ById(id);
      if (!holder) continue;
      const std::string name = Play::SteadyTargetName(holder->entity());
      try {
        _player.Do("look " + name);
      } catch (const Play::ScriptError&) {
        continue;
      }
      _player.Do("wait 1");
      if (!(holder = WholeHouse::ById(id)) || !holder->entity().activeInHierarchy()) continue;
      const std::vector<std::string> two = TwoFor(storey, id, isLittleFirst);
      if (two.size() < 2) continue;
      // The first comes to rest; the house is left just after the second.
      if (!Give(id, two[0])) continue;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!Give(id, two[1])) continue;
      _player.Do("wait 0.05");
      tried.push_back(fmt::format("{} <- {}", name, fmt::join(NamesOf(two), ", ")));
      Leave(storey, leaving);
      for (const std::string& each : two) InSight(storey, each, name, NameOf(leaving), faults);
    }
    return faults;
  }

 private:
  /// Of the loose things that the holder takes, but for dolls, the least and the biggest, in the order asked: of the
  /// storey, or else of the house, held or not, where the storey has only one, as the theatre's bunny, which the living
  /// room's joins.
  static std::vector<std::string> TwoFor(int storey, const std::string& id, bool isLittleFirst) {
    std::vector<std::string> two = TwoFor(storey, id, isLittleFirst, true);
    return two.empty() ? TwoFor(storey, id, isLittleFirst, false) : two;
  }

  static std::vector<std::string> TwoFor(int storey, const std::string& id, bool isLittleFirst, bool isOfTheStorey) {
    ObjectInit* holderObject = WholeHouse::ById(id);
    auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
    std::vector<ObjectInit*> found;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      const bool isFree = WholeHouse::IsLoose(*object) || (!isOfTheStorey && object->HasProperty<IDraggable>() &&
                                                           !object->maybeSpecialLocationRx().value());
      if (!snapper || !isFree || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) ||
          (isOfTheStorey && WholeHouse::Floors().StoreyOf(object->entity()) != storey) ||
          Carrying::IsOrRestsOn(*holderObject, *object) || Carrying::IsOrRestsOn(*object, *holderObject) ||
          object->GetThisAndAllSnappedObjects().size() > 1 ||
          !SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          holder.CanSnapSomethingOnIt(*object) != CanSnapSomethingOnItResult::Ok) {
        continue;
      }
      found.push_back(object);
    }
    if (found.size() < 2) return {};
    std::ranges::sort(found, {}, [](const ObjectInit* each) { return WholeHouse::AreaOf(*each); });
    std::vector<std::string> two{found.front()->GetObjectId().text(), found.back()->GetObjectId().text()};
    if (!isLittleFirst) std::ranges::reverse(two);
    return two;
  }

  static std::vector<std::string> NamesOf(const std::vector<std::string>& ids) {
    std::vector<std::string> names;
    for (const std::string& id : ids) {
      const ObjectInit* object = WholeHouse::ById(id);
      names.push_back(object ? Play::SteadyTargetName(object->entity()) : id);
    }
    return names;
  }

  void Leave(int storey, Leaving leaving) {
    if (leaving == Leaving::ViewLeaves) {
      _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(storey)));
      _player.Do(fmt::format("wait {}", kRestSeconds));
      return;
    }
    _player.Do("restart");
    if (leaving == Leaving::RestartElsewhereFirst) {
      _player.Do(fmt::format("enter {}", (storey + 1) % std::ssize(WholeHouse::kRoomOnAnotherStorey)));
      _player.Do("wait 2");
      _player.Do("restart");
    }
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// Puts it into the holder as a snap from a finger does, from the holder's middle.
  static bool Give(const std::string& holderId, const std::string& thingId) {
    ObjectInit* holderObject = WholeHouse::ById(holderId);
    ObjectInit* object = WholeHouse::ById(thingId);
    if (!holderObject || !object || Carrying::IsHeld(*object)) return false;
    auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
    if (!AsCanSnap(holder.CanSnapSomethingOnIt(*object))) return false;
    const Vector3 middle = holderObject->sortingData().ToBounds(holderObject->transform()).center;
    object->TrySurfaceUnsnap();
    if (Carrying::CarrierOf(*object)) object->LeaveCarrier(true);
    object->transform().SetPosition({Vector2(middle), object->position().z});
    return TrySnap(holder, *object->GetProperty<ICustomSnapper>(), false);
  }

  /// It rests on the storey, and where it rests in view once the view has come to it, it shows at least in part, but
  /// for what a holder keeps behind its shut doors, and no button of the screen lies over it.
  void InSight(int storey, const std::string& id, const std::string& holder, std::string_view left,
               std::vector<std::string>& faults) {
    ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value()) return;
    if (const int own = WholeHouse::Floors().StoreyOf(thing->entity()); own != storey) {
      faults.push_back(
          fmt::format("storey {} at {}: `{}`, given to `{}`, the house {} just after, rests on storey {}, "
                      "in `{}` at {:.2f},{:.2f}",
                      storey, _size, Play::SteadyTargetName(thing->entity()), holder, left, own,
                      WholeHouse::HolderOf(*thing), thing->position().x, thing->position().y));
      return;
    }
    _player.Do("look " + Play::SteadyTargetName(thing->entity()));
    _player.Do("wait 1");
    if (!(thing = WholeHouse::ById(id)) || !thing->entity().activeInHierarchy() || !Play::IsInView(thing->entity())) {
      return;
    }
    const std::string where = fmt::format("storey {} at {}: `{}`, given to `{}`, the house {} just after,", storey,
                                          _size, Play::SteadyTargetName(thing->entity()), holder, left);
    if (const Graphic* button = ScreenButtons::OverThingOrDrawing(thing->entity())) {
      faults.push_back(fmt::format("{} rests under {}", where, button->entity().path()));
    }
    const Entity* doors = WholeHouse::DoorsAround(*thing);
    if (Play::SeenShareOf(thing->entity(), doors) > 0) return;
    faults.push_back(fmt::format("{} rests hidden in `{}` at {:.2f},{:.2f}, behind {}", where,
                                 WholeHouse::HolderOf(*thing), thing->position().x, thing->position().y,
                                 fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, a storey, whether the least is given first, and how the house is left.
class LeftJustAfterTest : public testing::TestWithParam<std::tuple<const char*, int, bool, Leaving>> {};

TEST_P(LeftJustAfterTest, WhatHoldersWereGivenJustBeforeTheHouseIsLeftRestsInSightAfterTheStart) {
  const auto [size, storey, isLittleFirst, leaving] = GetParam();
  WholeHouse::ErrorLog errors;
  LeftJustAfter play(size);
  std::vector<std::string> tried;
  EXPECT_THAT(play.Play(storey, isLittleFirst, leaving, tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(
    EveryStoreyAndShapeOfScreen, LeftJustAfterTest,
    testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Values(0, 1, 2, 3), testing::Bool(),
                     testing::Values(Leaving::Restart, Leaving::RestartElsewhereFirst, Leaving::ViewLeaves)));

}  // namespace
}  // namespace Vozira
