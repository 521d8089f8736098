// A doll saved before her pose has come, as when the game is left with her in a finger, a moment after a finger has let
// her go, or a moment after she was seated, comes back at the next start as she was saved: her parts and what she holds
// stand where they stood when the save judged where she shows and what she hides, so that a thing that showed beside
// her then does not lie hidden behind what she holds after the load. Every doll of every storey, holding a thing, at
// every shape of screen. And a doll on anything that takes her, every seat, bed, scale and machine of a storey and the
// lift's cabin, empty-handed or with a thing in each hand that it leaves free and a hat, left a moment before her
// seat's pose has come, just after, or at rest: after the start she is in view there, and she and all she holds and
// wears stand on what carries them exactly as saved, turned as saved. Only her breath, whose phase each start chooses
// afresh, may sway them.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>

#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/flow/game_controller.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "put_on.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// For a hold's pose to come and settle.
constexpr float kPoseSeconds = 2;
/// How long before the save a finger lets her go, or a seat takes her: within the first frames of her new pose.
constexpr float kSecondsBeforeTheSave = 0.05f;
/// Her breath, whose phase each start chooses afresh, moves her a little: a part stands as saved where it passes within
/// this of its saved place as she breathes.
constexpr float kSamePose = 0.02f;
/// Longer than a breath, the longest of her clips that loop, and how often she is looked at meanwhile.
constexpr float kBreathSeconds = 6.5f;
constexpr float kLookEvery = 0.05f;

enum class Way { CarriedWhenSaved, LetGoJustBefore, SeatedJustBefore };

std::string_view NameOf(Way way) {
  switch (way) {
    case Way::CarriedWhenSaved: return "carried by a finger when saved";
    case Way::LetGoJustBefore: return "let go just before the save";
    case Way::SeatedJustBefore: return "seated just before the save";
  }
  return "";
}

/// Where each part of her that is drawn and touched, and of what she holds, stands: by its path under her.
std::map<std::string, Vector2> PartsOf(const ObjectInit& doll) {
  std::map<std::string, Vector2> parts;
  const std::string own = doll.entity().path();
  for (const Collider* collider : doll.entity().GetComponentsInChildren<Collider>()) {
    if (!collider->enabled()) continue;
    parts[collider->entity().path().substr(own.size())] = Vector2(collider->bounds().center);
  }
  return parts;
}

/// The first loose thing of the storey that her left hand can take. `onlyIn` asks for one that she holds in that hand
/// alone, leaving the other free, but for `except`.
ObjectInit* ThingForHerHand(int storey, Option<bool> onlyIn = None, const ObjectInit* except = nullptr) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    if (object == except || !item || item->handHeldType() != HandHeldType::HandHeld || !WholeHouse::IsLoose(*object) ||
        WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
      continue;
    }
    const bool fits = std::ranges::any_of(item->GetHoldAnimations(), [&](const CharacterHandAnimationData& hold) {
      return onlyIn ? hold.holdingHand == (*onlyIn ? HoldingHand::Left : HoldingHand::Right)
                    : hold.holdingHand != HoldingHand::Right;
    });
    if (fits) return object;
  }
  return nullptr;
}

/// The first seat of the storey that takes her and has room, or null.
ObjectInit* SeatFor(int storey, const ObjectInit& doll) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (!WholeHouse::SeatsDolls(*object) || object->maybeSpecialLocationRx().value() ||
        !object->entity().activeInHierarchy() || WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
      continue;
    }
    auto& seat = *object->GetProperty<ICustomSnapperHolder>();
    if (SnapTypes::TryInteractSnapTypes(seat.GetSnapTypes(), doll.GetProperty<ICustomSnapper>()->GetSnapTypes()) &&
        seat.CanSnapSomethingOnIt(doll) == CanSnapSomethingOnItResult::Ok) {
      return object;
    }
  }
  return nullptr;
}

class PosedAsSaved {
 public:
  PosedAsSaved(const char* size, int storey) : _size(size), _storey(storey) {}

