// The house saved while a thing is on its way, a frame or so after it set off: let go in the air over another thing,
// on the storey in view or on one that is not drawn, thrown by a finger, let fall by a holder, pushed aside, given to a
// holder, given to a doll before her arm's pose has come, or put on the head of a doll who stands before a thing,
// before she has come to rest with it. Started again, each thing it moved rests in its room, in sight, clear of the
// buttons of the screen, no thing is lost, and each rests where the same play without the save brings it, as near as
// the rules let. In every storey.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <functional>

#include "game/interaction/carrying.h"
#include "game/interaction/drag/draggable.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "put_on.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr float kRestSeconds = 3;
/// Where the same play without a save brings it, give or take.
constexpr float kSamePlace = 0.3f;
/// How high over the other thing one is let go.
constexpr float kHeightLetGo = 2.5f;
/// How far a push sends a thing along its surface.
constexpr float kPush = 1.5f;
/// How far in front of the foot of the furniture a doll's foot comes down, before a thing on it.
constexpr float kInFront = 0.3f;

enum class Way {
  LetGoOverAnother,
  LetGoOnAStoreyNotDrawn,
  ThrownByAFinger,
  LetFallByAHolder,
  PushedAside,
  GivenToAHolder,
  GivenToADoll,
  GivenToWearByADoll,
};

std::string_view NameOf(Way way) {
  switch (way) {
    case Way::LetGoOverAnother: return "let go over another";
    case Way::LetGoOnAStoreyNotDrawn: return "let go over another on a storey not drawn";
    case Way::ThrownByAFinger: return "thrown by a finger";
    case Way::LetFallByAHolder: return "let fall by a holder";
    case Way::PushedAside: return "pushed aside";
    case Way::GivenToAHolder: return "given to a holder";
    case Way::GivenToADoll: return "given to a doll";
    case Way::GivenToWearByADoll: return "given to wear by a doll before a thing";
  }
  return "";
}

/// How long after it set off the house is left: within the first frames of a fall, a snap's tween or a pose.
float SecondsOnTheWay(Way way) { return way == Way::ThrownByAFinger ? 0.05f : 0.1f; }

/// Where a thing came to rest.
struct Rest {
  std::string id;
  std::string name;
  int storey = -1;
  std::string carrier;
  Vector2 at{0, 0};  ///< Where it stands in the world.
};

/// The things of the house, but for what is on its way out, shrinking away, which is not saved.
std::size_t CountOfThings() {
  return std::ranges::count_if(WholeHouse::AllObjects(), [](const ObjectInit* object) {
    return !object->AreInteractionsBlockedBy(Spawning::kDisableTag);
  });
}

/// Loose things of the storey that a finger takes, from left to right, by id: on a storey not drawn, they are switched
/// off with it.
std::vector<std::string> LooseOn(int storey) {
  std::vector<std::pair<float, std::string>> found;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const bool isLoose = object->IsSnappedToSurface() && object->HasProperty<IDraggable>() &&
                         object->HasProperty<ICustomSnapper>() && !object->maybeSpecialLocationRx().value();
    if (!isLoose || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) ||
        object->GetThisAndAllSnappedObjects().size() > 1 || WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
      continue;
    }
    found.emplace_back(object->sortingPosition().x, object->GetObjectId().text());
  }
  return WholeHouse::LeftToRight(std::move(found));
}

/// Two loose things of the storey on the same surface, a few units apart, the first no smaller than the second: the
/// first is let go over the second, which it may hide.
std::vector<std::string> TwoNear(int storey) {
  const std::vector<std::string> loose = LooseOn(storey);
  constexpr float kNear = 6;
  for (std::size_t i = 0; i < loose.size(); ++i) {
    for (std::size_t j = i + 1; j < loose.size(); ++j) {
      const ObjectInit* a = ById(loose[i]);
      const ObjectInit* b = ById(loose[j]);
      if (a->IsSnappedToSurface() != b->IsSnappedToSurface() ||
          glm::distance(a->sortingPosition(), b->sortingPosition()) > kNear) {
        continue;
      }
      return WholeHouse::AreaOf(*a) >= WholeHouse::AreaOf(*b) ? std::vector{loose[i], loose[j]}
                                                              : std::vector{loose[j], loose[i]};
    }
  }
  return {};
}

/// Whether the holder takes it now, as a finger's snap would.
bool Takes(const ObjectInit& holderObject, const ObjectInit& object) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  return snapper && !Carrying::IsOrRestsOn(holderObject, object) && !Carrying::IsOrRestsOn(object, holderObject) &&
         SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) &&
         holder.CanSnapSomethingOnIt(object) == CanSnapSomethingOnItResult::Ok;
}

