// What moves by itself keeps to its room and stays in sight. On every storey, at every shape of screen, each thing of
// the house that drives, crawls or rolls with no finger on it is set going from its own place, from the ground beside
// each wall of its room, from every table of its room with things on it, and from the elevator's cabin; a snail also
// from another's lane in the middle of a race. Where it comes to rest, it stands within its room's walls and on what it
// stands on, it shows, and it hides nothing that lies behind it; in the view where it came to rest no button of the
// screen lies over it, nor has it gone into the tray; and so it is after a restart. So it is too with each ball that a
// hoop throws, let go at its ring still or flung either way, at every view of the ring. And what a tap shows large
// over the view, as a photo, goes back once the view moves on, on every storey and at every shape of screen, however
// the view moves: to another thing of the storey, to another storey, with the tray, or to another shape of screen; and
// a thing let go behind a photo shown large, onto another thing, shows once the photo is back, and so does the other.
// And a small thing let go high above each machine whose tool a finger has out, in each of its functions, shows once
// the tool is back, and so does the machine, with a doll or a big thing let go before it, or with what a holder of its
// room, or a loose one let go before it, is given meanwhile by a finger or by a maker; and one let go at the back edge
// of the ground, or under a tool just behind its foot, behind each machine whose functions a button steps through
// stays in sight as the next is chosen, and behind where the robot stops as it drives back there. And a snail shows
// where its race ends, and where a start puts it at its lane's start, with a doll standing before the lanes; and so
// does each snail in each lane, with the biggest loose thing of the street let go before the start and the end of each
// lane, which shows as well. And each ball on its own field, rolled either way or into either goal past the biggest
// loose thing of its storey, shows where it rests when the house is saved or the view leaves its storey while it is on
// its way; and so does what a belt carries, a snail that races, a car or the robot, set going with a doll standing
// before where it stops and the view gone to another storey meanwhile, once the view is back or the house, saved
// meanwhile, starts again, and so does a small thing let go just behind where it stops with the view away, or where it
// is as the house is saved on its way, with the mover. And what each holder of each storey is given while the robot
// stands before its place with a finger on its tool, or while a doll is held up there, shows once the finger lets go,
// and once the van is back from a trip that it set off, and so does what stood before it.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <tuple>

#include "at_rest.h"
#include "engine/input/frame_loop.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/devices/camera/photo.h"
#include "game/devices/camera/photo_camera.h"
#include "game/devices/clinic/character_snap_place.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/devices/conveyor/conveyor_belt.h"
#include "game/devices/printer/holder_spawning.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "game/toys/basketball_hoop.h"
#include "game/toys/football.h"
#include "game/toys/remote_car.h"
#include "game/toys/snail_race.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
/// Seconds that a thing is kept going, and then for it to come to rest.
constexpr float kGoingSeconds = 6;
constexpr float kRestSeconds = 2;
/// For the view brought to a place, and what comes into it to show.
constexpr float kLookSeconds = 0.1f;
using AtRest::kLeastSeen;
/// Of a thing, what a landing leaves in sight at least, and what comes down again where it shows.
constexpr float kAThird = 1.f / 3;
/// From a wall of its room, where it is put down to set off.
constexpr float kBesideTheWall = 0.5f;
/// Along a storey, the step at which its rooms are found.
constexpr float kRoomStep = 0.5f;
/// Above the ground's foot, where it is put down.
constexpr float kAboveTheFoot = 1;
using AtRest::kSlack;
/// Where a photo is put down, to the right of the camera that printed it.
constexpr float kClearOfTheCamera = 2.5f;

enum class Kind { Car, Robot, Ball, Snail };

Option<Kind> KindOf(const ObjectInit& object) {
  if (dynamic_cast<const RemoteCarInit*>(&object)) return Kind::Car;
  if (dynamic_cast<const MovingRobotInit*>(&object)) return Kind::Robot;
  if (dynamic_cast<const FootballInit*>(&object)) return Kind::Ball;
  if (object.GetProperty<Snail>()) return Kind::Snail;
  return None;
}

ObjectInit* ObjectById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

using AtRest::IsLooseThing;

/// A machine that a finger takes by a tool on its line, as the treadmill's clip or the drip's needle, while the rest of
/// it stands where it stands: its draggable moves a part of it.
bool HasAToolOut(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  return draggable && &draggable->GetTransform() != &object.transform();
}

/// A small thing that lies loose on its ground, which a finger carries whole, and which moves nothing by itself.
bool IsSmallThing(const ObjectInit& object) {
  return IsLooseThing(object) && !HasAToolOut(object) && !KindOf(object) && Carrying::OwnDraggable(object) &&
         object.entity().activeInHierarchy();
}

