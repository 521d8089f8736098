// What a holder is given while the view is still on its way, to a place where the holder lies under a button of the
// screen, comes clear of every button once the view has come to rest, and is seen there. The view goes there each way
// that it moves by itself: a look at a thing, as a signpost takes it; a finger's scroll, gliding on once let go; a
// floor arrow from the storey below or above; and a stop of the lift. Every holder that a finger may let a thing go
// over, loose ones too, under each button, is given a thing at several moments of the move, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "game/actions/navigation_actions.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "toolkit/ui/ui_button.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// How the view is brought to where it rests.
enum class Move { Look, Glide, FloorArrow, LiftStop };

constexpr std::array kButtons{"HomeButton", "FloorUp", "FloorDown", "TrayButton"};
/// Frames after the move has begun at which the holder is given a thing: at once, and on through the move, the last
/// just before a move of the storeys or a look ends; as many times later on a walk over two storeys.
constexpr std::array kMoments{1, 36, 72, 114};
/// How long a move takes at most, and then how long what the holder was given takes to come to its place, and the view
/// to move aside from it.
constexpr float kMoveSeconds = 2.5f;
constexpr float kRestSeconds = 2;
constexpr float kViewMoveSeconds = 3;
/// How far from its resting place a look or a scroll sets out.
constexpr float kSetOut = 6;
/// The steps of a finger that throws the view, and how far the view glides from a step of one unit, as a glide slows
/// to nothing: the whole way, in steps.
constexpr int kFlickFrames = 6;
constexpr float kGlideInSteps = 20;
/// Of what a touch takes it by, what must show with no other collider over it, for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// Frames for a storey to be reached where the view moves at once.
constexpr int kMostFramesToChangeStorey = 600;

const char* NameOf(Move move) {
  switch (move) {
    case Move::Look: return "a look";
    case Move::Glide: return "a glide";
    case Move::FloorArrow: return "a floor arrow";
    case Move::LiftStop: return "a lift stop";
  }
  return "";
}

class PlacedAsTheViewMoves {
 public:
  explicit PlacedAsTheViewMoves(std::string_view size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What lies under a button, or is not seen, where the view has come to rest. `tried` gets each holder, the button,
  /// the thing and the moment.
  std::vector<std::string> Play(int storey, Move move, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      // Where two buttons stand one over the other, the place of a holder may lie under both from one view.
      std::set<float> rests;
      for (const char* button : kButtons) {
        const Option<float> rest = RestingPlaceUnder(storey, id, button);
        if (!rest || !rests.insert(*rest).second) continue;
        for (const int moment : kMoments) Give(storey, id, button, *rest, move, moment * LegsOf(move), tried, faults);
      }
    }
    return faults;
  }

