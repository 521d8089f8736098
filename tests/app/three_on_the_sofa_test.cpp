// A seat that takes three dolls or more, as the sofa, filled one doll after another where the child lets each go over
// its middle, in every order, with a thing in the hands of one of them: a pile of plates, or a thing alone. The thing
// is given before any of them sits, between the sits or after the last, to each of the three in turn. Once all rest,
// every doll and all that the one holds is at least partly seen, and so is every other thing at rest there; and so
// again after a restart, whether the house was left at rest or a moment after the last step. Every such seat of the
// house, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "game/world/culling.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr int kDolls = 3;
constexpr float kRestSeconds = 2;
/// How long before the house is left the last step is taken, in the other way of leaving: within the first frames of
/// the seat's pose, before what she comes in front of is looked at.
constexpr float kJustAfterSeconds = 0.05f;

/// What one of them holds.
enum class Held { Pile, Single };

std::string_view NameOf(Held held) { return held == Held::Pile ? "a pile" : "a thing alone"; }

/// When the house is left for the restart.
enum class Leaving { AtRest, JustAfterTheLastStep };

/// The seats of the house that take more than two dolls, by id, with their storeys.
std::vector<std::pair<std::string, int>> SeatsOfThree() {
  std::vector<std::pair<std::string, int>> seats;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* holder = dynamic_cast<const SnapperHolder*>(object->GetProperty<ICustomSnapperHolder>());
    if (holder && holder->capacity() > 2 && WholeHouse::SeatsDolls(*object) &&
        !object->maybeSpecialLocationRx().value()) {
      seats.emplace_back(object->GetObjectId().text(), WholeHouse::Floors().StoreyOf(object->entity()));
    }
  }
  return seats;
}

/// One way of filling the seat: who sits in which turn, who is given the thing, and after how many have sat.
struct Case {
  std::array<int, kDolls> order;
  int holder;
  int givenAfter;
  Leaving leaving;
};

/// The orders in which the three may sit.
constexpr int kOrders = 6;

/// The cases of the `nth` order of sitting and that way of leaving: only those in which the thing is given once all
/// have sat (`isGivenToAFullSeat`), or only the others.
std::vector<Case> Cases(int nth, Leaving leaving, bool isGivenToAFullSeat) {
  std::array<int, kDolls> order{0, 1, 2};
  for (int i = 0; i < nth; ++i) std::ranges::next_permutation(order);
  std::vector<Case> cases;
  for (int holder = 0; holder < kDolls; ++holder) {
    for (int givenAfter = 0; givenAfter <= kDolls; ++givenAfter) {
      if ((givenAfter == kDolls) == isGivenToAFullSeat) cases.push_back({order, holder, givenAfter, leaving});
    }
  }
  return cases;
}

class ThreeOnASeat {
 public:
  ThreeOnASeat(const char* size, std::string seatId, int storey) : _seatId(std::move(seatId)), _storey(storey) {
    WholeHouse::Enter(_house, size, storey);
  }

