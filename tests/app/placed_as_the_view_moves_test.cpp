// What a holder is given while the view is still on its way, to a place where the holder lies under a button of the
// screen, comes clear of every button once the view has come to rest, and is seen there. The view goes there each way
// that it moves by itself: a look at a thing, as a signpost takes it; a finger's scroll, gliding on once let go; a
// floor arrow from the storey below or above; and a stop of the lift, its button pressed by a finger where one can
// reach it. Every holder that a finger may let a thing go over, loose ones too, under each button, is given a thing at
// several moments of the move, at every shape of screen. So is what a holder is given just before the child sends the
// view to another storey, by a floor arrow or the lift, as the holder places it and before the view has moved aside:
// where it comes to rest in view, on the storey the view goes to or back on its own, it is clear and seen. And at every
// view that a floor arrow (from the middle of each room and from each end of its storey) or a ride of the lift (its
// buttons pressed in its lobby) brings to rest, a thing let go on the way under a button of that view, or put into a
// holder that lies under one there, rests in view, clear of every button, and seen; so does what a finger lets go on
// the way under a button where the screen shows it then, though that lies beyond the edge of the view that comes to
// rest. What comes down on the storey that a walk over two storeys passes is so once the view comes back there; and so
// are two, three or four things let go at once, each under another button, at rest and on the way to another storey.
// And what a finger carries from a storey over the next to the one after, by the lift or the floor arrows tapped twice
// just before it takes the thing, and lets go on the way there or once the view rests, rests in a room of the storey it
// came to, in view, clear and seen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <variant>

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

/// What a child presses to send the view to another storey.
enum class Leave { FloorArrow, Lift };

constexpr std::array kButtons{"HomeButton", "FloorUp", "FloorDown", "TrayButton"};
/// Frames after the move has begun at which the holder is given a thing: at once, and on through the move, the last
/// just before a move of the storeys or a look ends; as many times later on a walk over two storeys.
constexpr std::array kMoments{1, 36, 72, 114};
/// Frames from the give to that press: as the holder places the thing, as it finds the thing under a button and asks
/// the view to move aside, as the view sets off aside, and while it slides.
constexpr std::array kPressedAfter{0, 12, 16, 60};
/// Frames into a change of storey at which things come down on the storey that it leads to: midway, and just before
/// the view arrives.
constexpr std::array kOnTheWay{60, 110};
/// Frames into a walk over two storeys at which things come down on the storey between: as the view comes to it, just
/// before it arrives there, and as it sets off again for the next.
constexpr std::array kPassing{60, 110, 130};
/// Frames into a walk over two storeys at which a finger that carries a thing all the way lets go: midway along the
/// leg to the last storey, just before the view arrives there, and once it rests.
constexpr std::array kCarriedFor{180, 235, 330};
/// About the frames that it takes the finger to take the thing and go to where it holds it.
constexpr int kTakeFrames = 14;
/// Where on the screen that finger holds it: near either side, and high up in the middle.
constexpr std::array kHeldAt{"12%,40%", "88%,40%", "50%,75%"};
/// Further along a storey than either of its ends.
constexpr float kFarAway = 1000;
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
/// The widest thing that is carried over two storeys: one a hand holds out.
constexpr float kWidestCarried = 2.5f;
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