class Movers {
 public:
  explicit Movers(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What went wrong, each with where the thing set off.
  std::vector<std::string> Play(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    std::vector<std::string> ids;
    std::vector<std::string> snails;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const Option<Kind> kind = KindOf(*object);
      if (!kind || object->maybeSpecialLocationRx().value()) continue;
      // The car drives wherever it is carried, on any storey; the robot only where its way is, and a ball only on its
      // pitch.
      const bool isHere = WholeHouse::Floors().StoreyOf(object->entity()) == storey;
      if (*kind == Kind::Snail) {
        if (isHere) snails.push_back(object->GetObjectId().text());
      } else if (isHere || *kind == Kind::Car) {
        ids.push_back(object->GetObjectId().text());
      }
    }
    for (const std::string& id : ids) {
      // In view, it is not culled, and all of it is there to be measured.
      const bool isHere = WholeHouse::Floors().StoreyOf(ObjectById(id)->entity()) == storey;
      if (isHere && !Try({"look " + Play::SteadyTargetName(ObjectById(id)->entity()), "wait 0.5"}, id, faults)) {
        continue;
      }
      for (const Start& start : Starts(id, storey, isHere)) SetOff(id, start, faults);
    }
    if (snails.size() >= 2) Race(snails, faults);
    for (const std::string& id : snails) ids.push_back(id);
    if (ids.empty()) return faults;
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : ids) Check(id, "after a restart", faults);
    return faults;
  }

  int movers() const { return _movers; }

  /// Each ball of the storey on its own field is rolled left and right from where it lies, with the biggest loose thing
  /// of the storey standing before its way: where it rolls when the house is saved, or where its roll ends once the
  /// view has gone to another storey; and it is rolled into each goal, the house saved as the goal is shown or the view
  /// gone as it glides back. Where it rests after the restart, or once the view is back, it shows. What went wrong,
  /// each with the ball and the way.
  std::vector<std::string> LeaveOnTheWay(int storey) {
    /// Seconds after the kick at which the ball passes behind the thing standing before its way, or the view leaves.
    constexpr float kSavedAfter = 0.5f;
    constexpr float kLeftAfter = 0.1f;
    /// Below the ball's foot, where the thing before its way stands.
    constexpr float kBefore = 0.3f;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    std::vector<std::string> balls;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* ball = dynamic_cast<const FootballInit*>(object);
      if (ball && ball->IsPlayable() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        balls.push_back(object->GetObjectId().text());
      }
    }
    for (const std::string& id : balls) {
      const Vector2 home = Vector2(ObjectById(id)->position()) + ObjectById(id)->sortingData().bottomOffset;
      for (const bool isSaved : {true, false}) {
        for (const int direction : {-1, 1}) {
          for (const bool isAGoal : {false, true}) {
            const std::string where = fmt::format("`{}` rolled {}{}, {}", id, direction < 0 ? "left" : "right",
                                                  isAGoal ? " into the goal" : "",
                                                  isSaved ? "the house saved on its way" : "the view gone meanwhile");
            FootballInit* ball = dynamic_cast<FootballInit*>(ObjectById(id));
            if (!ball) break;
            // Where it rolls, and where it stops, unless a goal stops it first.
            const Vector2 kick(static_cast<float>(direction), 0);
            const float strength = isAGoal ? 1.f : 0.f;
            Vector2 rest{0, 0};
            const std::vector<Vector2> way = Roll(*ball, home, kick, strength, rest);
            if (way.empty()) {
              faults.push_back(where + ": it does not roll from where it lies");
              continue;
            }
            const float frames = (isSaved ? kSavedAfter : kLeftAfter) / static_cast<float>(kFrameSeconds);
            const std::size_t leaveAt = std::min(way.size() - 1, static_cast<std::size_t>(frames));
            // Saved as a goal is shown, it lies at the goal; saved as it rolls, where it passes then; and with the view
            // gone, it comes to rest unseen where its way ends, or where a goal brings it back to.
            const Vector2 hidden = isSaved ? (isAGoal ? way.back() : way[leaveAt]) : (isAGoal ? rest : way.back());
            ObjectInit* before = BiggestLooseThing(storey);
            if (!before) break;
            ball = dynamic_cast<FootballInit*>(ObjectById(id));
            // What it glides back to after a goal is near where it lay: the thing comes down there only once the
            // ball has gone, or it would stand aside from it.
            const bool isGlidingBack = !isSaved && isAGoal;
            Drop(*ball, home + Vector2(0, 0.1f));
            if (!isGlidingBack) Drop(*before, hidden - Vector2(0, kBefore));
            ball = dynamic_cast<FootballInit*>(ObjectById(id));
            if (!ball || !ball->IsPlayable()) {
              faults.push_back(where + ": it does not lie on its field");
              continue;
            }
            ++_movers;
            ball->SetDirectionAndSpeed(kick, strength);
            const std::string name = Play::SteadyTargetName(ball->entity());
            if (isSaved) {
              for (std::size_t frame = 0; frame < (isAGoal ? way.size() + 10 : leaveAt); ++frame) _app.Step();
              if (!Try({"restart", fmt::format("enter {}", storey), "wait 2"}, where, faults)) continue;
            } else {
              if (isGlidingBack) {
                for (std::size_t frame = 0; frame < way.size() + 10; ++frame) _app.Step();
                ScreenButtons::LetGoHere(*before, hidden - Vector2(0, kBefore));
              }
              for (std::size_t frame = 0; frame < leaveAt; ++frame) _app.Step();
              const ObjectInit* elsewhere = nullptr;
              for (const ObjectInit* each : WholeHouse::AllObjects()) {
                if (IsLooseThing(*each) && WholeHouse::Floors().StoreyOf(each->entity()) != storey) elsewhere = each;
              }
              if (!elsewhere) break;
              if (!Try({"look " + Play::SteadyTargetName(elsewhere->entity()), fmt::format("wait {}", kGoingSeconds),
                        "look " + name, "wait 2"},
                       where, faults)) {
                continue;
              }
            }
            Check(id, where, faults);
          }
        }
      }
    }
    return faults;
  }

  /// Rolls it as a kick does from its foot at `home`, without anything before its way, and gives where its foot is
  /// after each frame until it stops or a goal stops it, and where it rests at last.
  std::vector<Vector2> Roll(FootballInit& ball, Vector2 home, Vector2 kick, float strength, Vector2& rest) {
    const std::string id = ball.GetObjectId().text();
    Drop(ball, home + Vector2(0, 0.1f));
    auto* rolled = dynamic_cast<FootballInit*>(ObjectById(id));
    std::vector<Vector2> way;
    if (!rolled || !rolled->IsPlayable()) return way;
    rolled->SetDirectionAndSpeed(kick, strength);
    while (rolled && rolled->speed() > 0 && rolled->IsPlayable() && way.size() < 1000) {
      _app.Step();
      rolled = dynamic_cast<FootballInit*>(ObjectById(id));
      if (rolled) way.push_back(Vector2(rolled->position()) + rolled->sortingData().bottomOffset);
    }
    _player.Do(fmt::format("wait {}", kGoingSeconds));
    if (const ObjectInit* rested = ObjectById(id))
      rest = Vector2(rested->position()) + rested->sortingData().bottomOffset;
    return way;
  }

  /// Of the small loose things of the storey, the one whose box is the biggest.
  static ObjectInit* BiggestLooseThing(int storey) {
    ObjectInit* biggest = nullptr;
    const auto area = [](const ObjectInit& object) {
      return object.sortingData().size.x * object.sortingData().size.y;
    };
    for (ObjectInit* each : WholeHouse::AllObjects()) {
      if (!IsSmallThing(*each) || WholeHouse::Floors().StoreyOf(each->entity()) != storey) continue;
      if (!biggest || area(*each) > area(*biggest)) biggest = each;
    }
    return biggest;
  }

  /// Each mover of the storey that brings a thing to a stop by itself, found by walking the house: a belt stops what it
  /// carries, a race its snails, a car and the robot stop themselves (a ball is `LeaveOnTheWay`'s). Set going once in
  /// view, it shows where it stops; set going again with the tallest doll standing before that place, the view goes to
  /// another storey before it gets there. Once the view is back, or once the house, saved meanwhile, is started again,
  /// the thing rests in sight, and so does the doll; and so it is with a small thing let go just behind where it stops
  /// with the view away, or where it is as the house is saved on its way. What went wrong, each with the mover and how.
  std::vector<std::string> StopWhileAway(int storey) {
    /// Seconds for a mover to come to its stop, with time to spare.
    constexpr float kToTheStop = 8;
    /// Below the stop, where what stands before it is let go, and above the foot of the ground, before a race's lanes.
    constexpr float kBefore = 0.3f;
    /// Above its foot at its start, where what lies behind it is let go, and how much of that it stands over there.
    constexpr float kBehind = 0.2f;
    constexpr float kStoodOver = 0.15f;
    /// Seconds after it set off at which the house is saved, with it on its way.
    constexpr float kOnTheWay = 0.5f;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    FloorManager& floors = WholeHouse::Floors();
    const float ground = floors.floor(storey).transform().position().y + kAboveTheFoot;
    const ObjectInit* elsewhere = nullptr;
    for (const ObjectInit* each : WholeHouse::AllObjects()) {
      if (IsLooseThing(*each) && floors.StoreyOf(each->entity()) != storey) elsewhere = each;
    }
    if (!elsewhere) return {"no loose thing on another storey"};
    const std::string away = "look " + Play::SteadyTargetName(elsewhere->entity());

    /// A mover: what it stops, how it is put at its start, and the lines that set it going, that let go of it once it
    /// has had time to stop, and that leave it as it was once it is looked at.
    struct Mover {
      std::string name;
      std::string thing;
      std::function<bool(std::vector<std::string>&)> putAtTheStart;
      std::vector<std::string> go;
      std::vector<std::string> letGo;
      std::vector<std::string> end;
    };
    std::vector<Mover> movers;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->maybeSpecialLocationRx().value()) continue;
      const std::string id = object->GetObjectId().text();
      const std::string name = Play::SteadyTargetName(object->entity());
      const bool isHere = floors.StoreyOf(object->entity()) == storey;
      const auto* belt = object->GetProperty<ConveyorBelt>();
      const ISurface* top = object->GetProperty<ISurface>();
      if (belt && top && isHere && belt->toggleClickableForwarder()) {
        // The smallest thing of the storey, put on the end that the belt carries from.
        ObjectInit* thing = SmallestThing(storey, {object});
        if (!thing) continue;
        const std::string thingId = thing->GetObjectId().text();
        const Bounds bounds = top->cachedCollider().bounds();
        const std::string toggle = "tap " + Play::SteadyTargetName(belt->toggleClickableForwarder()->entity());
        const auto putOn = [this, id, thingId, bounds](std::vector<std::string>&) {
          ObjectInit* each = ObjectById(thingId);
          Drop(*each, {bounds.min().x + each->sortingData().size.x, bounds.max().y + 0.3f});
          return Carrying::CarrierOf(*ObjectById(thingId)) == ObjectById(id);
        };
        movers.push_back({.name = fmt::format("`{}` carried on `{}`", Play::SteadyTargetName(thing->entity()), name),
                          .thing = thingId,
                          .putAtTheStart = putOn,
                          .go = {"look " + name, "wait 0.5", toggle},
                          .end = {"look " + name, "wait 0.5", toggle}});
      } else if (KindOf(*object) == Kind::Car && isHere) {
        // From where it stands, driving right: it is stood there again as a load stands it.
        const Entity* button = object->entity().Find("Remote/Right");
        const ObjectInit* carrier = Carrying::CarrierOf(*object);
        if (!button || !carrier || !carrier->GetProperty<ISurface>()) continue;
        const std::string carrierId = carrier->GetObjectId().text();
        const Vector2 at = Vector2(object->position()) + object->sortingData().bottomOffset;
        // And from the ground of its storey just there, where the things of the room lie about.
        for (const bool onTheGround : {false, true}) {
          const Vector2 start = onTheGround ? Vector2(at.x, ground) : at;
          movers.push_back(
              {.name = fmt::format("`{}` driven from {:.2f}{}", name, at.x, onTheGround ? " on the ground" : ""),
               .thing = id,
               .putAtTheStart =
                   [this, id, carrierId, start, onTheGround, storey](std::vector<std::string>&) {
                     ISurface* surface = WholeHouse::Floors().groundOf(storey);
                     if (!onTheGround) {
                       ObjectInit* carrier = ObjectById(carrierId);
                       surface = carrier ? carrier->GetProperty<ISurface>() : nullptr;
                     }
                     if (!surface) return false;
                     WholeHouse::StandAt(*ObjectById(id), *surface, start);
                     _player.Do(fmt::format("wait {}", kRestSeconds));
                     return true;
                   },
               .go = {"look " + name, "wait 1", "down 0 " + Play::SteadyTargetName(*button)},
               .letGo = {"up 0"}});
        }
      } else if (const auto* race = dynamic_cast<const SnailRaceControllerInit*>(object); race && isHere) {
        // Each snail of the storey in a lane of its own, let go first on the ground before the lanes, where a finger
        // reaches both; the gate opened, the first is looked at where its race ends.
        std::vector<std::string> snails;
        for (const ObjectInit* each : WholeHouse::AllObjects()) {
          if (KindOf(*each) == Kind::Snail && floors.StoreyOf(each->entity()) == storey &&
              !each->maybeSpecialLocationRx().value()) {
            snails.push_back(each->GetObjectId().text());
          }
        }
        std::vector<std::string> lanes;
        for (const SnailRaceController::TrailData& trail : race->track().trails()) {
          if (trail._forwarder) lanes.push_back(Play::SteadyTargetName(trail._forwarder->entity()));
        }
        if (snails.empty() || lanes.empty()) continue;
        const float x = object->position().x;
        const float beforeTheLanes = floors.floor(storey).transform().position().y + kBefore;
        movers.push_back(
            {.name =
                 fmt::format("`{}` racing in `{}`", Play::SteadyTargetName(ObjectById(snails[0])->entity()), lanes[0]),
             .thing = snails[0],
             .putAtTheStart =
                 [this, snails, lanes, name, x, beforeTheLanes](std::vector<std::string>& faults) {
                   std::vector<std::string> lines{"look " + name, "wait 1"};
                   for (std::size_t i = 0; i < snails.size() && i < lanes.size(); ++i) {
                     ObjectInit& snail = *ObjectById(snails[i]);
                     ScreenButtons::LetGoAt(_player, snail, {x - 2 + 1.5f * static_cast<float>(i), beforeTheLanes},
                                            kLookSeconds);
                     lines.push_back(fmt::format("drag {} to {}", Play::SteadyTargetName(snail.entity()), lanes[i]));
                   }
                   _player.Do(fmt::format("wait {}", kRestSeconds));
                   lines.emplace_back("wait 1");
                   return Try(lines, "into the lanes", faults);
                 },
             .go = {"look " + name, "wait 1", "tap " + Play::SteadyTargetName(race->track().gateButton().entity())}});
      } else if (KindOf(*object) == Kind::Robot && isHere) {
        // After the view from one end of its way to the other.
        const std::vector<Entity*> paths = Play::FindEntities("RobotPath");
        const auto path = std::ranges::find_if(
            paths, [&](const Entity* each) { return floors.StoreyOf(*each) == storey && each->childCount() > 1; });
        if (path == paths.end()) continue;
        const std::string first = Play::SteadyTargetName(*(*path)->children().front());
        const std::string last = Play::SteadyTargetName(*(*path)->children().back());
        movers.push_back({.name = fmt::format("`{}` driving to `{}`", name, last),
                          .thing = id,
                          .putAtTheStart =
                              [this, first](std::vector<std::string>& faults) {
                                return Try({"look " + first, "wait 6"}, "to its way's start", faults);
                              },
                          .go = {"look " + last}});
      }
    }
    for (const Mover& mover : movers) {
      ++_movers;
      if (!mover.putAtTheStart(faults)) {
        faults.push_back(mover.name + ": it does not set off");
        continue;
      }
      std::vector<std::string> lines = mover.go;
      lines.push_back(fmt::format("wait {}", kToTheStop));
      lines.insert(lines.end(), mover.letGo.begin(), mover.letGo.end());
      lines.insert(lines.end(), mover.end.begin(), mover.end.end());
      if (!Try(lines, mover.name, faults)) continue;
      const ObjectInit* stopped = ObjectById(mover.thing);
      const Vector2 stop = Vector2(stopped->position()) + stopped->sortingData().bottomOffset;
      for (const bool isSaved : {false, true}) {
        const std::string where =
            fmt::format("{}, the view away as it stops{}", mover.name, isSaved ? " and the house saved" : "");
        ObjectInit* before = TallestDoll(mover.thing);
        if (!before || !mover.putAtTheStart(faults)) {
          faults.push_back(where + ": it does not set off");
          continue;
        }
        const std::string beforeId = before->GetObjectId().text();
        ScreenButtons::LetGoAt(_player, *before, {stop.x, std::min(stop.y, ground) - kBefore}, kLookSeconds);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        lines = mover.go;
        lines.insert(lines.end(), {away, fmt::format("wait {}", kToTheStop)});
        lines.insert(lines.end(), mover.letGo.begin(), mover.letGo.end());
        if (isSaved) lines.insert(lines.end(), {"restart", fmt::format("enter {}", storey), "wait 2"});
        if (!Try(lines, where, faults)) continue;
        Check(mover.thing, where, faults);
        Check(beforeId, where + ", what stands before it", faults);
        Try(mover.end, where, faults);
      }
      // Where it is as it stops with the view on another storey or far along its own, where culling has switched off
      // what lies about it, or as the house is saved a moment after it set off, found by playing that once: with the
      // smallest thing of the storey let go just behind it at its start, on its way there, it comes over what it stood
      // over as it set off, and both rest in sight once the view is back or the house starts again.
      const std::string farAlong =
          "look " + Play::SteadyTargetName(FarthestLooseThing(storey, *ObjectById(mover.thing)));
      for (const auto& [how, view] : {std::pair("stops with the view on another storey", away),
                                      std::pair("stops with the view far along its storey", farAlong),
                                      std::pair("is as the house is saved", std::string())}) {
        const bool isSaved = view.empty();
        const std::string where = fmt::format("{}, with a thing behind where it {}", mover.name, how);
        std::vector<std::string> leave = mover.go;
        if (isSaved) {
          leave.push_back(fmt::format("wait {}", kOnTheWay));
        } else {
          leave.insert(leave.end(), {view, fmt::format("wait {}", kToTheStop)});
        }
        if (!mover.putAtTheStart(faults) || !Try(leave, where, faults)) {
          faults.push_back(where + ": it does not set off");
          continue;
        }
        const ObjectInit* moved = ObjectById(mover.thing);
        const Vector2 at = Vector2(moved->position()) + moved->sortingData().bottomOffset;
        lines = mover.letGo;
        lines.insert(lines.end(), mover.end.begin(), mover.end.end());
        lines.insert(lines.end(), {"look " + Play::SteadyTargetName(moved->entity()), "wait 1"});
        if (!Try(lines, where, faults)) continue;
        // Not what carries it along, as a belt or a lane, nor what that carries.
        const ObjectInit* carrier = Carrying::CarrierOf(*ObjectById(mover.thing));
        if (carrier && carrier == &WholeHouse::Floors().groundOf(storey)->GetInit()) carrier = nullptr;
        ObjectInit* behind = SmallestThing(storey, {ObjectById(mover.thing), carrier});
        if (!behind || !mover.putAtTheStart(faults)) {
          faults.push_back(where + ": it does not set off");
          continue;
        }
        // Behind it at its start, just beyond its front on its way there, where it stands over a strip of the thing
        // that leaves most of it in sight: it comes over the rest on its way.
        const ObjectInit* start = ObjectById(mover.thing);
        const Vector2 from = Vector2(start->position()) + start->sortingData().bottomOffset;
        const Option<Bounds> touched = WholeHouse::TouchedPartOf(*behind);
        const float reach = start->sortingData().size.x / 2 + (touched ? touched->size.x / 2 : 0) - kStoodOver;
        const std::string behindId = behind->GetObjectId().text();
        ScreenButtons::LetGoAt(_player, *behind, {from.x + (at.x < from.x ? -reach : reach), from.y + kBehind},
                               kLookSeconds);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        lines = leave;
        if (isSaved) {
          lines.insert(lines.end(), {"restart", fmt::format("enter {}", storey), "wait 2"});
        } else {
          lines.insert(lines.end(), mover.letGo.begin(), mover.letGo.end());
        }
        if (!Try(lines, where, faults)) continue;
        Check(mover.thing, where, faults);
        Check(behindId, where + ", what lies behind it", faults);
        if (!isSaved) Try(mover.end, where, faults);
      }
    }
    return faults;
  }

  /// Of the loose things of the storey, the one that lies farthest along it from the thing.
  static Entity& FarthestLooseThing(int storey, const ObjectInit& from) {
    const ObjectInit* farthest = &from;
    const auto apart = [&from](const ObjectInit* each) { return std::abs(each->position().x - from.position().x); };
    for (const ObjectInit* each : WholeHouse::AllObjects()) {
      if (IsLooseThing(*each) && WholeHouse::Floors().StoreyOf(each->entity()) == storey &&
          apart(each) > apart(farthest))
        farthest = each;
    }
    return farthest->entity();
  }

  /// The smallest thing of the storey with something of it to see, but for those of `besides` and what they carry.
  static ObjectInit* SmallestThing(int storey, std::initializer_list<const ObjectInit*> besides) {
    ObjectInit* smallest = nullptr;
    for (ObjectInit* each : WholeHouse::AllObjects()) {
      const ObjectInit* carrier = Carrying::CarrierOf(*each);
      if (IsSmallThing(*each) && WholeHouse::Floors().StoreyOf(each->entity()) == storey &&
          !std::ranges::count(besides, each) && (!carrier || !std::ranges::count(besides, carrier)) &&
          WholeHouse::AreaOf(*each) > 0 && (!smallest || WholeHouse::AreaOf(*each) < WholeHouse::AreaOf(*smallest))) {
        smallest = each;
      }
    }
    return smallest;
  }

  /// The tallest doll that a finger carries, but for `except`.
  static ObjectInit* TallestDoll(const std::string& except) {
    ObjectInit* tallest = nullptr;
    for (ObjectInit* each : WholeHouse::AllObjects()) {
      if (each->GetObjectId().text() == except || !each->HasProperty<ICharacter>() || !Carrying::OwnDraggable(*each) ||
          each->maybeSpecialLocationRx().value()) {
        continue;
      }
      if (!tallest || each->sortingData().size.y > tallest->sortingData().size.y) tallest = each;
    }
    return tallest;
  }

  /// Each ball of the house that a hoop of the storey takes is let go at the hoop's ring by a finger that carries it
  /// along, still or flinging it either way, with the view resting at every place along the storey from which it sees
  /// the ring: what the hoop throws comes down as what moves by itself does. What went wrong, each with the ball and
  /// the view.
  std::vector<std::string> ThrowThroughHoops(int storey) {
    /// Closer than the narrowest stretch of the view's places at which a thing lies under a button.
    constexpr float kViewStep = 0.5f;
    /// Seconds for the ball's flight through the ring and its fall.
    constexpr float kFlightSeconds = 3;
    /// World units in each frame that the finger carries the ball along, left or right, as it lets it go.
    constexpr std::array kFlings{0.f, -0.4f, 0.4f};
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    for (const std::string& hoopId : HoopsOf(storey)) {
      for (const std::string& ballId : BallsFor(hoopId)) {
        const Floor::Borders& borders = floors.floor(storey).floorBorders();
        const float halfWidth = camera.MainCamera().viewRect().width / 2;
        const float least = borders.leftBorder->position().x + halfWidth;
        const float most = borders.rightBorder->position().x - halfWidth;
        const auto& hoop = *ObjectById(hoopId)->GetProperty<ICustomSnapperHolder>();
        const float ring = hoop.snapTransform().position().x;
        for (float x = std::max(least, ring - halfWidth); x <= std::min(most, ring + halfWidth); x += kViewStep) {
          const float fling = kFlings[_movers % kFlings.size()];
          ObjectInit* ball = ObjectById(ballId);
          ObjectInit* hoopObject = ObjectById(hoopId);
          if (!ball || !hoopObject) break;
          const std::string where = fmt::format("`{}` flung by {:.1f} into `{}`, the view resting at {:.2f}",
                                                Play::SteadyTargetName(ball->entity()), fling,
                                                Play::SteadyTargetName(hoopObject->entity()), x);
          Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(x)));
          _player.Do(fmt::format("wait {}", kLookSeconds));
          auto& holder = *hoopObject->GetProperty<ICustomSnapperHolder>();
          // Carried to the ring by a finger along the ground, and let go there, where the hoop catches it.
          ball->TrySurfaceUnsnap();
          if (Carrying::CarrierOf(*ball)) ball->LeaveCarrier(true);
          const Vector2 at(holder.snapTransform().position());
          ball->transform().SetPosition({at, ball->position().z});
          if (IDraggable* draggable = Carrying::OwnDraggable(*ball)) {
            draggable->TryToPickUp({.origin = Vector3(at - Vector2(3 * fling, 0), 0), .direction = {0, 0, 1}}, false);
            for (int step = 2; step >= 0; --step) draggable->ApplyPosition(at - Vector2(fling * step, 0));
            draggable->EndInteraction();
          }
          ++_movers;
          if (!TrySnap(holder, *ball->GetProperty<ICustomSnapper>(), false)) {
            faults.push_back(where + ": the hoop does not take it");
            break;
          }
          _player.Do(fmt::format("wait {}", kFlightSeconds));
          Check(ballId, where, faults);
        }
      }
    }
    return faults;
  }

 private:
  /// Where a thing is put down to set off: a point in the world, or its own place.
  struct Start {
    std::string name;
    Option<Vector2> at;
  };

  /// Its own place, when it is on the storey; beside each wall of each room of the storey; above the things on each
  /// table of the storey; and the elevator's cabin, when it is there.
  std::vector<Start> Starts(const std::string& id, int storey, bool isHere) {
    ObjectInit& object = *ObjectById(id);
    FloorManager& floors = WholeHouse::Floors();
    std::vector<Start> starts;
    if (isHere) starts.push_back({.name = "its own place"});
    // Off its pitch, a ball lies still.
    if (KindOf(object) == Kind::Ball) return starts;
    const Vector2 foot = Vector2(object.position()) + object.sortingData().bottomOffset;
    const float ground = floors.floor(storey).transform().position().y + kAboveTheFoot;
    // Wholly within the room, a little way from the wall.
    const Option<Bounds> touched = WholeHouse::TouchedPartOf(object);
    const float half = object.sortingData().size.x / 2;
    const float left = touched ? std::max(half, foot.x - touched->min().x) : half;
    const float right = touched ? std::max(half, touched->max().x - foot.x) : half;
    const Floor::Borders& borders = floors.floor(storey).floorBorders();
    Option<Walls> last;
    for (float x = borders.leftBorder->position().x; x < borders.rightBorder->position().x; x += kRoomStep) {
      const Option<Walls> walls = floors.WallsAt({x, ground});
      if (!walls || (last && last->left == walls->left && last->right == walls->right)) continue;
      last = walls;
      const std::string room = fmt::format("the room from {:.0f} to {:.0f}", walls->left, walls->right);
      starts.push_back(
          {.name = "beside the left wall of " + room, .at = Vector2(walls->left + left + kBesideTheWall, ground)});
      starts.push_back(
          {.name = "beside the right wall of " + room, .at = Vector2(walls->right - right - kBesideTheWall, ground)});
    }
    // Each table of the storey with things on it: above the middle of them.
    for (const ObjectInit* other : WholeHouse::AllObjects()) {
      const auto* surface = other->GetProperty<ISurface>();
      if (!surface || surface == floors.groundOf(storey) || surface == floors.elevatorSurface() ||
          floors.StoreyOf(other->entity()) != storey) {
        continue;
      }
      Option<Bounds> things;
      for (const ObjectInit* each : surface->GetMembers()) {
        if (!IsLooseThing(*each) || each == &object) continue;
        const Bounds box = each->sortingData().ToBounds(each->transform());
        if (things) {
          things->Encapsulate(box);
        } else {
          things = box;
        }
      }
      if (!things) continue;
      starts.push_back({.name = "on " + Play::SteadyTargetName(other->entity()),
                        .at = Vector2(things->center.x, things->max().y + 0.3f)});
    }
    if (const ISurface* cabin = floors.elevatorSurface()) {
      const Bounds floor = cabin->cachedCollider().bounds();
      if (floors.GetFloorByPosition(floor.center.y) == storey) {
        starts.push_back({.name = "in the elevator's cabin", .at = Vector2(floor.center.x, floor.max().y + 0.3f)});
      }
    }
    return starts;
  }

  /// The hoops of the storey, by id.
  static std::vector<std::string> HoopsOf(int storey) {
    std::vector<std::string> hoops;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const BasketballGameInit*>(object) &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        hoops.push_back(object->GetObjectId().text());
      }
    }
    return hoops;
  }

  /// The things of the house that the hoop takes, by id, wherever they are.
  static std::vector<std::string> BallsFor(const std::string& hoopId) {
    const auto& hoop = *ObjectById(hoopId)->GetProperty<ICustomSnapperHolder>();
    std::vector<std::string> balls;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (snapper && object->HasProperty<IDraggable>() &&
          SnapTypes::TryInteractSnapTypes(hoop.GetSnapTypes(), snapper->GetSnapTypes())) {
        balls.push_back(object->GetObjectId().text());
      }
    }
    return balls;
  }

  /// Puts it down at the start as a finger lets go of it there, sets it going each way, and checks where it rests.
  void SetOff(const std::string& id, const Start& start, std::vector<std::string>& faults) {
    ObjectInit& object = *ObjectById(id);
    const std::string where = fmt::format("`{}` set off from {}", Play::SteadyTargetName(object.entity()), start.name);
    if (start.at) Drop(object, *start.at);
    ++_movers;
    const Kind kind = *KindOf(object);
    for (const int direction : {-1, 1}) {
      Go(id, kind, direction, where, faults);
      Check(id, fmt::format("{}, going {}", where, direction < 0 ? "left" : "right"), faults);
    }
    // The reset button of its game, as the foosball table's, serves it again, and it rolls off by itself.
    Entity* button = kind == Kind::Ball ? ResetButtonNear(*ObjectById(id)) : nullptr;
    if (button && Try({"look " + Play::SteadyTargetName(*button), "wait 0.5", "tap " + Play::SteadyTargetName(*button),
                       fmt::format("wait {}", kGoingSeconds + kRestSeconds)},
                      where, faults)) {
      Check(id, where + ", served again by the reset button", faults);
    }
  }

  /// The reset button of the storey nearest to the thing, or null.
  static Entity* ResetButtonNear(const ObjectInit& object) {
    const FloorManager& floors = WholeHouse::Floors();
    Entity* nearest = nullptr;
    const auto apart = [&object](Entity* each) { return std::abs(Play::WorldPointOf(*each).x - object.position().x); };
    for (Entity* each : Play::FindEntities("ResetButton")) {
      if (floors.StoreyOf(*each) != floors.StoreyOf(object.entity())) continue;
      if (!nearest || apart(each) < apart(nearest)) nearest = each;
    }
    return nearest;
  }

  void Drop(ObjectInit& object, Vector2 at) {
    ScreenButtons::LetGoAt(_player, object, at, kLookSeconds);
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  void Go(const std::string& id, Kind kind, int direction, const std::string& where, std::vector<std::string>& faults) {
    ObjectInit& object = *ObjectById(id);
    const std::string name = Play::SteadyTargetName(object.entity());
    switch (kind) {
      case Kind::Car: {
        const Entity* button = object.entity().Find(direction < 0 ? "Remote/Left" : "Remote/Right");
        if (!button) return faults.push_back(where + ": it has no button");
        Try({"look " + name, "wait 1", "down 0 " + Play::SteadyTargetName(*button),
             fmt::format("wait {}", kGoingSeconds), "up 0"},
            where, faults);
        break;
      }
      case Kind::Robot: {
        // It drives after the view, to the end of its way that the view comes nearer to.
        const std::vector<Entity*> paths = Play::FindEntities("RobotPath");
        const auto path = std::ranges::find_if(paths, [&](const Entity* each) {
          return WholeHouse::Floors().StoreyOf(*each) == WholeHouse::Floors().StoreyOf(object.entity());
        });
        if (path == paths.end()) return faults.push_back(where + ": it has no way to drive along");
        const std::vector<Entity*> points = (*path)->children();
        Entity& point = *(direction < 0 ? points.front() : points.back());
        Try({"look " + Play::SteadyTargetName(point), fmt::format("wait {}", kGoingSeconds)}, where, faults);
        break;
      }
      case Kind::Ball:
        if (auto* ball = dynamic_cast<FootballInit*>(&object))
          ball->SetDirectionAndSpeed({static_cast<float>(direction), 0.3f}, 1);
        _player.Do(fmt::format("wait {}", kGoingSeconds));
        break;
      case Kind::Snail: break;
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// Each snail in a lane of its own, the gate opened, and each moved in turn into the next one's lane while they
  /// crawl.
  void Race(const std::vector<std::string>& snails, std::vector<std::string>& faults) {
    const std::vector<std::string> lanes{"Lane1", "Lane2", "Lane3"};
    for (std::size_t moved = 0; moved < snails.size(); ++moved) {
      const auto nameOf = [](const std::string& id) { return Play::SteadyTargetName(ObjectById(id)->entity()); };
      const std::size_t into = (moved + 1) % snails.size();
      const std::string where =
          fmt::format("`{}` moved into the lane of `{}` mid-race", nameOf(snails[moved]), nameOf(snails[into]));
      // Each is put down on the ground in front of the lanes first, where a finger reaches both.
      Entity& track = Play::FindEntity("SnailRace");
      const float x = Play::WorldPointOf(track).x;
      const float ground = WholeHouse::Floors().floor(WholeHouse::Floors().StoreyOf(track)).transform().position().y;
      for (std::size_t i = 0; i < snails.size(); ++i) {
        Drop(*ObjectById(snails[i]), {x - 2 + 1.5f * static_cast<float>(i), ground + kAboveTheFoot});
      }
      std::vector<std::string> lines{"look SnailRace", "wait 1"};
      for (std::size_t i = 0; i < snails.size() && i < lanes.size(); ++i) {
        lines.push_back(fmt::format("drag {} to {}", nameOf(snails[i]), lanes[i]));
      }
      lines.insert(lines.end(),
                   {"wait 1", "tap GateButton", "wait 1.2",
                    fmt::format("drag {} to {}", nameOf(snails[moved]), lanes[into % lanes.size()]), "wait 10"});
      ++_movers;
      if (!Try(lines, where, faults)) continue;
      for (const std::string& id : snails) Check(id, where, faults);
      // None ends where another does.
      for (std::size_t i = 0; i < snails.size(); ++i) {
        for (std::size_t j = i + 1; j < snails.size(); ++j) {
          const float apart =
              Distance(Vector2(ObjectById(snails[i])->position()), Vector2(ObjectById(snails[j])->position()));
          if (apart < kSlack)
            faults.push_back(fmt::format("{}: `{}` and `{}` end at one place", where, snails[i], snails[j]));
        }
      }
    }
  }

  /// Where it rests: within its room's walls, on what it stands on, in sight, and in front of nothing that it hides.
  void Check(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    AtRest::Check(_player, id, where, faults);
  }

  bool Try(const std::vector<std::string>& lines, const std::string& where, std::vector<std::string>& faults) {
    return WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds);
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
  int _movers = 0;
};

/// A shape of screen, and a storey.
class MoversTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

/// Plays one sweep of `Movers` on the storey at that shape of screen: no fault, and no error logged.
void ExpectEachAtRest(const char* size, int storey, std::vector<std::string> (Movers::*sweep)(int),
                      std::string_view counted) {
  WholeHouse::ErrorLog errors;
  Movers movers(size);
  EXPECT_THAT((movers.*sweep)(storey), testing::IsEmpty()) << size;
  fmt::print("{} {} on storey {}\n", movers.movers(), counted, storey);
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(MoversTest, WhatMovesByItselfRestsInItsRoomOnWhatItStandsOnAndInSight) {
  const auto [size, storey] = GetParam();
  ExpectEachAtRest(size, storey, &Movers::Play, "things set off");
}

TEST_P(MoversTest, WhatAHoopThrowsRestsInItsRoomOnWhatItStandsOnAndInSightAtEveryViewOfIt) {
  const auto [size, storey] = GetParam();
  ExpectEachAtRest(size, storey, &Movers::ThrowThroughHoops, "balls thrown");
}

TEST_P(MoversTest, ABallOnItsWayWhenTheHouseIsSavedOrTheViewLeavesRestsInSight) {
  const auto [size, storey] = GetParam();
  ExpectEachAtRest(size, storey, &Movers::LeaveOnTheWay, "balls left on their way");
}

TEST_P(MoversTest, WhatAMoverStopsWhileTheViewIsAwayRestsInSightOnceItIsBackOrTheHouseStartsAgain) {
  const auto [size, storey] = GetParam();
  ExpectEachAtRest(size, storey, &Movers::StopWhileAway, "movers stopped with the view away");
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MoversTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

/// Goes into the storey and lets what settles there come to rest.
FloorManager& Enter(Play::Player& player, int storey) {
  player.Do(fmt::format("enter {}", storey));
  player.Do("wait 2");
  return WholeHouse::Floors();
}

/// The small loose thing of the storey's ground nearest to `x`, other than `besides`, or null.
ObjectInit* SmallThingNear(int storey, float x, const ObjectInit* besides = nullptr) {
  ObjectInit* thing = nullptr;
  for (ObjectInit* each : WholeHouse::Floors().groundOf(storey)->GetMembers()) {
    if (!IsSmallThing(*each) || each == besides) continue;
    const auto apart = [x](const ObjectInit* other) { return std::abs(other->position().x - x); };
    if (!thing || apart(each) < apart(thing)) thing = each;
  }
  return thing;
}

/// What is let go over a machine while a finger has its tool out: a small thing of the storey high above it, or at its
/// foot, where it stands in front of it, the doll of the storey nearest to it or the biggest loose thing of the house.
enum class LetGo { SmallThingAbove, DollInFront, BiggestInFront };

/// The loose thing of the house that a finger carries whole with the largest drawing, or null.
ObjectInit* BiggestThing() {
  ObjectInit* biggest = nullptr;
  const auto area = [](const ObjectInit* each) { return each->sortingData().size.x * each->sortingData().size.y; };
  for (ObjectInit* each : WholeHouse::AllObjects()) {
    if (!IsLooseThing(*each) || HasAToolOut(*each) || KindOf(*each) || !Carrying::OwnDraggable(*each)) continue;
    if (!biggest || area(each) > area(biggest)) biggest = each;
  }
  return biggest;
}

/// The doll of the storey nearest to `x`, or of the whole house where none stands on the storey's ground, or null.
ObjectInit* DollNear(int storey, float x) {
  ObjectInit* doll = nullptr;
  const FloorManager& floors = WholeHouse::Floors();
  const auto farness = [&](const ObjectInit* each) {
    const float apart = std::abs(each->position().x - x);
    return floors.StoreyOf(each->entity()) == storey ? apart : apart + 1000;
  };
  for (ObjectInit* each : WholeHouse::AllObjects()) {
    if (!each->HasProperty<ICharacter>() || each->maybeSpecialLocationRx().value()) continue;
    if (!doll || farness(each) < farness(doll)) doll = each;
  }
  return doll;
}

/// Each machine of the storey that a finger takes by a tool on its line, in each of the machine's functions, which its
/// right button, if it has one, steps through, as the robot's: `work` is given the machine's id and name, its tool's
/// name and what it draws.
void ForEachMachineWithATool(Play::Player& player, int storey, std::vector<std::string>& faults,
                             const std::function<void(const std::string& id, const std::string& name,
                                                      const std::string& tool, const Bounds& drawn)>& work) {
  constexpr int kMostFunctions = 8;
  FloorManager& floors = Enter(player, storey);
  std::vector<std::string> machines;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (floors.StoreyOf(object->entity()) == storey && object->IsSnappedToSurface() &&
        !object->HasProperty<ICharacter>() && object->HasProperty<IDraggable>()) {
      machines.push_back(object->GetObjectId().text());
    }
  }
  const auto functions = [](const ObjectInit& machine) {
    return machine.entity().Find("Body/Right") ? kMostFunctions : 1;
  };
  for (const std::string& id : machines) {
    for (int function = 0; function < functions(*ObjectById(id)); ++function) {
      ObjectInit& machine = *ObjectById(id);
      const std::string name = Play::SteadyTargetName(machine.entity());
      if (function > 0 &&
          !WholeHouse::TryLines(player,
                                {"look " + name, "wait 1",
                                 "tap " + Play::SteadyTargetName(*machine.entity().Find("Body/Right")), "wait 2"},
                                name, faults, kRestSeconds)) {
        break;
      }
      if (!HasAToolOut(machine)) continue;
      // In view, what stands round it is not culled.
      if (!WholeHouse::TryLines(player, {"look " + name, "wait 1"}, name, faults, kRestSeconds)) continue;
      const Entity& tool = machine.GetProperty<IDraggable>()->GetTransform().entity();
      work(id, name, Play::SteadyTargetName(tool), machine.sortingData().ToBounds(machine.transform()));
    }
  }
}

/// The point nearest to `from`, well within the view, where no doll takes a tool let go there; or none.
Option<Vector2> ClearOfDolls(Vector2 from) {
  constexpr float kStep = 0.25f;
  constexpr int kSteps = 40;
  constexpr float kInside = 1;
  const Rect view = WholeHouse::Camera().MainCamera().viewRect();
  const Rect inside = Rect::FromCenter(view.center(), view.size() - Vector2(2 * kInside));
  for (int step = 0; step <= kSteps; ++step) {
    for (const Vector2& way : {Vector2(0, 1), Vector2(-1, 0), Vector2(1, 0), Vector2(0, -1)}) {
      const Vector2 point = from + way * (kStep * static_cast<float>(step));
      if (inside.Contains(point) && !CharacterSnapPlace::CharacterAt(point)) return point;
    }
  }
  return None;
}

/// Let go over a doll, a tool on a line stays on her and goes wherever she is carried: where it is not at its place on
/// the machine, a finger takes it off her and lets it go where no doll takes it, so that it goes back there. False
/// where it could not.
bool PutTheToolBack(Play::Player& player, const std::string& machine, const std::string& tool, const std::string& where,
                    std::vector<std::string>& faults) {
  const ObjectInit* object = WholeHouse::ObjectOf(Play::FindEntity(machine));
  const IDraggable* draggable = object ? object->GetProperty<IDraggable>() : nullptr;
  const Option<Vector2> home = draggable ? draggable->homePosition() : None;
  const auto at = [draggable] { return Vector2(draggable->GetTransform().position()); };
  if (!home || Distance(at(), *home) < kSlack) return true;
  if (!WholeHouse::TryLines(player, {"look " + tool, "wait 1"}, where, faults, kRestSeconds)) return false;
  const Option<Vector2> clear = ClearOfDolls(at());
  if (!clear) {
    faults.push_back(
        fmt::format("{}: `{}` rests on a doll with no place in view to let it go clear of dolls", where, tool));
    return false;
  }
  const Vector2 by = *clear - at();
  return WholeHouse::TryLines(player,
                              {"down 0 " + tool, fmt::format("move 0 {}@{:.2f},{:.2f} in 0.3", tool, by.x, by.y),
                               "up 0", fmt::format("wait {}", kRestSeconds)},
                              where, faults, kRestSeconds);
}

/// A finger takes the machine's tool out, from its place on the machine, `meanwhile` runs, and once that has come to
/// rest, the tool is let go: false where the tool could not be taken.
bool WithTheToolOut(Play::Player& player, const std::string& machine, const std::string& tool, const std::string& where,
                    std::vector<std::string>& faults, const std::function<void()>& meanwhile) {
  if (!PutTheToolBack(player, machine, tool, where, faults)) return false;
  if (!WholeHouse::TryLines(
          player, {"look " + machine, "wait 1", "down 0 " + tool, "move 0 " + tool + "@0.4,0.4 in 0.3", "wait 0.3"},
          where, faults, kRestSeconds)) {
    return false;
  }
  meanwhile();
  player.Do(fmt::format("wait {}", kRestSeconds));
  player.Do("up 0");
  player.Do(fmt::format("wait {}", kRestSeconds));
  return true;
}

/// Each of them that is still there shows at least in part: a fault, told with `where`, for each that does not.
void ExpectEachShows(const std::vector<std::string>& ids, const std::string& where, std::vector<std::string>& faults) {
  for (const std::string& id : ids) {
    const ObjectInit* each = ObjectById(id);
    if (!each) continue;
    // A holder's shut doors keep what it holds from a finger on purpose.
    const Entity* doors = WholeHouse::DoorsAround(*each);
    const float seen = Play::SeenShareOf(each->entity(), doors);
    if (seen < kLeastSeen) {
      faults.push_back(fmt::format("{}: `{}` rests at {:.2f},{:.2f}, {:.0f}% seen, behind {}", where,
                                   Play::SteadyTargetName(each->entity()), each->position().x, each->position().y,
                                   seen * 100, fmt::join(Play::HidersOf(each->entity(), doors), ", ")));
    }
  }
}

/// With the tool of each machine of the storey held out by a finger, in each of the machine's functions, a thing is let
/// go over the machine, at its left, its middle and its right, and the tool is let go: the thing and the machine must
/// both show then. What went wrong, each with the machine and the place.
std::vector<std::string> DropOverMachines(WholeHouse::PlayedApp& house, int storey, LetGo letGo) {
  constexpr std::array kAcross{0.2f, 0.5f, 0.8f};
  constexpr float kBelowTheTop = 1;
  constexpr float kBeforeTheFoot = 0.5f;
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  ForEachMachineWithATool(
      player, storey, faults,
      [&](const std::string& id, const std::string& name, const std::string& tool, const Bounds& drawn) {
        for (const float across : kAcross) {
          const float x = ObjectById(id)->position().x;
          ObjectInit* thing = letGo == LetGo::DollInFront      ? DollNear(storey, x)
                              : letGo == LetGo::BiggestInFront ? BiggestThing()
                                                               : SmallThingNear(storey, x);
          if (!thing) return faults.push_back(name + ": nothing to let go behind it");
          const std::string thingId = thing->GetObjectId().text();
          const std::string where = fmt::format("`{}` let go above `{}` at {:.0f}% of it, with `{}` out",
                                                Play::SteadyTargetName(thing->entity()), name, across * 100, tool);
          WithTheToolOut(player, name, tool, where, faults, [&] {
            const float top = WholeHouse::Camera().MainCamera().viewRect().yMax();
            // What stands before it is let go a little in front of the machine's foot.
            const float height = letGo == LetGo::SmallThingAbove ? top - kBelowTheTop : drawn.min().y - kBeforeTheFoot;
            if (ObjectInit* each = ObjectById(thingId)) {
              ScreenButtons::LetGoHere(*each, {drawn.min().x + drawn.size.x * across, height});
            }
          });
          ExpectEachShows({thingId, id}, where, faults);
        }
      });
  return faults;
}

/// What the holder takes of the house's loose things, culled or not, the lowest first, but for the machine and what
/// it carries or what carries it, and the holder and what carries it or what it carries: a child carries any of them
/// to it.
std::vector<std::string> ThingsTakenBy(ObjectInit& holderObject, const ObjectInit& machine) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  std::vector<std::pair<float, std::string>> things;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->IsSnappedToSurface() || !object->HasProperty<IDraggable>() || !object->HasProperty<ICustomSnapper>() ||
        object->maybeSpecialLocationRx().value() || Carrying::IsHeld(*object)) {
      continue;
    }
    if (Carrying::IsOrRestsOn(holderObject, *object) || Carrying::IsOrRestsOn(*object, holderObject) ||
        Carrying::IsOrRestsOn(machine, *object) || Carrying::IsOrRestsOn(*object, machine)) {
      continue;
    }
    const auto* snapper = object->GetProperty<ICustomSnapper>();
    if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
        !AsCanSnap(holder.CanSnapSomethingOnIt(*object))) {
      continue;
    }
    things.emplace_back(object->sortingData().size.y, object->GetObjectId().text());
  }
  std::ranges::sort(things);
  std::vector<std::string> ids;
  for (auto& [area, id] : things) ids.push_back(std::move(id));
  return ids;
}