/// Puts it into the holder as a snap from a finger does, from the holder's middle.
bool Give(ObjectInit& holderObject, ObjectInit& object) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  const Vector3 middle = holderObject.sortingData().ToBounds(holderObject.transform()).center;
  object.TrySurfaceUnsnap();
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(true);
  object.transform().SetPosition({Vector2(middle), object.position().z});
  return TrySnap(holder, *object.GetProperty<ICustomSnapper>(), false);
}

/// A holder of the storey, but for dolls, and the first loose thing of the storey that it takes: the holder's id, then
/// the thing's.
std::vector<std::string> HolderAndThing(int storey) {
  const std::vector<std::string> loose = LooseOn(storey);
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    const ObjectInit* holder = ById(id);
    if (!holder || !holder->entity().activeInHierarchy() || holder->HasProperty<IDraggable>()) continue;
    for (const std::string& each : loose) {
      if (const ObjectInit* thing = ById(each); thing && Takes(*holder, *thing)) return {id, each};
    }
  }
  return {};
}

/// A thing in a holder of the storey, but for a doll's, that a finger may take out.
std::string InAHolder(int storey) {
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const ObjectInit* carrier = Carrying::CarrierOf(*object);
    const auto* snapper = object->GetProperty<ICustomSnapper>();
    if (!carrier || !snapper || !snapper->IsSnapped() || !object->HasProperty<IDraggable>() ||
        object->HasProperty<ICharacter>() || carrier->HasProperty<ICharacter>() ||
        object->maybeSpecialLocationRx().value() || !object->entity().activeInHierarchy() ||
        Carrying::OwnDraggable(*object) != object->GetProperty<IDraggable>() ||
        !object->GetProperty<IDraggable>()->IsInteractable() ||
        WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
      continue;
    }
    return object->GetObjectId().text();
  }
  return "";
}

/// A doll who stands on the storey, and the biggest loose thing of the storey that her left hand takes: her id, then
/// the thing's.
std::vector<std::string> DollAndThing(int storey) {
  const std::vector<std::string> dolls = WholeHouse::DollsOn(storey);
  if (dolls.empty()) return {};
  std::string biggest;
  float area = 0;
  for (const std::string& each : LooseOn(storey)) {
    const ObjectInit* thing = ById(each);
    const IHandHeld* item = thing ? thing->GetProperty<IHandHeld>() : nullptr;
    if (!item || item->handHeldType() != HandHeldType::HandHeld) continue;
    const bool isLeft = std::ranges::any_of(item->GetHoldAnimations(), [](const CharacterHandAnimationData& hold) {
      return hold.holdingHand != HoldingHand::Right;
    });
    if (isLeft && WholeHouse::AreaOf(*thing) > area) {
      area = WholeHouse::AreaOf(*thing);
      biggest = each;
    }
  }
  if (biggest.empty()) return {};
  return {dolls.front(), biggest};
}

/// A doll of the storey let down before the smallest thing on a top of it that it takes, where she comes to rest over
/// part of it, and the tallest piece of headgear of the house: her id, the thing's and the piece's.
std::vector<std::string> DollBeforeAThing(Play::Player& player, int storey) {
  const std::vector<std::string> dolls = WholeHouse::DollsOn(storey);
  const HeadgearInit* tallest = nullptr;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* piece = dynamic_cast<const HeadgearInit*>(object);
    if (piece && !piece->maybeSpecialLocationRx().value() &&
        (!tallest || piece->sortingData().size.y > tallest->sortingData().size.y)) {
      tallest = piece;
    }
  }
  if (dolls.empty() || !tallest) return {};
  const std::string pieceId = tallest->GetObjectId().text();
  for (const std::string& id : WholeHouse::TopsOf(storey)) {
    ObjectInit* top = ById(id);
    auto* doll = dynamic_cast<CharacterInit*>(ById(dolls.front()));
    ISurface* surface = top ? top->GetProperty<ISurface>() : nullptr;
    if (!doll || !surface || !WholeHouse::LookAt(player, *top)) continue;
    const std::vector<ObjectInit*> fit = WholeHouse::FitFor(*surface, storey);
    if (fit.empty()) continue;
    ObjectInit& thing = *fit.front();
    const Bounds bounds = surface->cachedCollider().bounds();
    WholeHouse::LetFallAt(thing, Vector2(bounds.center.x, bounds.max().y + 0.5f));
    WholeHouse::LetDownAt(*doll, Vector2(thing.sortingPosition().x, top->sortingPosition().y - kInFront));
    player.Do(fmt::format("wait {}", kRestSeconds));
    const std::string own = doll->entity().path();
    const std::vector<std::string> hiders = Play::HidersOf(thing.entity());
    if (thing.IsSnappedToSurface() == surface &&
        std::ranges::any_of(hiders, [&own](const std::string& path) { return path.starts_with(own); })) {
      return {doll->GetObjectId().text(), thing.GetObjectId().text(), pieceId};
    }
  }
  return {};
}