const char* NameOf(Leave leave) { return leave == Leave::Lift ? "the lift" : "a floor arrow"; }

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
    Enter(storey);
    ForEachPlaceUnderAButton(storey, [&](const std::string& id, const char* button, float rest) {
      for (const int moment : kMoments) Give(storey, id, button, rest, move, moment * LegsOf(move), tried, faults);
    });
    return faults;
  }

  /// What lies under a button, or is not seen, where the view has come to rest on the storey that it was sent to,
  /// and again once it is back, of what a holder was given as the view stood with the holder under a button.
  std::vector<std::string> PlayLeaving(int storey, Leave leave, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    Enter(storey);
    ForEachPlaceUnderAButton(storey, [&](const std::string& id, const char* button, float rest) {
      for (const int frames : kPressedAfter) GiveAndLeave(storey, id, button, rest, leave, frames, tried, faults);
    });
    return faults;
  }

  /// What lies under a button, or is not seen, where the view has come to rest after each change of storey that a child
  /// makes from the storey: a floor arrow from the middle of each of its rooms and from each of its ends, and the lift
  /// from its lobby to every other storey. On the way, a thing is let go under one button, or one holder is given a
  /// thing, where the button will lie over it once the view has come to rest as it does without it: each once. With
  /// `isUnderTheButtonsNow`, a thing is let go under each button where the screen shows it at that moment instead, as a
  /// finger does, which may lie beyond the edge of the view that then comes to rest.
  std::vector<std::string> PlayChanges(int storey, std::vector<std::string>& tried, bool isUnderTheButtonsNow = false) {
    std::vector<std::string> faults;
    Enter(storey);
    for (const Change& change : ChangesFrom(storey)) {
      const Option<View> rest = RestAfter(change);
      if (!rest) continue;
      for (const int moment : kOnTheWay) {
        for (const auto& button : rest->buttons) {
          LandOnTheWay(change, button, moment, tried, faults, None, isUnderTheButtonsNow);
        }
        if (isUnderTheButtonsNow) continue;
        for (const std::string& holder : rest->holders) LandOnTheWay(change, holder, moment, tried, faults);
      }
    }
    return faults;
  }

  /// What lies under a button, is out of view or is not seen, once the view has come back to rest on the storey that a
  /// walk over two storeys passed, of what came down there on the way: let go under a button of the view that the walk
  /// would rest at there, or put into a holder under one there, as the view comes to that storey or sets off again from
  /// it. The walks are those of ChangesFrom that lead two storeys on, by the lift or by a floor arrow tapped twice;
  /// the view comes back by a floor arrow from where the walk ends.
  std::vector<std::string> PlayWalksPast(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    Enter(storey);
    for (const Change& walk : ChangesFrom(storey, 2)) {
      const int past = (walk.from + walk.to) / 2;
      const Option<View> rest = RestAfter({walk.from, walk.x, past, walk.by});
      if (!rest) continue;
      _restOnTheWay = Vector2(WholeHouse::Camera().transform().position());
      for (const int moment : kPassing) {
        for (const auto& button : rest->buttons) LandOnTheWay(walk, button, moment, tried, faults, past);
        for (const std::string& holder : rest->holders) LandOnTheWay(walk, holder, moment, tried, faults, past);
      }
    }
    return faults;
  }

  /// What lies under a button, is out of view or is not seen, of two, three or four things let go at once, each under
  /// another button: with the view at rest, as it stands at the middle of each room and at each end of the storey, and
  /// on the way of each change of storey from there, under the buttons of the view where that comes to rest.
  std::vector<std::string> PlayTogether(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    Enter(storey);
    for (const float x : PlacesOn(storey)) {
      StandAt(storey, x);
      const View rest = ViewHere(storey);
      for (const auto& buttons : SetsOf(rest.buttons)) {
        StandAt(storey, x);
        LetGoTogether(storey, buttons, fmt::format("at rest at {:.2f} on storey {}", x, storey), tried);
        _player.Do(fmt::format("wait {}", kRestSeconds + kViewMoveSeconds));
        JudgeAll(faults);
      }
    }
    for (const Change& change : ChangesFrom(storey)) {
      const Option<View> rest = RestAfter(change);
      if (!rest) continue;
      for (const auto& buttons : SetsOf(rest->buttons)) {
        Make(change);
        _app.Step(kOnTheWay.back() * std::abs(change.to - change.from));
        LetGoTogether(change.to, buttons,
                      fmt::format("{} from {:.2f} on storey {} to storey {}", NameOf(change.by), change.x, change.from,
                                  change.to),
                      tried);
        ComeToRest(change);
        JudgeAll(faults);
      }
    }
    return faults;
  }

  /// What lies outside every room, under a button, is out of view or is not seen, of what a finger took just as the
  /// view set off on a walk over two storeys, carried all the way and let go on the way to the last storey or once the
  /// view rested there. The walks start at either end of the storey by the floor arrow tapped twice, and at the lobby
  /// by the lift; what is carried is the biggest thing of the storey that a hand can hold out, or a doll, one not
  /// carried yet where there is one.
  std::vector<std::string> PlayCarriedOverTwo(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    Enter(storey);
    FloorManager& floors = WholeHouse::Floors();
    std::vector<Change> walks;
    for (const int to : {storey - 2, storey + 2}) {
      if (to < 0 || to >= floors.floorCount()) continue;
      for (const float end : {-kFarAway, kFarAway}) walks.push_back({storey, end, to, Leave::FloorArrow});
      _player.Do("look " + Play::SteadyTargetName(*floors.floor(storey).entity().Find("Lobby")));
      _player.Do("wait 0.5");
      walks.push_back({storey, WholeHouse::Camera().transform().position().x, to, Leave::Lift});
    }
    for (const Change& walk : walks) {
      for (const bool isADoll : {false, true}) {
        for (const char* at : kHeldAt) {
          for (const int frames : kCarriedFor) CarryOverTwo(walk, isADoll, at, frames, tried, faults);
        }
      }
    }
    return faults;
  }

  /// Of the lift's buttons pressed so far, those that a finger could reach.
  int liftPressesByFinger() const { return _liftPressesByFinger; }

 private:
  /// A change of storey as a child makes it: the view stands at `x` along the storey `from`, and she presses the arrow
  /// or the lift's button that leads to `to`.
  struct Change {
    int from;
    float x;
    int to;
    Leave by;
  };
  /// Where the view has come to rest, and where the middle of each button of the screen that a finger can reach lies
  /// over the world there, from the camera's place.
  struct View {
    float x;
    std::vector<std::pair<std::string, Vector2>> buttons;
    std::vector<std::string> holders;  ///< Those of the storey that lie under a button there.
  };

  /// The camera's x with the view at rest at the middle of each room of the storey, and as near each end as the
  /// storey's borders let it.
  std::vector<float> PlacesOn(int storey) {
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    std::vector<float> places;
    for (Entity* room : floors.floor(storey).entity().children()) {
      if (!room->Find("Backdrop")) continue;
      _player.Do("look " + Play::SteadyTargetName(*room));
      _player.Do("wait 0.5");
      places.push_back(camera.transform().position().x);
    }
    for (const float end : {-kFarAway, kFarAway}) {
      StandAt(storey, end);
      places.push_back(camera.transform().position().x);
    }
    return places;
  }

  /// The changes of storey that a child makes from the storey: a floor arrow from each of PlacesOn, and the lift from
  /// its lobby to every other storey. With `storeys` 2, only those that lead two storeys on, the arrow tapped twice.
  std::vector<Change> ChangesFrom(int storey, int storeys = 1) {
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    std::vector<Change> changes;
    for (const float x : PlacesOn(storey)) {
      for (const int to : {storey - storeys, storey + storeys}) {
        if (to >= 0 && to < floors.floorCount()) changes.push_back({storey, x, to, Leave::FloorArrow});
      }
    }
    _player.Do("look " + Play::SteadyTargetName(*floors.floor(storey).entity().Find("Lobby")));
    _player.Do("wait 0.5");
    const float lobby = camera.transform().position().x;
    for (int to = 0; to < floors.floorCount(); ++to) {
      if (to != storey && (storeys == 1 || std::abs(to - storey) == storeys)) {
        changes.push_back({storey, lobby, to, Leave::Lift});
      }
    }
    return changes;
  }

  /// Makes the change, from the view at rest where it starts, and waits for the view to rest again.
  void Make(const Change& change) {
    StandAt(change.from, change.x);
    SendTheView(change.from, change.to, change.by);
  }

  void ComeToRest(const Change& change) {
    const int legs = std::abs(change.to - change.from);
    _player.Do(fmt::format("wait {}", kMoveSeconds * static_cast<float>(legs) + kRestSeconds + kViewMoveSeconds));
  }

  /// Where the change brings the view with nothing let go on the way; none where it did not reach the storey.
  Option<View> RestAfter(const Change& change) {
    Make(change);
    ComeToRest(change);
    if (WholeHouse::Floors().currentFloor() != change.to) return None;
    return ViewHere(change.to);
  }

  /// The view as it rests on the storey now.
  View ViewHere(int storey) {
    CameraController& camera = WholeHouse::Camera();
    View view{camera.transform().position().x, {}, {}};
    for (const char* button : kButtons) {
      const Option<Vector2> screen = Play::ScreenPointOf(Play::FindEntity(button));
      if (!screen || !_player.Holds(fmt::format("tappable {}", button))) continue;
      view.buttons.emplace_back(
          button, Vector2(camera.MainCamera().ScreenToWorldPoint({*screen, 0}) - camera.transform().position()));
    }
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      ObjectInit* holder = ById(id);
      if (!holder || !holder->entity().activeInHierarchy()) continue;
      const Vector2 place(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
      if (ScreenButtons::AroundPoint(holder->entity(), place)) view.holders.push_back(id);
    }
    return view;
  }

  /// Makes the change again, and `moment` frames into it lets a thing go under the button, where it will lie once the
  /// view has come to rest where it goes now, or gives the holder that lay under one there a thing: `what` is the one
  /// or the other.
  /// With `past`, the change walks over two storeys, the thing comes down `moment` frames into the walk on the storey
  /// between, and it is judged once the view has come back there by a floor arrow from where the walk ends.
  void LandOnTheWay(const Change& change, const std::variant<std::pair<std::string, Vector2>, std::string>& what,
                    int moment, std::vector<std::string>& tried, std::vector<std::string>& faults,
                    Option<int> past = None, bool isUnderTheButtonNow = false) {
    Make(change);
    _app.Step(past ? moment : moment * std::abs(change.to - change.from));
    const int storey = past.GetOrElse(change.to);
    std::string how = fmt::format("{} from {:.2f} on storey {} to storey {}, {} frames on", NameOf(change.by), change.x,
                                  change.from, change.to, moment);
    if (past) how += fmt::format(", on storey {} on the way", *past);
    ObjectInit* thing = nullptr;
    if (const auto* under = std::get_if<std::pair<std::string, Vector2>>(&what)) {
      thing = ThingsToLetGo(storey, 1).front();
      if (!thing) return ComeToRest(change);
      tried.push_back(
          fmt::format("{}: `{}` let go under {}", how, Play::SteadyTargetName(thing->entity()), under->first));
    } else {
      ObjectInit* holder = ById(std::get<std::string>(what));
      thing = holder && holder->entity().activeInHierarchy() ? ThingFor(*holder) : nullptr;
      if (!thing) return ComeToRest(change);
      tried.push_back(fmt::format("{}: `{}` put into `{}`", how, Play::SteadyTargetName(thing->entity()),
                                  Play::SteadyTargetName(holder->entity())));
      if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
        tried.back() += " (it does not snap)";
        return ComeToRest(change);
      }
    }
    const std::string id = thing->GetObjectId().text();
    const Vector2 cameFrom = thing->sortingPosition();
    if (const auto* under = std::get_if<std::pair<std::string, Vector2>>(&what)) {
      const CameraController& camera = WholeHouse::Camera();
      // On the storey passed, under the button where the view would rest there; or where it shows now.
      const Vector2 now(camera.transform().position());
      const Vector2 rest = isUnderTheButtonNow ? now : past ? *_restOnTheWay : now + camera.WayToRest();
      // A finger lets go only on the screen: where the view has already gone on past that place, none reaches it.
      if (past && !camera.MainCamera().viewRect().Contains(rest + under->second)) {
        tried.back() += " (off the screen by then)";
        return ComeToRest(change);
      }
      ScreenButtons::LetGoHere(*thing, rest + under->second);
    }
    ComeToRest(change);
    if (past) {
      if (WholeHouse::Floors().currentFloor() != change.to) {
        tried.back() += " (the walk does not end)";
      } else {
        SendTheView(change.to, *past, Leave::FloorArrow);
        _player.Do(fmt::format("wait {}", kMoveSeconds + kRestSeconds + kViewMoveSeconds));
        if (WholeHouse::Floors().currentFloor() != *past) tried.back() += " (it does not come back)";
      }
    }
    Judge(id, tried.back(), faults);
    PutBack(id, cameFrom);
  }

  /// The smallest loose things of the storey that a finger may take, the smallest first, as many as there are of that
  /// many; or nulls.
  static std::vector<ObjectInit*> ThingsToLetGo(int storey, std::size_t count) {
    std::vector<std::pair<float, std::size_t>> sizes;
    std::vector<ObjectInit*> all;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (WholeHouse::IsLoose(*object) && !object->HasProperty<ICharacter>() &&
          object->GetProperty<IDraggable>()->IsInteractable() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        sizes.emplace_back(WholeHouse::AreaOf(*object), all.size());
        all.push_back(object);
      }
    }
    std::ranges::sort(sizes);
    std::vector<ObjectInit*> found(count, nullptr);
    for (std::size_t each = 0; each < count && each < sizes.size(); ++each) found[each] = all[sizes[each].second];
    return found;
  }

  /// Of what lies loose on the storey where a finger may take it, the biggest that a hand can hold out, or a doll: one
  /// not carried yet where there is one. Null where there is none.
  ObjectInit* ToCarry(int storey, bool isADoll) {
    ObjectInit* found = nullptr;
    const auto isNew = [this](const ObjectInit& object) { return !_carried.contains(object.GetObjectId().text()); };
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* draggable = object->GetProperty<IDraggable>();
      if (!draggable || !draggable->IsInteractable() || !object->IsSnappedToSurface() ||
          !object->HasProperty<ICustomSnapper>() || object->maybeSpecialLocationRx().value() ||
          object->HasProperty<ICharacter>() != isADoll || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          object->sortingData().size.x > kWidestCarried) {
        continue;
      }
      if (!found || std::pair(isNew(*object), WholeHouse::AreaOf(*object)) >
                        std::pair(isNew(*found), WholeHouse::AreaOf(*found))) {
        found = object;
      }
    }
    if (found) _carried.insert(found->GetObjectId().text());
    return found;
  }

  /// With the view at rest where the walk starts, puts a thing of the storey down in the middle of the view, sets the
  /// view off, and has a finger take the thing at once, hold it at the point of the screen all the way, and let go that
  /// many frames into the walk. Where it comes down on a storey that the view has passed or left, it is judged once the
  /// view is back there.
  void CarryOverTwo(const Change& walk, bool isADoll, const char* heldAt, int frames, std::vector<std::string>& tried,
                    std::vector<std::string>& faults) {
    StandAt(walk.from, walk.x);
    ObjectInit* thing = ToCarry(walk.from, isADoll);
    if (!thing) return;
    const std::string id = thing->GetObjectId().text();
    // In the middle of the view, on the storey's floor.
    const float x = WholeHouse::Camera().transform().position().x;
    WholeHouse::LetFallAt(*thing, {x, WholeHouse::Floors().groundOf(walk.from)->cachedCollider().bounds().max().y});
    _player.Do("wait 1");
    if (!(thing = ById(id))) return;
    const std::string name = Play::SteadyTargetName(thing->entity());
    std::string how = fmt::format("`{}` carried at {} from {:.2f} on storey {} to storey {} by {}, let go {} frames on",
                                  name, heldAt, walk.x, walk.from, walk.to, NameOf(walk.by), frames);
    tried.push_back(how);
    SendTheView(walk.from, walk.to, walk.by);
    if (!WholeHouse::TryLines(_player, {fmt::format("down 0 {}@seen", name), fmt::format("move 0 {} in 0.2", heldAt)},
                              how, faults, kRestSeconds)) {
      return;
    }
    _app.Step(std::max(0, frames - kTakeFrames));
    _player.Do("up 0");
    _player.Do(fmt::format("wait {}", kMoveSeconds * 2 + kRestSeconds + kViewMoveSeconds));
    FloorManager& floors = WholeHouse::Floors();
    if (floors.currentFloor() != walk.to) tried.back() += " (the walk does not end)";
    if (!(thing = ById(id)) || thing->maybeSpecialLocationRx().value()) return;
    const int storey = floors.StoreyOf(thing->entity());
    if (storey != floors.currentFloor()) {
      how += fmt::format(", come down on storey {}", storey);
      SendTheView(floors.currentFloor(), storey, Leave::FloorArrow);
      _player.Do(fmt::format("wait {}", kMoveSeconds * 2 + kRestSeconds + kViewMoveSeconds));
      if (!(thing = ById(id)) || thing->maybeSpecialLocationRx().value()) return;
    }
    const std::string rests = fmt::format("{}: it rests at {:.2f},{:.2f} in `{}`", how, thing->position().x,
                                          thing->position().y, WholeHouse::HolderOf(*thing));
    if (!floors.WallsAt(Vector2(thing->position()))) faults.push_back(rests + ", outside every room");
    if (!thing->entity().activeInHierarchy()) {
      const Rect view = WholeHouse::Camera().MainCamera().viewRect();
      faults.push_back(fmt::format("{}, switched off, the view from {:.2f},{:.2f} to {:.2f},{:.2f} on storey {}", rests,
                                   view.xMin(), view.yMin(), view.xMax(), view.yMax(), floors.currentFloor()));
    }
    Judge(id, how, faults);
  }

  /// Every set of two or more of the buttons.
  static std::vector<std::vector<std::pair<std::string, Vector2>>> SetsOf(
      const std::vector<std::pair<std::string, Vector2>>& buttons) {
    std::vector<std::vector<std::pair<std::string, Vector2>>> sets;
    for (unsigned mask = 0; mask < (1U << buttons.size()); ++mask) {
      std::vector<std::pair<std::string, Vector2>> set;
      for (std::size_t each = 0; each < buttons.size(); ++each) {
        if (mask & (1U << each)) set.push_back(buttons[each]);
      }
      if (set.size() >= 2) sets.push_back(std::move(set));
    }
    return sets;
  }

  /// Lets go of as many things of the storey as there are buttons, all in one frame, each under its button of the view
  /// where it rests, as that many fingers do; each goes on the list of those to judge and put back.
  void LetGoTogether(int storey, const std::vector<std::pair<std::string, Vector2>>& buttons, const std::string& how,
                     std::vector<std::string>& tried) {
    const std::vector<ObjectInit*> things = ThingsToLetGo(storey, buttons.size());
    if (std::ranges::find(things, nullptr) != things.end()) return;
    const CameraController& camera = WholeHouse::Camera();
    const Vector2 rest = Vector2(camera.transform().position()) + camera.WayToRest();
    std::vector<std::string> names;
    for (std::size_t each = 0; each < things.size(); ++each) {
      names.push_back(
          fmt::format("`{}` under {}", Play::SteadyTargetName(things[each]->entity()), buttons[each].first));
      _together.push_back({things[each]->GetObjectId().text(), things[each]->sortingPosition(), ""});
    }
    tried.push_back(fmt::format("{}: {} let go together", how, fmt::join(names, ", ")));
    for (Together& each : _together) each.where = tried.back();
    for (std::size_t each = 0; each < things.size(); ++each) {
      ScreenButtons::LetGoHere(*things[each], rest + buttons[each].second);
    }
  }

  /// Judges what was let go together, and puts it back, the last let go first.
  void JudgeAll(std::vector<std::string>& faults) {
    for (const Together& each : _together) Judge(each.id, each.where, faults);
    for (auto each = _together.rbegin(); each != _together.rend(); ++each) PutBack(each->id, each->cameFrom);
    _together.clear();
  }

  void Enter(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// Calls `each` with every holder of the storey, a button, and the camera's x at which the holder lies under it.
  template <class Each>
  void ForEachPlaceUnderAButton(int storey, const Each& each) {
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      // Where two buttons stand one over the other, the place of a holder may lie under both from one view.
      std::set<float> rests;
      for (const char* button : kButtons) {
        const Option<float> rest = RestingPlaceUnder(storey, id, button);
        if (rest && rests.insert(*rest).second) each(id, button, *rest);
      }
    }
  }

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
        // From two storeys away where there is one, by way of the storey between.
        const int start = storey + 2 < floors.floorCount() ? storey + 2 : storey >= 2 ? storey - 2 : from();
        StandAt(start, rest);
        PressLift(start, storey);
        return true;
      }
    }
    return false;
  }

  /// The button of the storey `to` in the lift's lobby on storey `on`, by a finger where it is in view and nothing
  /// covers it; else as by a finger, wherever the view stands along the storey, since the buttons stand beside the lift
  /// and few places where a holder lies under a button of the screen show them.
  void PressLift(int on, int to) {
    UIButton& button = *WholeHouse::Floors().floor(on).floorButtons().at(to);
    const std::string name = Play::SteadyTargetName(button.entity());
    if (_player.Holds("tappable " + name)) {
      _player.Do("tap " + name);
      ++_liftPressesByFinger;
    } else {
      button.OnPointerClick({});
    }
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
    Judge(thingId,
          fmt::format("storey {}: `{}` put into `{}` under {}, {} frames into {}", storey, what, name, button, moment,
                      NameOf(move)),
          faults);
    PutBack(thingId, cameFrom);
  }

  /// Gives the holder a thing with the view at rest where the holder lies under the button, and after that many frames
  /// sends the view to the next storey and back, both times by what a child presses.
  void GiveAndLeave(int storey, const std::string& id, const char* button, float rest, Leave leave, int frames,
                    std::vector<std::string>& tried, std::vector<std::string>& faults) {
    StandAt(storey, rest);
    ObjectInit* holder = ById(id);
    ObjectInit* thing = holder && holder->entity().activeInHierarchy() ? ThingFor(*holder) : nullptr;
    if (!thing) return;
    const std::string thingId = thing->GetObjectId().text();
    const Vector2 cameFrom = thing->sortingPosition();
    const std::string name = Play::SteadyTargetName(holder->entity());
    const std::string what = Play::SteadyTargetName(thing->entity());
    tried.push_back(fmt::format("{} under {} <- {}, {} frames before", name, button, what, frames));
    if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      tried.back() += " (it does not snap)";
      return;
    }
    _app.Step(frames);
    const int other = storey + 1 < WholeHouse::Floors().floorCount() ? storey + 1 : storey - 1;
    const std::string where = fmt::format("storey {}: `{}` put into `{}` under {}, {} frames before {} to storey {}",
                                          storey, what, name, button, frames, NameOf(leave), other);
    for (const auto& [from, to] : {std::pair(storey, other), std::pair(other, storey)}) {
      SendTheView(from, to, leave);
      _player.Do(fmt::format("wait {}", kMoveSeconds + kRestSeconds + kViewMoveSeconds));
      // Where it stays behind, on a storey switched off, it is looked at once the view is back.
      Judge(thingId, fmt::format("{}, on storey {}", where, to), faults);
    }
    PutBack(thingId, cameFrom);
  }

  /// From the storey to another, as a child sends the view there: by the arrow, tapped once for each storey.
  void SendTheView(int from, int to, Leave leave) {
    if (leave == Leave::Lift) return PressLift(from, to);
    for (int storey = from; storey != to; storey += to > from ? 1 : -1) {
      _player.Do(to > from ? "tap FloorUp" : "tap FloorDown");
    }
  }

  /// A fault for the thing where it lies in view under a button, is not in view though what holds it is, or is hidden.
  static void Judge(const std::string& thingId, const std::string& where, std::vector<std::string>& faults) {
    ObjectInit* thing = ById(thingId);
    // What went into the tray, or that a holder sends away, is not looked for.
    if (!thing || !thing->entity().activeInHierarchy() || thing->maybeSpecialLocationRx().value()) return;
    if (const Graphic* over = ScreenButtons::OverThingOrDrawing(thing->entity())) {
      faults.push_back(fmt::format("{}: it lies under {}", where, over->entity().path()));
    } else if (!Play::IsInView(thing->entity())) {
      // Where the view was to rest, the holder itself, as a loose cookie, lay under a button: it rests where that does
      // not, with the holder at the edge of the view or beyond it, wherever the thing was given.
      ObjectInit* carrier = Carrying::CarrierOf(*thing);
      if (!carrier || Play::IsInView(carrier->entity())) {
        const Rect view = WholeHouse::Camera().MainCamera().viewRect();
        faults.push_back(fmt::format(
            "{}: it is out of view, at {:.2f},{:.2f} in `{}`, the view from x {:.2f} to {:.2f}", where,
            thing->position().x, thing->position().y, WholeHouse::HolderOf(*thing), view.xMin(), view.xMax()));
      }
    } else if (Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) < kPartlySeen) {
      faults.push_back(fmt::format("{}: it is hidden, behind {}", where,
                                   fmt::join(Play::HidersOf(thing->entity(), WholeHouse::DoorsAround(*thing)), ", ")));
    }
  }

  /// Back where it came from, so that the next try finds the holder as this one did.
  void PutBack(const std::string& thingId, Vector2 cameFrom) {
    ObjectInit* thing = ById(thingId);
    if (!thing || !thing->entity().activeInHierarchy() || thing->maybeSpecialLocationRx().value()) return;
    WholeHouse::LetFallAt(*thing, cameFrom);
    _player.Do("wait 0.5");
  }

  /// What was let go together: its id, where it came from, and how.
  struct Together {
    std::string id;
    Vector2 cameFrom;
    std::string where;
  };

  WholeHouse::PlayedApp _house;
  std::vector<Together> _together;
  /// What a finger has carried over two storeys, by id.
  std::set<std::string> _carried;
  /// The camera's place where a walk's first storey brings it to rest.
  Option<Vector2> _restOnTheWay;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
  int _liftPressesByFinger = 0;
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
  fmt::print("Storey {} at {}, {}, {} lift presses by a finger: {}\n", storey, size, NameOf(move),
             house.liftPressesByFinger(), fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyMoveAndShapeOfScreen, PlacedAsTheViewMovesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3),
                                          testing::Values(Move::Look, Move::Glide, Move::FloorArrow, Move::LiftStop)));