  /// The faults of every doll of the storey; `tried` gets each.
  std::vector<std::string> Play(Way way, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    WholeHouse::Enter(_house, _size, _storey);
    for (const std::string& id : WholeHouse::DollsOn(_storey)) Save(way, id, tried, faults);
    return faults;
  }

 private:
  /// Saves her that way with a thing in her hand, and starts again from that save.
  void Save(Way way, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* doll = ById(id);
    if (!doll || !doll->IsSnappedToSurface() || doll->maybeSpecialLocationRx().value() ||
        !WholeHouse::LookAt(_player, *doll)) {
      return;
    }
    const bool holds = std::ranges::any_of(WholeHouse::AllObjects(), [doll](const ObjectInit* each) {
      return each->HasProperty<IHandHeld>() && Carrying::CarrierOf(*each) == doll;
    });
    if (!holds) {
      ObjectInit* thing = ThingForHerHand(_storey);
      if (!thing) return;
      thing->LeaveCarrier(true);
      doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), true, false);
      _player.Do(fmt::format("wait {}", kPoseSeconds));
    }
    if (!(doll = ById(id))) return;
    const std::string name = Play::SteadyTargetName(doll->entity());
    const std::string where = fmt::format("storey {}: `{}` {}", _storey, name, NameOf(way));
    switch (way) {
      case Way::CarriedWhenSaved:
      case Way::LetGoJustBefore:
        _player.Do(fmt::format("down 0 {}/Trunk", name));
        _player.Do(fmt::format("move 0 {}/Trunk@1,0.5 in 0.3", name));
        if (way == Way::LetGoJustBefore) _player.Do("up 0");
        break;
      case Way::SeatedJustBefore: {
        ObjectInit* seat = SeatFor(_storey, *doll);
        if (!seat ||
            !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) {
          return;
        }
        break;
      }
    }
    if (way != Way::CarriedWhenSaved) _player.Do(fmt::format("wait {}", kSecondsBeforeTheSave));
    tried.push_back(where);
    WholeHouse::OfTheHouse<GameController>().TrySave("a test");
    _player.fingers().clear();
    doll = ById(id);
    const std::map<std::string, Vector2> saved = PartsOf(*doll);
    const Vector2 at(doll->position());
    _player.Do("kill");
    _player.Do(fmt::format("enter {}", _storey));
    if (!(doll = ById(id)) || !WholeHouse::LookAt(_player, *doll)) {
      faults.push_back(where + ": she is not in view after the start");
      return;
    }
    // Where each part comes as she breathes, from where she stands: a load may let her step in from a wall.
    std::map<std::string, std::pair<Vector2, Vector2>> breathed;
    for (float seconds = 0; seconds < kBreathSeconds && (doll = ById(id)); seconds += kLookEvery) {
      const Vector2 shift = Vector2(doll->position()) - at;
      for (const auto& [part, stands] : PartsOf(*doll)) {
        const auto [range, isNew] = breathed.try_emplace(part, stands - shift, stands - shift);
        range->second = {glm::min(range->second.first, stands - shift), glm::max(range->second.second, stands - shift)};
      }
      _player.Do(fmt::format("wait {}", kLookEvery));
    }
    for (const auto& [part, stood] : saved) {
      const auto found = breathed.find(part);
      if (found == breathed.end()) {
        faults.push_back(fmt::format("{}: `{}` is gone after the start", where, part));
        continue;
      }
      const auto [low, high] = found->second;
      if (glm::distance(glm::clamp(stood, low, high), stood) > kSamePose) {
        faults.push_back(fmt::format(
            "{}: `{}` stood at {:.2f},{:.2f} as saved, and between {:.2f},{:.2f} and {:.2f},{:.2f} after the start",
            where, part, stood.x, stood.y, low.x, low.y, high.x, high.y));
      }
    }
  }

  const char* _size;
  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class PosedAsSavedTest : public testing::TestWithParam<std::tuple<Way, int, const char*>> {};

