// From every storey, the floor arrows and every button of the lift, pressed one after the other while the view still
// glides, and while a finger carries a doll or a thing: the house ends on the storey that the presses name, with the
// cabin there and its doors open, and no press is left to act later. An arrow that cannot take a tap shows so, dimmed,
// for as long as it cannot.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/system/platform.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/floor.h"
#include "toolkit/ui/ui_button.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// A press: an arrow, or the lift's button of a storey, by its number.
using Press = int;
constexpr Press kUp = -1;
constexpr Press kDown = -2;

/// Of each sequence, at the pace of its presses.
struct Sequence {
  std::vector<Press> presses;
  double apart = 0;  ///< Seconds; a tap itself takes five frames.
  bool isCarrying = false;
  bool isADoll = false;  ///< That is carried, else a thing, where the view shows one.
};

/// Within a glide from storey to storey, which takes two seconds.
constexpr double kWithinAGlide = 0.3;
/// A walk over the whole house and the cabin's doors, with time to spare.
constexpr double kMostSecondsToSettle = 15;
/// For a press left over, which would lead off somewhere after all.
constexpr double kLaterSeconds = 2;

const std::vector<int> kStoreys{0, 1, 2, 3};
/// Narrow, wide and very wide, taken in turn from sequence to sequence.
const std::vector<std::string> kScreens{"1024x768", "1280x720", "2520x1080"};

/// Every press and every pair of presses, carried or not; and without a carried thing, the arrows as fast as a finger
/// goes, three and four times.
std::vector<Sequence> Sequences(int storeys, bool isCarrying) {
  std::vector<Press> all{kUp, kDown};
  for (int storey = 0; storey < storeys; ++storey) all.push_back(storey);
  std::vector<Sequence> sequences;
  for (const Press first : all) {
    sequences.push_back({{first}, 0, isCarrying, true});
    for (const Press second : all) {
      sequences.push_back({{first, second}, kWithinAGlide, isCarrying, sequences.size() % 2 == 0});
    }
  }
  for (int length = 3; length <= 4 && !isCarrying; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      Sequence arrows;
      for (int at = 0; at < length; ++at) arrows.presses.push_back((bits >> at & 1) != 0 ? kDown : kUp);
      sequences.push_back(arrows);
    }
  }
  return sequences;
}

std::string NameOf(Press press) {
  if (press == kUp) return "up";
  if (press == kDown) return "down";
  return "lift to " + std::to_string(press);
}

std::string NameOf(const Sequence& sequence) {
  std::string name = sequence.isCarrying ? sequence.isADoll ? "carrying a doll," : "carrying a thing," : "";
  for (const Press press : sequence.presses) name += " " + NameOf(press);
  return name + fmt::format(", {} s apart", sequence.apart);
}

bool IsDimmed(const UIButton& button) {
  using enum UIButton::State;
  const UIButton::State state = button.currentState();
  return state == Disabled || state == Alternative || state == AlternativeHighlighted;
}

class Presser {
 public:
  Presser(HeadlessApp& app, Play::Player& player) : _app(app), _player(player), _floors(WholeHouse::Floors()) {}

  /// What went wrong from `from`, each with the sequence.
  std::vector<std::string> Press(int from, const Sequence& sequence) {
    std::vector<std::string> faults;
    const std::string where = fmt::format("from storey {}, {}", from, NameOf(sequence));
    try {
      Press(from, sequence, [&](const std::string& fault) { faults.push_back(where + ": " + fault); });
    } catch (const Play::ScriptError& failure) {
      faults.push_back(where + ": " + failure.what());
      if (_player.fingers().contains(0)) _player.Do("up 0");
    }
    return faults;
  }

