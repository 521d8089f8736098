// What a maker lays out by itself, at a place of its own choosing, or hands to a finger that lets go of it at once,
// comes to rest where it shows and hides nothing already there, as what a child drops does: in every storey, at every
// shape of screen, every maker and dispenser is asked again and again up to its bound, with small things let go just
// behind its foot first, what it made before still lying there and the biggest loose thing of its storey let go in
// front of its place; now and then the view goes to the next storey at once, or the app is closed, while what it made
// is still on its way, and the child comes back. Then a child lets go of another thing where the first came down. All
// of it, and what showed there before, stays on its storey and in sight, also once a dispenser that a tap on its
// carrier showed, as the hive's honey, is shut away again.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/actions/spawn_actions.h"
#include "game/devices/dispensers/object_spawner.h"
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

/// Whether a tap on it lays something out, or hands the finger something that it lets go of there at once.
bool IsAMaker(const ObjectInit& object) {
  if (dynamic_cast<const ObjectSpawnerInit*>(&object)) return true;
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
    LookAtMaker(name);
    _player.Do("wait 0.5");
    _player.Do(fmt::format("tap {}@seen", name));
    if (then == Then::ClosesTheApp) {
      // Closed, and so saved, while what it made is on its way, and started again.
      UntilMade(before, kRestSeconds);
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 1");
      LookAtMaker(name);
    } else if (then == Then::GoesToTheNextStorey) {
      // Off to the next storey while it is on its way, and back.
      UntilMade(before, kRestSeconds);
      const bool up = _player.Holds("tappable FloorUp");
      _player.Do(up ? "tap FloorUp" : "tap FloorDown");
      _player.Do(fmt::format("wait {}", kRestSeconds));
      _player.Do(up ? "tap FloorDown" : "tap FloorUp");
      _player.Do(fmt::format("wait {}", kRestSeconds));
      LookAtMaker(name);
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

  /// Brings it into view. A dispenser that shows only while what carries it is open, as the hive's honey, is shown
  /// by a tap on that.
  void LookAtMaker(const std::string& name) {
    const Entity& entity = Play::FindEntity(name);
    for (const Entity* above = entity.parent(); above && !entity.activeInHierarchy(); above = above->parent()) {
      if (!WholeHouse::ObjectOf(*above)) continue;
      _opener = Play::SteadyTargetName(*above);
      _player.Do("look " + _opener);
      _player.Do("wait 0.5");
      _player.Do(fmt::format("tap {}@seen", _opener));
      _player.Do("wait 0.5");
      break;
    }
    _player.Do("look " + name);
  }

  /// What lies loose on the storey and shows in view.
  static std::vector<std::string> SeenNow(int storey) {
    std::vector<std::string> seen;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
      Entity& entity = object->entity();
      if (Play::IsInView(entity) && Play::SeenShareOf(entity, WholeHouse::DoorsAround(*object)) > 0) {
        seen.push_back(object->GetObjectId().text());
      }
    }
    return seen;
  }

  /// The biggest loose thing of the storey, but for a doll and what the maker made, let go just in front of where the
  /// first thing that it made lies.
  std::string PutInFront(int storey, const ObjectInit& first, const std::vector<std::string>& made) {
    ObjectInit* big = Biggest(storey, made);
    if (!big) return "";
    const Vector2 foot = first.sortingPosition() - Vector2(0, 0.05f);
    big->LeaveCarrier(true);
    big->transform().SetPosition({foot - big->sortingData().bottomOffset, big->position().z});
    Carrying::LetFall(*big, true);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return big->GetObjectId().text();
  }

  /// The smallest loose thing but for those named, let go by a child with its foot at the place.
  std::string DropThere(int storey, const Vector2 place, const std::vector<std::string>& others) {
    ObjectInit* thing = Smallest(storey, others);
    if (!thing) return "";
    thing->LeaveCarrier(true);
    thing->transform().SetPosition({place - thing->sortingData().bottomOffset, thing->position().z});
    Carrying::LetFall(*thing, false);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return thing->GetObjectId().text();
  }

  /// The biggest loose thing of the storey but for a doll and those named.
  static ObjectInit* Biggest(int storey, const std::vector<std::string>& but) {
    return Most(storey, but, [](const ObjectInit& a, const ObjectInit& b) { return AreaOf(a) > AreaOf(b); });
  }
  /// The smallest, which the least hides whole.
  static ObjectInit* Smallest(int storey, const std::vector<std::string>& but) {
    return Most(storey, but, [](const ObjectInit& a, const ObjectInit& b) { return AreaOf(a) < AreaOf(b); });
  }
  /// The first by `isBefore`.
  template <class IsBefore>
  static ObjectInit* Most(int storey, const std::vector<std::string>& but, IsBefore isBefore) {
    ObjectInit* most = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          std::ranges::find(but, object->GetObjectId().text()) != but.end()) {
        continue;
      }
      if (!most || isBefore(*object, *most)) most = object;
    }
    return most;
  }

  void Work(int storey, const std::string& id, std::vector<std::string>& worked, std::vector<std::string>& faults) {
    const ObjectInit* maker = ById(id);
    if (!maker) return;
    const std::string name = Play::SteadyTargetName(maker->entity());
    _opener.clear();
    LookAtMaker(name);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    // Small things lie just behind the foot of the maker, or of what opened it, where what it hands out comes out.
    std::vector<std::string> dropped;
    std::vector<std::string> all;
    const ObjectInit* body = _opener.empty() ? maker : WholeHouse::ObjectOf(Play::FindEntity(_opener));
    for (const float behind : {0.15f, 0.4f}) {
      if (!body) break;
      dropped.push_back(DropThere(storey, body->sortingPosition() + Vector2(0, behind), all));
      all.push_back(dropped.back());
    }
    const std::vector<std::string> seenBefore = SeenNow(storey);
    std::vector<std::string> made = Ask(storey, name, Then::Stays);
    if (made.empty()) return;  // At its bound already, with what the house has of its own.
    worked.push_back(name);
    const ObjectInit* first = ById(made.front());
    const Option<Vector2> place = first ? Option<Vector2>(first->sortingPosition()) : None;
    const std::string big = first ? PutInFront(storey, *first, made) : "";
    for (std::size_t ask = 1; ask < kAsks; ++ask) {
      for (std::string& each : Ask(storey, name, static_cast<Then>(ask % 3))) made.push_back(std::move(each));
    }
    LookAtMaker(name);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    // Then a small thing is let go where the first came down.
    all.insert(all.end(), made.begin(), made.end());
    all.push_back(big);
    if (place) {
      dropped.push_back(DropThere(storey, *place, all));
      all.push_back(dropped.back());
    }
    const auto nameOf = [](const std::string& each) {
      const ObjectInit* object = each.empty() ? nullptr : ById(each);
      return object ? Play::TargetName(object->entity()) : std::string("nothing");
    };
    std::vector<std::string> droppedNames;
    for (const std::string& each : dropped) droppedNames.push_back(nameOf(each));
    const std::string where =
        fmt::format("storey {} at {}: `{}`, asked {} times with `{}` in front, and {} let go there", storey, _size,
                    name, kAsks, nameOf(big), fmt::join(droppedNames, ", "));
    made.push_back(big);
    made.insert(made.end(), dropped.begin(), dropped.end());
    // What lay there in sight before stays so, and so does all that came down since; also once what opened the
    // maker is shut again.
    std::vector<std::string> looked = made;
    for (const std::string& each : seenBefore) {
      if (std::ranges::find(looked, each) == looked.end()) looked.push_back(each);
    }
    const auto check = [&](std::string_view shut) {
      for (const std::string& each : looked) {
        ObjectInit* thing = ById(each);
        if (!thing || Spawning::IsOnItsWayOut(*thing)) continue;
        Entity& entity = thing->entity();
        // What came down while the view was on another storey, or after a start there, rests on its own, not on one
        // above or below it.
        if (const int own = WholeHouse::Floors().StoreyOf(entity);
            own != storey && !thing->maybeSpecialLocationRx().value()) {
          faults.push_back(fmt::format("{}{}: `{}` rests on storey {}, in `{}` at {:.2f},{:.2f}", where, shut,
                                       Play::TargetName(entity), own, WholeHouse::HolderOf(*thing), thing->position().x,
                                       thing->position().y));
          continue;
        }
        if (!entity.activeInHierarchy()) continue;
        if (!Play::IsInView(entity) || Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) > 0) continue;
        faults.push_back(fmt::format("{}{}: `{}` rests out of sight at {:.2f},{:.2f}, behind {}", where, shut,
                                     Play::TargetName(entity), thing->position().x, thing->position().y,
                                     fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
      }
    };
    check("");
    if (!_opener.empty()) {
      _player.Do(fmt::format("tap {}@seen", _opener));
      _player.Do(fmt::format("wait {}", kRestSeconds));
      check(fmt::format(", `{}` shut again", _opener));
    }
    // Cleared away, so that the next maker starts afresh.
    for (const std::string& each : made) {
      ObjectInit* thing = ById(each);
      if (thing && each != big && std::ranges::find(dropped, each) == dropped.end() && thing->canBeDestroyed() &&
          !Spawning::IsOnItsWayOut(*thing))
        Spawning::Destroy(*thing);
    }
    _player.Do("wait 0.5");
  }

  std::string _size;
  std::string _opener;  ///< What a tap opened for the maker to show.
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