TEST_P(PosedAsSavedTest, ADollSavedBeforeHerPoseHasComeComesBackAsSheWasSaved) {
  const auto [way, storey, size] = GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::string> tried;
  const std::vector<std::string> faults = PosedAsSaved(size, storey).Play(way, tried);
  for (const std::string& fault : faults) fmt::print("{}\n", fault);
  if (tried.empty()) GTEST_SKIP() << "storey " << storey << " has no doll to save " << NameOf(way);
  EXPECT_THAT(faults, testing::IsEmpty()) << NameOf(way) << " on storey " << storey << " at " << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("{} on storey {} at {}: {} tried\n", NameOf(way), storey, size, tried.size());
}

INSTANTIATE_TEST_SUITE_P(EveryWayStoreyAndShapeOfScreen, PosedAsSavedTest,
                         testing::Combine(testing::Values(Way::CarriedWhenSaved, Way::LetGoJustBefore,
                                                          Way::SeatedJustBefore),
                                          testing::Range(0, 4), testing::Values("1024x768", "1280x720", "2520x1080")));

/// How far a doll, or what she holds or wears, may stand from where she was saved on what carries her after a load, and
/// how far turned, in degrees: what the save keeps of a place, and no more.
constexpr float kAsSaved = 1e-3f;

/// Where it stands on what carries it, and what that is.
struct Held {
  std::string holder;
  Vector2 local;
  float turn = 0;
};

/// Where she stands, and all that she holds and wears, with what they carry, by id.
std::map<std::string, Held> HeldBy(const ObjectInit& doll) {
  std::map<std::string, Held> held;
  const std::string own = doll.entity().path();
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object != &doll && !object->entity().path().starts_with(own + "/")) continue;
    const Transform& at = object->transform();
    held[object->GetObjectId().text()] = {WholeHouse::HolderOf(*object), Vector2(at.localPosition()), at.localAngle()};
  }
  return held;
}

/// The holders of the storey that take that doll, but for dolls: seats, beds, the scales, the treadmill, the van's
/// seats and whatever else her snap types meet.
std::vector<std::string> HoldersOfDolls(int storey, const ObjectInit& doll) {
  std::vector<std::string> ids;
  const auto& snapper = *doll.GetProperty<ICustomSnapper>();
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    const ObjectInit* object = ById(id);
    if (object && SnapTypes::TryInteractSnapTypes(object->GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                                  snapper.GetSnapTypes())) {
      ids.push_back(id);
    }
  }
  return ids;
}

/// The first headgear that lies loose on the storey, or else in the house, or null.
HeadgearInit* AHat(int storey) {
  HeadgearInit* found = nullptr;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    auto* hat = dynamic_cast<HeadgearInit*>(object);
    if (!hat || !WholeHouse::IsLoose(*object)) continue;
    if (WholeHouse::Floors().StoreyOf(object->entity()) == storey) return hat;
    if (!found) found = hat;
  }
  return found;
}

/// When the house is left after she was seated with what she has.
enum class Moment { BeforeHerPose, JustAfterHerPose, AtRest };

std::string_view NameOf(Moment moment) {
  switch (moment) {
    case Moment::BeforeHerPose: return "before her seat's pose has come";
    case Moment::JustAfterHerPose: return "just after her seat's pose has come";
    case Moment::AtRest: return "at rest";
  }
  return "";
}

float SecondsOf(Moment moment) {
  switch (moment) {
    case Moment::BeforeHerPose: return kSecondsBeforeTheSave;
    case Moment::JustAfterHerPose: return 0.35f;
    case Moment::AtRest: return kPoseSeconds;
  }
  return 0;
}

class SeatedAsSaved {
 public:
  SeatedAsSaved(const char* size, int storey) : _size(size), _storey(storey) {}