  /// Three dolls that the seat takes, off it and standing on its storey's ground, and the thing, loose; false where
  /// the house has no such.
  bool SetUp(Held held) {
    ObjectInit* seat = ById(_seatId);
    if (!seat) return false;
    const auto* holder = seat->GetProperty<ICustomSnapperHolder>();
    const ISurface* ground = WholeHouse::Floors().groundOf(_storey);
    if (!holder || !ground) return false;
    const Bounds floor = ground->cachedCollider().bounds();
    const Bounds along = seat->sortingData().ToBounds(seat->transform());
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (_dolls.size() == kDolls || !object->HasProperty<ICharacter>() || !snapper ||
          object->maybeSpecialLocationRx().value() ||
          !SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes())) {
        continue;
      }
      _dolls.push_back(object->GetObjectId().text());
    }
    if (_dolls.size() < kDolls) return false;
    // They stand in a row on the ground to the left of the seat, or to its right where the room has no room there.
    const float room = 1.5f;
    const bool toTheLeft = along.min().x - kDolls * room > floor.min().x;
    for (std::size_t i = 0; i < _dolls.size(); ++i) {
      const float step = room * static_cast<float>(i + 1);
      const float x = toTheLeft ? along.min().x - step : along.max().x + step;
      WholeHouse::LetFallAt(*ById(_dolls[i]), {x, floor.center.y});
    }
    _player.Do("wait 1");
    _thing = ThingOf(held);
    return !_thing.empty();
  }

  /// Plays the case and tells what is hidden, before the restart and after it.
  void Play(const Case& played, std::vector<std::string>& faults) {
    const std::string where = fmt::format("{} given to {} after {} sat, sitting {}, {}", Name(_thing),
                                          Name(_dolls[played.holder]), played.givenAfter, Order(played),
                                          played.leaving == Leaving::AtRest ? "left at rest" : "left just after");
    for (int turn = 0; turn <= kDolls; ++turn) {
      const bool isLast = turn == kDolls || (turn == kDolls - 1 && played.givenAfter < kDolls);
      if (turn == played.givenAfter && !Give(_dolls[played.holder])) {
        faults.push_back(where + ": the thing could not be given");
        return;
      }
      if (turn == played.givenAfter) Wait(isLast && turn == kDolls, played.leaving);
      if (turn < kDolls) {
        if (!Seat(_dolls[played.order[turn]])) {
          faults.push_back(
              fmt::format("{}: {} could not be let go over the seat", where, Name(_dolls[played.order[turn]])));
          return;
        }
        Wait(isLast, played.leaving);
      }
    }
    if (played.leaving == Leaving::AtRest) Judge(where + ", at rest", faults);
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", _storey));
    _player.Do(fmt::format("wait {}", kRestSeconds));
    Judge(where + ", after the restart", faults);
  }

 private:
  std::string Order(const Case& played) const {
    std::vector<std::string> names;
    for (const int each : played.order) names.push_back(Name(_dolls[each]));
    return fmt::format("{}", fmt::join(names, ", "));
  }

  static std::string NameOf(const ObjectInit& object) { return Play::SteadyTargetName(object.entity()); }
  static std::string Name(const std::string& id) {
    const ObjectInit* object = ById(id);
    return object ? NameOf(*object) : id;
  }

  void Wait(bool isLast, Leaving leaving) {
    const bool isLeaving = isLast && leaving == Leaving::JustAfterTheLastStep;
    _player.Do(fmt::format("wait {}", isLeaving ? kJustAfterSeconds : kRestSeconds));
  }

  /// The bottom of a pile of three at least on the storey that a hand holds, or the widest thing alone that a hand
  /// holds, loose there.
  std::string ThingOf(Held held) const {
    std::string found;
    float widest = 0;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const IHandHeld* item = object->GetProperty<IHandHeld>();
      if (!item || item->handHeldType() != HandHeldType::HandHeld || item->GetHoldAnimations().empty() ||
          !WholeHouse::IsLoose(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != _storey) {
        continue;
      }
      const std::size_t carried = object->GetThisAndAllSnappedObjects().size();
      if (held == Held::Pile ? carried >= 3 : carried == 1) {
        const float width = object->sortingData().size.x;
        if (held == Held::Pile) return object->GetObjectId().text();
        if (width > widest) {
          widest = width;
          found = object->GetObjectId().text();
        }
      }
    }
    return found;
  }

  /// Into a hand of hers that holds it, as a finger gives it.
  bool Give(const std::string& dollId) {
    auto* doll = dynamic_cast<ICharacter*>(ById(dollId) ? ById(dollId)->GetProperty<ICharacter>() : nullptr);
    ObjectInit* thing = ById(_thing);
    if (!doll || !thing) return false;
    // In view of her, where she shows with it.
    WholeHouse::LookAt(_player, *ById(dollId));
    if (!(thing = ById(_thing))) return false;
    for (const bool isLeftHand : {true, false}) {
      doll->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, false);
      _player.Do("wait 0.1");
      if ((thing = ById(_thing)) && Carrying::IsOrRestsOn(*thing, *ById(dollId))) return true;
    }
    return false;
  }

  /// Let go over the middle of the seat, as a finger lets her go there.
  bool Seat(const std::string& dollId) {
    ObjectInit* seat = ById(_seatId);
    if (!seat) return false;
    WholeHouse::LookAt(_player, *seat);
    ObjectInit* doll = ById(dollId);
    if (!doll || !(seat = ById(_seatId))) return false;
    doll->LeaveCarrier(true);
    const Vector3 middle = Play::WorldPointOf(seat->entity());
    doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
    doll->commonArgs().cullingManager.RegisterAllObjects(*doll);
    return TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false);
  }

  /// Each doll, and each thing of the pile, wherever it is, is in view and at least partly seen; so is all else at rest
  /// on the storey in view.
  void Judge(const std::string& where, std::vector<std::string>& faults) {
    if (ObjectInit* seat = ById(_seatId)) WholeHouse::LookAt(_player, *seat);
    std::vector<std::string> judged = _dolls;
    if (ObjectInit* thing = ById(_thing)) {
      for (const ObjectInit* each : thing->GetThisAndAllSnappedObjects()) judged.push_back(each->GetObjectId().text());
    }
    for (const std::string& id : judged) {
      ObjectInit* object = ById(id);
      if (!object) {
        faults.push_back(fmt::format("{}: `{}` is gone", where, id));
        continue;
      }
      if (object->maybeSpecialLocationRx().value()) {
        faults.push_back(fmt::format("{}: `{}` is in the tray", where, NameOf(*object)));
        continue;
      }
      // Come down away from the seat, out of view, it is culled there until the view comes.
      if (!object->entity().activeInHierarchy() || !Play::IsInView(object->entity())) {
        WholeHouse::LookAt(_player, *object);
      }
      if (!(object = ById(id))) continue;
      Entity& entity = object->entity();
      if (!entity.activeInHierarchy() || Play::SeenShareOf(entity) <= 0) {
        faults.push_back(fmt::format("{}: `{}` in `{}` at {:.2f},{:.2f} is hidden, behind {}", where, NameOf(*object),
                                     WholeHouse::HolderOf(*object), object->position().x, object->position().y,
                                     fmt::join(Play::HidersOf(entity), ", ")));
      }
    }
    if (ObjectInit* seat = ById(_seatId)) WholeHouse::LookAt(_player, *seat);
    WholeHouse::NothingAtRestIsHidden(_player, _storey, where, faults);
  }

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
  std::string _seatId;
  int _storey;
  std::vector<std::string> _dolls;
  std::string _thing;
};