/// One play of a way on a storey, with or without a save on the way.
class OnItsWay {
 public:
  OnItsWay(const char* size, int storey) : _storey(storey) { WholeHouse::Enter(_house, size, storey); }

  /// Where each thing that it moved rests, once the view has come to it; `faults` gets what a child would miss. Nothing
  /// when the storey has nothing to play it with.
  std::vector<Rest> Play(Way way, bool isSaved, std::vector<std::string>& faults) {
    std::vector<std::string> moved;
    std::function<void()> setOff;
    if (!Prepare(way, moved, setOff)) return {};
    setOff();
    return Follow(moved, SecondsOnTheWay(way), isSaved, faults);
  }

  /// The same for a way that a script plays, and the things of those names that it moves.
  std::vector<Rest> Play(const std::vector<std::string>& lines, const std::vector<std::string>& names,
                         float secondsOnTheWay, bool isSaved, std::vector<std::string>& faults) {
    for (const std::string& line : lines) _player.Do(line);
    std::vector<std::string> moved;
    for (const std::string& name : names)
      moved.push_back(WholeHouse::ObjectOf(Play::FindEntity(name))->GetObjectId().text());
    return Follow(moved, secondsOnTheWay, isSaved, faults);
  }

 private:
  /// Saves that long after it set off, if asked, and gives where each of them rests.
  std::vector<Rest> Follow(const std::vector<std::string>& moved, float secondsOnTheWay, bool isSaved,
                           std::vector<std::string>& faults) {
    _player.Do(fmt::format("wait {}", secondsOnTheWay));
    const std::size_t count = CountOfThings();
    if (isSaved) {
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", _storey));
      if (CountOfThings() != count) {
        faults.push_back(fmt::format("{} things before the save, {} after the start", count, CountOfThings()));
      }
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::vector<Rest> rests;
    for (const std::string& id : moved) rests.push_back(RestOf(id, faults));
    return rests;
  }

  bool Prepare(Way way, std::vector<std::string>& moved, std::function<void()>& setOff) {
    switch (way) {
      case Way::LetGoOverAnother:
      case Way::LetGoOnAStoreyNotDrawn: {
        int storey = _storey;
        if (way == Way::LetGoOnAStoreyNotDrawn) {
          // Seen once, so that what lies there has come down where the house laid it out.
          const std::string room = WholeHouse::kRoomOnAnotherStorey.at(_storey);
          _player.Do("look " + room);
          _player.Do("wait 2");
          storey = WholeHouse::Floors().currentFloor();
          _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at((_storey + 2) % 4)));
          _player.Do("wait 2");
        }
        moved = TwoNear(storey);
        if (moved.empty()) return false;
        if (way == Way::LetGoOverAnother && !WholeHouse::LookAt(_player, *ById(moved[1]))) return false;
        setOff = [moved] {
          ObjectInit& thing = *ById(moved[0]);
          ScreenButtons::LetGoHere(thing, ById(moved[1])->sortingPosition() + Vector2(0, kHeightLetGo));
        };
        return true;
      }
      case Way::ThrownByAFinger: {
        moved = LooseOn(_storey);
        moved.resize(std::min<std::size_t>(moved.size(), 1));
        if (moved.empty() || !WholeHouse::LookAt(_player, *ById(moved[0]))) return false;
        const std::string name = Play::SteadyTargetName(ById(moved[0])->entity());
        setOff = [this, name] {
          _player.Do(fmt::format("down 0 {}@seen", name));
          _player.Do(fmt::format("move 0 {}@0,2 in 0.3", name));
          _player.Do(fmt::format("move 0 {}@1,0.3", name));
          _player.Do("up 0");
        };
        return true;
      }
      case Way::LetFallByAHolder: {
        const std::string id = InAHolder(_storey);
        if (id.empty() || !WholeHouse::LookAt(_player, *ById(id))) return false;
        moved = {id};
        setOff = [id] {
          ObjectInit& thing = *ById(id);
          thing.GetProperty<ICustomSnapper>()->TryUnsnap(false);
          Carrying::LetFall(thing, false);
        };
        return true;
      }
      case Way::PushedAside: {
        moved = LooseOn(_storey);
        std::erase_if(moved, [](const std::string& id) { return !ById(id)->GetProperty<Draggable>(); });
        moved.resize(std::min<std::size_t>(moved.size(), 1));
        if (moved.empty() || !WholeHouse::LookAt(_player, *ById(moved[0]))) return false;
        setOff = [id = moved[0]] { ById(id)->GetProperty<Draggable>()->PushAside(kPush); };
        return true;
      }
      case Way::GivenToAHolder: {
        const std::vector<std::string> two = HolderAndThing(_storey);
        if (two.empty() || !WholeHouse::LookAt(_player, *ById(two[0]))) return false;
        moved = {two[1]};
        setOff = [two] { Give(*ById(two[0]), *ById(two[1])); };
        return true;
      }
      case Way::GivenToADoll: {
        const std::vector<std::string> two = DollAndThing(_storey);
        if (two.empty() || !WholeHouse::LookAt(_player, *ById(two[0]))) return false;
        // What showed around her, which what she holds may push aside.
        std::vector<std::pair<float, std::string>> around;
        for (const auto& [object, at] : WholeHouse::ShownNow(_storey)) {
          const std::string id = object->GetObjectId().text();
          if (id != two[1] && glm::distance(Vector2(at), ById(two[0])->sortingPosition()) < 3) {
            around.emplace_back(at.x, id);
          }
        }
        moved = WholeHouse::LeftToRight(std::move(around));
        moved.insert(moved.begin(), two[1]);
        setOff = [two] {
          ObjectInit& thing = *ById(two[1]);
          thing.LeaveCarrier(true);
          ById(two[0])->GetProperty<ICharacter>()->HoldInHand(*thing.GetProperty<IHandHeld>(), true, false);
        };
        return true;
      }
      case Way::GivenToWearByADoll: {
        moved = DollBeforeAThing(_player, _storey);
        if (moved.empty()) return false;
        setOff = [moved] {
          WholeHouse::PutOn(dynamic_cast<CharacterInit&>(*ById(moved[0])),
                            dynamic_cast<HeadgearInit&>(*ById(moved[2])));
        };
        return true;
      }
    }
    return false;
  }

  /// Where it rests once the view has come to it, and what is wrong with that there.
  Rest RestOf(const std::string& id, std::vector<std::string>& faults) {
    ObjectInit* thing = ById(id);
    if (!thing) {
      faults.push_back(fmt::format("`{}` is gone", id));
      return {.id = id};
    }
    const std::string name = Play::SteadyTargetName(thing->entity());
    if (thing->maybeSpecialLocationRx().value()) return {.id = id, .name = name, .carrier = "the tray"};
    WholeHouse::LookAt(_player, *thing);
    if (!(thing = ById(id))) return {.id = id, .name = name};
    Entity& entity = thing->entity();
    const FloorManager& floors = WholeHouse::Floors();
    const Rest rest{.id = id,
                    .name = name,
                    .storey = floors.StoreyOf(entity),
                    .carrier = WholeHouse::HolderOf(*thing),
                    .at = Vector2(thing->position())};
    const std::string where = fmt::format("`{}` in `{}` at {:.2f},{:.2f}", name, rest.carrier, rest.at.x, rest.at.y);
    const Option<Walls> walls = floors.WallsAt(Vector2(thing->position()) + thing->sortingData().bottomOffset);
    if (!walls) faults.push_back(where + " lies in no room");
    if (!entity.activeInHierarchy() || !Play::IsInView(entity)) {
      faults.push_back(where + " is not in view where it rests");
      return rest;
    }
    const Entity* doors = WholeHouse::DoorsAround(*thing);
    if (Play::SeenShareOf(entity, doors) <= 0) {
      faults.push_back(fmt::format("{} is hidden, behind {}", where, fmt::join(Play::HidersOf(entity, doors), ", ")));
    }
    if (const Graphic* button = ScreenButtons::OverThingOrDrawing(entity)) {
      faults.push_back(fmt::format("{} rests under {}", where, button->entity().path()));
    }
    WholeHouse::NothingAtRestIsHidden(_player, rest.storey, where + ", around it", faults);
    return rest;
  }

  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// Where the play with the save brought each thing, where it rests elsewhere than without the save.