  /// The faults of every holder of the storey that takes a doll, or of the lift's cabin where it stands at the storey;
  /// `tried` gets each case.
  std::vector<std::string> Play(bool inTheCabin, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    WholeHouse::Enter(_house, _size, _storey);
    const std::vector<std::string> dolls = WholeHouse::DollsOn(_storey);
    if (dolls.empty()) return faults;
    const ObjectInit* first = ById(dolls.front());
    std::vector<std::string> holders;
    if (!inTheCabin) {
      holders = HoldersOfDolls(_storey, *first);
    } else if (WholeHouse::HasLiftArrived(_storey)) {
      holders.push_back(WholeHouse::Floors().elevatorSurface()->GetInit().GetObjectId().text());
    }
    for (const std::string& seat : holders) {
      // Each doll in turn, as they differ in size.
      for (std::size_t turn = 0; turn < dolls.size(); ++turn) {
        std::vector<std::string> inTurn = dolls;
        std::ranges::rotate(inTurn, inTurn.begin() + static_cast<std::ptrdiff_t>(turn));
        for (const bool isLaden : {false, true}) {
          for (const Moment moment : {Moment::BeforeHerPose, Moment::JustAfterHerPose, Moment::AtRest}) {
            Seat(seat, inTurn, isLaden, moment, tried, faults);
          }
        }
      }
    }
    return faults;
  }