/// A shape of screen, a storey, and what sends the view away.
class LeftAsAHolderPlacesTest : public testing::TestWithParam<std::tuple<const char*, int, Leave>> {};

// The child gives a holder a thing where it lies under a button of the screen, and before the view has moved aside from
// it, presses a floor arrow or a button of the lift: wherever the thing then comes to rest in view, there or back on
// its storey, no button lies over it and it is seen.
TEST_P(LeftAsAHolderPlacesTest, WhatAHolderWasGivenJustBeforeTheViewLeftComesClearOfEveryButtonAndIsSeen) {
  const auto [size, storey, leave] = GetParam();
  WholeHouse::ErrorLog errors;
  PlacedAsTheViewMoves house(size);
  std::vector<std::string> tried;
  EXPECT_THAT(house.PlayLeaving(storey, leave, tried), testing::IsEmpty()) << size << ", " << NameOf(leave);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}, {}, {} lift presses by a finger: {}\n", storey, size, NameOf(leave),
             house.liftPressesByFinger(), fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyWayAndShapeOfScreen, LeftAsAHolderPlacesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3),
                                          testing::Values(Leave::FloorArrow, Leave::Lift)));

/// A shape of screen, and the storey that the view leaves.
class LandedAsTheStoreyChangesTest : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  /// Makes every change of storey from the storey, lets things go on the way as PlayChanges does, and finds each clear
  /// and seen where the view rests.
  void ExpectAllSeen(bool isUnderTheButtonsNow) {
    const auto [size, storey] = GetParam();
    WholeHouse::ErrorLog errors;
    PlacedAsTheViewMoves house(size);
    std::vector<std::string> tried;
    EXPECT_THAT(house.PlayChanges(storey, tried, isUnderTheButtonsNow), testing::IsEmpty()) << size;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
    EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
    fmt::print("From storey {} at {}, {} lift presses by a finger: {}\n", storey, size, house.liftPressesByFinger(),
               fmt::join(tried, ", "));
  }
};

