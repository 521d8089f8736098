// What a doll has in one hand shows beside what she has in the other, or in the same: every doll of each storey, where
// she stands and seated on the first seat there that takes her, facing either way, wears a glove (each kind) on one
// hand and is given a thing in the same hand, before or after the glove, or in the other hand; or she is given a thing
// in each hand, either way round. The things are the biggest and the smallest that a hand takes by itself and the
// biggest that takes both. Once the poses have come, each thing that she has shows at least in part, as the toddler's
// check asks of what rests. At every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <utility>

#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// For the poses of the holds to come, and for what they make come down again to do so.
constexpr float kPoseSeconds = 2.5f;

/// One thing to give, by id, and how.
struct Given {
  std::string id;
  bool isLeftHand = true;
};

/// The things of the house that a doll may have in hand, by id: one of each kind of glove, and of what a hand holds,
/// the biggest and the smallest held by one hand and the biggest held by both.
struct HandTable {
  std::vector<std::string> gloves;
  std::vector<std::string> held;
};

/// Out of the tray and of every hand, for a hand to take.
bool IsFree(const ObjectInit& object) {
  const IHandHeld* item = object.GetProperty<IHandHeld>();
  return item && !item->IsSnapped() && !object.maybeSpecialLocationRx().value() && object.HasProperty<IDraggable>();
}

HandTable TableOf(const Option<SizeRestriction>& hand) {
  HandTable table;
  std::map<std::string, std::string> gloves;  // One of each template.
  const ObjectInit* biggest = nullptr;
  const ObjectInit* smallest = nullptr;
  const ObjectInit* biggestOfBoth = nullptr;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    if (!item || !IsFree(*object) || (hand && !hand->Fits(object->sortingData()))) continue;
    const std::string id = object->GetObjectId().text();
    if (item->handHeldType() == HandHeldType::Glove) {
      gloves.try_emplace(id.substr(0, id.find('%')), id);
      continue;
    }
    const auto holds = item->GetHoldAnimations();
    const auto hasHold = [&holds](HoldingHand hand) {
      return std::ranges::find(holds, hand, &CharacterHandAnimationData::holdingHand) != holds.end();
    };
    const float area = WholeHouse::AreaOf(*object);
    if (hasHold(HoldingHand::Left) && hasHold(HoldingHand::Right)) {
      if (!biggest || area > WholeHouse::AreaOf(*biggest)) biggest = object;
      if (!smallest || area < WholeHouse::AreaOf(*smallest)) smallest = object;
    } else if (hasHold(HoldingHand::Both) && (!biggestOfBoth || area > WholeHouse::AreaOf(*biggestOfBoth))) {
      biggestOfBoth = object;
    }
  }
  for (const auto& [kind, id] : gloves) table.gloves.push_back(id);
  for (const ObjectInit* each : {biggest, smallest, biggestOfBoth}) {
    if (each) table.held.push_back(each->GetObjectId().text());
  }
  return table;
}

/// The pairs to give, each in the order given.
std::vector<std::pair<Given, Given>> PairsOf(const HandTable& table) {
  std::vector<std::pair<Given, Given>> pairs;
  for (const bool isLeft : {true, false}) {
    for (const std::string& glove : table.gloves) {
      for (const std::string& held : table.held) {
        // In the same hand, either given first, and in the other hand.
        pairs.push_back({{glove, isLeft}, {held, isLeft}});
        pairs.push_back({{held, isLeft}, {glove, isLeft}});
        pairs.push_back({{glove, isLeft}, {held, !isLeft}});
      }
    }
    for (const std::string& one : table.held) {
      for (const std::string& other : table.held) {
        if (one != other) pairs.push_back({{one, isLeft}, {other, !isLeft}});
      }
    }
  }
  return pairs;
}

class BothHands {
 public:
  explicit BothHands(const char* size) : _size(size) {}