void SameRests(const std::vector<Rest>& played, const std::vector<Rest>& saved, std::vector<std::string>& faults) {
  ASSERT_EQ(saved.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    const Rest& was = played[i];
    const Rest& is = saved[i];
    if (is.carrier != was.carrier || is.storey != was.storey || glm::distance(is.at, was.at) > kSamePlace) {
      faults.push_back(
          fmt::format("`{}` rests in `{}` at {:.2f},{:.2f} on storey {}, not in `{}` at {:.2f},{:.2f} on "
                      "storey {} as without the save",
                      is.name, is.carrier, is.at.x, is.at.y, is.storey, was.carrier, was.at.x, was.at.y, was.storey));
    }
  }
}

std::string NamesOf(const std::vector<Rest>& rests) {
  std::vector<std::string> names;
  for (const Rest& each : rests) names.push_back(each.name);
  return fmt::format("{}", fmt::join(names, ", "));
}

class SavedOnItsWayTest : public testing::TestWithParam<std::tuple<Way, int, const char*>> {};

TEST_P(SavedOnItsWayTest, WhatIsOnItsWayWhenTheHouseIsSavedRestsInSightWhereThePlayWouldHaveBroughtIt) {
  const auto [way, storey, size] = GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::string> unsavedFaults;
  const std::vector<Rest> played = OnItsWay(size, storey).Play(way, false, unsavedFaults);
  std::vector<std::string> faults;
  const std::vector<Rest> saved = OnItsWay(size, storey).Play(way, true, faults);
  if (played.empty()) GTEST_SKIP() << "storey " << storey << " has nothing to play " << NameOf(way) << " with";
  SameRests(played, saved, faults);
  EXPECT_THAT(faults, testing::IsEmpty()) << NameOf(way) << " on storey " << storey << " at " << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("{} on storey {} at {}: {}\n", NameOf(way), storey, size, NamesOf(played));
}