/// A shape of screen, what one of them holds, an order of sitting and a way of leaving: each a few cases, which
/// together play them all.
class ThreeOnASeatTest : public testing::TestWithParam<std::tuple<const char*, Held, int, Leaving>> {};

/// Plays the cases on every such seat of the house, and wants no fault.
void PlayEverySeat(bool isGivenToAFullSeat) {
  const auto [size, held, order, leaving] = ThreeOnASeatTest::GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::pair<std::string, int>> seats;
  {
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, size, 0);
    seats = SeatsOfThree();
  }
  // The living room's sofa is one.
  ASSERT_THAT(seats, testing::Not(testing::IsEmpty()));
  std::vector<std::string> faults;
  int played = 0;
  int failed = 0;
  for (const auto& [seatId, storey] : seats) {
    for (const Case& each : Cases(order, leaving, isGivenToAFullSeat)) {
      ThreeOnASeat house(size, seatId, storey);
      if (!house.SetUp(held)) continue;
      ++played;
      const std::size_t before = faults.size();
      house.Play(each, faults);
      if (faults.size() > before) ++failed;
    }
  }
  fmt::print("{} with {}, order {}, {}: {} played, {} failed\n", size, NameOf(held), order,
             leaving == Leaving::AtRest ? "left at rest" : "left just after", played, failed);
  EXPECT_GT(played, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size << ", " << NameOf(held);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(ThreeOnASeatTest, EveryDollAndWhatSheHoldsStaysInSightOnAFullSeatAndAfterARestart) { PlayEverySeat(false); }

// A doll given the thing once all three sit, where the seat has no room for her with it, gets up and comes down beside
// it, in sight and in the room: never into the tray, before the restart or after it.
TEST_P(ThreeOnASeatTest, ADollGivenAThingOnAFullSeatStaysInSightBesideItAndAfterARestart) { PlayEverySeat(true); }

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ThreeOnASeatTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Held::Pile, Held::Single), testing::Range(0, kOrders),
                                          testing::Values(Leaving::AtRest, Leaving::JustAfterTheLastStep)));

}  // namespace
}  // namespace Vozira
