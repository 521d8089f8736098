// A doll saved before her pose has come, as when the game is left with her in a finger, a moment after a finger has let
// her go, or a moment after she was seated, comes back at the next start as she was saved: her parts and what she holds
// stand where they stood when the save judged where she shows and what she hides, so that a thing that showed beside
// her then does not lie hidden behind what she holds after the load. Every doll of every storey, holding a thing, at
// every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "game/flow/game_controller.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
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

/// The first loose thing of the storey that her left hand can take.
ObjectInit* ThingForHerHand(int storey) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    if (!item || item->handHeldType() != HandHeldType::HandHeld || !WholeHouse::IsLoose(*object) ||
        WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
      continue;
    }
    const bool isLeft = std::ranges::any_of(item->GetHoldAnimations(), [](const CharacterHandAnimationData& hold) {
      return hold.holdingHand != HoldingHand::Right;
    });
    if (isLeft) return object;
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

}  // namespace
}  // namespace Vozira