INSTANTIATE_TEST_SUITE_P(EveryWayStoreyAndShapeOfScreen, SavedOnItsWayTest,
                         testing::Combine(testing::Values(Way::LetGoOverAnother, Way::LetGoOnAStoreyNotDrawn,
                                                          Way::ThrownByAFinger, Way::LetFallByAHolder, Way::PushedAside,
                                                          Way::GivenToAHolder, Way::GivenToADoll,
                                                          Way::GivenToWearByADoll),
                                          testing::Range(0, 4), testing::Values("1024x768", "1280x720", "2520x1080")));

/// A way that a machine or a toy of one storey plays, as a script sets it off.
struct Played {
  std::string_view name;
  int storey;
  std::vector<std::string> lines;
  /// What it moves, by the names of the script.
  std::vector<std::string> moved;
  float secondsOnTheWay;
  /// Whether a load takes it up where the play would have brought it: a snail that the load finds in the middle of its
  /// race waits at its lane's start again, and a car stops where it was saved.
  bool isTakenUp;
};

TEST(SavedOnItsWayTest, WhatAMachineOrAToyHasOnItsWayWhenTheHouseIsSavedRestsInSight) {
  const std::vector<Played> ways{
      {"thrown out by the black hole",
       3,
       {"look HologramBoard", "tap Switches/BlackHole", "wait 1", "drag crystal to HologramBoard@0,2.4",
        "until not active crystal", "tap BlackHole[2]"},
       {"crystal"},
       0.1f,
       true},
      {"a snail in the middle of its race",
       0,
       {"look snail_teal", "drag snail_coral to Lane1", "look SnailRace", "tap GateButton"},
       {"snail_coral"},
       1.5f,
       false},
      {"the toy car on its way along its track", 0, {"look RemoteCar", "down 0 Right"}, {"RemoteCar"}, 0.5f, false},
  };
  for (const Played& way : ways) {
    WholeHouse::ErrorLog errors;
    std::vector<std::string> unsavedFaults;
    const std::vector<Rest> played =
        OnItsWay("1280x720", way.storey).Play(way.lines, way.moved, way.secondsOnTheWay, false, unsavedFaults);
    std::vector<std::string> faults;
    const std::vector<Rest> saved =
        OnItsWay("1280x720", way.storey).Play(way.lines, way.moved, way.secondsOnTheWay, true, faults);
    if (way.isTakenUp) SameRests(played, saved, faults);
    EXPECT_THAT(faults, testing::IsEmpty()) << way.name;
    EXPECT_THAT(errors.Take(), testing::IsEmpty()) << way.name;
  }
}

}  // namespace
}  // namespace Vozira