  /// The faults of the storey; `tried` gets each doll, seat and pair given.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    WholeHouse::Enter(_house, _size, storey);
    for (const std::string& dollId : WholeHouse::DollsOn(storey)) {
      ObjectInit* doll = ById(dollId);
      if (!doll) continue;
      const HandTable table = TableOf(doll->GetProperty<IObjectGroup>()->sizeRestriction());
      const std::vector<std::pair<Given, Given>> pairs = PairsOf(table);
      std::vector<std::string> seats{""};
      if (std::string seat = FirstSeatFor(storey, dollId); !seat.empty()) seats.push_back(std::move(seat));
      for (const std::string& seat : seats) {
        for (const bool isMirrored : {false, true}) {
          for (const auto& [first, second] : pairs) {
            Give(storey, dollId, seat, isMirrored, first, second, tried, faults);
          }
        }
      }
    }
    return faults;
  }

 private:
  /// The first seat of the storey that takes her, by id; empty for none.
  static std::string FirstSeatFor(int storey, const std::string& dollId) {
    const ObjectInit* doll = ById(dollId);
    if (!doll) return "";
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::SeatsDolls(*object) || object->maybeSpecialLocationRx().value() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
        continue;
      }
      if (SnapTypes::TryInteractSnapTypes(object->GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                          doll->GetProperty<ICustomSnapper>()->GetSnapTypes())) {
        return object->GetObjectId().text();
      }
    }
    return "";
  }

  /// Seats her, where a seat is named, turns her the other way where `isMirrored`, gives her the two things, and
  /// judges once the poses have come; then lets the things fall where they came from, and her where she stood.
  void Give(int storey, const std::string& dollId, const std::string& seatId, bool isMirrored, const Given& first,
            const Given& second, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* doll = ById(dollId);
    if (!doll || doll->maybeSpecialLocationRx().value()) return;
    std::vector<std::pair<std::string, Vector2>> from;
    for (const Given* each : {&first, &second}) {
      const ObjectInit* thing = ById(each->id);
      if (!thing || !IsFree(*thing)) return;
      from.emplace_back(each->id, thing->sortingPosition());
    }
    const Vector2 dollFrom = doll->sortingPosition();
    std::string where = fmt::format("storey {}: `{}`", storey, Play::SteadyTargetName(doll->entity()));
    if (!seatId.empty()) {
      const Option<std::string> seated = WholeHouse::SeatAt(_player, dollId, seatId, kPoseSeconds);
      if (!seated) return;
      where += fmt::format(" seated on `{}`", *seated);
    } else if (!WholeHouse::LookAt(_player, *doll)) {
      return;
    }
    if (!(doll = ById(dollId))) return;
    const Vector3 facing = doll->transform().localScale();
    if (isMirrored) {
      doll->transform().SetLocalScale({-std::abs(facing.x), facing.y, facing.z});
      where += ", facing the other way";
    }
    for (const Given* each : {&first, &second}) {
      ObjectInit* thing = ById(each->id);
      if (!(doll = ById(dollId)) || !thing) return;
      where += fmt::format(", given `{}` in her {} hand", Play::SteadyTargetName(thing->entity()),
                           each->isLeftHand ? "left" : "right");
      thing->LeaveCarrier(true);
      doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), each->isLeftHand, false);
      _player.Do("wait 0.5");
    }
    _player.Do(fmt::format("wait {}", kPoseSeconds));
    bool isTried = false;
    for (const Given* each : {&first, &second}) {
      const ObjectInit* thing = ById(each->id);
      if (!thing || WholeHouse::HolderOf(*thing) != dollId) continue;
      isTried = true;
      Entity& held = thing->entity();
      // Shut doors, as the van's beside its seat, keep it from a finger on purpose.
      const Entity* doors = WholeHouse::DoorsAround(*thing);
      if (held.activeInHierarchy() && Play::IsInView(held) && Play::SeenShareOf(held, doors) == 0) {
        faults.push_back(fmt::format("{}: `{}` is hidden, behind {}", where, Play::SteadyTargetName(held),
                                     fmt::join(Play::HidersOf(held, doors), ", ")));
      }
    }
    if (isTried) tried.push_back(where);
    // As they were, for the next.
    if ((doll = ById(dollId))) doll->transform().SetLocalScale(facing);
    for (const auto& [id, foot] : from) {
      if (ObjectInit* thing = ById(id)) WholeHouse::LetFallAt(*thing, foot);
    }
    if ((doll = ById(dollId))) WholeHouse::LetFallAt(*doll, dollFrom);
    _player.Do("wait 1");
  }

  const char* _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

using BothHandsTest = WholeHouse::ShapeAndStorey;

TEST_P(BothHandsTest, WhatADollHasInOneHandShowsBesideWhatSheHasInTheOtherOrInTheSame) {
  const auto [size, storey] = GetParam();
  WholeHouse::PlayStoreyWith<BothHands>(size, storey);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, BothHandsTest, WholeHouse::EveryShapeAndStorey());

}  // namespace
}  // namespace Vozira