 private:
  /// Seats a doll there, empty-handed or with a thing in each hand and a hat, leaves the house at that moment and
  /// enters it again: she and all she has stand as saved.
  void Seat(const std::string& seatId, const std::vector<std::string>& dolls, bool isLaden, Moment moment,
            std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* seat = ById(seatId);
    if (!seat || seat->maybeSpecialLocationRx().value() || !WholeHouse::LookAt(_player, *seat)) return;
    // A seat, or the cabin's floor that she stands on.
    auto* holder = seat->GetProperty<ICustomSnapperHolder>();
    // The first doll who sits there, or whom it takes.
    ObjectInit* doll = nullptr;
    for (const std::string& id : dolls) {
      ObjectInit* each = ById(id);
      if (!each || each->maybeSpecialLocationRx().value() || Carrying::IsHeld(*each)) continue;
      if (Carrying::CarrierOf(*each) == seat ||
          (!Carrying::IsOrRestsOn(*seat, *each) &&
           (!holder || holder->CanSnapSomethingOnIt(*each) == CanSnapSomethingOnItResult::Ok))) {
        doll = each;
        break;
      }
    }
    if (!doll) return;
    const std::string id = doll->GetObjectId().text();
    auto* character = dynamic_cast<CharacterInit*>(doll);
    if (!character) return;
    // Empty-handed, or with a thing in each hand that the seat leaves free and a hat.
    for (const bool isLeft : {true, false}) {
      while (IHandHeld* item = character->TryGetHandHeld(isLeft)) {
        character->TryDropItem(*item);
        Carrying::LetFall(item->GetInit(), true);
      }
    }
    _player.Do("wait 1");
    if (!(doll = ById(id)) || !(seat = ById(seatId))) return;
    if (auto* floor = seat->GetProperty<ISurface>(); floor && !holder) {
      const Bounds top = floor->cachedCollider().bounds();
      WholeHouse::StandAt(*doll, *floor, {top.center.x, top.max().y});
    } else {
      doll->LeaveCarrier(true);
      const Vector3 middle = Play::WorldPointOf(seat->entity());
      doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
      doll->commonArgs().cullingManager.UpdateObject(*doll);
      if (!TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) return;
    }
    if (WholeHouse::HolderOf(*doll) != seatId) return;
    character = dynamic_cast<CharacterInit*>(doll);
    std::string has = "empty-handed";
    if (isLaden) {
      std::vector<std::string> given;
      const ObjectInit* left = nullptr;
      for (const bool isLeft : {true, false}) {
        if (character->IsHandDisabledBySnapperHolder(isLeft)) continue;
        ObjectInit* thing = ThingForHerHand(_storey, isLeft, left);
        if (!thing) continue;
        thing->LeaveCarrier(true);
        character->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeft, false);
        if (character->TryGetHandHeld(isLeft) != thing->GetProperty<IHandHeld>()) continue;
        if (isLeft) left = thing;
        given.push_back(
            fmt::format("`{}` in her {} hand", Play::SteadyTargetName(thing->entity()), isLeft ? "left" : "right"));
      }
      if (HeadgearInit* hat = AHat(_storey); hat && WholeHouse::PutOn(*character, *hat)) {
        given.push_back(fmt::format("`{}` on her head", Play::SteadyTargetName(hat->entity())));
      }
      if (given.empty()) return;
      has = fmt::format("with {}", fmt::join(given, ", "));
    }
    _player.Do(fmt::format("wait {}", SecondsOf(moment)));
    if (!(doll = ById(id))) return;
    const std::string where = fmt::format("storey {}: `{}` on `{}` {}, left {}", _storey,
                                          Play::SteadyTargetName(doll->entity()), seatId, has, NameOf(moment));
    tried.push_back(where);
    WholeHouse::OfTheHouse<GameController>().TrySave("a test");
    const std::map<std::string, Held> saved = HeldBy(*ById(id));
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", _storey));
    _player.Do(fmt::format("wait {}", kPoseSeconds));
    // With a driver at its wheel and its doors shut, the van drives off as the house starts, her with it, and brings
    // her back.
    WholeHouse::WaitForTheVans(_player);
    if (!(doll = ById(id))) return faults.push_back(where + ": she is gone after the start");
    if (!WholeHouse::LookAt(_player, *doll)) faults.push_back(where + ": she is not in view after the start");
    if (!(doll = ById(id))) return;
    const std::map<std::string, Held> loaded = HeldBy(*doll);
    for (const auto& [thing, was] : saved) {
      const auto now = loaded.find(thing);
      if (now == loaded.end()) {
        faults.push_back(fmt::format("{}: `{}` is no longer hers after the start", where, thing));
      } else if (now->second.holder != was.holder || glm::distance(now->second.local, was.local) > kAsSaved ||
                 std::abs(now->second.turn - was.turn) > kAsSaved) {
        faults.push_back(
            fmt::format("{}: `{}` stood at {:.4f},{:.4f} turned {:.3f} on `{}` as saved, and at "
                        "{:.4f},{:.4f} turned {:.3f} on `{}` after the start",
                        where, thing, was.local.x, was.local.y, was.turn, was.holder, now->second.local.x,
                        now->second.local.y, now->second.turn, now->second.holder));
      }
    }
    for (const auto& [thing, now] : loaded) {
      if (!saved.contains(thing)) faults.push_back(fmt::format("{}: `{}` is hers after the start", where, thing));
    }
  }

  const char* _size;
  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class SeatedAsSavedTest : public testing::TestWithParam<std::tuple<int, const char*>> {
 protected:
  static void Play(bool inTheCabin) {
    const auto [storey, size] = GetParam();
    WholeHouse::ErrorLog errors;
    std::vector<std::string> tried;
    const std::vector<std::string> faults = SeatedAsSaved(size, storey).Play(inTheCabin, tried);
    for (const std::string& fault : faults) fmt::print("{}\n", fault);
    EXPECT_THAT(tried, testing::Not(testing::IsEmpty())) << "storey " << storey;
    EXPECT_THAT(faults, testing::IsEmpty()) << "storey " << storey << " at " << size;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
    fmt::print("storey {} at {}: {} tried, {} faults\n", storey, size, tried.size(), faults.size());
  }
};

TEST_P(SeatedAsSavedTest, ADollOnAnythingThatTakesHerComesBackWithAllSheHasWhereSheWasSaved) { Play(false); }

// The cabin opens its doors as the house starts: she stays among the others who ride with her, as saved.
TEST_P(SeatedAsSavedTest, ADollInTheLiftsCabinComesBackWithAllSheHasWhereSheWasSaved) { Play(true); }

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SeatedAsSavedTest,
                         testing::Combine(testing::Range(0, 4), testing::Values("1024x768", "1280x720", "2520x1080")));

}  // namespace
}  // namespace Vozira