 private:
  void Press(int from, const Sequence& sequence, const std::function<void(const std::string&)>& fail) {
    GoTo(from);
    std::string carried;
    if (sequence.isCarrying) {
      carried = PickUpAThing(from, sequence.isADoll);
      if (carried.empty()) return fail("nothing to carry in view");
    }

    // Where the presses lead, as a child counts: an arrow a storey on from where the presses before lead, unless it
    // shows that it takes no tap; a button of the lift to its storey, once nothing is carried.
    int named = from;
    Option<int> namedWhenPutDown;
    for (const int press : sequence.presses) {
      if (press == kUp || press == kDown) {
        const int target = named + (press == kUp ? 1 : -1);
        const bool takes = !sequence.isCarrying && CanEnter(target);
        const std::string arrow = press == kUp ? "FloorUp" : "FloorDown";
        if (IsDimmed(Play::FindEntity(arrow).RequireComponent<UIButton>()) == takes) {
          fail(fmt::format("{} shows {} before storey {} has been named", arrow, takes ? "dimmed" : "bright", named));
        }
        if (takes) named = target;
        _player.Do("tap " + arrow);
      } else {
        _player.Do("tap " + ButtonFor(press));
        if (sequence.isCarrying) {
          namedWhenPutDown = press;
        } else {
          named = press;
        }
      }
      _app.Wait(sequence.apart);
    }
    if (sequence.isCarrying) {
      if (!_player.Holds("dragged " + carried)) fail(carried + " fell from the finger");
      _player.Do("up 0");
      if (namedWhenPutDown) named = *namedWhenPutDown;
    }

    Settle(named);
    _app.Wait(kLaterSeconds);
    if (_floors.currentFloor() != named) fail(fmt::format("ends on storey {}, not {}", _floors.currentFloor(), named));
    if (_floors.destination().value() != named) fail(fmt::format("still heads for {}", _floors.destination().value()));
    if (!WholeHouse::HasLiftArrived(named)) fail("the cabin is not there with its doors open");
    // What was let go lands where it was let go, before the lift sets off.
    const Entity& cabin = _floors.elevatorSurface()->GetInit().entity();
    if (sequence.isCarrying && _carried && _floors.StoreyOf(_carried->entity()) != from &&
        !_carried->entity().IsWithin(cabin)) {
      fail(fmt::format("{} has landed on storey {}", carried, _floors.StoreyOf(_carried->entity())));
    }
  }

  bool CanEnter(int storey) const {
    return storey >= 0 && storey < _floors.floorCount() && _floors.floor(storey).isFloorEnabled();
  }

  std::string ButtonFor(int storey) const {
    return _floors.floor(_floors.currentFloor()).floorButtons().at(storey)->entity().name();
  }

  void GoTo(int storey) {
    const Entity* lobby = _floors.floor(storey).entity().Find("Lobby");
    _player.Do("look " + Play::SteadyTargetName(*lobby));
    // The cabin comes after the view.
    Settle(storey);
    _app.Wait(0.5);
  }

  void Settle(int storey) {
    for (double waited = 0; waited < kMostSecondsToSettle && !WholeHouse::HasLiftArrived(storey); waited += 0.25)
      _app.Wait(0.25);
  }

  /// The name of a thing in view that a finger has taken hold of and carried beside the lift, a doll or not as asked
  /// where there is one; empty if none can be.
  std::string PickUpAThing(int storey, bool isADoll) {
    std::vector<ObjectInit*> things;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      Entity& entity = object->entity();
      // A part that slides along its furniture, such as the height gauge's tag, is held, but not carried off.
      if (object->HasProperty<IDraggable>() && !object->doNotSort() && _floors.StoreyOf(entity) == storey &&
          Play::IsInView(entity)) {
        things.push_back(object);
      }
    }
    std::ranges::partition(things,
                           [=](const ObjectInit* thing) { return thing->HasProperty<ICharacter>() == isADoll; });
    for (ObjectInit* thing : things) {
      const std::string name = Play::TargetName(thing->entity());
      if (!_player.Holds("seen " + name + " 0.5")) continue;
      _player.Do("down 0 " + name);
      _player.Do("move 0 Cabin@-2.5,1 in 0.5");
      if (_player.Holds("dragged " + name)) {
        _carried = *thing;
        return name;
      }
      // The finger has moved the view instead.
      _player.Do("up 0");
      GoTo(storey);
    }
    return "";
  }

  HeadlessApp& _app;
  Play::Player& _player;
  FloorManager& _floors;
  Handle<ObjectInit> _carried;
};

/// A storey, and whether a finger carries something meanwhile: each in an app of its own, as the runs are long.
class LiftPressesTest : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(LiftPressesTest, EveryPressCountsInTurnAndTheHouseEndsWhereThePressesName) {
  const auto [storey, isCarrying] = GetParam();
  WholeHouse::StartedApp house;
  ASSERT_THAT(WholeHouse::Storeys(), testing::ElementsAreArray(kStoreys)) << "each storey needs its own run";
  house.player.Do("enter " + std::to_string(storey));
  Presser presser(house.app, house.player);
  const std::vector<Sequence> sequences = Sequences(WholeHouse::Floors().floorCount(), isCarrying);
  for (size_t index = 0; index < sequences.size(); ++index) {
    const std::string& screen = kScreens[index % kScreens.size()];
    house.player.Do("resize " + screen);
    for (const std::string& fault : presser.Press(storey, sequences[index])) ADD_FAILURE() << screen << ", " << fault;
  }
}

INSTANTIATE_TEST_SUITE_P(Storeys, LiftPressesTest, testing::Combine(testing::ValuesIn(kStoreys), testing::Bool()));

}  // namespace
}  // namespace Vozira