/// The holders of the storey but for dolls, and of each kind of loose holder of the house the first, which a child
/// carries anywhere, by id.
std::vector<std::string> HoldersBeforeMachines(int storey) {
  std::vector<std::string> ids = WholeHouse::HoldersOf(storey);
  std::set<std::string> kinds;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->HasProperty<ICustomSnapperHolder>() || object->HasProperty<ICharacter>() ||
        !object->IsSnappedToSurface() || !Carrying::OwnDraggable(*object) || object->maybeSpecialLocationRx().value() ||
        !kinds.insert(object->GetSource().address()).second) {
      continue;
    }
    if (std::string id = object->GetObjectId().text(); std::ranges::find(ids, id) == ids.end())
      ids.push_back(std::move(id));
  }
  return ids;
}

/// With the tool of each machine of the storey held out by a finger, in each of the machine's functions, each holder of
/// the machine's room, as a seat, a bed or a shelf, is given the lowest and the tallest thing that it takes, a doll
/// where it seats one, as a finger gives it and as a maker of the house makes one into it; and each kind of loose
/// holder of the house, as a vase or a plate, let go just before the machine's foot under the tool's place first, is
/// given the tallest that it takes. Then the tool is let go: what the holder placed and the machine must both show.
/// Each thing, and each loose holder, is put back where it was before the next. What went wrong, each with the machine
/// and the holder; `tried` gets each machine with the holder and the thing.
std::vector<std::string> GiveHoldersBeforeMachines(WholeHouse::PlayedApp& house, int storey,
                                                   std::vector<std::string>& tried) {
  /// Before the machine's foot, where a loose holder is let go.
  constexpr float kBeforeTheFoot = 0.5f;
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  ForEachMachineWithATool(
      player, storey, faults,
      [&](const std::string& id, const std::string& name, const std::string& tool, const Bounds& drawn) {
        const Vector2 toolHome(ObjectById(id)->GetProperty<IDraggable>()->GetTransform().position());
        for (const std::string& holderId : HoldersBeforeMachines(storey)) {
          ObjectInit* holderObject = ObjectById(holderId);
          ObjectInit* machine = ObjectById(id);
          if (!holderObject || !machine || Carrying::IsOrRestsOn(*holderObject, *machine) ||
              Carrying::IsOrRestsOn(*machine, *holderObject) || holderObject->HasProperty<ICharacter>()) {
            continue;
          }
          // A loose one a child brings before it; what one of its room places, as a doll lying on a seat, may reach
          // before it.
          const bool isLoose = holderObject->IsSnappedToSurface() && Carrying::OwnDraggable(*holderObject);
          const Vector3 holderWas = holderObject->position();
          if (isLoose) {
            WholeHouse::LetFallAt(*holderObject, {toolHome.x, drawn.min().y - kBeforeTheFoot});
            player.Do(fmt::format("wait {}", kRestSeconds));
            if (!(holderObject = ObjectById(holderId))) continue;
          }
          if (!holderObject->entity().activeInHierarchy()) continue;
          const Vector2 place(holderObject->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
          const Option<Walls> room = WholeHouse::Floors().WallsAt(Vector2(drawn.center.x, drawn.min().y));
          if (!room || place.x < room->left || place.x > room->right) continue;
          std::vector<std::string> things = ThingsTakenBy(*holderObject, *machine);
          if (things.size() > 2) things.erase(things.begin() + 1, things.end() - 1);
          if (isLoose && things.size() > 1) things.erase(things.begin());
          for (const std::string& thingId : things) {
            for (const bool isMade : {false, true}) {
              ObjectInit* thing = ObjectById(thingId);
              holderObject = ObjectById(holderId);
              if (!thing || !holderObject || (isMade && isLoose)) continue;
              const Option<TemplateAddress> kind = thing->GetSource().AsTemplateAddress();
              auto* shelf = dynamic_cast<SnapperHolder*>(holderObject->GetProperty<ICustomSnapperHolder>());
              if (isMade && (!kind || !shelf)) continue;
              const std::string holderName = Play::SteadyTargetName(holderObject->entity());
              const std::string thingName = Play::SteadyTargetName(thing->entity());
              tried.push_back(fmt::format("{} with `{}` out: {} <- {}{}", name, tool, holderName, thingName,
                                          isMade ? " (made)" : ""));
              const std::string where = fmt::format("`{}` {} `{}`, with `{}` of `{}` out", thingName,
                                                    isMade ? "made into" : "put into", holderName, tool, name);
              const Vector3 was = thing->position();
              std::string placed = thingId;
              // Brought to the holder's foot first, where the view shows it and nothing culls it.
              const float ground = WholeHouse::Floors().floor(storey).transform().position().y + kAboveTheFoot;
              WholeHouse::LetFallAt(
                  *thing, {holderObject->GetProperty<ICustomSnapperHolder>()->snapTransform().position().x, ground});
              player.Do(fmt::format("wait {}", kRestSeconds));
              WithTheToolOut(player, name, tool, where, faults, [&] {
                ObjectInit* each = ObjectById(thingId);
                ObjectInit* into = ObjectById(holderId);
                if (!each || !into) return;
                if (isMade) {
                  if (ObjectInit* made = SpawnIntoHolder(*shelf, *kind, "test")) placed = made->GetObjectId().text();
                  return;
                }
                if (!TrySnap(*into->GetProperty<ICustomSnapperHolder>(), *each->GetProperty<ICustomSnapper>(), false)) {
                  tried.back() += " (it does not snap)";
                }
              });
              ExpectEachShows({placed, id}, where, faults);
              // Where the holder keeps it, it leaves all behind it in sight, by the rule that it was placed by.
              const ObjectInit* kept = ObjectById(placed);
              if (kept && ObjectById(holderId) && Carrying::CarrierOf(*kept) == ObjectById(holderId)) {
                for (const ObjectInit* hidden : HiddenInTurn(const_cast<ObjectInit&>(*kept))) {
                  faults.push_back(fmt::format("{}: it hides `{}`", where, Play::SteadyTargetName(hidden->entity())));
                }
              }
              if (ObjectInit* made = isMade ? ObjectById(placed) : nullptr) {
                Spawning::Destroy(*made, {.forceDestroy = true});
              } else if (ObjectInit* back = ObjectById(thingId)) {
                WholeHouse::LetFallAt(*back, Vector2(was) + back->sortingData().bottomOffset);
              }
              player.Do(fmt::format("wait {}", kRestSeconds));
            }
          }
          if (ObjectInit* back = isLoose ? ObjectById(holderId) : nullptr) {
            WholeHouse::LetFallAt(*back, Vector2(holderWas) + back->sortingData().bottomOffset);
            player.Do(fmt::format("wait {}", kRestSeconds));
          }
        }
      });
  return faults;
}

/// The robot of the house in its first function with a tool, which its right button steps to, by id; empty where the
/// house has none.
std::string RobotWithItsToolOn(Play::Player& player, std::vector<std::string>& faults) {
  constexpr int kMostFunctions = 8;
  std::string id;
  for (const ObjectInit* each : WholeHouse::AllObjects()) {
    if (KindOf(*each) == Kind::Robot) id = each->GetObjectId().text();
  }
  if (id.empty()) return "";
  for (int function = 0; function < kMostFunctions && ObjectById(id) && !HasAToolOut(*ObjectById(id)); ++function) {
    const Entity& machine = ObjectById(id)->entity();
    const Entity* right = machine.Find("Body/Right");
    const std::string name = Play::SteadyTargetName(machine);
    if (!right ||
        !WholeHouse::TryLines(player, {"look " + name, "wait 1", "tap " + Play::SteadyTargetName(*right), "wait 2"},
                              name, faults, kRestSeconds)) {
      return "";
    }
  }
  return ObjectById(id) && HasAToolOut(*ObjectById(id)) ? id : "";
}

/// The foot, on the storey's ground, of what carries the object there, itself included; or else its own, as of a seat
/// of the ambulance that stands on no surface.
Vector2 FootOnTheGround(const ObjectInit& object, const ISurface& ground) {
  for (const ObjectInit* each = &object; each; each = Carrying::CarrierOf(*each)) {
    if (each->IsSnappedToSurface() == &ground) return each->sortingPosition();
  }
  return object.sortingPosition();
}

/// Until what has taken things off the map brings them back, as the van that drives off with a doll in its driver seat.
void WaitForTrips(Play::Player& player) {
  constexpr int kMostSeconds = 30;
  for (int second = 0; second < kMostSeconds && WholeHouse::IsAVanAway(); ++second) player.Do("wait 1");
}

/// What stands before a holder's place while the holder is given a thing: the robot with a finger on its tool, the
/// robot, wide with its tool on, that a finger holds up whole there, or a doll that a finger holds up there. The finger
/// lets go once the thing is in.
enum class Before { RobotWithItsToolOut, RobotHeld, DollHeld };

/// A finger holds it up where it stands, `meanwhile` runs, and once that has come to rest, the finger lets go.
void HeldUp(Play::Player& player, ObjectInit& object, const std::function<void()>& meanwhile) {
  IDraggable* draggable = Carrying::OwnDraggable(object);
  if (!draggable) return;
  const Vector3 middle = object.sortingData().ToBounds(object.transform()).center;
  draggable->TryToPickUp({.origin = {middle.x, middle.y, 0}, .direction = {0, 0, 1}}, false);
  player.Do("wait 0.3");
  meanwhile();
  player.Do(fmt::format("wait {}", kRestSeconds));
  draggable->EndInteraction();
  draggable->Fall(false);
  player.Do(fmt::format("wait {}", kRestSeconds));
}

/// The robot, a machine that a finger carries anywhere, or a doll stands before the place of each holder of the
/// storey, and of each loose one that lies there, `before`; meanwhile the holder is given the lowest thing that it
/// takes, as a child gives it. Once the finger has let go, what the holder placed and what stood before it must both
/// show. What went wrong, each with the holder; `tried` gets each holder with the thing.
std::vector<std::string> GiveHoldersBehind(WholeHouse::PlayedApp& house, int storey, Before before,
                                           std::vector<std::string>& tried) {
  /// How far before the foot of what the holder stands on it stands.
  constexpr float kInFront = 0.3f;
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  FloorManager& floors = Enter(player, storey);
  std::string standerId;
  if (before == Before::DollHeld) {
    if (const ObjectInit* doll = DollNear(storey, 0)) standerId = doll->GetObjectId().text();
  } else {
    standerId = RobotWithItsToolOn(player, faults);
  }
  if (standerId.empty()) return {"nothing to stand before the holders"};
  ISurface* ground = floors.groundOf(storey);
  for (const std::string& holderId : WholeHouse::HoldersOf(storey)) {
    ObjectInit* holderObject = ObjectById(holderId);
    ObjectInit* stander = ObjectById(standerId);
    if (!holderObject || !stander || !ground || Carrying::IsOrRestsOn(*holderObject, *stander) ||
        Carrying::IsOrRestsOn(*stander, *holderObject) || !WholeHouse::LookAt(player, *holderObject)) {
      continue;
    }
    const Vector2 place(holderObject->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
    const Vector2 foot = FootOnTheGround(*holderObject, *ground);
    const Option<Walls> room = floors.WallsAt(foot);
    if (!room || place.x < room->left || place.x > room->right) continue;
    const std::vector<std::string> things = ThingsTakenBy(*holderObject, *stander);
    ObjectInit* thing = things.empty() ? nullptr : ObjectById(things.front());
    if (!thing) continue;
    const std::string thingId = thing->GetObjectId().text();
    const Vector3 was = thing->position();
    // Brought to the holder's foot first, where the view shows it and nothing culls it.
    WholeHouse::LetFallAt(*thing, {place.x, floors.floor(storey).transform().position().y + kAboveTheFoot});
    player.Do(fmt::format("wait {}", kRestSeconds));
    // Before the holder's place, drawn in front of it, where it hides the place.
    const float front = std::max(foot.y - kInFront, ground->cachedCollider().bounds().min().y + kSlack);
    WholeHouse::StandAt(*stander, *ground, {place.x, front});
    player.Do("wait 0.5");
    holderObject = ObjectById(holderId);
    thing = ObjectById(thingId);
    // Where the view cannot show it there, as at a storey's end, a finger cannot take it.
    if (!holderObject || !thing || Carrying::CarrierOf(*stander) != &ground->GetInit() ||
        !WholeHouse::LookAt(player, *stander)) {
      continue;
    }
    const std::string standerName = Play::SteadyTargetName(stander->entity());
    const std::string tool = before == Before::RobotWithItsToolOut
                                 ? Play::SteadyTargetName(stander->GetProperty<IDraggable>()->GetTransform().entity())
                                 : "";
    const std::string where =
        fmt::format("`{}` put into `{}` with `{}` {}", Play::SteadyTargetName(thing->entity()),
                    Play::SteadyTargetName(holderObject->entity()), standerName,
                    tool.empty() ? "held up before it" : fmt::format("standing before it and `{}` out", tool));
    tried.push_back(where);
    const auto give = [&] {
      ObjectInit* each = ObjectById(thingId);
      ObjectInit* into = ObjectById(holderId);
      if (each && into &&
          !TrySnap(*into->GetProperty<ICustomSnapperHolder>(), *each->GetProperty<ICustomSnapper>(), false)) {
        tried.back() += " (it does not snap)";
      }
    };
    if (before == Before::RobotWithItsToolOut) {
      WithTheToolOut(player, standerName, tool, where, faults, give);
    } else {
      HeldUp(player, *stander, give);
    }
    WaitForTrips(player);
    ExpectEachShows({thingId, standerId}, where, faults);
    if (ObjectInit* back = ObjectById(thingId)) {
      WholeHouse::LetFallAt(*back, Vector2(was) + back->sortingData().bottomOffset);
      player.Do(fmt::format("wait {}", kRestSeconds));
    }
  }
  return faults;
}

class MachinesTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(MachinesTest, WhatComesDownBehindAMachineWhoseToolIsOutShowsOnceTheToolIsBack) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Start(house, size);
  EXPECT_THAT(DropOverMachines(house, storey, LetGo::SmallThingAbove), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(MachinesTest, WhatIsLetGoBeforeAMachineWhoseToolIsOutLeavesItInSightOnceTheToolIsBack) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  for (const LetGo letGo : {LetGo::DollInFront, LetGo::BiggestInFront}) {
    WholeHouse::PlayedApp house;
    WholeHouse::Start(house, size);
    EXPECT_THAT(DropOverMachines(house, storey, letGo), testing::IsEmpty()) << size;
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(MachinesTest, WhatAHolderPlacesBeforeAMachineWhoseToolIsOutLeavesItInSightOnceTheToolIsBack) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Start(house, size);
  std::vector<std::string> tried;
  EXPECT_THAT(GiveHoldersBeforeMachines(house, storey, tried), testing::IsEmpty()) << size;
  fmt::print("{}\n", fmt::join(tried, "\n"));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(MachinesTest, WhatAHolderIsGivenBehindTheRobotOrADollThatAFingerHasShowsOnceTheFingerLetsGo) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  for (const Before before : {Before::RobotWithItsToolOut, Before::RobotHeld, Before::DollHeld}) {
    WholeHouse::PlayedApp house;
    WholeHouse::Start(house, size);
    std::vector<std::string> tried;
    EXPECT_THAT(GiveHoldersBehind(house, storey, before, tried), testing::IsEmpty()) << size;
    fmt::print("{}\n", fmt::join(tried, "\n"));
    EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MachinesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

/// Where the thing rests out of sight, as a fault with where it was let go: seen as the view stands, or, out of it,
/// once the view has come to it. With `least`, where less than that share of it shows.
void ExpectSeen(Play::Player& player, const std::string& id, const std::string& where, std::vector<std::string>& faults,
                float least = 0) {
  ObjectInit* thing = ObjectById(id);
  if (!thing) return faults.push_back(where + ": it is gone");
  if (thing->maybeSpecialLocationRx().value()) return;
  if (!Play::IsInView(thing->entity())) {
    player.Do("look " + Play::SteadyTargetName(thing->entity()));
    player.Do("wait 1");
    if (!(thing = ObjectById(id))) return faults.push_back(where + ": it is gone");
  }
  const Entity* doors = WholeHouse::DoorsAround(*thing);
  const float seen = Play::SeenShareOf(thing->entity(), doors);
  if (seen == 0 || seen < least) {
    faults.push_back(fmt::format("{}: it rests {:.0f}% seen at {:.2f},{:.2f}, behind {}", where, seen * 100,
                                 thing->position().x, thing->position().y,
                                 fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
  }
}

/// A small thing at the back edge of the ground, behind what stands on the ground and moves or changes how it looks
/// after the thing came to rest in sight: each machine whose functions a button steps through, as the robot, with the
/// thing let go behind its left, its middle and its right, or just behind its foot under each of its tools, in each
/// function, and then the next function chosen, after which a third of the thing shows; and
/// each thing that drives by itself, as the robot, let go behind where it stopped while it has driven away, and then
/// driving back there. What went wrong, each with the machine and the place.
std::vector<std::string> BehindWhatMovesOrTurns(WholeHouse::PlayedApp& house, int storey) {
  constexpr int kMostFunctions = 8;
  constexpr std::array kAcross{0.2f, 0.5f, 0.8f};
  /// Over the back edge, where the thing is let go.
  constexpr float kOverTheEdge = 0.3f;
  /// Behind the foot of a machine, where a thing let go under its tool stands.
  constexpr float kJustBehindTheFoot = 0.3f;
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  player.Do(fmt::format("enter {}", storey));
  player.Do("wait 2");
  FloorManager& floors = WholeHouse::Floors();
  const ISurface* ground = floors.groundOf(storey);
  if (!ground) return {fmt::format("storey {} has no ground", storey)};
  const float back = ground->cachedCollider().bounds().max().y;
  const auto letGoAt = [&](ObjectInit& thing, Vector2 at) {
    ScreenButtons::LetGoHere(thing, at);
    player.Do(fmt::format("wait {}", kRestSeconds));
  };
  const auto letGo = [&](ObjectInit& thing, float x) { letGoAt(thing, {x, back + kOverTheEdge}); };
  std::vector<std::string> machines;
  std::vector<std::string> drivers;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (floors.StoreyOf(object->entity()) != storey || object->IsSnappedToSurface() != ground) continue;
    if (object->entity().Find("Body/Right")) machines.push_back(object->GetObjectId().text());
    if (KindOf(*object) == Kind::Robot) drivers.push_back(object->GetObjectId().text());
  }
  // It drives after the view, to the end of its way that the view comes nearer to.
  const std::vector<Entity*> paths = Play::FindEntities("RobotPath");
  for (const std::string& id : drivers) {
    const auto path = std::ranges::find_if(paths, [&](const Entity* each) { return floors.StoreyOf(*each) == storey; });
    if (path == paths.end()) {
      faults.push_back(id + ": it has no way to drive along");
      continue;
    }
    const std::vector<Entity*> points = (*path)->children();
    for (const bool toTheLeft : {true, false}) {
      const std::string to = Play::SteadyTargetName(*(toTheLeft ? points.front() : points.back()));
      const std::string from = Play::SteadyTargetName(*(toTheLeft ? points.back() : points.front()));
      const std::string name = Play::SteadyTargetName(ObjectById(id)->entity());
      const std::string drive = fmt::format("`{}` driving {}", name, toTheLeft ? "left" : "right");
      if (!WholeHouse::TryLines(player, {"look " + to, fmt::format("wait {}", kGoingSeconds + kRestSeconds)}, drive,
                                faults, kRestSeconds)) {
        continue;
      }
      const ObjectInit& robot = *ObjectById(id);
      const Bounds drawn = robot.sortingData().ToBounds(robot.transform());
      if (!WholeHouse::TryLines(player, {"look " + from, fmt::format("wait {}", kGoingSeconds + kRestSeconds)}, drive,
                                faults, kRestSeconds)) {
        continue;
      }
      for (const float across : kAcross) {
        ObjectInit* thing = SmallThingNear(storey, drawn.center.x, ObjectById(id));
        if (!thing) return {name + ": nothing to let go behind it"};
        const std::string thingId = thing->GetObjectId().text();
        const std::string where =
            fmt::format("`{}` let go behind where {} stopped, at {:.0f}% of it, and it driving back there",
                        Play::SteadyTargetName(thing->entity()), drive, across * 100);
        letGo(*thing, drawn.min().x + drawn.size.x * across);
        if (!WholeHouse::TryLines(player, {"look " + to, fmt::format("wait {}", kGoingSeconds + kRestSeconds)}, where,
                                  faults, kRestSeconds)) {
          continue;
        }
        ExpectSeen(player, thingId, where, faults);
        WholeHouse::TryLines(player, {"look " + from, fmt::format("wait {}", kGoingSeconds + kRestSeconds)}, where,
                             faults, kRestSeconds);
      }
    }
  }
  for (const std::string& id : machines) {
    for (int function = 0; function < kMostFunctions; ++function) {
      // At the back edge behind its left, its middle and its right, and just behind its foot under each of its tools,
      // which comes out over what stands there once it is chosen: each found where the machine stands once looked at.
      const auto standing = [&id] {
        const ObjectInit& machine = *ObjectById(id);
        return machine.sortingData().ToBounds(machine.transform());
      };
      std::vector<std::pair<std::string, std::function<Vector2()>>> places;
      for (const float across : kAcross) {
        places.emplace_back(fmt::format("at {:.0f}% of it", across * 100), [&standing, &back, across] {
          const Bounds drawn = standing();
          return Vector2(drawn.min().x + drawn.size.x * across, back + kOverTheEdge);
        });
      }
      for (const Entity* part : ObjectById(id)->entity().Find("Body")->children()) {
        if (!part->name().ends_with("Tool")) continue;
        places.emplace_back("under its " + part->name(), [&standing, &id, tool = part->name()] {
          const Entity& own = *ObjectById(id)->entity().Find("Body/" + tool);
          return Vector2(own.transform().position().x, standing().min().y + kJustBehindTheFoot);
        });
      }
      for (const auto& [label, at] : places) {
        ObjectInit& machine = *ObjectById(id);
        const std::string name = Play::SteadyTargetName(machine.entity());
        ObjectInit* thing = SmallThingNear(storey, machine.position().x, &machine);
        if (!thing) return {name + ": nothing to let go behind it"};
        const std::string thingId = thing->GetObjectId().text();
        const std::string where = fmt::format("`{}` let go behind `{}` {} in its function {}, and the next chosen",
                                              Play::SteadyTargetName(thing->entity()), name, label, function);
        if (!WholeHouse::TryLines(player, {"look " + name, "wait 1"}, where, faults, kRestSeconds)) continue;
        letGoAt(*thing, at());
        // Come to rest in sight there, which the landing sweeps see to, it must stay in sight as the machine turns:
        // what the machine's new looks hide of it comes down again where a third of it shows, as a landing leaves it.
        if (!WholeHouse::TryLines(player,
                                  {"tap " + Play::SteadyTargetName(*machine.entity().Find("Body/Right")), "wait 2"},
                                  where, faults, kRestSeconds)) {
          continue;
        }
        ExpectSeen(player, thingId, where, faults, kAThird);
      }
    }
  }
  return faults;
}

class BehindWhatMovesTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(BehindWhatMovesTest, AThingAtTheBackEdgeStaysInSightAsWhatStandsBeforeItDrivesOrTurns) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Start(house, size);
  EXPECT_THAT(BehindWhatMovesOrTurns(house, storey), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, BehindWhatMovesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

/// The ids of the house's photos.
std::vector<std::string> Photos() {
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (dynamic_cast<const PhotoCameraPhotoInit*>(object)) ids.push_back(object->GetObjectId().text());
  }
  return ids;
}

/// The ids of the house's cameras.
std::vector<std::string> Cameras() {
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (dynamic_cast<const PhotoCameraInit*>(object)) ids.push_back(object->GetObjectId().text());
  }
  return ids;
}

/// Brings the camera to the middle of the view on the storey's ground, prints a photo with it and puts the photo down
/// to the right of it: the photo, or null, with `where` told of in `faults`.
PhotoCameraPhotoInit* PrintAPhoto(Play::Player& player, const std::string& cameraId, int storey,
                                  const std::string& where, std::vector<std::string>& faults) {
  player.Do("wait 2");
  ObjectInit& camera = *ObjectById(cameraId);
  const Rect view = WholeHouse::Camera().MainCamera().viewRect();
  const float ground = WholeHouse::Floors().floor(storey).transform().position().y + kAboveTheFoot;
  ScreenButtons::LetGoAt(player, camera, {view.center().x, ground}, kLookSeconds);
  player.Do(fmt::format("wait {}", kRestSeconds));
  const std::vector<std::string> before = Photos();
  const std::string cameraName = Play::SteadyTargetName(camera.entity());
  if (!WholeHouse::TryLines(player, {"look " + cameraName, "wait 0.5", "tap " + cameraName + "@seen", "wait 4"}, where,
                            faults, kRestSeconds)) {
    return nullptr;
  }
  std::string photoId;
  for (const std::string& id : Photos()) {
    if (std::ranges::find(before, id) == before.end()) photoId = id;
  }
  if (photoId.empty()) {
    faults.push_back(fmt::format("{}: it printed no photo, at {:.2f},{:.2f} in {}", where, camera.position().x,
                                 camera.position().y, WholeHouse::HolderOf(camera)));
    return nullptr;
  }
  // Clear of the camera, which a tap meant for the photo would find instead.
  auto* photo = dynamic_cast<PhotoCameraPhotoInit*>(ObjectById(photoId));
  ScreenButtons::LetGoAt(player, *photo, {camera.position().x + kClearOfTheCamera, ground}, kLookSeconds);
  player.Do(fmt::format("wait {}", kRestSeconds));
  return photo;
}

/// Prints a photo with every camera of the house on the storey, shows it large, and moves the view in each way a child
/// moves it. What went wrong, each with the camera, the storey and the way.
std::vector<std::string> ShowLargeAndMoveOn(WholeHouse::PlayedApp& house, std::string_view size, int storey) {
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  player.Do(fmt::format("enter {}", storey));
  const std::vector<std::string> cameras = Cameras();
  if (cameras.empty()) faults.emplace_back("The house has no camera");
  const std::string other = size == "2520x1080" ? "1024x768" : "2520x1080";
  const std::string up = storey == 0 ? "FloorUp" : "FloorDown";
  const std::string back = storey == 0 ? "FloorDown" : "FloorUp";
  for (const std::string& cameraId : cameras) {
    const std::string where =
        fmt::format("`{}` on storey {}", Play::SteadyTargetName(ObjectById(cameraId)->entity()), storey);
    PhotoCameraPhotoInit* photo = PrintAPhoto(player, cameraId, storey, where, faults);
    if (!photo) continue;
    const std::string photoId = photo->GetObjectId().text();
    // Another thing of the storey, as far from the photo as there is.
    const ObjectInit* far = nullptr;
    for (const ObjectInit* each : WholeHouse::Floors().groundOf(storey)->GetMembers()) {
      if (!IsLooseThing(*each)) continue;
      const auto apart = [&](const ObjectInit* thing) { return std::abs(thing->position().x - photo->position().x); };
      if (!far || apart(each) > apart(far)) far = each;
    }
    struct Way {
      std::string name;
      std::vector<std::string> lines;
      std::vector<std::string> after;  ///< To have the view back where it was.
    };
    std::vector<Way> ways{
        {.name = "to another storey", .lines = {"tap " + up, "wait 3"}, .after = {"tap " + back, "wait 3"}},
        {.name = "with the tray", .lines = {"tap TrayButton", "wait 1"}, .after = {"tap TrayButton", "wait 1"}},
        {.name = "to another shape of screen",
         .lines = {"resize " + other, "wait 1"},
         .after = {"resize " + std::string(size), "wait 1"}}};
    if (far) {
      ways.insert(ways.begin(), {.name = "to " + Play::SteadyTargetName(far->entity()),
                                 .lines = {"look " + Play::SteadyTargetName(far->entity()), "wait 1"}});
    }
    for (const Way& way : ways) {
      auto* shown = dynamic_cast<PhotoCameraPhotoInit*>(ObjectById(photoId));
      if (!shown) {
        faults.push_back(where + ": its photo is gone");
        break;
      }
      const std::string name = Play::SteadyTargetName(shown->entity());
      const std::string moved = fmt::format("{}: its photo shown large, and the view moved {}", where, way.name);
      if (!WholeHouse::TryLines(player, {"look " + name, "wait 1"}, moved, faults, kRestSeconds)) continue;
      // Still large from the last way, it is put back first, as a tap does.
      std::vector<std::string> lines{"tap " + name + "@seen", "wait 1"};
      if (shown->isEnlarged()) lines.insert(lines.begin(), {"tap " + name + "@seen", "wait 1"});
      if (!WholeHouse::TryLines(player, lines, moved, faults, kRestSeconds)) {
        continue;
      }
      if (!shown->isEnlarged()) {
        faults.push_back(fmt::format("{}: a tap did not show it large, at {:.2f},{:.2f}, behind {}", moved,
                                     shown->position().x, shown->position().y,
                                     fmt::join(Play::HidersOf(shown->entity()), ", ")));
        continue;
      }
      const Vector3 at = WholeHouse::Camera().transform().position();
      const Vector2 shape = WholeHouse::Camera().MainCamera().viewRect().size();
      if (!WholeHouse::TryLines(player, way.lines, moved, faults, kRestSeconds)) continue;
      const bool hasMoved = Distance(Vector2(WholeHouse::Camera().transform().position()), Vector2(at)) > kSlack ||
                            Distance(WholeHouse::Camera().MainCamera().viewRect().size(), shape) > kSlack;
      const Entity* picture = shown->entity().Find("Picture");
      if (hasMoved && (shown->isEnlarged() || !picture || picture->transform().localScale().x > 1 + kSlack)) {
        faults.push_back(moved + ": it stays large where the view was");
      }
      WholeHouse::TryLines(player, way.after, moved, faults, kRestSeconds);
    }
  }
  return faults;
}

/// Prints a photo on the storey; then, at points along the back of the storey's ground where the photo shown large
/// hangs, and along the front of each top that it hangs over, which may lie wholly in view, a small thing comes down
/// while the photo is small, and another is let go onto its foot while the photo is large, which a tap then puts back.
/// What went wrong: either of them hidden where it rests.
std::vector<std::string> LetGoBehindALargePhoto(WholeHouse::PlayedApp& house, int storey) {
  /// How far in from the ends of the large photo the points lie, and how far above its lower edge.
  constexpr float kInside = 0.6f;
  constexpr int kPoints = 3;
  /// How far in front of the back edge of the ground.
  constexpr float kAtTheBack = 0.05f;
  /// How many of the smallest things the biggest is let go onto, and how much of each of the two must show then: as
  /// much as where a thing comes to rest in sight, give or take a little.
  constexpr std::size_t kPairs = 3;
  constexpr float kMostlySeen = 0.3f;
  Play::Player& player = house.player;
  std::vector<std::string> faults;
  player.Do(fmt::format("enter {}", storey));
  const std::vector<std::string> cameras = Cameras();
  if (cameras.empty()) return {"The house has no camera"};
  const std::string where = fmt::format("storey {}", storey);
  PhotoCameraPhotoInit* photo = PrintAPhoto(player, cameras.front(), storey, where, faults);
  if (!photo) return faults;
  const std::string photoId = photo->GetObjectId().text();
  const std::string name = Play::SteadyTargetName(photo->entity());
  player.Do(fmt::format("look {}", name));
  player.Do(fmt::format("wait {}", kRestSeconds));
  const auto tap = [&](bool large, const std::string& what) {
    auto* shown = dynamic_cast<PhotoCameraPhotoInit*>(ObjectById(photoId));
    if (!shown) return false;
    if (shown->isEnlarged() != large &&
        !WholeHouse::TryLines(player, {fmt::format("tap {}@seen", name), "wait 1"}, what, faults, kRestSeconds)) {
      return false;
    }
    if (shown->isEnlarged() == large) return true;
    faults.push_back(fmt::format("{}: a tap did not show the photo {}", what, large ? "large" : "small"));
    return false;
  };
  // Where it hangs large.
  if (!tap(true, where)) return faults;
  const Entity* picture = photo->entity().Find("Picture");
  const Collider* large = picture ? picture->GetComponent<Collider>() : nullptr;
  if (!large) return {where + ": the photo has no picture"};
  const Bounds over = large->bounds();
  if (!tap(false, where)) return faults;
  const Rect view = WholeHouse::Camera().MainCamera().viewRect();
  std::vector<std::string> things;
  for (const ObjectInit* each : WholeHouse::AllObjects()) {
    if (WholeHouse::Floors().StoreyOf(each->entity()) == storey && IsSmallThing(*each) &&
        !dynamic_cast<const PhotoCameraPhotoInit*>(each) && !dynamic_cast<const PhotoCameraInit*>(each) &&
        view.Contains(Vector2(each->position()))) {
      things.push_back(each->GetObjectId().text());
    }
  }
  if (things.size() < 2) return {where + ": too few things in view"};
  // The biggest is let go onto each of the smallest: at one height, which of two is drawn in front follows from their
  // ids, and where it is the bigger, it would hide the other whole on the other's foot.
  std::ranges::sort(things, {}, [](const std::string& id) { return WholeHouse::AreaOf(*ObjectById(id)); });
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i + 1 < things.size() && i < kPairs; ++i) pairs.emplace_back(things[i], things.back());
  const ISurface& ground = *WholeHouse::Floors().groundOf(storey);
  const auto seen = [&](const std::string& id, const std::string& what) -> Option<std::string> {
    ObjectInit* thing = ObjectById(id);
    if (!thing) return what + " is gone";
    if (Play::SeenShareOf(thing->entity()) >= kMostlySeen) return None;
    return fmt::format("{} `{}` rests at {:.2f},{:.2f} in {}, behind {}", what, Play::SteadyTargetName(thing->entity()),
                       thing->position().x, thing->position().y, WholeHouse::HolderOf(*thing),
                       fmt::join(Play::HidersOf(thing->entity()), ", "));
  };
  std::vector<std::pair<const ISurface*, Vector2>> points;
  const auto along = [&](float share) {
    return std::lerp(over.min().x + kInside, over.max().x - kInside, share / (kPoints - 1));
  };
  for (int i = 0; i < kPoints; ++i) {
    // At the back of the ground, where it lies under the photo's lower edge.
    const Vector2 point(along(static_cast<float>(i)),
                        std::min(over.min().y + kInside, ground.cachedCollider().bounds().max().y - kAtTheBack));
    if (ground.cachedCollider().OverlapPoint(point)) points.emplace_back(&ground, point);
  }
  for (const std::string& id : WholeHouse::TopsOf(storey)) {
    const ObjectInit* top = ObjectById(id);
    const ISurface* surface = top ? top->GetProperty<ISurface>() : nullptr;
    if (!surface || surface == WholeHouse::Floors().elevatorSurface()) continue;
    const Collider& collider = surface->cachedCollider();
    const Bounds bounds = collider.bounds();
    if (bounds.max().x < over.min().x || bounds.min().x > over.max().x || bounds.min().y > over.max().y ||
        bounds.max().y < over.min().y) {
      continue;
    }
    // At the front of the top, under the photo, where the top is solid.
    for (int i = 0; i < kPoints; ++i) {
      const float x = std::clamp(along(static_cast<float>(i)), bounds.min().x + kInside, bounds.max().x - kInside);
      for (float y = bounds.min().y + kAtTheBack; y < bounds.max().y; y += kAtTheBack) {
        if (!collider.OverlapPoint({x, y})) continue;
        if (over.Contains({x, y, over.center.z})) points.emplace_back(surface, Vector2(x, y));
        break;
      }
    }
  }
  for (const auto& [lower, upper] : pairs) {
    for (const auto& [surface, point] : points) {
      ObjectInit* first = ObjectById(lower);
      ObjectInit* second = ObjectById(upper);
      if (!first || !second) return {where + ": a thing is gone"};
      ScreenButtons::LetGoHere(*first, point);
      player.Do(fmt::format("wait {}", kRestSeconds));
      if (first->IsSnappedToSurface() != surface) continue;
      const std::string what = fmt::format("{}: `{}` let go onto `{}` at {:.2f},{:.2f} behind the large photo", where,
                                           Play::SteadyTargetName(second->entity()),
                                           Play::SteadyTargetName(first->entity()), point.x, point.y);
      if (!tap(true, what)) break;
      ScreenButtons::LetGoHere(*second, Vector2(first->position()) + first->sortingData().bottomOffset);
      player.Do(fmt::format("wait {}", kRestSeconds));
      if (!tap(false, what)) break;
      for (const auto& [id, which] : {std::pair(upper, "it"), std::pair(lower, "what it came down on")}) {
        if (const Option<std::string> fault = seen(id, which)) faults.push_back(what + ": " + *fault);
      }
    }
  }
  return faults;
}

/// Of a snail at the end of its race in a lane, or at its lane's start where a load puts it, whether it shows and what
/// hides it: a fault with where it is, or nothing.
Option<std::string> SnailOutOfSight(const std::string& id, const std::string& where) {
  ObjectInit* snail = ObjectById(id);
  if (!snail) return where + ": it is gone";
  Entity& entity = snail->entity();
  const float seen = Play::SeenShareOf(entity);
  if (seen >= kLeastSeen) return None;
  return fmt::format("{}: `{}` rests in `{}` at {:.2f},{:.2f}, {:.0f}% seen, behind {}", where,
                     Play::SteadyTargetName(entity), WholeHouse::HolderOf(*snail), snail->position().x,
                     snail->position().y, seen * 100, fmt::join(Play::HidersOf(entity), ", "));
}

/// The snail race of the street, with its snails, played by a finger.
class Track {
 public:
  static constexpr int kStreet = 0;
  inline static const std::vector<std::string> kLanes{"Lane1", "Lane2", "Lane3"};

  explicit Track(Play::Player& player) : _player(player), _floors(Enter(player, kStreet)) {
    /// Above the foot of the ground, in front of every lane.
    constexpr float kBeforeTheLanes = 0.3f;
    _ground = _floors.floor(kStreet).transform().position().y + kBeforeTheLanes;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsOnTheStreet(*object) && object->GetProperty<Snail>()) snails.push_back(object->GetObjectId().text());
    }
  }

  bool IsOnTheStreet(const ObjectInit& object) const {
    return _floors.StoreyOf(object.entity()) == kStreet && !object.maybeSpecialLocationRx().value();
  }
  bool hasAllSnails() const { return snails.size() >= kLanes.size(); }
  static std::string NameOf(const std::string& id) { return Play::SteadyTargetName(ObjectById(id)->entity()); }
  /// The lane that the snail `index` is put into, with the snails turned `turn` lanes on.
  static std::size_t LaneOf(std::size_t index, std::size_t turn) { return (index + turn) % kLanes.size(); }

  /// Each is put down on the ground in front of the lanes first, where a finger reaches both, and then into its lane,
  /// the snails turned `turn` lanes on.
  bool PutInLanes(std::size_t turn, const std::string& where, std::vector<std::string>& faults) {
    const float x = Play::WorldPointOf(Play::FindEntity("SnailRace")).x;
    for (std::size_t i = 0; i < kLanes.size(); ++i) {
      ScreenButtons::LetGoAt(_player, *ObjectById(snails[i]), {x - 2 + 1.5f * static_cast<float>(i), _ground},
                             kLookSeconds);
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::vector<std::string> lines{"look SnailRace", "wait 1"};
    for (std::size_t i = 0; i < kLanes.size(); ++i) {
      lines.push_back(fmt::format("drag {} to {}", NameOf(snails[i]), kLanes[LaneOf(i, turn)]));
    }
    lines.emplace_back("wait 1");
    return WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds);
  }

  bool Race(const std::string& where, std::vector<std::string>& faults) {
    constexpr float kRaceSeconds = 8;
    return WholeHouse::TryLines(_player,
                                {"look SnailRace", "wait 1", "tap GateButton", fmt::format("wait {}", kRaceSeconds)},
                                where, faults, kRestSeconds);
  }

  void Restart() {
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", kStreet));
    _player.Do("wait 2");
  }

  /// Let go on the ground before the mark of the track, as "Finish2", to come to rest there.
  void LetGoBefore(const std::string& id, const std::string& mark) {
    const Entity* at = Play::FindEntity("SnailRace").Find(mark);
    ScreenButtons::LetGoAt(_player, *ObjectById(id), {at->transform().position().x, _ground}, kLookSeconds);
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// The snails show, and so does `thing`, wherever the view had to go for it.
  void CheckInSight(const std::string& thing, const std::string& where, std::vector<std::string>& faults) {
    _player.Do("look SnailRace");
    _player.Do("wait 1");
    for (std::size_t i = 0; i < kLanes.size(); ++i) {
      if (Option<std::string> fault = SnailOutOfSight(snails[i], where)) faults.push_back(*fault);
    }
    Entity& moved = ObjectById(thing)->entity();
    if (!WholeHouse::TryLines(_player, {"look " + Play::SteadyTargetName(moved), "wait 1"}, where, faults,
                              kRestSeconds)) {
      return;
    }
    if (Play::SeenShareOf(moved) < kLeastSeen) {
      faults.push_back(fmt::format("{}: `{}` rests out of sight, behind {}", where, Play::SteadyTargetName(moved),
                                   fmt::join(Play::HidersOf(moved), ", ")));
    }
  }

  /// Each snail has come to the end of the lane it was put into, the snails turned `turn` lanes on.
  void CheckAtTheEnds(std::size_t turn, const std::string& where, std::vector<std::string>& faults) const {
    const Entity& track = Play::FindEntity("SnailRace");
    for (std::size_t i = 0; i < kLanes.size(); ++i) {
      const float end = track.Find(fmt::format("Finish{}", LaneOf(i, turn) + 1))->transform().position().x;
      const float x = ObjectById(snails[i])->position().x;
      if (std::abs(x - end) > kSlack) {
        faults.push_back(fmt::format("{}: `{}` stops at {:.2f}, not at the end of {} at {:.2f}", where,
                                     NameOf(snails[i]), x, kLanes[LaneOf(i, turn)], end));
      }
    }
  }

  std::vector<std::string> snails;

 private:
  Play::Player& _player;
  FloorManager& _floors;
  float _ground = 0;
};

/// With each doll of the street in turn standing on the ground before the ends of the lanes, the snails race there
/// from a lane each; and ended there, with the doll before the starts of the lanes, the house starts again, which puts
/// each snail at its lane's start. What went wrong, each with the doll and where.
std::vector<std::string> RaceBeforeDolls(WholeHouse::PlayedApp& house) {
  Track track(house.player);
  std::vector<std::string> dolls;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (track.IsOnTheStreet(*object) && object->HasProperty<ICharacter>() && object->IsSnappedToSurface())
      dolls.push_back(object->GetObjectId().text());
  }
  if (!track.hasAllSnails() || dolls.empty()) return {"the street has too few snails or no doll"};
  std::vector<std::string> faults;
  for (const std::string& doll : dolls) {
    const std::string name = Track::NameOf(doll);
    if (!track.PutInLanes(0, name, faults)) continue;
    track.LetGoBefore(doll, "Finish2");
    const std::string ends = fmt::format("the race ends before `{}`", name);
    if (!track.Race(ends, faults)) continue;
    track.CheckInSight(doll, ends, faults);
    track.LetGoBefore(doll, "Start2");
    track.Restart();
    track.CheckInSight(doll, fmt::format("a start puts the snails at their lanes' starts before `{}`", name), faults);
  }
  return faults;
}

/// Of the loose things of the storey's ground that a finger carries whole, other than snails, the one that covers the
/// most of the view.
std::string BiggestLooseThing(int storey) {
  const auto area = [](const ObjectInit& object) { return object.sortingData().size.x * object.sortingData().size.y; };
  const ObjectInit* biggest = nullptr;
  for (const ObjectInit* each : WholeHouse::Floors().groundOf(storey)->GetMembers()) {
    if (IsSmallThing(*each) && !each->GetProperty<Snail>() && (!biggest || area(*each) > area(*biggest)))
      biggest = each;
  }
  return biggest ? biggest->GetObjectId().text() : "";
}

/// With each snail in each lane in turn, the biggest loose thing of the street is let go before the start of each lane,
/// where the snails wait; the house starts again with it there, which puts each snail at its lane's start; the snails
/// race to the ends of their lanes, and it is let go before the end of each lane. Each snail shows, and so does the
/// thing, every time, and the race takes each snail to the end of its own lane. What went wrong.
std::vector<std::string> RaceBehindWhatIsLetGo(WholeHouse::PlayedApp& house) {
  Track track(house.player);
  const std::string thing = BiggestLooseThing(Track::kStreet);
  if (!track.hasAllSnails() || thing.empty()) return {"the street has too few snails or no loose thing"};
  std::vector<std::string> faults;
  const auto letGoBeforeEach = [&](const char* mark, const std::string& where) {
    for (std::size_t lane = 1; lane <= Track::kLanes.size(); ++lane) {
      const std::string before = fmt::format("{}{}", mark, lane);
      track.LetGoBefore(thing, before);
      track.CheckInSight(thing, fmt::format("{}, let go before {}", where, before), faults);
    }
  };
  for (std::size_t turn = 0; turn < Track::kLanes.size(); ++turn) {
    const std::string where = fmt::format("`{}` in {}, `{}` let go", Track::NameOf(track.snails[0]),
                                          Track::kLanes[Track::LaneOf(0, turn)], Track::NameOf(thing));
    if (!track.PutInLanes(turn, where, faults)) continue;
    letGoBeforeEach("Start", where);
    track.Restart();
    track.CheckInSight(thing, where + ", a start puts the snails at their lanes' starts", faults);
    const std::string ends = where + ", the race ends";
    if (!track.Race(ends, faults)) continue;
    track.CheckAtTheEnds(turn, ends, faults);
    track.CheckInSight(thing, ends, faults);
    letGoBeforeEach("Finish", where);
  }
  return faults;
}

class SnailRaceTest : public testing::TestWithParam<const char*> {
 protected:
  /// Plays the race in a house started at the shape of screen: no fault, and no error.
  void ExpectInSight(std::vector<std::string> (*race)(WholeHouse::PlayedApp&)) const {
    const char* size = GetParam();
    WholeHouse::ErrorLog errors;
    WholeHouse::PlayedApp house;
    WholeHouse::Start(house, size);
    EXPECT_THAT(race(house), testing::IsEmpty()) << size;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
  }
};

TEST_P(SnailRaceTest, ASnailThatEndsItsRaceOrIsPutAtItsStartBehindADollShows) { ExpectInSight(RaceBeforeDolls); }

TEST_P(SnailRaceTest, EachSnailInEachLaneAndTheBiggestThingLetGoBeforeItShow) { ExpectInSight(RaceBehindWhatIsLetGo); }

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, SnailRaceTest, testing::Values("1024x768", "1280x720", "2520x1080"));

class PhotosTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(PhotosTest, WhatATapShowsLargeOverTheViewGoesBackOnceTheViewMovesOn) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Start(house, size);
  EXPECT_THAT(ShowLargeAndMoveOn(house, size, storey), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(PhotosTest, WhatComesDownBehindALargePhotoShowsOnceItIsBack) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Start(house, size);
  EXPECT_THAT(LetGoBehindALargePhoto(house, storey), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, PhotosTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