// Wherever a floor arrow or the lift brings the view to rest, what was let go on the way under a button of that view,
// or put into a holder there, comes clear of every button and is seen.
TEST_P(LandedAsTheStoreyChangesTest, WhatComesDownOnTheWayUnderAButtonOfTheViewThatAChangeOfStoreyBringsComesClear) {
  ExpectAllSeen(false);
}

// So is what a finger lets go under a button where the screen shows it as the view moves on, beyond the edge of the
// view that then comes to rest.
TEST_P(LandedAsTheStoreyChangesTest, WhatAFingerLetsGoOnTheWayUnderAButtonAsItStandsThenIsInViewWhereTheViewRests) {
  ExpectAllSeen(true);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, LandedAsTheStoreyChangesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// A shape of screen, and the storey that a walk over two storeys leaves.
class WalkedPastTest : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  /// Plays the walks from the storey as `play` does, and finds every thing that came down on the way in view, clear and
  /// seen.
  void ExpectAllSeen(std::vector<std::string> (PlacedAsTheViewMoves::*play)(int, std::vector<std::string>&)) {
    const auto [size, storey] = GetParam();
    WholeHouse::ErrorLog errors;
    PlacedAsTheViewMoves house(size);
    std::vector<std::string> tried;
    EXPECT_THAT((house.*play)(storey, tried), testing::IsEmpty()) << size;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
    EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
    fmt::print("From storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
  }
};

// What comes down on the storey that a walk over two storeys passes, let go under a button of the view that would rest
// there or put into a holder under one, is in view, clear of every button and seen once the child comes back there.
TEST_P(WalkedPastTest, WhatComesDownOnAStoreyPassedIsInViewClearAndSeenWhenTheViewComesBack) {
  ExpectAllSeen(&PlacedAsTheViewMoves::PlayWalksPast);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, WalkedPastTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// A shape of screen, and the storey where things are let go.
class LetGoTogetherTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

// Two, three or four things let go at once, each under another button of the screen, at rest or on the way to another
// storey, each rest in view where the view has last looked, clear of every button and seen.
TEST_P(LetGoTogetherTest, WhatSeveralFingersLetGoUnderTheButtonsAtOnceRestsInViewClearAndSeen) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  PlacedAsTheViewMoves house(size);
  std::vector<std::string> tried;
  EXPECT_THAT(house.PlayTogether(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, LetGoTogetherTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// A shape of screen, and the storey where a finger takes a thing to carry it over the next.
class CarriedOverTwoTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

// What a finger carries over a storey to the one after, by the lift or the floor arrows, and lets go on the way there
// or once the view rests, rests in a room of that storey, in view, clear of every button and seen.
TEST_P(CarriedOverTwoTest, WhatAFingerCarriesOverAStoreyToTheNextRestsInARoomInViewClearAndSeen) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  PlacedAsTheViewMoves house(size);
  std::vector<std::string> tried;
  EXPECT_THAT(house.PlayCarriedOverTwo(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  fmt::print("From storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, CarriedOverTwoTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
