// What a doll takes in her hand, in every pose that the content gives an arm that holds, leaves in sight what showed
// behind it, and shows itself: every doll of each storey, where she stands and seated on every seat there that takes
// her, is given in either hand a thing of each way of holding (by the hand, raised, hugged, ...), and once the pose has
// come what she holds shows, and so does every thing at rest that showed before. Where a seated doll's hold makes a
// thing come down elsewhere, that thing is stood back where it was, her seat comes down as a finger puts it down, and
// the house is saved at once: what comes down again is saved where it rests, not on its way. At every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>

#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// For the pose of a hold to come, and for what it hides to come down again where it shows.
constexpr float kPoseSeconds = 2.5f;
/// The widest thing that a doll is given.
constexpr float kWidest = 2.5f;

/// Each way of holding that the content gives the left hand, by its animations, with the biggest thing of the house
/// held that way, by id.
std::map<std::string, std::string> ThingsOfEachPose() {
  std::map<std::string, std::pair<float, std::string>> found;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    const Vector3 size = object->sortingData().size;
    if (!item || item->handHeldType() != HandHeldType::HandHeld || object->maybeSpecialLocationRx().value() ||
        size.x > kWidest || !object->HasProperty<IDraggable>()) {
      continue;
    }
    for (const CharacterHandAnimationData& hold : item->GetHoldAnimations()) {
      if (hold.holdingHand == HoldingHand::Right) continue;
      const std::string pose = fmt::format("{}", fmt::join(hold.holdingAnimations, "+"));
      const float area = size.x * size.y;
      if (!found.contains(pose) || area > found[pose].first) found[pose] = {area, object->GetObjectId().text()};
    }
  }
  std::map<std::string, std::string> things;
  for (const auto& [pose, each] : found) things[pose] = each.second;
  return things;
}

class HeldInPoses {
 public:
  explicit HeldInPoses(const char* size) : _size(size) {}