 private:
  /// The camera's x at which the place of the holder lies under the button, as the view stands there; none where its
  /// place lies above or below the button, the storey's end keeps the view from it, or it is not to be seen.
  Option<float> RestingPlaceUnder(int storey, const std::string& id, const char* button) {
    ObjectInit* holder = ById(id);
    if (!holder || holder->maybeSpecialLocationRx().value()) return None;
    const Vector2 place(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
    const Option<Vector2> screen = Play::ScreenPointOf(Play::FindEntity(button));
    if (!screen || !_player.Holds(fmt::format("tappable {}", button))) return None;
    CameraController& camera = WholeHouse::Camera();
    const Vector2 over =
        Vector2(camera.MainCamera().ScreenToWorldPoint({*screen, 0})) - Vector2(camera.transform().position());
    StandAt(storey, place.x - over.x);
    holder = ById(id);
    if (!holder || !holder->entity().activeInHierarchy() || !ScreenButtons::AroundPoint(holder->entity(), place)) {
      return None;
    }
    return camera.transform().position().x;
  }

  /// The view on the storey at that x, as far as its borders let it, at rest.
  void StandAt(int storey, float x) {
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    if (floors.currentFloor() != storey) {
      Task<bool> walk = floors.WalkTo(storey, [&camera](Floor& floor) { return camera.SwitchFloor(floor, true); });
      for (int frame = 0; !walk.isDone() && frame < kMostFramesToChangeStorey; ++frame) _app.Step();
      if (!walk.isDone()) Spawn(floors.lifetime(), std::move(walk));
    }
    Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(floors.currentFloor()), true, FloorPosition(x)));
    _player.Do("wait 0.5");
  }

  /// Sets the view going toward `rest`, the way the move does; false where it cannot go there that way.
  bool SetOff(int storey, float rest, Move move, const PostLoadInitCommonArgs& args) {
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    const auto from = [&] { return storey > 0 ? storey - 1 : storey + 1; };
    switch (move) {
      case Move::Look:
      case Move::Glide: {
        // From further along, on the side where the storey has room for it.
        StandAt(storey, rest - kSetOut);
        if (std::abs(camera.transform().position().x - rest) < kSetOut / 2) StandAt(storey, rest + kSetOut);
        const float start = camera.transform().position().x;
        if (std::abs(start - rest) < kSetOut / 2) return false;
        if (move == Move::Look) {
          Spawn(camera.lifetime(), MoveCamera::MoveCameraToPosition(rest, storey, &args, false));
        } else {
          Flick((rest - start) / (kFlickFrames + kGlideInSteps));
        }
        return true;
      }
      case Move::FloorArrow:
        StandAt(from(), rest);
        _player.Do(storey > from() ? "tap FloorUp" : "tap FloorDown");
        return true;
      case Move::LiftStop: {
        // From two storeys away where there is one, by way of the storey between. The button of the storey is pressed
        // in the lift's lobby there, as by a finger, wherever the view stands along the storey.
        const int start = storey + 2 < floors.floorCount() ? storey + 2 : storey >= 2 ? storey - 2 : from();
        StandAt(start, rest);
        floors.floor(start).floorButtons().at(storey)->OnPointerClick({});
        return true;
      }
    }
    return false;
  }

  /// Throws the view that far in each frame, as a finger on it does, and lets go, so that it glides on.
  void Flick(float step) {
    CameraController& camera = WholeHouse::Camera();
    const auto touch = [&](CameraTouchType type, float offset) {
      camera.ReceiveTouch({{camera.transform().position().x + offset, 0, 0}, type});
      _app.Step();
    };
    touch(CameraTouchType::TouchDown, 0);
    for (int frame = 1; frame <= kFlickFrames; ++frame) touch(CameraTouchType::TouchHeld, -step * frame);
    touch(CameraTouchType::TouchUp, -step * kFlickFrames);
  }

  /// The smallest loose thing that the holder takes, of those that a finger may reach now, on either storey that is
  /// live, and of those in view first; or null.
  static ObjectInit* ThingFor(ObjectInit& holderObject) {
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    ObjectInit* found = nullptr;
    bool isFoundInView = false;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() ||
          Carrying::IsOrRestsOn(holderObject, *object) || Carrying::IsOrRestsOn(*object, holderObject)) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          !AsCanSnap(holder.CanSnapSomethingOnIt(*object))) {
        continue;
      }
      const bool isInView = Play::IsInView(object->entity());
      if (!found || (isInView && !isFoundInView) ||
          (isInView == isFoundInView && WholeHouse::AreaOf(*object) < WholeHouse::AreaOf(*found))) {
        found = object;
        isFoundInView = isInView;
      }
    }
    return found;
  }

  /// The storeys that the view passes on its way.
  static int LegsOf(Move move) { return move == Move::LiftStop ? 2 : 1; }

  void Give(int storey, const std::string& id, const char* button, float rest, Move move, int moment,
            std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    if (!holder || !SetOff(storey, rest, move, holder->commonArgs())) return;
    _app.Step(moment);
    holder = ById(id);
    ObjectInit* thing = holder && holder->entity().activeInHierarchy() ? ThingFor(*holder) : nullptr;
    if (!thing) {
      _player.Do(fmt::format("wait {}", kMoveSeconds * LegsOf(move)));
      return;
    }
    const std::string thingId = thing->GetObjectId().text();
    const Vector2 cameFrom = thing->sortingPosition();
    const std::string name = Play::SteadyTargetName(holder->entity());
    const std::string what = Play::SteadyTargetName(thing->entity());
    tried.push_back(fmt::format("{} under {} <- {} at frame {}", name, button, what, moment));
    if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      tried.back() += " (it does not snap)";
      _player.Do(fmt::format("wait {}", kMoveSeconds * LegsOf(move)));
      return;
    }
    _player.Do(fmt::format("wait {}", kMoveSeconds * LegsOf(move) + kRestSeconds + kViewMoveSeconds));
    thing = ById(thingId);
    // What went into the tray, or that a holder sends away, is not looked for.
    if (!thing || !thing->entity().activeInHierarchy() || thing->maybeSpecialLocationRx().value()) return;
    const std::string where = fmt::format("storey {}: `{}` put into `{}` under {}, {} frames into {}", storey, what,
                                          name, button, moment, NameOf(move));
    if (const Graphic* over = ScreenButtons::OverThingOrDrawing(thing->entity())) {
      faults.push_back(fmt::format("{}: it lies under {}", where, over->entity().path()));
    } else if (!Play::IsInView(thing->entity())) {
      // Where the view was to rest, the holder itself, as a loose cookie, lay under a button: it rests where that does
      // not, with the holder at the edge of the view or beyond it, wherever the thing was given.
      ObjectInit* carrier = Carrying::CarrierOf(*thing);
      if (!carrier || Play::IsInView(carrier->entity())) faults.push_back(where + ": it is out of view");
    } else if (Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) < kPartlySeen) {
      faults.push_back(fmt::format("{}: it is hidden, behind {}", where,
                                   fmt::join(Play::HidersOf(thing->entity(), WholeHouse::DoorsAround(*thing)), ", ")));
    }
    // Back where it came from, so that the next try finds the holder as this one did.
    WholeHouse::LetFallAt(*thing, cameFrom);
    _player.Do("wait 0.5");
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, a storey, and a way for the view to move.
class PlacedAsTheViewMovesTest : public testing::TestWithParam<std::tuple<const char*, int, Move>> {};

TEST_P(PlacedAsTheViewMovesTest, WhatAHolderIsGivenOnTheWayComesClearOfEveryButtonAndIsSeenWhereTheViewRests) {
  const auto [size, storey, move] = GetParam();
  WholeHouse::ErrorLog errors;
  PlacedAsTheViewMoves house(size);
  std::vector<std::string> tried;
  EXPECT_THAT(house.Play(storey, move, tried), testing::IsEmpty()) << size << ", " << NameOf(move);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}, {}: {}\n", storey, size, NameOf(move), fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyMoveAndShapeOfScreen, PlacedAsTheViewMovesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3),
                                          testing::Values(Move::Look, Move::Glide, Move::FloorArrow, Move::LiftStop)));

}  // namespace
}  // namespace Vozira
