// What a maker lays out by itself, at a place of its own choosing, comes to rest where it shows and hides nothing
// already there, as what a child drops does: in every storey, at every shape of screen, every maker is asked again and
// again up to its bound, with what it made before still lying there and the biggest loose thing of its storey let go
// in front of its place; now and then the view goes to the next storey at once, or the app is closed, while what it
// made is still on its way, and the child comes back.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/actions/spawn_actions.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// Asks of one maker: more than any has out at once.
constexpr std::size_t kAsks = Spawning::kMostAtOnce + 2;
/// Frames after a thing is made in which it is still on its way from its maker.
constexpr int kFramesOnTheWay = 4;

/// Whether a tap on it lays something out.
bool IsAMaker(const ObjectInit& object) {
  const auto* clickable = dynamic_cast<const Clickable*>(object.GetProperty<IClickable>());
  if (!clickable) return false;
  return std::ranges::any_of(clickable->actions().actions(), [](const auto& action) {
    return dynamic_cast<const SpawnObjectsAtTransform*>(action.get()) ||
           dynamic_cast<const SpawnObjectAtTransform*>(action.get()) ||
           dynamic_cast<const SpawnObjectAt*>(action.get());
  });
}

using WholeHouse::AreaOf;
using WholeHouse::ById;
using WholeHouse::IsLoose;

class LaidOut {
 public:
  explicit LaidOut(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _house.player.StartApp();
  }

  /// What came to rest hidden, or hides what lies there. `worked` gets each maker that made something.
  std::vector<std::string> Play(int storey, std::vector<std::string>& worked) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::pair<float, std::string>> makers;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsAMaker(*object) && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        makers.emplace_back(object->position().x, object->GetObjectId().text());
      }
    }
    std::vector<std::string> faults;
    for (const std::string& id : WholeHouse::LeftToRight(std::move(makers))) Work(storey, id, worked, faults);
    return faults;
  }

 private:
  /// How a child goes on after a tap.
  enum class Then { Stays, GoesToTheNextStorey, ClosesTheApp };

  /// Lets frames pass until something new is about, and a few more, so that it is on its way: at most `seconds`.
  void UntilMade(const WholeHouse::Census& before, double seconds) {
    const auto isMade = [&before] {
      return std::ranges::any_of(WholeHouse::AllObjects(), [&before](const ObjectInit* object) {
        return !before.Counts(*object) && !object->GetSource().isSceneObject();
      });
    };
    for (int frame = 0; frame < seconds / kFrameSeconds && !isMade(); ++frame) _house.app.Step();
    _house.app.Step(kFramesOnTheWay);
  }

  /// A tap on it, and what it made.
  std::vector<std::string> Ask(int storey, const std::string& name, Then then) {
    const WholeHouse::Census before;
    _player.Do("look " + name);
    _player.Do("wait 0.5");
    _player.Do(fmt::format("tap {}@seen", name));
    if (then == Then::ClosesTheApp) {
      // Closed, and so saved, while what it made is on its way, and started again.
      UntilMade(before, kRestSeconds);
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 1");
      _player.Do("look " + name);
    } else if (then == Then::GoesToTheNextStorey) {
      // Off to the next storey while it is on its way, and back.
      UntilMade(before, kRestSeconds);
      const bool up = _player.Holds("tappable FloorUp");
      _player.Do(up ? "tap FloorUp" : "tap FloorDown");
      _player.Do(fmt::format("wait {}", kRestSeconds));
      _player.Do(up ? "tap FloorDown" : "tap FloorUp");
      _player.Do(fmt::format("wait {}", kRestSeconds));
      _player.Do("look " + name);
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::vector<std::string> made;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!before.Counts(*object) && !object->GetSource().isSceneObject() &&
          !object->GetSource().address().starts_with("things/kitchen/stain")) {
        made.push_back(object->GetObjectId().text());
      }
    }
    return made;
  }

  /// The biggest loose thing of the storey, but for a doll and what the maker made, let go just in front of where the
  /// first thing that it made lies.
  std::string PutInFront(int storey, const ObjectInit& first, const std::vector<std::string>& made) {
    ObjectInit* big = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          std::ranges::find(made, object->GetObjectId().text()) != made.end()) {
        continue;
      }
      if (!big || AreaOf(*object) > AreaOf(*big)) big = object;
    }
    if (!big) return "";
    const Vector2 foot = first.sortingPosition() - Vector2(0, 0.05f);
    big->LeaveCarrier(true);
    big->transform().SetPosition({foot - big->sortingData().bottomOffset, big->position().z});
    Carrying::LetFall(*big, true);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return big->GetObjectId().text();
  }

  void Work(int storey, const std::string& id, std::vector<std::string>& worked, std::vector<std::string>& faults) {
    const ObjectInit* maker = ById(id);
    if (!maker) return;
    const std::string name = Play::SteadyTargetName(maker->entity());
    std::vector<std::string> made = Ask(storey, name, Then::Stays);
    if (made.empty()) return;  // At its bound already, with what the house has of its own.
    worked.push_back(name);
    const ObjectInit* first = ById(made.front());
    const std::string big = first ? PutInFront(storey, *first, made) : "";
    for (std::size_t ask = 1; ask < kAsks; ++ask) {
      for (std::string& each : Ask(storey, name, static_cast<Then>(ask % 3))) made.push_back(std::move(each));
    }
    _player.Do("look " + name);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    const std::string where = fmt::format("storey {} at {}: `{}`, asked {} times with `{}` in front", storey, _size,
                                          name, kAsks, big.empty() ? "nothing" : Play::TargetName(ById(big)->entity()));
    made.push_back(big);
    for (const std::string& each : made) {
      ObjectInit* thing = ById(each);
      if (!thing || Spawning::IsOnItsWayOut(*thing) || !thing->entity().activeInHierarchy()) continue;
      Entity& entity = thing->entity();
      if (!Play::IsInView(entity) || Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) > 0) continue;
      faults.push_back(fmt::format("{}: `{}` rests out of sight at {:.2f},{:.2f}, behind {}", where,
                                   Play::TargetName(entity), thing->position().x, thing->position().y,
                                   fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
    }
    // Cleared away, so that the next maker starts afresh.
    for (const std::string& each : made) {
      ObjectInit* thing = ById(each);
      if (thing && each != big && thing->canBeDestroyed() && !Spawning::IsOnItsWayOut(*thing))
        Spawning::Destroy(*thing);
    }
    _player.Do("wait 0.5");
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class MadeInPlaceTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(MadeInPlaceTest, WhatAMakerLaysOutShowsAndHidesNothingThere) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  LaidOut laid(size);
  std::vector<std::string> worked;
  EXPECT_THAT(laid.Play(storey, worked), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(worked, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MadeInPlaceTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