  /// The faults of the storey; `tried` gets each doll and seat, with the poses given.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    WholeHouse::Enter(_house, _size, storey);
    const std::map<std::string, std::string> poses = ThingsOfEachPose();
    for (const std::string& doll : WholeHouse::DollsOn(storey)) {
      // Where she stands, and then on each seat of the storey that takes her.
      std::vector<std::string> seats{""};
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (WholeHouse::SeatsDolls(*object) && !object->maybeSpecialLocationRx().value() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          seats.push_back(object->GetObjectId().text());
        }
      }
      for (const std::string& seat : seats) {
        for (const auto& [pose, thing] : poses) {
          for (const bool isLeftHand : {true, false}) Give(storey, doll, seat, pose, thing, isLeftHand, tried, faults);
        }
      }
    }
    return faults;
  }

 private:
  /// Seats her, where a seat is named, gives her the thing, and judges once the pose has come; then takes the thing
  /// back out of her hand and lets it fall where it came from, and her off the seat.
  void Give(int storey, const std::string& dollId, const std::string& seatId, const std::string& pose,
            const std::string& thingId, bool isLeftHand, std::vector<std::string>& tried,
            std::vector<std::string>& faults) {
    ObjectInit* doll = ById(dollId);
    ObjectInit* thing = ById(thingId);
    if (!doll || !thing || doll->maybeSpecialLocationRx().value() || Carrying::IsOrRestsOn(*doll, *thing) ||
        Carrying::IsOrRestsOn(*thing, *doll)) {
      return;
    }
    const Vector2 dollFrom = doll->sortingPosition();
    const Vector2 thingFrom = thing->sortingPosition();
    std::string where = fmt::format("storey {}: `{}`", storey, Play::SteadyTargetName(doll->entity()));
    if (!seatId.empty()) {
      const Option<std::string> seated = WholeHouse::SeatAt(_player, dollId, seatId, kPoseSeconds);
      if (!seated) return;
      where += fmt::format(" seated on `{}`", *seated);
    } else if (!WholeHouse::LookAt(_player, *doll)) {
      return;
    }
    if (!(doll = ById(dollId)) || !(thing = ById(thingId))) return;
    where += fmt::format(" given `{}` ({}) in her {} hand", Play::SteadyTargetName(thing->entity()), pose,
                         isLeftHand ? "left" : "right");
    tried.push_back(where);
    const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
    const std::vector<Stood> stood = StoodOf(shown, *doll, *thing);
    thing->LeaveCarrier(true);
    doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
    _player.Do(fmt::format("wait {}", kPoseSeconds));
    if ((doll = ById(dollId)) && (thing = ById(thingId)) && WholeHouse::HolderOf(*thing) == dollId) {
      Entity& held = thing->entity();
      // Shut doors, as the van's, keep it from a finger on purpose.
      const Entity* doors = WholeHouse::DoorsAround(*thing);
      if (held.activeInHierarchy() && Play::IsInView(held) && Play::SeenShareOf(held, doors) == 0) {
        faults.push_back(
            fmt::format("{}: it is hidden, behind {}", where, fmt::join(Play::HidersOf(held, doors), ", ")));
      }
      WholeHouse::HidesNothing(shown, *doll, where, faults);
    }
    if (!seatId.empty()) SavedAsHerSeatComesDown(dollId, thingId, stood, where, faults);
    // As they were, for the next.
    if ((thing = ById(thingId))) WholeHouse::LetFallAt(*thing, thingFrom);
    if ((doll = ById(dollId))) WholeHouse::LetFallAt(*doll, dollFrom);
    _player.Do("wait 1");
  }

  /// A loose thing and where it stood, on what.
  struct Stood {
    std::string id;
    ISurface* surface;
    Vector2 foot;
    Vector3 position;
  };

  static std::vector<Stood> StoodOf(const std::map<const ObjectInit*, Vector3>& shown, const ObjectInit& doll,
                                    const ObjectInit& thing) {
    std::vector<Stood> stood;
    for (const auto& [object, position] : shown) {
      ISurface* surface = object->IsSnappedToSurface();
      if (object != &doll && object != &thing && surface) {
        stood.push_back({object->GetObjectId().text(), surface, object->sortingPosition(), position});
      }
    }
    return stood;
  }

  /// Where her hold made things come down elsewhere: stands them back, and saves as soon as her seat has come down
  /// again, before she is judged there. What comes down once more is at rest when the save has settled her.
  static void SavedAsHerSeatComesDown(const std::string& dollId, const std::string& thingId,
                                      const std::vector<Stood>& stood, const std::string& where,
                                      std::vector<std::string>& faults) {
    std::vector<const Stood*> moved;
    for (const Stood& each : stood) {
      const ObjectInit* object = ById(each.id);
      if (object && glm::distance(each.position, object->position()) > WholeHouse::kAtRest) moved.push_back(&each);
    }
    ObjectInit* doll = ById(dollId);
    const ObjectInit* thing = ById(thingId);
    if (moved.empty() || !doll || !thing || WholeHouse::HolderOf(*thing) != dollId) return;
    for (const Stood* each : moved) {
      if (ObjectInit* object = ById(each->id)) WholeHouse::StandAt(*object, *each->surface, each->foot);
    }
    doll->GetProperty<ICharacter>()->CarrierCameDown();
    doll->GetProperty<IFinishesForSave>()->FinishForSave();
    for (const Stood* each : moved) {
      const ObjectInit* object = ById(each->id);
      const auto* draggable = object ? object->GetProperty<IDraggable>() : nullptr;
      if (draggable && draggable->isFalling()) {
        faults.push_back(fmt::format("{}, saved as her seat came down: `{}` is saved on its way down", where,
                                     Play::SteadyTargetName(object->entity())));
      }
    }
  }

  const char* _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

using HeldInPosesTest = WholeHouse::ShapeAndStorey;

TEST_P(HeldInPosesTest, WhatADollTakesInAnyPoseShowsAndLeavesWhatShowedBehindItInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::PlayStoreyWith<HeldInPoses>(size, storey);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, HeldInPosesTest, WholeHouse::EveryShapeAndStorey());

}  // namespace
}  // namespace Vozira
