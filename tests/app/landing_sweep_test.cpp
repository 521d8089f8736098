// Whatever a child lets go of comes to rest where she can find it again. In every storey, at every shape of screen, a
// small thing let go over each corner button and over each group of things on a shelf or a table is picked up again
// where it shows, or is kept in the tray where the chest took it in, and so it is after a restart; and so is one thrown
// either way from points along the view of each room, and one let go high above a doll who is let go in front of it a
// frame later or in the same frame, while it still falls; and one that comes down over each group of things on a shelf
// or a table while the view is far off and culling keeps them off. None of them, nor a big thing thrown towards the
// things on a shelf, in a cupboard or on a table from either side, where its slide ends, hides wholly what showed
// before; nor does the biggest or the smallest thing thrown from high above at each thing that stands there, to slide
// on just behind or in front of it, as it comes to rest or as the view leaves while it slides, which rests in sight.
// And every food that can stain, come down at points all over each surface in view of each room and just behind each
// thing that stands there, leaves a stain only where the stain shows, beside the food and once the food is taken away,
// and no button of the screen lies over it, nor does the biggest or the smallest loose thing in view let go or thrown
// over it hide it once that has come to rest; a stain lies flat, and a food let go with its foot on it is drawn over
// it; foods of every size let go on a stain and to either side of it, one after another, each leaving a stain where it
// rests, leave every stain and every food at least in part in sight; and a holder that a finger carries whole, as a
// basket, given a thing and let go over each group of things on a shelf or a table, leaves what it holds in sight
// there, and so does one full to the brim, let go over a little thing in the middle of each top of furniture, which it
// leaves in sight too. And a little thing let go at the back edge of each ground, behind each thing that stands in
// front of the edge, or high above it as the view leaves, or thrown along the edge to slide on there while the view
// leaves for another storey or the app is left, rests in its room and in sight, and stays in sight as the biggest and
// the smallest other thing come down just in front of it. So does a little thing let go low and high over each piece of
// furniture whose touch area is the box of its art, from either edge of the view and with the tray open, with no
// button of the screen over it where it rests. And a loose thing of each kind, stood behind each thing on a shelf or a
// table, in line with it or half its width aside, where the judge of landings says that it is seen there, is taken by
// a finger at the point of it that shows, not what it carries nor what stands in front of it.
// And on each surface that a run of the house moves, swells or turns with what lies on it, as furniture that wobbles at
// a tap, a scale's basket, a van that drives or the lift's cabin, things of each size let go over its back edge, its
// middle and its front, and beside each thing that stands there, just before the run and along it, come to rest on it
// where they are drawn and saved, in their room, in sight and hiding nothing wholly, and so they are after a restart;
// and what a holder so moved is given along its run, it holds in sight, also after a restart. A run that takes the
// place elsewhere, as the van's drive, goes on to its end meanwhile.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/flow/save_rules.h"
#include "game/food/food.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "game/world/clear_view.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "put_on.h"
#include "screen_buttons.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
/// The buttons in the corners of the screen, over which a thing may be let go as anywhere else.
constexpr std::array kCornerButtons{"HomeButton", "FloorUp", "FloorDown"};
/// Of the things that lie loose, the smallest that a finger still picks up easily, as far as its drawn box tells.
constexpr float kLeastSize = 0.4f;
/// Seconds for a drop to come to rest, its fall and its slide.
constexpr float kRestSeconds = 2;
/// Throws across the view, in shares of its width: from where the finger has carried the thing to where the last fast
/// step of the finger lets it go, at a height from which it falls to the ground.
constexpr std::array<std::pair<int, int>, 6> kThrows{{{15, 30}, {35, 50}, {55, 70}, {85, 70}, {65, 50}, {45, 30}}};
constexpr int kThrowHeight = 45;
/// Seconds after a throw by which the thing has come down and slides on.
constexpr float kSlideBegun = 0.3f;
/// Units that a thing may have moved and still lie where it lay.
constexpr float kStill = 0.02f;
/// Half seconds that the sweep waits at most for a thing that moves by itself to stop.
constexpr int kMostWaitsForAStop = 20;
/// Where a thing is let go high above a doll, in shares of the view's height from its top.
constexpr int kHighUp = 15;
/// How far a food that leaves a stain where it lands has fallen.
constexpr float kFall = 2;
/// Points across each surface, and down it, at which the food comes down.
constexpr int kAcross = 8;
constexpr int kDown = 3;
/// Heights behind the foot of each thing on a surface, in shares of its drawn height, at which a food comes down.
constexpr std::array kBehindAThing{0.4f, 0.7f, 1.f};
/// Of what a touch takes a stain by, what must show for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// How far behind the foot of a stain a food is let go with its foot on it.
constexpr std::array kBehindAStain{0.05f, 0.25f};
/// Where foods are let go one after another on a stain and beside it, in widths of the stain from its foot: on it, to
/// either side where they leave stains over its edges, and on it again, into the crowd of the others.
constexpr std::array kBesideAStain{0.f, 0.85f, -0.85f, 0.f};
/// How far above the back edge of a ground a thing is let go, how far to the side of where it is to rest it is thrown
/// from along the edge, and the seconds for the view to come to a place.
constexpr float kOverTheEdge = 0.3f;
constexpr float kThrowReach = 1;
/// A throw along the back edge is let go this far beside what stands in front of the edge, and this high over the edge.
constexpr float kBesideTheCover = 0.3f;
constexpr float kThrowHeightOverTheEdge = 1;
constexpr float kLookSeconds = 1.5f;
/// How far below the top of the view a thing is let go high above the back edge.
constexpr float kBelowTheTop = 1;
/// How far in front of the foot of a thing at the back edge another is let go.
constexpr float kInFrontOfTheFoot = 0.3f;
/// How far to one side of a group of little things a big thing is carried, in world units, before the last fast step
/// of the finger throws it towards them, a share of the way, to slide on before them.
constexpr std::array kSlideFrom{1.5f, 3.f};
constexpr float kThrowStep = 0.6f;
/// Where a thing stands behind another to be looked for, from the other's foot: behind it, in shares of the way to the
/// back of the surface, and along it, in its widths.
constexpr std::array kBehindTheFoot{0.1f, 0.5f, 0.9f};
constexpr std::array kAlongTheOther{0.f, 0.5f, -0.5f};
/// How far a thing thrown at another that stands on a surface slides on, from a slow throw to one as fast as a throw
/// goes: the finger's last frames, each this far, give the throw, and a fall of this much or more a full slide.
constexpr std::array kSlides{0.3f, 1.f};
constexpr int kThrowFrames = 3;
constexpr float kFrame = 1 / 60.f;
constexpr float kFullSlideFall = 1;
/// How high over the foot of the thing that stands there a thing thrown at it is let go, at most.
constexpr float kThrowHeightOverAThing = 2.5f;
/// Seconds from the start of a run that moves a place with what lies on it, as a tap's wobble or a van's drive, to the
/// moment a thing is let go over it or given to it: before the start, where it still falls as the place moves, as it
/// starts, and along the run.
constexpr std::array kMotionAt{-0.1f, 0.f, 0.05f, 0.15f, 0.3f};
/// Where on a moving top a thing is let go, in shares of the way from its front to its back.
constexpr std::array<std::pair<float, const char*>, 3> kDepths{
    {{0.97f, "over the back edge"}, {0.5f, "over the middle"}, {0.05f, "over the front"}}};
/// How far beside a thing that stands on a moving top another is let go, in its widths from its foot.
constexpr float kBesideAStanding = 0.6f;
/// Frames in which a run must move a place to count as moving it.
constexpr int kProbeFrames = 6;
/// Of what comes down on a surface, how far off the outline of its top its foot may stand: a fall comes to rest on the
/// very edge of an outline, which is taken this loosely.
constexpr float kFootDepth = 0.025f;
/// Where on the floor a holder brought along for a top comes down first, in shares of the way from its front to its
/// back.
constexpr float kFrontOfTheGround = 0.2f;

bool IsLooseThing(const ObjectInit& object) {
  if (!object.IsSnappedToSurface() || object.HasProperty<ICharacter>() || !object.HasProperty<IDraggable>()) {
    return false;
  }
  if (object.maybeSpecialLocationRx().value() || !object.entity().activeInHierarchy()) return false;
  const Vector3 size = object.sortingData().size;
  return size.x >= kLeastSize && size.y >= kLeastSize;
}

/// The ids of the loose things that stand on the surface, as it is now.
std::vector<std::string> LooseThingsOn(const ISurface& surface) {
  std::vector<std::string> standing;
  for (const ObjectInit* each : surface.GetMembers()) {
    if (IsLooseThing(*each)) standing.push_back(each->GetObjectId().text());
  }
  return standing;
}

float AreaOf(const ObjectInit& object) { return object.sortingData().size.x * object.sortingData().size.y; }

/// One storey's drops, at one shape of screen.
class Sweep {
 public:
  explicit Sweep(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What could not be found again, each with where it was let go.
  std::vector<std::string> Play(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    std::string last;  // The id of the last thing found again.
    for (const Target& target : Targets(storey)) {
      if (!target.look.empty()) _player.Do("look " + target.look);
      const ObjectInit* thing = SmallThing(storey, target.surface);
      if (!thing) continue;
      const std::string id = thing->GetObjectId().text();
      const std::string name = Play::SteadyTargetName(thing->entity());
      const std::string where = fmt::format("storey {}: `{}` let go over {}", storey, name, target.name);
      const std::map<std::string, Vector3> shown = ShownThings(storey);
      if (Try({fmt::format("drag {} to {}", name, target.name), fmt::format("wait {}", kRestSeconds)}, where, lost) &&
          HidesNone(shown, id, where, lost) && FindsAgain(id, where, lost)) {
        last = id;
      }
    }
    if (last.empty()) return lost;
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    FindsAgain(last, fmt::format("storey {}: `{}` after a restart", storey, last), lost);
    return lost;
  }

  /// What could not be found again after a throw, each with where it was thrown. With `leavesAsItSlides`, the app is
  /// left and come back to while the thing still slides, which saves the house with it at rest.
  std::vector<std::string> PlayThrows(int storey) { return Throw(storey, false); }
  std::vector<std::string> PlayThrowsAndLeave(int storey) { return Throw(storey, true); }

  std::vector<std::string> Throw(int storey, bool leavesAsItSlides) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    bool found = false;
    // Thrown in each room, from points along the view and either way, it slides on and comes to rest where it shows.
    for (const auto& [room, from, to] : Throws(storey)) {
      _player.Do("look " + room);
      const ObjectInit* thing = SmallThing(storey, nullptr);
      if (!thing) break;
      const std::string id = thing->GetObjectId().text();
      const std::string name = Play::SteadyTargetName(thing->entity());
      const std::string where = fmt::format("storey {}: `{}` thrown in {} from {}% to {}% of the view{}", storey, name,
                                            room, from, to, leavesAsItSlides ? ", and the app left as it slid" : "");
      const std::map<std::string, Vector3> shown = ShownThings(storey);
      std::vector<std::string> lines{fmt::format("down 0 {}@seen", name),
                                     fmt::format("move 0 {}%,{}% in 0.3", from, kThrowHeight),
                                     fmt::format("move 0 {}%,{}%", to, kThrowHeight), "up 0"};
      if (leavesAsItSlides) lines.insert(lines.end(), {fmt::format("wait {}", kSlideBegun), "pause"});
      lines.push_back(fmt::format("wait {}", kRestSeconds));
      if (Try(lines, where, lost) && HidesNone(shown, id, where, lost) && FindsAgain(id, where, lost)) {
        found = true;
      }
    }
    EXPECT_TRUE(found) << "storey " << storey << ": nothing was thrown";
    return lost;
  }

  /// How a doll comes down where a little thing, let go high above her, still falls.
  enum class Together {
    kAFrameAfter,       ///< She is let go a frame after it.
    kSameFrame,         ///< Both in one frame, the thing's finger first.
    kSameFrameSheFirst  ///< Both in one frame, her finger first.
  };

  /// What could not be found again after a little thing was let go high up and a doll came down where it still fell:
  /// each room's smallest thing and a doll in view there.
  std::vector<std::string> PlayTogether(int storey, Together together) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    for (const auto& [room, from, to] : Throws(storey)) {
      if (from != kThrows.front().first) continue;  // Once in each room.
      _player.Do("look " + room);
      const ObjectInit* thing = SmallThing(storey, nullptr);
      ObjectInit* doll = DollInView(storey);
      if (!thing || !doll) continue;
      const std::string id = thing->GetObjectId().text();
      const std::string dollId = doll->GetObjectId().text();
      const std::string name = Play::SteadyTargetName(thing->entity());
      const std::string dollName = Play::SteadyTargetName(doll->entity());
      const Vector2 standing = *Play::ScreenPointOf(doll->entity());
      const std::string where =
          fmt::format("storey {}: `{}` let go over `{}` in {}, and she {}", storey, name, dollName, room,
                      together == Together::kAFrameAfter ? "a frame after" : "with it");
      // The finger that lifts first in a frame is the lower one.
      const auto [thingFinger, dollFinger] =
          together == Together::kSameFrameSheFirst ? std::pair(1, 0) : std::pair(0, 1);
      // She is carried a little way and back, to be let go where she stood, and the thing high above her.
      if (!Try({fmt::format("down {} {}@seen", thingFinger, name),
                fmt::format("move {} {:.0f},{}% in 0.3", thingFinger, standing.x, kHighUp),
                fmt::format("down {} {}@seen", dollFinger, dollName),
                fmt::format("move {} {}@1,0 in 0.2", dollFinger, dollName),
                fmt::format("move {} {} in 0.2", dollFinger, Play::PointText(standing)), "wait 0.3"},
               where, lost)) {
        continue;
      }
      const bool isLetGo = together == Together::kAFrameAfter
                               ? Try({fmt::format("up {}", thingFinger), fmt::format("up {}", dollFinger)}, where, lost)
                               : LiftTogether(where, lost);
      if (isLetGo && Try({fmt::format("wait {}", kRestSeconds)}, where, lost) && FindsAgain(id, where, lost)) {
        FindsAgain(dollId, where + ": she", lost);
      }
    }
    return lost;
  }

  /// What was hidden or could not be found again after a big thing was thrown in front of each group of little things
  /// on a shelf or a table, from either side, so that it slides on to come to rest before them.
  std::vector<std::string> PlaySlidesInFront(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    // Each thing alone too, as one inside a cupboard, whose doors, open or shut, do not count as hiding it.
    for (const Target& target : Targets(storey, 1)) {
      if (!target.surface) continue;  // A corner button.
      for (const float side : {-1.f, 1.f}) {
        for (const float away : kSlideFrom) {
          _player.Do("look " + target.look);
          const ObjectInit* big = BigThing(storey, target.surface);
          if (!big) continue;
          const std::string id = big->GetObjectId().text();
          const std::string name = Play::SteadyTargetName(big->entity());
          const auto at = [&target](float dx) {
            return fmt::format("{}@{:.2f},{:.2f}", target.holder, target.middle.x + dx, target.middle.y);
          };
          const std::string where = fmt::format("storey {}: `{}` thrown {:+.1f} from the things on {}", storey, name,
                                                side * away, target.name);
          const std::map<std::string, Vector3> shown = ShownThings(storey);
          if (Try({fmt::format("down 0 {}@seen", name), fmt::format("move 0 {} in 0.3", at(side * away)),
                   fmt::format("move 0 {}", at(side * away * kThrowStep)), "up 0",
                   fmt::format("wait {}", kRestSeconds)},
                  where, lost) &&
              HidesNone(shown, id, where, lost)) {
            FindsAgain(id, where, lost);
          }
        }
      }
    }
    return lost;
  }

  /// What was hidden or could not be found again where the biggest and the smallest thing in view, let go high above a
  /// shelf, a cupboard's inside or a table, was thrown at each thing that stands there, from either side, slowly or as
  /// fast as a throw goes, so that its slide ends just behind or in front of that thing: as it comes to rest, and as
  /// the view leaves for another storey while it still falls and slides. Once the view is back, it rests where it
  /// shows, and hides none of what showed wholly.
  std::vector<std::string> PlaySlidesOnto(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    const std::string away =
        Throws((storey + 1) % kStoreys).empty() ? std::string() : std::get<0>(Throws((storey + 1) % kStoreys).front());
    for (const Target& target : Targets(storey, 1)) {
      if (!target.surface) continue;  // A corner button.
      for (const std::string& standingId : LooseThingsOn(*target.surface)) {
        for (const bool leaves : {false, true}) {
          if (leaves && away.empty()) continue;
          for (const bool big : {true, false}) {
            for (const float side : {-1.f, 1.f}) {
              for (const float slide : kSlides) {
                ThrowOnto(storey, target, standingId, {.big = big, .side = side, .slide = slide},
                          leaves ? away : std::string(), lost);
              }
            }
          }
        }
      }
    }
    return lost;
  }

  struct ThrowAt {
    bool big = false;  ///< The biggest thing in view, else the smallest.
    float side = 1;    ///< Where the finger comes from.
    float slide = 0;   ///< How far it slides on, in world units.
  };

  void ThrowOnto(int storey, const auto& target, const std::string& standingId, const ThrowAt& how,
                 const std::string& away, std::vector<std::string>& lost) {
    if (WholeHouse::Floors().currentFloor() != storey) _player.Do(fmt::format("enter {}", storey));
    _player.Do("look " + target.look);
    _player.Do(fmt::format("wait {}", kLookSeconds));
    const ObjectInit* standing = ById(standingId);
    const ObjectInit* thing = how.big ? BigThing(storey, target.surface) : SmallThing(storey, target.surface);
    if (!thing || !standing || standing->IsSnappedToSurface() != target.surface ||
        !Play::IsInView(standing->entity())) {
      return;
    }
    const std::string id = thing->GetObjectId().text();
    const std::string name = Play::SteadyTargetName(thing->entity());
    const std::string where =
        fmt::format("storey {}: `{}` thrown from the {} at `{}` on {} to slide {:.1f}{}", storey, name,
                    how.side < 0 ? "left" : "right", Play::SteadyTargetName(standing->entity()), target.name, how.slide,
                    away.empty() ? "" : ", as the view leaves");
    const Camera& camera = WholeHouse::Camera().MainCamera();
    const Vector2 foot = Vector2(standing->position()) + standing->sortingData().bottomOffset;
    const float high = std::min(camera.viewRect().yMax() - kBelowTheTop, foot.y + kThrowHeightOverAThing);
    if (high < foot.y + kFullSlideFall) return;
    const auto screen = [&camera](Vector2 world) {
      return Play::PointText(Vector2(camera.WorldToScreenPoint(Vector3(world, 0))));
    };
    // Let go this far short of the standing thing, it lands there and slides on to it.
    const Vector2 to(foot.x + how.side * how.slide - thing->sortingData().bottomOffset.x, high);
    const Vector2 from = to + Vector2(how.side * how.slide * kThrowFrames, 0);
    const std::map<std::string, Vector3> shown = ShownThings(storey);
    std::vector<std::string> lines{fmt::format("down 0 {}@seen", name), fmt::format("move 0 {} in 0.3", screen(from)),
                                   fmt::format("move 0 {} in {}", screen(to), kThrowFrames * kFrame), "up 0"};
    if (!away.empty()) lines.insert(lines.end(), {"look " + away, fmt::format("wait {}", kRestSeconds)});
    lines.insert(lines.end(),
                 {fmt::format("wait {}", kRestSeconds), "look " + target.look, fmt::format("wait {}", kLookSeconds)});
    if (Try(lines, where, lost) && HidesNone(shown, id, where, lost) && RestsInSight(id, foot.x, where, lost)) {
      FindsAgain(id, where, lost);
    }
  }

  /// Where a loose thing of each kind of the storey, stood behind each thing on a shelf or a table, in line with it or
  /// half its width aside, is judged seen by what decides where a thing comes to rest, what a finger took instead at
  /// the point of it that shows.
  std::vector<std::string> PlayBehindEachThing(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    std::vector<std::string> kinds;
    std::set<std::string> seenKinds;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const Option<TemplateAddress> address = object->GetSource().AsTemplateAddress();
      // One that culling keeps off, out of view, is a kind as well.
      const Vector3 size = object->sortingData().size;
      if (!object->IsSnappedToSurface() || object->HasProperty<ICharacter>() || !object->HasProperty<IDraggable>() ||
          object->maybeSpecialLocationRx().value() || size.x < kLeastSize || size.y < kLeastSize ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || !address ||
          !seenKinds.insert(address->v).second) {
        continue;
      }
      kinds.push_back(object->GetObjectId().text());
    }
    for (const Target& target : Targets(storey, 1)) {
      if (!target.surface) continue;  // A corner button.
      for (const std::string& standingId : LooseThingsOn(*target.surface)) {
        _player.Do("look " + target.look);
        _player.Do(fmt::format("wait {}", kLookSeconds));
        for (const std::string& kind : kinds) {
          for (const float up : kBehindTheFoot) {
            for (const float along : kAlongTheOther) {
              StandBehind(*target.surface, target.name, standingId, kind, {along, up}, lost);
            }
          }
        }
      }
    }
    return lost;
  }

  /// Stands the thing of id `thingId` behind the other, `at.x` of its width from its foot and `at.y` of the way from
  /// its foot to the back of the surface, where the judge says it is seen there, and puts a finger at the point of it
  /// that shows.
  void StandBehind(const ISurface& onto, const std::string& ontoName, const std::string& standingId,
                   const std::string& thingId, Vector2 at, std::vector<std::string>& lost) {
    constexpr int kFinger = 0;
    constexpr float kHoldSeconds = 0.3f;
    ObjectInit* standing = ById(standingId);
    ObjectInit* thing = ById(thingId);
    auto* surface = const_cast<ISurface*>(&onto);
    if (!standing || !thing || thing == standing || !thing->IsSnappedToSurface() ||
        standing->IsSnappedToSurface() != surface || !Play::IsInView(standing->entity())) {
      return;
    }
    const Vector2 foot = standing->sortingPosition() +
                         Vector2(at.x * standing->sortingData().size.x,
                                 at.y * (surface->cachedCollider().bounds().max().y - standing->sortingPosition().y));
    const Landing behind{surface, &surface->cachedCollider(), foot};
    if (!surface->cachedCollider().OverlapPoint(foot)) return;
    const Option<KeptInSight> none;
    if (!SightJudge(*thing, thing->sortingData(), *surface, none).At(behind).IsSeen()) return;
    thing->TrySurfaceUnsnap();
    surface->SnapSomethingToIt(*thing, true);
    thing->transform().SetPosition(Vector3(foot - thing->sortingData().bottomOffset, thing->position().z));
    thing->SetSortingPosition(foot, true);
    _app.Step(2);
    const std::string name = Play::SteadyTargetName(thing->entity());
    const std::string where = fmt::format("`{}` {:.1f} of the way behind `{}` on {}, {:.1f} along", name, at.y,
                                          Play::SteadyTargetName(standing->entity()), ontoName, at.x);
    Option<Vector2> point;
    try {
      point = Play::Aim(name + "@seen");
    } catch (const Play::ScriptError&) {
      return;  // Out of view.
    }
    if (Use<UiSystem>().Raycast(*point)) return;  // A button of the screen, which the landing keeps things clear of.
    _app.platform().FingerDown(kFinger, *point);
    _app.Step(static_cast<int>(kHoldSeconds / kFrame));
    std::vector<std::string> dragged;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* draggable = object->GetProperty<IDraggable>();
      if (draggable && draggable->IsDragged()) dragged.push_back(Play::SteadyTargetName(object->entity()));
    }
    if (!thing->GetProperty<IDraggable>()->IsDragged()) {
      lost.push_back(
          fmt::format("{}: judged seen, but a finger at its seen part takes [{}]", where, fmt::join(dragged, ", ")));
    }
    _app.platform().FingerUp(kFinger, *point);
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// What could not be found again, or was hidden, where a little thing came down over each group of things on a
  /// shelf or a table while the view was far off, at the other end of the storey, so that culling kept them off.
  std::vector<std::string> PlayOutOfView(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    FloorManager& floors = WholeHouse::Floors();
    Floor& floor = floors.floor(storey);
    CameraController& camera = WholeHouse::Camera();
    for (const Target& target : Targets(storey)) {
      if (!target.surface) continue;
      _player.Do("look " + target.look);
      _player.Do("wait 0.5");
      ObjectInit* thing = const_cast<ObjectInit*>(SmallThing(storey, target.surface));
      if (!thing) continue;
      const std::string id = thing->GetObjectId().text();
      const std::string where = fmt::format("storey {}: `{}` came down over {} with the view far off", storey,
                                            Play::SteadyTargetName(thing->entity()), target.name);
      const std::map<std::string, Vector3> shown = ShownThings(storey);
      const Vector2 over = Vector2(Play::WorldPointOf(target.surface->GetInit().entity())) + OffsetOf(target.name);
      const float left = floor.FloorCameraPosition(FloorPosition::Side::Left).x;
      const float right = floor.FloorCameraPosition(FloorPosition::Side::Right).x;
      const float far = std::abs(over.x - left) > std::abs(over.x - right) ? left : right;
      Spawn(camera.lifetime(), camera.SwitchFloor(floor, true, FloorPosition(far)));
      _player.Do("wait 0.5");
      ScreenButtons::LetGoHere(*thing, over);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      _player.Do("look " + target.look);
      _player.Do("wait 1");
      if (HidesNone(shown, id, where, lost)) FindsAgain(id, where, lost);
    }
    return lost;
  }

  /// What came to rest hidden, or outside its room, at the back edge of the storey's ground, where all that stands on
  /// the ground is drawn in front of it: behind each thing there that draws over the edge, as furniture, a little thing
  /// is let go just above the edge, and thrown along it from either side to slide on there while the view leaves for
  /// another storey, to be looked at once the view is back.
  std::vector<std::string> PlayBackEdge(int storey) { return BackEdge(storey, false); }
  /// The same, with the app left and come back to while what was thrown along the edge still slides, which saves the
  /// house with it at rest, in place of the view leaving.
  std::vector<std::string> PlayBackEdgeAndLeave(int storey) { return BackEdge(storey, true); }

  /// What came to rest hidden, under a button of the screen, or could not be taken again, where a little thing was let
  /// go over each piece of furniture whose touch area is the box of its art, as a table with its top on legs or a scale
  /// in front of the ground's front edge: low inside that box, where it comes to rest behind the furniture or before
  /// it, and high inside it, where it comes down on the furniture's top or falls to what lies behind. Each time it is
  /// let go with the view on it, and again with the view's either edge there, with the tray shut and open, so that a
  /// button of the screen lies over where it comes down; and another thing let go at the next place along leaves it in
  /// sight. Each rests where it shows, with no button over it, and a finger takes it there.
  std::vector<std::string> PlayOverTouchAreas(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    FloorManager& floors = WholeHouse::Floors();
    const std::vector<TouchAreaPlace> places = OverTouchAreas(storey);
    for (std::size_t i = 0; i < places.size(); ++i) {
      const auto& [name, at, how] = places[i];
      if (floors.currentFloor() != storey) _player.Do(fmt::format("enter {}", storey));
      ObjectInit* little = const_cast<ObjectInit*>(LeastThing(storey));
      if (!little) break;
      const std::string littleId = little->GetObjectId().text();
      const std::string where = fmt::format("storey {}: `{}` let go {} `{}` at {:.2f},{:.2f}", storey,
                                            Play::SteadyTargetName(little->entity()), how, name, at.x, at.y);
      ScreenButtons::LetGoAt(_player, *little, at, kLookSeconds);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!RestsClearOfButtons(littleId, where, lost) || !RestsInSight(littleId, at.x, where, lost) ||
          !FindsAgain(littleId, where, lost)) {
        continue;
      }
      for (const bool isTrayOpen : {false, true}) {
        for (const auto& [view, seen] : ViewsOver(storey, at, little->sortingData().size.y, isTrayOpen)) {
          if (!(little = ById(littleId)) || little->maybeSpecialLocationRx().value()) break;
          const std::string corner =
              fmt::format("{}, with {} there{}", where, seen, isTrayOpen ? " and the tray open" : "");
          CameraController& camera = WholeHouse::Camera();
          Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(view)));
          _player.Do(fmt::format("wait {}", kLookSeconds));
          if (isTrayOpen) _player.Do("tap TrayButton");
          _player.Do(fmt::format("wait {}", kLookSeconds));
          ScreenButtons::LetGoHere(*little, at);
          _player.Do(fmt::format("wait {}", kRestSeconds));
          const bool isClear = RestsClearOfButtons(littleId, corner, lost);
          if (isTrayOpen) _player.Do("tap TrayButton");
          if (isClear && RestsInSight(littleId, at.x, corner, lost)) FindsAgain(littleId, corner, lost);
        }
      }
      // Once it rests there, another thing let go at the next place along leaves it in sight.
      if (!(little = ById(littleId)) || little->maybeSpecialLocationRx().value() || i + 1 == places.size()) continue;
      ScreenButtons::LetGoAt(_player, *little, at, kLookSeconds);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!RestsInSight(littleId, at.x, where + ", again", lost)) continue;
      const TouchAreaPlace& next = places[i + 1];
      for (const ObjectInit* other : {LeastThing(storey, littleId), BigThing(storey, nullptr)}) {
        if (!other || other->GetObjectId().text() == littleId || !ById(littleId)) continue;
        const std::string otherId = other->GetObjectId().text();
        const std::string then = fmt::format("{}, and then `{}` {} `{}`", where,
                                             Play::SteadyTargetName(other->entity()), next.how, next.name);
        ScreenButtons::LetGoAt(_player, *const_cast<ObjectInit*>(other), next.at, kLookSeconds);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (RestsInSight(otherId, next.at.x, then, lost)) RestsInSight(littleId, at.x, then + ": the first", lost);
      }
    }
    EXPECT_FALSE(places.empty()) << "storey " << storey << ": no furniture has a touch area";
    return lost;
  }

  /// Where the view goes, across the storey, to have the place at its middle, at either edge, and under each control
  /// of the screen that stands where a thing of that height lies there, the tray shut or open; with what lies over the
  /// place then.
  std::vector<std::pair<float, std::string>> ViewsOver(int storey, Vector2 at, float height, bool isTrayOpen) {
    CameraController& camera = WholeHouse::Camera();
    const float half = camera.MainCamera().viewRect().width / 2 - kBesideTheCover;
    std::vector<std::pair<float, std::string>> views{
        {at.x + half, "the view's left edge"}, {at.x, "the view's middle"}, {at.x - half, "the view's right edge"}};
    Spawn(camera.lifetime(), camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(at.x)));
    _player.Do(fmt::format("wait {}", kLookSeconds));
    if (isTrayOpen) _player.Do("tap TrayButton");
    _player.Do(fmt::format("wait {}", kLookSeconds));
    const float from = camera.transform().position().x;
    for (const Rect& control : Deref(camera.clearView()).ControlsInView()) {
      if (control.yMin() > at.y + height + ScreenButtons::kFingertip || control.yMax() < at.y) continue;
      views.emplace_back(from + at.x - control.center().x, fmt::format("a control of the screen at {:.2f},{:.2f}",
                                                                       control.center().x - from, control.center().y));
    }
    if (isTrayOpen) _player.Do("tap TrayButton");
    _player.Do(fmt::format("wait {}", kLookSeconds));
    return views;
  }

  /// A place inside the touch area of a piece of furniture, and how a thing let go there meets it.
  struct TouchAreaPlace {
    std::string name;
    Vector2 at;
    std::string_view how;
  };

  /// Of each piece of furniture of the storey whose touch area is the box of its art, two points inside that box, at
  /// its middle: one low, just above the front edge of the ground where the box reaches down to that, as a table that
  /// stands in front of the edge, and else just above the bottom of the box; and one just below its top.
  static std::vector<TouchAreaPlace> OverTouchAreas(int storey) {
    constexpr float kInside = 0.05f;
    FloorManager& floors = WholeHouse::Floors();
    const ISurface* ground = floors.groundOf(storey);
    std::vector<TouchAreaPlace> places;
    for (Entity* area : Play::FindEntities("TouchArea")) {
      const auto* collider = area->GetComponent<Collider>();
      const auto* forwarder = area->GetComponent<TriggerForwarder>();
      const ObjectInit* furniture = collider && forwarder ? forwarder->parentObject() : nullptr;
      if (!furniture || !collider->isActiveAndEnabled() || floors.StoreyOf(furniture->entity()) != storey) continue;
      const Bounds box = collider->bounds();
      float low = box.min().y + kInside;
      if (ground) low = std::max(low, ground->cachedCollider().bounds().min().y + kInside);
      const std::string name = Play::SteadyTargetName(furniture->entity());
      if (low < box.max().y) places.push_back({name, Vector2(box.center.x, low), "low behind"});
      places.push_back({name, Vector2(box.center.x, box.max().y - kInside), "high over"});
    }
    std::ranges::sort(places, {}, [](const TouchAreaPlace& place) { return std::pair(place.at.x, place.at.y); });
    return places;
  }

  /// Whether no button of the screen lies over it, or over a part of its drawing, where it rests in view, once the view
  /// has come to rest. What the tray keeps goes with it.
  bool RestsClearOfButtons(const std::string& id, const std::string& where, std::vector<std::string>& lost) {
    _player.Do(fmt::format("wait {}", kLookSeconds));
    ObjectInit* thing = ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value() || !Play::IsInView(thing->entity())) return true;
    const Graphic* button = ScreenButtons::OverThingOrDrawing(thing->entity());
    if (!button) return true;
    const Vector3 at = thing->position();
    lost.push_back(fmt::format("{}: it rests under {}, at {:.2f},{:.2f}", where, button->entity().path(), at.x, at.y));
    return false;
  }

  /// The storey entered, the height of the back edge of its ground, or none where it has no ground.
  Option<float> EnterAtTheBackEdge(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    const ISurface* ground = WholeHouse::Floors().groundOf(storey);
    if (!ground) return None;
    return ground->cachedCollider().bounds().max().y;
  }

  std::vector<std::string> BackEdge(int storey, bool leavesAsItSlides) {
    const Option<float> edge = EnterAtTheBackEdge(storey);
    if (!edge) return {fmt::format("storey {} has no ground", storey)};
    const float back = *edge;
    std::vector<std::string> lost;
    const std::string away =
        Throws((storey + 1) % kStoreys).empty() ? std::string() : std::get<0>(Throws((storey + 1) % kStoreys).front());
    const std::string here = Throws(storey).empty() ? std::string() : std::get<0>(Throws(storey).front());
    int throws = 0;
    for (const auto& [name, middle, half] : BehindTheBackEdge(storey, back)) {
      // Back on the storey, wherever the view went with the last throw.
      if (!here.empty() && WholeHouse::Floors().currentFloor() != storey) _player.Do("look " + here);
      ObjectInit* thing = const_cast<ObjectInit*>(LeastThing(storey));
      if (!thing) break;
      const std::string id = thing->GetObjectId().text();
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      const std::string where =
          fmt::format("storey {}: `{}` let go at the back edge of the ground behind `{}`", storey, thingName, name);
      ScreenButtons::LetGoAt(_player, *thing, {middle, back + kOverTheEdge}, kLookSeconds);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      RestsInSight(id, middle, where, lost);
      if (away.empty()) continue;
      if (!leavesAsItSlides && (thing = ById(id))) {
        // Let go high above the edge there, as the view leaves while it falls.
        if (!here.empty() && WholeHouse::Floors().currentFloor() != storey) _player.Do("look " + here);
        CameraController& camera = WholeHouse::Camera();
        Spawn(camera.lifetime(), camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(middle)));
        _player.Do(fmt::format("wait {}", kLookSeconds));
        const float top = camera.MainCamera().viewRect().yMax();
        if ((thing = ById(id))) {
          ScreenButtons::LetGoHere(*thing, {middle, top - kBelowTheTop});
          _player.Do("look " + away);
          _player.Do(fmt::format("wait {}", kRestSeconds));
          RestsInSight(id, middle,
                       fmt::format("storey {}: `{}` let go high above the back edge behind `{}` as the view leaves",
                                   storey, thingName, name),
                       lost);
        }
      }
      for (const float side : {-1.f, 1.f}) {
        // From where it lies then, taken up and carried to one side, it is thrown along the edge towards the middle.
        if (!(thing = ById(id))) break;
        const std::string thrown = fmt::format("storey {}: `{}` thrown along the back edge {} `{}` as the {}", storey,
                                               thingName, side < 0 ? "from the left to" : "from the right to", name,
                                               leavesAsItSlides ? "app is left" : "view leaves");
        if (!here.empty() && WholeHouse::Floors().currentFloor() != storey) _player.Do("look " + here);
        // Let go just beside it, high enough to slide on as far as a throw carries, towards its middle.
        const Vector2 to(middle + side * (half + kBesideTheCover), back + kThrowHeightOverTheEdge);
        const Vector2 from = to + Vector2(side * kThrowReach, 0);
        ScreenButtons::LetGoAt(_player, *thing, from, kLookSeconds);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (!(thing = ById(id)) || !Play::IsInView(thing->entity())) continue;
        const Camera& camera = WholeHouse::Camera().MainCamera();
        const auto screen = [&camera](Vector2 world) {
          return Play::PointText(Vector2(camera.WorldToScreenPoint(Vector3(world, 0))));
        };
        std::vector<std::string> lines{fmt::format("down 0 {}@seen", Play::SteadyTargetName(thing->entity())),
                                       fmt::format("move 0 {} in 0.3", screen(from)),
                                       fmt::format("move 0 {}", screen(to)), "up 0"};
        if (leavesAsItSlides) {
          lines.insert(lines.end(), {fmt::format("wait {}", kSlideBegun), "pause"});
        } else {
          lines.push_back("look " + away);
        }
        lines.push_back(fmt::format("wait {}", kRestSeconds));
        if (!Try(lines, thrown, lost)) {
          continue;
        }
        ++throws;
        RestsInSight(id, middle, thrown, lost);
      }
    }
    EXPECT_TRUE(away.empty() || throws > 0) << "storey " << storey << ": nothing was thrown along the back edge";
    return lost;
  }

  /// What came to rest hidden at the back edge of the storey's ground once another thing came down in front of it: a
  /// little thing is let go at the edge behind each thing that draws over the edge, comes to rest in sight there, and
  /// then the biggest and the smallest other loose thing in view are let go in turn just in front of its foot.
  std::vector<std::string> PlayInFrontOfTheBackEdge(int storey) {
    const Option<float> edge = EnterAtTheBackEdge(storey);
    if (!edge) return {fmt::format("storey {} has no ground", storey)};
    const float back = *edge;
    std::vector<std::string> lost;
    FloorManager& floors = WholeHouse::Floors();
    const ISurface* ground = floors.groundOf(storey);
    int fronts = 0;
    for (const auto& [name, middle, half] : BehindTheBackEdge(storey, back)) {
      if (floors.currentFloor() != storey) _player.Do(fmt::format("enter {}", storey));
      ObjectInit* thing = const_cast<ObjectInit*>(LeastThing(storey));
      if (!thing) break;
      const std::string id = thing->GetObjectId().text();
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      ScreenButtons::LetGoAt(_player, *thing, {middle, back + kOverTheEdge}, kLookSeconds);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      // Where it does not come to rest in sight by itself, the sweep of the back edge tells of it.
      if (!RestsInSight(id, middle, "", lost)) {
        lost.pop_back();
        continue;
      }
      for (const bool big : {true, false}) {
        if (!(thing = ById(id)) || thing->IsSnappedToSurface() != ground) break;
        const Vector3 was = thing->position();
        // Of the other loose things in view.
        ObjectInit* other = nullptr;
        for (ObjectInit* each : WholeHouse::AllObjects()) {
          if (each == thing || !IsLooseThing(*each) || floors.StoreyOf(each->entity()) != storey ||
              !Play::IsInView(each->entity())) {
            continue;
          }
          if (!other || (big ? AreaOf(*each) > AreaOf(*other) : AreaOf(*each) < AreaOf(*other))) other = each;
        }
        if (!other) continue;
        ObjectInit& front = *const_cast<ObjectInit*>(other);
        const Vector2 foot = Vector2(was) + thing->sortingData().bottomOffset;
        const std::string where =
            fmt::format("storey {}: `{}` let go at the back edge of the ground behind `{}`, and `{}` in front of it",
                        storey, thingName, name, Play::SteadyTargetName(front.entity()));
        ScreenButtons::LetGoAt(_player, front, foot - Vector2(0, kInFrontOfTheFoot), kLookSeconds);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        ++fronts;
        if (!(thing = ById(id)) || Distance(thing->position(), was) > kStill) continue;  // Moved on, as into a holder.
        RestsInSight(id, middle, where, lost);
      }
    }
    EXPECT_GT(fronts, 0) << "storey " << storey << ": nothing came down in front of the back edge";
    return lost;
  }

  /// What came to rest off a surface that moves, swells or turns with what lies on it, as furniture that wobbles at a
  /// tap, a scale's basket, a swing, a van that drives or the lift's cabin, out of sight there or outside its room, or
  /// over another thing that it hides wholly, once it came down, and once the app started again: things of each size
  /// are let go over its back edge, its middle and its front, and beside each thing that stands there, at moments of
  /// the run that moves it. And what a holder so moved is given at those moments, it holds in sight, also after a
  /// restart.
  std::vector<std::string> PlayOnMovingPlaces(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    bool hasMovingTops = false;
    std::size_t landedOnTops = 0;
    for (const Motion& motion : MotionsOf(storey)) {
      if (WholeHouse::Floors().currentFloor() != storey) _player.Do(fmt::format("enter {}", storey));
      std::map<std::string, Landed> landed;  ///< What rests there, by id.
      if (motion.isHolder) {
        GiveAsItMoves(storey, motion, landed, lost);
      } else {
        LetGoAsItMoves(storey, motion, landed, lost);
        hasMovingTops = true;
        landedOnTops += landed.size();
      }
      // Where it rests as the house is left, it rests again once the app starts again, and a holder holds it still;
      // what a later drop or gift pushed away, or a holder let go for another, is not asked after.
      for (auto it = landed.begin(); it != landed.end();) {
        const ObjectInit* thing = ById(it->first);
        const Transform* place = PlaceOf(motion);
        if (!thing || !place || !IsAt(*thing, motion)) {
          it = landed.erase(it);
          continue;
        }
        it->second.onThePlace = Vector2(place->InverseTransformPoint(thing->position()));
        ++it;
      }
      for (const auto& [id, was] : landed) {
        if (!IsMovingAbout(id)) {
          RestsInSight(id, ById(id)->position().x, was.where + ", as the house is left", lost);
        }
      }
      if (landed.empty()) continue;
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const auto& [id, was] : landed) {
        const ObjectInit* thing = ById(id);
        const Transform* place = PlaceOf(motion);
        if (!thing || !place || !IsAt(*thing, motion)) {
          lost.push_back(fmt::format("{}: after a restart it is no longer there, but in `{}` at {:.2f},{:.2f}",
                                     was.where, thing ? WholeHouse::HolderOf(*thing) : "",
                                     thing ? thing->position().x : 0.f, thing ? thing->position().y : 0.f));
          continue;
        }
        // What a holder holds may move about in it, as a toy in the fish bowl's whirlpool or a snail in its race.
        const Vector2 is(place->InverseTransformPoint(thing->position()));
        if (!motion.isHolder && Distance(is, was.onThePlace) > kStill) {
          lost.push_back(fmt::format("{}: after a restart it lies at {:.3f},{:.3f} on it, not {:.3f},{:.3f}", was.where,
                                     is.x, is.y, was.onThePlace.x, was.onThePlace.y));
          continue;
        }
        if (!IsMovingAbout(id)) RestsInSight(id, thing->position().x, was.where + ", after a restart", lost);
      }
    }
    // A shelf that its furniture has turned away, as a bay of the wardrobe, may take nothing; but not every top.
    if (hasMovingTops && landedOnTops == 0) {
      lost.push_back(fmt::format("storey {}: nothing let go on a moving top came to rest on it", storey));
    }
    return lost;
  }

  /// Whether what a holder holds moves about in it, as a toy in the fish bowl's whirlpool, and so passes behind another
  /// for a moment only.
  bool IsMovingAbout(const std::string& id) {
    const ObjectInit* thing = ById(id);
    if (!thing) return false;
    const Vector3 was = thing->position();
    _player.Do("wait 0.5");
    return (thing = ById(id)) && Distance(was, thing->position()) > WholeHouse::kAtRest;
  }

  /// A run of the house's own that moves a place where things lie or are held, with them: the surface or holder of
  /// the object of that id, and the run, counted from its place up through what carries it.
  struct Motion {
    std::string ownerId;  ///< By id, as a restart makes the house anew.
    bool isHolder = false;
    std::size_t run = 0;
    std::string name;  ///< Of the owner and the run, for the faults.
    /// Its run takes the place elsewhere, as the van's drive does, rather than leaving it where it stood.
    bool isJourney = false;
  };

  /// Where a thing that came down or was given rests, on the moving place, in its own space, and how it got there.
  struct Landed {
    Vector2 onThePlace{0, 0};
    std::string where;
  };

  /// The place that the motion moves, now.
  static Transform* PlaceOf(const Motion& motion) {
    ObjectInit* owner = ById(motion.ownerId);
    if (!owner) return nullptr;
    if (motion.isHolder) {
      auto* holder = owner->GetProperty<ICustomSnapperHolder>();
      return holder ? &holder->snapTransform() : nullptr;
    }
    auto* surface = owner->GetProperty<ISurface>();
    return surface ? &surface->snapParent() : nullptr;
  }

  /// Whether the thing lies on the motion's surface or is held by its holder.
  static bool IsAt(const ObjectInit& thing, const Motion& motion) {
    const ObjectInit* owner = ById(motion.ownerId);
    if (!owner) return false;
    if (!motion.isHolder)
      return owner->GetProperty<ISurface>() && thing.IsSnappedToSurface() == owner->GetProperty<ISurface>();
    // A holder that hands its place on to another, as the ambulance to its bed, may be named by either.
    const auto* snapper = thing.GetProperty<ICustomSnapper>();
    const Option<SnapperData> data = snapper ? snapper->IsSnapped() : Option<SnapperData>();
    const auto* holder = owner->GetProperty<ICustomSnapperHolder>();
    return data && data->snappedTo && holder && &data->snappedTo->snapTransform() == &holder->snapTransform();
  }

  /// The runs that carry the place, from it up.
  static std::vector<SwayTweenManagerV2*> RunsCarrying(const Transform& place) {
    std::vector<SwayTweenManagerV2*> runs;
    for (const Transform* each = &place; each; each = each->parent()) {
      for (SwayTweenManagerV2* run : each->entity().GetComponents<SwayTweenManagerV2>()) runs.push_back(run);
    }
    return runs;
  }

  static SwayTweenManagerV2* RunOf(const Motion& motion) {
    const Transform* place = PlaceOf(motion);
    if (!place) return nullptr;
    const std::vector<SwayTweenManagerV2*> runs = RunsCarrying(*place);
    return motion.run < runs.size() ? runs[motion.run] : nullptr;
  }

  /// Two points of the place in the world: where it is, and how it is turned and swollen.
  static std::pair<Vector2, Vector2> PoseOf(const Transform& place) {
    return {Vector2(place.TransformPoint({0, 0, 0})), Vector2(place.TransformPoint({1, 1, 0}))};
  }

  static bool HasMoved(const Transform& place, const std::pair<Vector2, Vector2>& from) {
    const auto [at, turned] = PoseOf(place);
    return Distance(at, from.first) > kStill || Distance(turned, from.second) > kStill;
  }

  /// Starts the run as a tap, a machine or a holder would, unless it goes on for ever and runs already.
  static void Start(SwayTweenManagerV2& run) {
    if (!run.looping().isForever() || !run.isPlaying()) run.run(SwayTweenManagerV2::Action::PlayForwards);
  }

  /// Once the run is over, what it took away comes back, as the van from its drive: the run backwards. Whether it had
  /// taken it away.
  bool BringBack(const Motion& motion, const std::pair<Vector2, Vector2>& from) {
    SwayTweenManagerV2* run = RunOf(motion);
    const Transform* place = PlaceOf(motion);
    if (!run || !place || run->looping().isForever() || !HasMoved(*place, from)) return false;
    run->run(SwayTweenManagerV2::Action::PlayBackwards);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return true;
  }

  /// Waits for what was let go or given, `moment` seconds from the start of the run, to come to rest. A journey goes on
  /// to its end meanwhile, whatever comes onto it.
  void WaitAsItGoesOn(const Motion& motion, SwayTweenManagerV2& run, float moment, const std::string& where,
                      std::vector<std::string>& lost) {
    if (motion.isJourney) {
      const float left = run.manager().timeline().duration() - std::max(moment, 0.f);
      for (int frame = 0; frame + 1 < static_cast<int>(left / kFrame); ++frame) {
        if (!run.isPlaying()) {
          lost.push_back(fmt::format("{}: its run stops {:.2f} s early", where, left - frame * kFrame));
          break;
        }
        _app.Step();
      }
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  /// Each place of the storey that a run moves, swells or turns with what it carries: the surfaces and the holders,
  /// but for dolls, that something of the house sets going, and the lift's cabin wherever it stands.
  std::vector<Motion> MotionsOf(int storey) {
    FloorManager& floors = WholeHouse::Floors();
    std::vector<Motion> candidates;
    std::vector<std::string> tops = WholeHouse::TopsOf(storey);
    const std::string cabin = floors.elevatorSurface()->GetInit().GetObjectId().text();
    if (std::ranges::find(tops, cabin) == tops.end()) tops.push_back(cabin);
    const auto add = [&](const std::string& id, bool isHolder) {
      const Motion probe{id, isHolder, 0, ""};
      const Transform* place = PlaceOf(probe);
      if (!place) return;
      const std::vector<SwayTweenManagerV2*> runs = RunsCarrying(*place);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        candidates.push_back(
            {id, isHolder, i,
             fmt::format("{} `{}`, the run of `{}`", isHolder ? "the holder" : "the top",
                         Play::SteadyTargetName(ById(id)->entity()), Play::SteadyTargetName(runs[i]->entity()))});
      }
    };
    for (const std::string& id : tops) add(id, false);
    for (const std::string& id : WholeHouse::HoldersOf(storey)) add(id, true);
    // Only the runs that do move the place count; what they move away is brought back.
    std::vector<Motion> motions;
    for (const Motion& motion : candidates) {
      SwayTweenManagerV2* run = RunOf(motion);
      const Transform* place = PlaceOf(motion);
      if (!run || !place) continue;
      const auto from = PoseOf(*place);
      Start(*run);
      bool moves = false;
      for (int i = 0; i < kProbeFrames && !moves; ++i) {
        _app.Step();
        moves = HasMoved(*place, from);
      }
      _player.Do(fmt::format("wait {}", kRestSeconds));
      Motion found = motion;
      found.isJourney = BringBack(motion, from);
      if (moves) motions.push_back(found);
    }
    return motions;
  }

  /// The loose things in view that do not lie on the surface, nor are held by the holder, from the smallest up: what a
  /// finger carries whole, not what it only takes a tool of, as the drip stand its needle.
  std::vector<ObjectInit*> ThingsBySize(int storey, const Motion& motion) {
    std::vector<ObjectInit*> things;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLooseThing(*object) || !Carrying::OwnDraggable(*object) ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || !Play::IsInView(object->entity()) ||
          IsAt(*object, motion)) {
        continue;
      }
      const ObjectInit* owner = ById(motion.ownerId);
      if (owner && Carrying::IsOrRestsOn(*object, *owner)) continue;
      things.push_back(object);
    }
    std::ranges::sort(things, {},
                      [](const ObjectInit* each) { return std::pair(AreaOf(*each), each->GetObjectId().text()); });
    return things;
  }

  /// The thing of that size class, 0 the smallest and 2 the biggest, that `fits` takes.
  static ObjectInit* OfSize(const std::vector<ObjectInit*>& things, int size,
                            const std::function<bool(ObjectInit&)>& fits) {
    std::vector<ObjectInit*> fitting;
    for (ObjectInit* each : things) {
      if (fits(*each)) fitting.push_back(each);
    }
    if (fitting.empty()) return nullptr;
    return fitting[(fitting.size() - 1) * static_cast<std::size_t>(size) / 2];
  }

  /// Lets things go over the motion's surface, at points across it, at each moment of the run.
  void LetGoAsItMoves(int storey, const Motion& motion, std::map<std::string, Landed>& landed,
                      std::vector<std::string>& lost) {
    auto* top = ById(motion.ownerId)->GetProperty<ISurface>();
    const Transform* place = PlaceOf(motion);
    const auto from = PoseOf(*place);
    const Bounds edge = top->cachedCollider().bounds();
    struct Drop {
      Vector2 at;
      int size;
      float moment;
      std::string how;
    };
    std::vector<Drop> drops;
    const std::size_t count = kDepths.size() * kMotionAt.size();
    for (std::size_t i = 0; i < count; ++i) {
      const auto [depth, how] = kDepths[i % kDepths.size()];
      const float x = edge.min().x + edge.size.x * static_cast<float>(i + 1) / static_cast<float>(count + 1);
      drops.push_back({AtDepth(*top, x, depth), static_cast<int>((i + i / kDepths.size()) % 3),
                       kMotionAt[i / kDepths.size()], how});
    }
    // Beside each thing that stands there, on either side, where it may come to hide it.
    for (const ObjectInit* each : top->GetMembers()) {
      if (!IsLooseThing(*each)) continue;
      const Vector2 foot = each->sortingPosition();
      for (const float side : {-1.f, 1.f}) {
        drops.push_back({foot + Vector2(side * each->sortingData().size.x * kBesideAStanding, 0), side < 0 ? 0 : 2,
                         kMotionAt[1 + (side > 0)],
                         fmt::format("beside `{}`", Play::SteadyTargetName(each->entity()))});
      }
    }
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    for (const Drop& drop : drops) {
      SwayTweenManagerV2* run = RunOf(motion);
      if (!run || !(top = ById(motion.ownerId)->GetProperty<ISurface>())) return;
      Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(drop.at.x)));
      _player.Do(fmt::format("wait {}", kLookSeconds));
      ObjectInit* thing = OfSize(ThingsBySize(storey, motion), drop.size, [](ObjectInit&) { return true; });
      if (!thing) continue;
      const std::string id = thing->GetObjectId().text();
      const std::string where = fmt::format(
          "storey {}: `{}` let go {} on {}, at {:.2f},{:.2f}, {:+.2f} s from its start", storey,
          Play::SteadyTargetName(thing->entity()), drop.how, motion.name, drop.at.x, drop.at.y, drop.moment);
      const std::map<std::string, Vector3> shown = ShownThings(storey);
      const Vector2 cameFrom = thing->sortingPosition();
      AtMoment(*run, drop.moment, [&] { ScreenButtons::LetGoHere(*thing, drop.at); });
      WaitAsItGoesOn(motion, *run, drop.moment, where, lost);
      BringBack(motion, from);
      if (!(thing = ById(id)) || !IsAt(*thing, motion)) continue;  // Taken elsewhere, as by a holder on it.
      if (!RestsOnItsTop(*thing, *top, where, lost)) continue;
      if (!RestsInSight(id, drop.at.x, where, lost) || !HidesNone(shown, id, where, lost)) continue;
      // It stays for the restart where it crowds none of the others let go there, else it goes back where it came
      // from: what crowds a place is swept elsewhere.
      const Bounds drawn = thing->sortingData().ToBounds(thing->transform());
      const bool crowds = std::ranges::any_of(landed, [&drawn](const auto& each) {
        const ObjectInit* other = ById(each.first);
        return other && other->sortingData().ToBounds(other->transform()).Intersects(drawn);
      });
      if (crowds) {
        ScreenButtons::LetGoHere(*thing, cameFrom);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        continue;
      }
      landed[id] = {Vector2(PlaceOf(motion)->InverseTransformPoint(thing->position())), where};
    }
  }

  /// For a holder that takes no loose thing, as a seat or a bed, a doll of the storey that it takes.
  static ObjectInit* DollFor(int storey, const Motion& motion, ICustomSnapperHolder& holder) {
    for (const std::string& id : WholeHouse::DollsOn(storey)) {
      ObjectInit* doll = ById(id);
      auto* snapper = doll ? doll->GetProperty<ICustomSnapper>() : nullptr;
      if (snapper && !IsAt(*doll, motion) && SnapPlan::For(holder, *snapper)) return doll;
    }
    return nullptr;
  }

  /// Gives the motion's holder a thing that it takes, of each size in turn, at each moment of the run; a holder that
  /// takes only dolls, a doll.
  void GiveAsItMoves(int storey, const Motion& motion, std::map<std::string, Landed>& landed,
                     std::vector<std::string>& lost) {
    const auto from = PoseOf(*PlaceOf(motion));
    CameraController& camera = WholeHouse::Camera();
    for (std::size_t i = 0; i < kMotionAt.size(); ++i) {
      SwayTweenManagerV2* run = RunOf(motion);
      ObjectInit* owner = ById(motion.ownerId);
      if (!run || !owner) return;
      auto& holder = *owner->GetProperty<ICustomSnapperHolder>();
      Spawn(camera.lifetime(),
            camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(owner->position().x)));
      _player.Do(fmt::format("wait {}", kLookSeconds));
      ObjectInit* thing = OfSize(ThingsBySize(storey, motion), static_cast<int>(i % 3), [&](ObjectInit& each) {
        auto* snapper = each.GetProperty<ICustomSnapper>();
        return !each.HasProperty<ICustomSnapperHolder>() && snapper && SnapPlan::For(holder, *snapper);
      });
      if (!thing) thing = DollFor(storey, motion, holder);
      if (!thing) return;
      const std::string id = thing->GetObjectId().text();
      const std::string where = fmt::format("storey {}: `{}` given to {}, {:+.2f} s from its start", storey,
                                            Play::SteadyTargetName(thing->entity()), motion.name, kMotionAt[i]);
      const std::map<std::string, Vector3> shown = ShownThings(storey);
      AtMoment(*run, kMotionAt[i], [&] {
        thing->LeaveCarrier(true);
        thing->TrySurfaceUnsnap();
        TrySnap(holder, *thing->GetProperty<ICustomSnapper>(), false);
      });
      WaitAsItGoesOn(motion, *run, kMotionAt[i], where, lost);
      BringBack(motion, from);
      if (!(thing = ById(id))) continue;
      if (!IsAt(*thing, motion)) continue;  // Sent on, as the magic box does.
      if (RestsInSight(id, thing->position().x, where, lost) && HidesNone(shown, id, where, lost)) {
        landed[id] = {Vector2(PlaceOf(motion)->InverseTransformPoint(thing->position())), where};
      }
    }
  }

  /// Does `act` at `moment` seconds from the start of the run, or as far before it.
  void AtMoment(SwayTweenManagerV2& run, float moment, const std::function<void()>& act) {
    if (moment < 0) {
      act();
      _player.Do(fmt::format("wait {}", -moment));
      Start(run);
      return;
    }
    Start(run);
    if (moment > 0) _player.Do(fmt::format("wait {}", moment));
    act();
  }

  /// The point at `x` on the top that lies `depth` of the way from its front to its back, where the top is.
  static Vector2 AtDepth(const ISurface& top, float x, float depth) {
    const Bounds edge = top.cachedCollider().bounds();
    Vector2 at(x, edge.min().y + edge.size.y * depth);
    // A top that is no box, as a sloped one, is found along the line.
    for (float y = at.y; y >= edge.min().y; y -= kFootDepth) {
      if (top.cachedCollider().OverlapPoint({x, y})) return {x, y};
    }
    return at;
  }

  /// Whether it stands on the top of the furniture, its foot where its sorting has it.
  static bool RestsOnItsTop(const ObjectInit& thing, const ISurface& top, const std::string& where,
                            std::vector<std::string>& lost) {
    const Vector2 foot = Vector2(thing.position()) + thing.sortingData().bottomOffset;
    const bool onTop = top.cachedCollider().OverlapPoint(foot) ||
                       top.cachedCollider().OverlapPoint(foot - Vector2(0, kFootDepth)) ||
                       top.cachedCollider().OverlapPoint(foot + Vector2(0, kFootDepth));
    if (onTop && Distance(foot, thing.sortingPosition()) <= kStill) return true;
    lost.push_back(fmt::format("{}: its foot at {:.3f},{:.3f} is {} and sorted at {:.3f},{:.3f}", where, foot.x, foot.y,
                               onTop ? "on the top" : "off the top", thing.sortingPosition().x,
                               thing.sortingPosition().y));
    return false;
  }

  /// What a holder that is carried about, as a basket, lies hidden under once it is let go with what it holds over each
  /// group of things on a shelf or a table: each is first given the smallest thing in view that it takes, and then
  /// carried whole, by where it shows, to each group in turn. Neither it nor what it holds may end under what is in
  /// front of it there, nor hide what showed before.
  std::vector<std::string> PlayLoadedHolders(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    int carried = 0;
    for (const std::string& id : LooseHolders(storey)) {
      for (const Target& target : Targets(storey, 1)) {
        if (!target.surface) continue;  // A corner button.
        ObjectInit* holder = ById(id);
        if (!holder || !IsLooseThing(*holder) || holder->IsSnappedToSurface() == target.surface) continue;
        _player.Do("look " + target.look);
        _player.Do("wait 0.5");
        if (!Play::IsInView(holder->entity()) || !Fill(storey, *holder)) continue;
        carried += LetGoOver(storey, *holder, target.name, lost) ? 1 : 0;
      }
    }
    if (!LooseHolders(storey).empty()) EXPECT_GT(carried, 0) << "storey " << storey << ": no holder was carried";
    return lost;
  }

  /// The same for a holder full to the brim, as a basket given all the biggest things in view that it takes, whose load
  /// leaves it no room for a finger but its rim: let go over a little thing that stands alone in the middle of each
  /// top of furniture, the narrow ones too, such as the foot end of the bed's quilt, it hides none of what showed, and
  /// it and what it holds show.
  std::vector<std::string> PlayFullHolders(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> lost;
    int filled = 0;
    int carried = 0;
    const std::vector<std::string> holders = LooseHolders(storey, true);
    for (const std::string& id : holders) {
      for (const std::string& topId : WholeHouse::TopsOf(storey)) {
        ObjectInit* holder = ById(id);
        ObjectInit* topObject = ById(topId);
        auto* top = topObject ? topObject->GetProperty<ISurface>() : nullptr;
        if (!holder || holder->maybeSpecialLocationRx().value() || !top ||
            !top->cachedCollider().isActiveAndEnabled() || holder->IsSnappedToSurface() == top) {
          continue;
        }
        const std::string name = Play::SteadyTargetName(topObject->entity());
        _player.Do("look " + name);
        _player.Do("wait 0.5");
        const Bounds edge = top->cachedCollider().bounds();
        const Vector2 middle = AtDepth(*top, edge.center.x, 0.5f);
        const std::vector<ObjectInit*> fit = WholeHouse::FitFor(*top, storey);
        const auto little = std::ranges::find_if(fit, [&](const ObjectInit* each) {
          return IsLooseThing(*each) && !Carrying::IsOrRestsOn(*holder, *each) &&
                 each->sortingData().size.x < edge.size.x;
        });
        if (little == fit.end()) continue;
        WholeHouse::StandAt(**little, *top, middle);
        // Brought along from its room, or out of the hand that a doll took it into, it comes down on the floor below
        // the top, where it shows.
        if (!holder->IsSnappedToSurface() || !Play::IsInView(holder->entity())) {
          WholeHouse::LetDownAt(*holder, AtDepth(*WholeHouse::Floors().groundOf(storey), middle.x, kFrontOfTheGround));
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (!IsLooseThing(*holder) || !Play::IsInView(holder->entity()) || !Play::IsInView((*little)->entity()) ||
            !FillUp(storey, *holder)) {
          continue;
        }
        ++filled;
        const Vector3 from = Play::WorldPointOf(topObject->entity());
        const Bounds drawn = (*little)->sortingData().ToBounds((*little)->transform());
        const std::string over =
            fmt::format("{}@{:.2f},{:.2f}", name, drawn.center.x - from.x, drawn.max().y + 0.3f - from.y);
        carried += LetGoOver(storey, *holder, over, lost) ? 1 : 0;
      }
    }
    if (filled > 0) EXPECT_GT(carried, 0) << "storey " << storey << ": no full holder was carried";
    return lost;
  }

  /// Carries the holder with all that it holds, by where a finger takes it and not what it holds, over `target`, and
  /// lets it go there: whether a finger carried it. Neither it nor what it holds may end under what is in front of it
  /// there, nor hide what showed before.
  bool LetGoOver(int storey, ObjectInit& holder, const std::string& target, std::vector<std::string>& lost) {
    const std::string id = holder.GetObjectId().text();
    const std::vector<ObjectInit*> load = holder.GetThisAndAllSnappedObjects();
    std::vector<std::string> loadIds;
    for (const ObjectInit* each : load) loadIds.push_back(each->GetObjectId().text());
    const std::string name = Play::SteadyTargetName(holder.entity());
    const std::string where = fmt::format("storey {}: `{}` with {} let go over {}", storey, name,
                                          fmt::join(std::span(loadIds).subspan(1), ", "), target);
    const std::map<std::string, Vector3> shown = ShownThings(storey);
    const Option<Vector2> own = OwnPointOf(holder);
    if (!own) {
      lost.push_back(where + ": what it holds covers all of it, and a finger cannot take it");
      return false;
    }
    if (!Try({fmt::format("down 0 {}@{:.2f},{:.2f}", name, own->x, own->y), "wait 0.3"}, where, lost)) return false;
    if (!Carrying::IsHeld(holder)) {
      std::string held = "nothing";
      for (const ObjectInit* each : WholeHouse::AllObjects()) {
        if (Carrying::IsHeld(*each)) held = Play::TargetName(each->entity());
      }
      lost.push_back(where + ": a finger does not take it where it shows, but " + held);
      Try({"up 0", fmt::format("wait {}", kRestSeconds)}, where, lost);
      return false;
    }
    if (!Try({fmt::format("move 0 {} in 0.5", target), "wait 0.2", "up 0", fmt::format("wait {}", kRestSeconds)}, where,
             lost)) {
      return true;
    }
    for (const std::string& each : loadIds) {
      ObjectInit* thing = ById(each);
      if (!thing) {
        lost.push_back(fmt::format("{}: `{}` is gone", where, each));
        continue;
      }
      Entity& entity = thing->entity();
      if (!entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
      const Entity* doors = WholeHouse::DoorsAround(*thing);
      if (Play::SeenShareOf(entity, doors) == 0) {
        lost.push_back(fmt::format("{}: `{}` rests out of sight at {:.2f},{:.2f}, behind {}", where, each,
                                   thing->position().x, thing->position().y,
                                   fmt::join(Play::HidersOf(entity, doors), ", ")));
      }
    }
    HidesNone(shown, id, where, lost);
    return true;
  }

  /// Where a stain that a food left, come down at points all over each surface in view of each room, lies hidden by
  /// what stands in front of it there: wholly, the food on it too, or, once a finger has taken the food away, but for
  /// a sliver. Every food that can stain comes down in turn, so that each surface meets foods of every size.
  std::vector<std::string> PlayStains(int storey) {
    const auto [resolver, foods] = EnterWithStainingFoods(storey);
    std::vector<std::string> lost;
    int stains = 0;
    if (foods.empty()) {
      lost.push_back("no food can stain");
      return lost;
    }
    std::size_t next = 0;
    for (const auto& [room, from, to] : Throws(storey)) {
      if (from != kThrows.front().first) continue;  // Once in each room.
      _player.Do("look " + room);
      _player.Do("wait 1");
      std::vector<std::pair<std::string, ISurface*>> surfaces;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        auto* surface = object->GetProperty<ISurface>();
        if (surface && surface->IsActive() && surface->cachedCollider().isActiveAndEnabled() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          surfaces.emplace_back(Play::SteadyTargetName(object->entity()), surface);
        }
      }
      for (const auto& [name, surface] : surfaces) {
        const Collider& top = surface->cachedCollider();
        const Bounds bounds = top.bounds();
        std::vector<Vector2> points;
        for (int column = 0; column < kAcross; ++column) {
          for (int row = 0; row < kDown; ++row) {
            const Vector2 share((column + 0.5f) / kAcross, (row + 0.5f) / kDown);
            points.push_back(Vector2(bounds.min()) + share * Vector2(bounds.size));
          }
        }
        // Just behind each thing that stands on it, where that hides the foot of the stain and the food the rest.
        for (const ObjectInit* member : surface->GetMembers()) {
          const Bounds drawn = member->sortingData().ToBounds(member->transform());
          for (const float up : kBehindAThing) {
            for (const float across : {-0.5f, 0.f, 0.5f}) {
              points.emplace_back(drawn.center.x + across * drawn.size.x, drawn.min().y + up * drawn.size.y);
            }
          }
        }
        for (const Vector2& point : points) {
          if (!top.OverlapPoint(point)) continue;
          const std::string& kind = foods[next++ % foods.size()];
          ObjectInit* food = Spawning::Spawn({point, 0}, TemplateAddress{kind}, resolver);
          if (!food) {
            lost.push_back(fmt::format("storey {}: {} cannot be made", storey, kind));
            return lost;
          }
          food->transform().SetPosition({point - food->sortingData().bottomOffset, food->position().z});
          if (!Play::IsInView(food->entity())) {
            Spawning::Destroy(*food, {.forceDestroy = true});
            continue;
          }
          surface->SnapSomethingToIt(*food, true);
          _app.Step();
          Food& staining = Deref(food->GetProperty<Food>());
          ObjectInit* stain = staining.LeaveStain(point, kFall, staining.GetColor());
          _app.Step();
          if (stain) {
            ++stains;
            const std::string where =
                fmt::format("storey {}: the stain of `{}` come down on `{}` at {:.2f},{:.2f} in {}", storey, kind, name,
                            point.x, point.y, room);
            if (Play::IsInView(stain->entity()) && Play::SeenShareOf(stain->entity()) == 0) {
              lost.push_back(
                  fmt::format("{} is hidden, behind {}", where, fmt::join(Play::HidersOf(stain->entity()), ", ")));
            } else if (Play::IsInView(stain->entity()) &&
                       Play::SeenShareOf(stain->entity(), &food->entity()) < kPartlySeen) {
              lost.push_back(fmt::format("{} is hidden once the food is taken, behind {}", where,
                                         fmt::join(Play::HidersOf(stain->entity(), &food->entity()), ", ")));
            }
            if (const Graphic* button = ScreenButtons::OverThingOrDrawing(stain->entity())) {
              lost.push_back(fmt::format("{} lies under {}", where, button->entity().path()));
            }
            // So that the house never has so many that it makes no more.
            Spawning::Destroy(*stain, {.forceDestroy = true});
          }
          Spawning::Destroy(*food, {.forceDestroy = true});
          _app.Step();
        }
      }
    }
    EXPECT_GT(stains, 0) << "storey " << storey << ": no food left a stain";
    return lost;
  }

  /// What makes things on a storey, and the foods that can stain there.
  struct StainingKit {
    ObjectResolver& resolver;
    std::vector<std::string> foods;
  };

  /// A stain at one of the points of `ForEachStain`.
  struct StainAt {
    const std::string& room;
    const std::string& surface;  ///< Its holder, as the play tool takes it.
    ObjectInit& holder;
    Vector2 point;
    const std::string& kind;  ///< The food that left it.
    ObjectInit& stain;
  };

  /// Calls `visit` with each stain that a food leaves at points all over each surface in view of each room, the food
  /// taken away again, in view; every food that can stain comes down in turn, so that each surface meets foods of
  /// every size. What is left of the stain goes afterwards. False when no food can stain.
  template <class Visit>
  bool ForEachStain(int storey, const StainingKit& kit, Visit visit) {
    if (kit.foods.empty()) return false;
    std::size_t next = 0;
    for (const auto& [room, from, to] : Throws(storey)) {
      if (from != kThrows.front().first) continue;  // Once in each room.
      _player.Do("look " + room);
      _player.Do("wait 1");
      std::vector<std::pair<std::string, std::string>> surfaces;  // The surface's holder, by name, and its object's id.
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        auto* surface = object->GetProperty<ISurface>();
        if (surface && surface->IsActive() && surface->cachedCollider().isActiveAndEnabled() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          surfaces.emplace_back(Play::SteadyTargetName(object->entity()), object->GetObjectId().text());
        }
      }
      for (const auto& [name, id] : surfaces) {
        for (int cell = 0; cell < kAcross * kDown; ++cell) {
          const int column = cell / kDown;
          const int row = cell % kDown;
          ObjectInit* holder = ById(id);
          auto* surface = holder ? holder->GetProperty<ISurface>() : nullptr;
          if (!surface) break;
          const Collider& top = surface->cachedCollider();
          const Bounds bounds = top.bounds();
          const Vector2 point =
              Vector2(bounds.min()) + Vector2((column + 0.5f) / kAcross, (row + 0.5f) / kDown) * Vector2(bounds.size);
          if (!top.OverlapPoint(point)) continue;
          const std::string& kind = kit.foods[next++ % kit.foods.size()];
          ObjectInit* stain = LeaveStainAt(surface, point, kind, kit.resolver);
          if (!stain) continue;
          const std::string stainId = stain->GetObjectId().text();
          if (Play::IsInView(stain->entity())) visit(StainAt{room, name, *holder, point, kind, *stain});
          if (ObjectInit* left = ById(stainId)) Spawning::Destroy(*left, {.forceDestroy = true});
          _app.Step();
        }
      }
    }
    return true;
  }

  /// Where a stain lies hidden once the biggest and the smallest loose thing in view, let go or thrown over it, have
  /// come to rest: a stain is left by a food at points all over each surface in view of each room, the food is taken
  /// away, and each thing comes down over it in turn.
  std::vector<std::string> PlayOverStains(int storey) {
    const StainingKit kit = EnterWithStainingFoods(storey);
    std::vector<std::string> lost;
    int stains = 0;
    ForEachStain(storey, kit, [&](const StainAt& each) {
      const auto& [room, name, holder, point, kind, stain] = each;
      const std::string stainId = stain.GetObjectId().text();
      // Thrown from the side of the middle of the view, where the finger starts in view.
      const float side = point.x < WholeHouse::Camera().transform().position().x ? 1.f : -1.f;
      const Vector2 from = point - Vector2(Play::WorldPointOf(holder.entity()));
      for (const bool big : {true, false}) {
        for (const bool thrown : {false, true}) {
          const ObjectInit* thing = big ? BigThing(storey, nullptr) : SmallThing(storey, nullptr);
          ObjectInit* still = ById(stainId);
          if (!thing || !still || !Play::IsInView(still->entity())) continue;
          const std::string thingName = Play::SteadyTargetName(thing->entity());
          // It may be gone once it has come down, as into a holder that uses it up.
          const std::string thingId = thing->GetObjectId().text();
          const auto at = [&](float dx, float dy) {
            return fmt::format("{}@{:.2f},{:.2f}", name, from.x + dx, from.y + dy);
          };
          const std::string where =
              fmt::format("storey {}: `{}` {} over a stain on `{}` at {:.2f},{:.2f} in {}", storey, thingName,
                          thrown ? "thrown" : "let go", name, point.x, point.y, room);
          const std::vector<std::string> lines =
              thrown
                  ? std::vector<std::string>{fmt::format("down 0 {}@seen", thingName),
                                             fmt::format("move 0 {} in 0.3", at(side * kSlideFrom.front(), 0.5f)),
                                             fmt::format("move 0 {}", at(side * kSlideFrom.front() * kThrowStep, 0.5f)),
                                             "up 0", fmt::format("wait {}", kRestSeconds)}
                  : std::vector<std::string>{fmt::format("drag {} to {}", thingName, at(0, 0.5f)),
                                             fmt::format("wait {}", kRestSeconds)};
          // Where the view has moved on since, so that the point is out of it, nothing comes down there.
          std::vector<std::string> failed;
          if (!Try(lines, where, failed)) {
            std::ranges::copy_if(failed, std::back_inserter(lost), [](const std::string& line) {
              return line.find("is out of view") == std::string::npos;
            });
            continue;
          }
          ++stains;
          // What moves by itself, as a robot, is looked at once it stops.
          for (int wait = 0; wait < kMostWaitsForAStop; ++wait) {
            const ObjectInit* moved = ById(thingId);
            const Vector3 was = moved ? moved->position() : Vector3(0);
            _player.Do("wait 0.5");
            if (!moved || Distance(was, moved->position()) <= kStill) break;
          }
          ObjectInit* left = ById(stainId);
          if (left && Play::IsInView(left->entity()) &&
              Play::SeenShareOf(left->entity(), WholeHouse::DoorsAround(*left)) == 0) {
            lost.push_back(fmt::format("{}: the stain is hidden, behind {}", where,
                                       fmt::join(Play::HidersOf(left->entity()), ", ")));
          }
        }
      }
    });
    EXPECT_GT(stains, 0) << "storey " << storey << ": nothing came down over a stain";
    return lost;
  }

  /// Where a stain, which lies flat on its surface, is drawn over a thing that stands on that surface: a stain is left
  /// by a food at points all over each surface in view of each room, the food is taken away, and a food of the same
  /// kind is let go with its foot on the stain, a little and further behind the stain's own, as a child lets go of it
  /// again where she took it.
  std::vector<std::string> PlayBehindStains(int storey) {
    const StainingKit kit = EnterWithStainingFoods(storey);
    std::vector<std::string> lost;
    int behind = 0;
    ForEachStain(storey, kit, [&](const StainAt& each) {
      const auto& [room, name, holder, point, kind, stain] = each;
      const std::string stainId = stain.GetObjectId().text();
      const std::string stainPath = stain.entity().path();
      for (const float up : kBehindAStain) {
        ObjectInit* left = ById(stainId);
        if (!left || !Play::IsInView(left->entity())) break;
        ObjectInit* food = Spawning::Spawn({point, 0}, TemplateAddress{kind}, kit.resolver);
        if (!food) {
          lost.push_back(fmt::format("storey {}: {} cannot be made", storey, kind));
          return;
        }
        const std::string foodId = food->GetObjectId().text();
        const Vector2 foot = point + Vector2(0, up);
        ScreenButtons::LetGoHere(*food, foot);
        _app.Wait(kRestSeconds);
        ++behind;
        // Come down on another surface, as behind a narrow top, it is drawn as that stands to the stain's.
        if ((food = ById(foodId)) && food->IsSnappedToSurface() == holder.GetProperty<ISurface>() &&
            food->entity().activeInHierarchy() && Play::IsInView(food->entity())) {
          const std::vector<std::string> hiders = Play::HidersOf(food->entity(), WholeHouse::DoorsAround(*food));
          if (std::ranges::find(hiders, stainPath) != hiders.end()) {
            lost.push_back(fmt::format(
                "storey {}: `{}` let go {:.2f} behind its stain on `{}` at {:.2f},{:.2f} in {}: it rests at "
                "{:.2f},{:.2f}, {:.0f}% seen, with the stain drawn over it",
                storey, kind, up, name, point.x, point.y, room, food->position().x, food->position().y,
                100 * Play::SeenShareOf(food->entity(), WholeHouse::DoorsAround(*food))));
          }
        }
        if ((food = ById(foodId))) Spawning::Destroy(*food, {.forceDestroy = true});
        _app.Step();
      }
    });
    EXPECT_GT(behind, 0) << "storey " << storey << ": nothing came down behind a stain";
    return lost;
  }

  /// Where a stain, or a food over it, lies hidden but for a sliver once foods have come down again and again on it
  /// and beside it, each leaving a stain of its own where it comes to rest, as a child drops the same egg over and
  /// over: a stain is left by a food at points all over each surface in view of each room, the food is taken away, and
  /// foods of every size in turn are let go on it and just to either side of it, and left lying there, so that the last
  /// comes down into the crowd of the others and their stains.
  std::vector<std::string> PlayStainsOverStains(int storey) {
    const StainingKit kit = EnterWithStainingFoods(storey);
    std::vector<std::string> lost;
    int leftByFoods = 0;
    std::size_t next = 0;
    ForEachStain(storey, kit, [&](const StainAt& each) {
      const auto& [room, name, holder, point, kind, stain] = each;
      const float width = stain.sortingData().size.x;
      std::vector<std::string> left{stain.GetObjectId().text()};  // The stains and the foods, to be looked at.
      for (const float aside : kBesideAStain) {
        const std::string& foodKind = kit.foods[next++ % kit.foods.size()];
        ObjectInit* food = Spawning::Spawn({point, 0}, TemplateAddress{foodKind}, kit.resolver);
        if (!food) {
          lost.push_back(fmt::format("storey {}: {} cannot be made", storey, foodKind));
          break;
        }
        const std::string foodId = food->GetObjectId().text();
        left.push_back(foodId);
        ScreenButtons::LetGoHere(*food, point + Vector2(aside * width, 0));
        _app.Wait(kRestSeconds);
        // Where its fall ends, as it would from higher up.
        if (!(food = ById(foodId)) || !food->IsSnappedToSurface()) continue;
        Food& staining = Deref(food->GetProperty<Food>());
        ObjectInit* its = staining.LeaveStain(Vector2(food->position()), kFall, staining.GetColor());
        _app.Step();
        if (!its) continue;
        left.push_back(its->GetObjectId().text());
        ++leftByFoods;
      }
      for (const std::string& id : left) {
        ObjectInit* thing = ById(id);
        if (!thing || !thing->entity().activeInHierarchy() || !Play::IsInView(thing->entity())) continue;
        const Entity* doors = WholeHouse::DoorsAround(*thing);
        if (Play::SeenShareOf(thing->entity(), doors) < kPartlySeen) {
          lost.push_back(fmt::format(
              "storey {}: with foods let go on and beside the stain of `{}` on `{}` at {:.2f},{:.2f} in {}, `{}` rests "
              "out of sight at {:.2f},{:.2f}, behind {}",
              storey, kind, name, point.x, point.y, room, Play::SteadyTargetName(thing->entity()), thing->position().x,
              thing->position().y, fmt::join(Play::HidersOf(thing->entity(), doors), ", ")));
        }
      }
      // The first stain goes with the sweep.
      for (const std::string& id : std::span(left).subspan(1)) {
        if (ObjectInit* thing = ById(id)) Spawning::Destroy(*thing, {.forceDestroy = true});
      }
      _app.Step();
    });
    EXPECT_GT(leftByFoods, 0) << "storey " << storey << ": no food let go on or beside a stain left one";
    return lost;
  }

  /// A stain that a food of that kind leaves where it comes down at the point, the food taken away again.
  ObjectInit* LeaveStainAt(ISurface* surface, Vector2 point, const std::string& kind, ObjectResolver& resolver) {
    ObjectInit* food = Spawning::Spawn({point, 0}, TemplateAddress{kind}, resolver);
    if (!food) return nullptr;
    food->transform().SetPosition({point - food->sortingData().bottomOffset, food->position().z});
    surface->SnapSomethingToIt(*food, true);
    _app.Step();
    Food& staining = Deref(food->GetProperty<Food>());
    ObjectInit* stain = staining.LeaveStain(point, kFall, staining.GetColor());
    Spawning::Destroy(*food, {.forceDestroy = true});
    _app.Step();
    return stain;
  }

  StainingKit EnterWithStainingFoods(int storey) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    ObjectResolver& resolver = WholeHouse::AllObjects().front()->resolver();
    return {resolver, StainingFoods(resolver)};
  }

  /// The templates of every food that can leave a stain where it lands: by its own chance, or frozen.
  std::vector<std::string> StainingFoods(ObjectResolver& resolver) {
    std::vector<std::string> foods;
    for (const std::string& file : HouseMakers::Read(Use<Content>()).spawnables) {
      ObjectInit* thing = Spawning::Spawn({0, 0, 0}, TemplateAddress{file}, resolver);
      if (!thing) continue;
      const Food* food = thing->GetProperty<Food>();
      if (food && (food->stainChance().value() > 0 || thing->HasProperty<IFreezable>())) foods.push_back(file);
      Spawning::Destroy(*thing, {.forceDestroy = true});
      _app.Step();
    }
    return foods;
  }

 private:
  static ObjectInit* ById(const std::string& id) {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetObjectId().text() == id) return object;
    }
    return nullptr;
  }

  /// The ids of the loose things of the storey that hold others and are carried whole with them, as a basket or a
  /// plate: those that are switched on now, or with `evenCulled` also those that culling keeps off out of view.
  static std::vector<std::string> LooseHolders(int storey, bool evenCulled = false) {
    std::vector<std::string> ids;
    const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
    const auto gather = [&] {
      for (const ObjectInit* object : all) {
        if (IsLooseThing(*object) && object->HasProperty<ICustomSnapperHolder>() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          ids.push_back(object->GetObjectId().text());
        }
      }
    };
    if (evenCulled && !all.empty()) {
      all.front()->commonArgs().cullingManager.WithNothingCulled(gather);
    } else {
      gather();
    }
    return ids;
  }

  /// Where, from the point that the play tool takes it by, a finger takes the holder itself and not what it holds:
  /// the point of its own touch area nearest to that, over which the holder's own collider is the first that hides.
  static Option<Vector2> OwnPointOf(ObjectInit& holder) {
    Entity& entity = holder.entity();
    const Collider* grip = entity.GetComponent<Collider>();
    if (!grip) return None;
    const Vector2 middle(Play::WorldPointOf(entity));
    constexpr int kSteps = 16;
    const Bounds bounds = grip->bounds();
    Option<Vector2> best;
    for (int column = 0; column < kSteps; ++column) {
      for (int row = 0; row < kSteps; ++row) {
        const Vector2 share((column + 0.5f) / kSteps, (row + 0.5f) / kSteps);
        const Vector2 point = Vector2(bounds.min()) + share * Vector2(bounds.size);
        if (!grip->OverlapPoint(point)) continue;
        const std::vector<RaycastHit> hits = Physics::Raycast(point, {0, 0}, 0);
        const auto first = std::ranges::find_if(hits, [](const RaycastHit& hit) { return HiderOf(*hit.collider); });
        if (first == hits.end() || first->collider != grip) continue;
        if (!best || Distance(point - middle, Vector2(0)) < Distance(*best, Vector2(0))) best = point - middle;
      }
    }
    return best;
  }

  /// Gives the holder the smallest loose thing in view that it takes, unless it holds something already: whether it
  /// holds something now.
  bool Fill(int storey, ObjectInit& holderObject) {
    if (holderObject.GetThisAndAllSnappedObjects().size() > 2) return true;
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    ObjectInit* smallest = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLooseThing(*object) || object->HasProperty<ICustomSnapperHolder>() ||
          Carrying::IsOrRestsOn(holderObject, *object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          !Play::IsInView(object->entity())) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (!snapper || !SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          !AsCanSnap(holder.CanSnapSomethingOnIt(*object))) {
        continue;
      }
      if (!smallest || AreaOf(*object) < AreaOf(*smallest)) smallest = object;
    }
    if (!smallest) return holderObject.GetThisAndAllSnappedObjects().size() > 1;
    smallest->LeaveCarrier(true);
    if (!TrySnap(holder, *smallest->GetProperty<ICustomSnapper>(), true)) return false;
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return holderObject.GetThisAndAllSnappedObjects().size() > 1;
  }

  /// Gives the holder the biggest loose things in view that it takes, one after another, until it is full, as a child
  /// fills a basket to the brim: whether it holds something now.
  bool FillUp(int storey, ObjectInit& holderObject) {
    constexpr int kMostGiven = 12;
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    for (int given = 0; given < kMostGiven; ++given) {
      ObjectInit* biggest = WholeHouse::ThingFor(storey, holderObject, true);
      if (!biggest || biggest->HasProperty<ICustomSnapperHolder>() ||
          holder.CanSnapSomethingOnIt(*biggest) != CanSnapSomethingOnItResult::Ok) {
        break;
      }
      // As a finger puts it in, so that the holder places it clear of what it holds already.
      biggest->LeaveCarrier(true);
      if (!TrySnap(holder, *biggest->GetProperty<ICustomSnapper>(), false)) break;
      _player.Do("wait 0.5");
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return holderObject.GetThisAndAllSnappedObjects().size() > 1;
  }

  /// Each thing of the storey that stands in front of the back edge of the ground and reaches up over it, furniture and
  /// what lies loose alike, by name, with the middle of what it hides the edge by.
  static std::vector<std::tuple<std::string, float, float>> BehindTheBackEdge(int storey, float back) {
    std::vector<std::tuple<std::string, float, float>> covers;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICharacter>() || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          !object->entity().activeInHierarchy() || object->sortingPosition().y >= back) {
        continue;
      }
      Option<Bounds> over;
      for (const Collider* collider : object->entity().GetComponentsInChildren<Collider>()) {
        const Bounds bounds = collider->bounds();
        if (!HiderOf(*collider) || HiderOf(*collider) != object || bounds.min().y > back || bounds.max().y < back) {
          continue;
        }
        if (over) {
          over->Encapsulate(bounds);
        } else {
          over = bounds;
        }
      }
      if (over) covers.emplace_back(Play::SteadyTargetName(object->entity()), over->center.x, over->size.x / 2);
    }
    std::ranges::sort(covers);
    return covers;
  }

  /// The smallest loose thing on the ground of the storey, in view or not, but for the one of id `besides`.
  static const ObjectInit* LeastThing(int storey, const std::string& besides = "") {
    const ObjectInit* smallest = nullptr;
    const ISurface* ground = WholeHouse::Floors().groundOf(storey);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const Vector3 size = object->sortingData().size;
      if (object->IsSnappedToSurface() != ground || object->HasProperty<ICharacter>() ||
          object->GetObjectId().text() == besides || !object->HasProperty<IDraggable>() ||
          object->maybeSpecialLocationRx().value() || size.x < kLeastSize || size.y < kLeastSize) {
        continue;
      }
      if (!smallest || AreaOf(*object) < AreaOf(*smallest)) smallest = object;
    }
    return smallest;
  }

  /// Whether the thing of that id, looked at where it came to rest near `x`, lies in its room and partly shows.
  bool RestsInSight(const std::string& id, float x, const std::string& where, std::vector<std::string>& lost) {
    ObjectInit* thing = ById(id);
    // What a holder takes in, as the puppy does, or the tray keeps, is not left on the ground.
    if (!thing || thing->maybeSpecialLocationRx().value()) return true;
    FloorManager& floors = WholeHouse::Floors();
    const Vector3 at = thing->position();
    if (!floors.WallsAt(Vector2(at))) {
      lost.push_back(fmt::format("{}: it rests outside every room, at {:.2f},{:.2f}", where, at.x, at.y));
      return false;
    }
    CameraController& camera = WholeHouse::Camera();
    Spawn(camera.lifetime(),
          camera.SwitchFloor(floors.floor(floors.GetFloorByPosition(at.y)), true, FloorPosition(at.x)));
    _player.Do(fmt::format("wait {}", kLookSeconds));
    if (!(thing = ById(id)) || !Play::IsInView(thing->entity())) return true;
    // What a tap has drawn over it on purpose, as the open tray, does not count, as another tap takes it away.
    const std::vector<const Entity*> curtains = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
    const auto isBehindACurtain = [&] { return Play::SeenShareOf(thing->entity(), curtains) >= kPartlySeen; };
    if (Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) < kPartlySeen && !isBehindACurtain()) {
      lost.push_back(fmt::format("{}: it rests out of sight near {:.2f}, at {:.2f},{:.2f}, behind {}", where, x, at.x,
                                 at.y,
                                 fmt::join(Play::HidersOf(thing->entity(), WholeHouse::DoorsAround(*thing)), ", ")));
      return false;
    }
    return true;
  }

  /// The point of a target such as `Table@0.20,1.30`, from what it names.
  static Vector2 OffsetOf(const std::string& name) {
    const std::size_t at = name.rfind('@');
    float x = 0;
    float y = 0;
    if (at != std::string::npos) std::sscanf(name.c_str() + at + 1, "%f,%f", &x, &y);
    return {x, y};
  }

  static bool IsStain(const ObjectInit& object) {
    const Option<TemplateAddress> address = object.GetSource().AsTemplateAddress();
    return address && address->v.starts_with("things/kitchen/stain");
  }

  static std::set<std::string> Stains() {
    std::set<std::string> ids;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsStain(*object)) ids.insert(object->GetObjectId().text());
    }
    return ids;
  }

  struct Target {
    std::string name;                   ///< As the play tool takes it.
    std::string look;                   ///< What to look at, so that both the target and a thing are in view.
    const ISurface* surface = nullptr;  ///< What the target stands over, whose load is not the thing let go.
    std::string holder;                 ///< What the surface belongs to, as the play tool takes it.
    Vector2 middle{0, 0};               ///< Of the group, from the holder's point.
  };

  /// The corner buttons, and a point just above the middle of each group of `least` or more loose things on a surface
  /// that is not the storey's ground.
  std::vector<Target> Targets(int storey, std::size_t least = 2) {
    FloorManager& floors = WholeHouse::Floors();
    std::vector<Target> targets;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* surface = object->GetProperty<ISurface>();
      if (!surface || surface == floors.groundOf(storey) || floors.StoreyOf(object->entity()) != storey) continue;
      std::vector<const ObjectInit*> group;
      for (const ObjectInit* each : surface->GetMembers()) {
        if (IsLooseThing(*each)) group.push_back(each);
      }
      if (group.size() < least) continue;
      Bounds all = group.front()->sortingData().ToBounds(group.front()->transform());
      for (const ObjectInit* each : group) all.Encapsulate(each->sortingData().ToBounds(each->transform()));
      const std::string name = Play::SteadyTargetName(object->entity());
      const Vector3 from = Play::WorldPointOf(object->entity());
      const Vector2 offset = Vector2(all.center.x, all.max().y + 0.3f) - Vector2(from);
      targets.push_back({fmt::format("{}@{:.2f},{:.2f}", name, offset.x, offset.y), name, surface, name,
                         Vector2(all.center) - Vector2(from)});
    }
    std::ranges::sort(targets, {}, &Target::name);
    for (const char* button : kCornerButtons) {
      if (_player.Holds(fmt::format("tappable {}", button))) targets.insert(targets.begin(), {button, "", nullptr});
    }
    return targets;
  }

  /// Each throw in each room of the storey.
  static std::vector<std::tuple<std::string, int, int>> Throws(int storey) {
    std::vector<std::tuple<std::string, int, int>> throws;
    for (Entity* room : WholeHouse::Floors().floor(storey).entity().children()) {
      if (!room->Find("Backdrop")) continue;
      for (const auto& [from, to] : kThrows) throws.emplace_back(Play::SteadyTargetName(*room), from, to);
    }
    return throws;
  }

  /// The smallest loose thing in view that does not lie on the surface.
  static const ObjectInit* SmallThing(int storey, const ISurface* surface) {
    FloorManager& floors = WholeHouse::Floors();
    const ObjectInit* smallest = nullptr;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLooseThing(*object) || floors.StoreyOf(object->entity()) != storey) continue;
      if (surface && object->IsSnappedToSurface() == surface) continue;
      if (!Play::IsInView(const_cast<Entity&>(object->entity()))) continue;
      if (!smallest || AreaOf(*object) < AreaOf(*smallest)) smallest = object;
    }
    return smallest;
  }

  /// Where each loose thing of the storey lies that shows in view, by its id.
  static std::map<std::string, Vector3> ShownThings(int storey) {
    std::map<std::string, Vector3> shown;
    const FloorManager& floors = WholeHouse::Floors();
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!object->HasProperty<IDraggable>() || !object->IsSnappedToSurface() ||
          object->maybeSpecialLocationRx().value() || floors.StoreyOf(object->entity()) != storey ||
          !Play::IsInView(object->entity()) ||
          Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) == 0) {
        continue;
      }
      shown[object->GetObjectId().text()] = object->position();
    }
    return shown;
  }

  /// Whether what came down, `id`, left in sight every other thing that showed before and has not moved.
  static bool HidesNone(const std::map<std::string, Vector3>& shown, const std::string& id, const std::string& where,
                        std::vector<std::string>& lost) {
    bool hidesNone = true;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto was = shown.find(object->GetObjectId().text());
      if (was == shown.end() || was->first == id || Distance(was->second, object->position()) > kStill ||
          !Play::IsInView(object->entity()) ||
          Play::SeenShareOf(object->entity(), WholeHouse::DoorsAround(*object)) > 0) {
        continue;
      }
      lost.push_back(fmt::format("{}: it hides `{}` wholly", where, Play::SteadyTargetName(object->entity())));
      hidesNone = false;
    }
    return hidesNone;
  }

  /// The biggest loose thing in view, no doll, that does not lie on the surface.
  static const ObjectInit* BigThing(int storey, const ISurface* surface) {
    FloorManager& floors = WholeHouse::Floors();
    const ObjectInit* biggest = nullptr;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLooseThing(*object) || floors.StoreyOf(object->entity()) != storey ||
          object->IsSnappedToSurface() == surface) {
        continue;
      }
      if (!Play::IsInView(const_cast<Entity&>(object->entity()))) continue;
      if (!biggest || AreaOf(*object) > AreaOf(*biggest)) biggest = object;
    }
    return biggest;
  }

  /// Lifts every finger that is down in one frame, the lowest first.
  bool LiftTogether(const std::string& where, std::vector<std::string>& lost) {
    if (_player.fingers().empty()) {
      lost.push_back(where + ": no finger is down");
      return false;
    }
    for (const auto& [finger, at] : _player.fingers()) _app.platform().FingerUp(finger, at);
    _player.fingers().clear();
    _app.Step();
    return true;
  }

  /// A doll that stands in view on a surface of the storey.
  static ObjectInit* DollInView(int storey) {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!object->HasProperty<ICharacter>() || !object->HasProperty<IDraggable>() || !object->IsSnappedToSurface() ||
          object->maybeSpecialLocationRx().value() || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          !Play::IsInView(object->entity())) {
        continue;
      }
      return object;
    }
    return nullptr;
  }

  /// The thing of that id, named as it is now, where it lies.
  bool FindsAgain(const std::string& id, const std::string& where, std::vector<std::string>& lost) {
    const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
    const auto thing = std::ranges::find(all, id, [](const ObjectInit* each) { return each->GetObjectId().text(); });
    if (thing == all.end()) {
      lost.push_back(where + ": it is gone");
      return false;
    }
    const std::string name = Play::SteadyTargetName((*thing)->entity());
    // What went into the chest, the tray keeps for her; what floats in the gravity chamber she takes out of it.
    const Option<ItemPositionRuntime>& place = (*thing)->maybeSpecialLocationRx().value();
    if (place && !place->AsGravityChamberId()) return Try({"expect stored " + name}, where, lost);
    // A thing that a tap also uses, such as the coin, is picked up only once the finger has stayed on it.
    if (!Try({"look " + name, "wait 0.5", "down 0 " + name + "@seen", "wait 0.3"}, where, lost)) return false;
    // Taken up, it hangs elsewhere, and goes by another name.
    const std::string taken = Play::SteadyTargetName((*thing)->entity());
    return Try({"expect dragged " + taken, "up 0", fmt::format("wait {}", kRestSeconds)}, where, lost);
  }

  bool Try(const std::vector<std::string>& lines, const std::string& where, std::vector<std::string>& lost) {
    return WholeHouse::TryLines(_player, lines, where, lost, kRestSeconds);
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class LandingSweepTest : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  /// Plays one sweep of the storey at the shape of screen: all is found again, and nothing logs an error.
  void ExpectAllFound(const std::function<std::vector<std::string>(Sweep&, int)>& play) {
    const auto [size, storey] = GetParam();
    WholeHouse::ErrorLog errors;
    Sweep sweep(size);
    EXPECT_THAT(play(sweep, storey), testing::IsEmpty()) << size;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
  }
};

TEST_P(LandingSweepTest, ALittleThingLetGoOverAButtonOrAGroupOfThingsIsFoundAgain) {
  ExpectAllFound(std::mem_fn(&Sweep::Play));
}

using ThrowSweepTest = LandingSweepTest;

TEST_P(ThrowSweepTest, ALittleThingThrownInEachRoomIsFoundAgain) { ExpectAllFound(std::mem_fn(&Sweep::PlayThrows)); }

TEST_P(ThrowSweepTest, ALittleThingThrownInEachRoomIsFoundAgainWhereTheAppSavedItAsItSlid) {
  ExpectAllFound(&Sweep::PlayThrowsAndLeave);
}

using FallingSweepTest = LandingSweepTest;

TEST_P(FallingSweepTest, ALittleThingStillFallingIsNotHiddenByADollLetGoInFrontOfIt) {
  for (const Sweep::Together together :
       {Sweep::Together::kAFrameAfter, Sweep::Together::kSameFrame, Sweep::Together::kSameFrameSheFirst}) {
    ExpectAllFound([together](Sweep& sweep, int storey) { return sweep.PlayTogether(storey, together); });
  }
}

using SlideSweepTest = LandingSweepTest;

TEST_P(SlideSweepTest, ABigThingThatSlidesOnHidesNoLittleThingOnAShelfOrATable) {
  ExpectAllFound([](Sweep& sweep, int storey) { return sweep.PlaySlidesInFront(storey); });
}

TEST_P(SlideSweepTest, WhatIsThrownAtAThingOnAShelfOrATableRestsInSightWhereItsSlideEnds) {
  ExpectAllFound(&Sweep::PlaySlidesOnto);
}

using SeenSweepTest = LandingSweepTest;

TEST_P(SeenSweepTest, WhereAThingJustBehindAnotherIsJudgedSeenAFingerAtItsSeenPartTakesIt) {
  ExpectAllFound(&Sweep::PlayBehindEachThing);
}

using OutOfViewSweepTest = LandingSweepTest;

TEST_P(OutOfViewSweepTest, ALittleThingComingDownOutOfViewHidesNothingThatCullingKeptOff) {
  ExpectAllFound(std::mem_fn(&Sweep::PlayOutOfView));
}

using BackEdgeSweepTest = LandingSweepTest;

TEST_P(BackEdgeSweepTest, ALittleThingAtTheBackEdgeOfAGroundRestsInSight) { ExpectAllFound(&Sweep::PlayBackEdge); }

TEST_P(BackEdgeSweepTest, ALittleThingThrownAlongTheBackEdgeOfAGroundRestsInSightWhereTheAppSavedItAsItSlid) {
  ExpectAllFound(&Sweep::PlayBackEdgeAndLeave);
}

TEST_P(BackEdgeSweepTest, ALittleThingAtTheBackEdgeOfAGroundStaysInSightAsAnotherComesDownInFrontOfIt) {
  ExpectAllFound(&Sweep::PlayInFrontOfTheBackEdge);
}

using TouchAreaSweepTest = LandingSweepTest;

TEST_P(TouchAreaSweepTest, WhatIsLetGoOverFurnitureRestsInSightClearOfTheButtonsAndIsTakenThere) {
  ExpectAllFound(&Sweep::PlayOverTouchAreas);
}

using CarriedHolderSweepTest = LandingSweepTest;

TEST_P(CarriedHolderSweepTest, AHolderCarriedWithWhatItHoldsLeavesItInSight) {
  ExpectAllFound(&Sweep::PlayLoadedHolders);
}

TEST_P(CarriedHolderSweepTest, AFullHolderLetGoOverALittleThingOnATopHidesNothing) {
  ExpectAllFound(&Sweep::PlayFullHolders);
}

using StainSweepTest = LandingSweepTest;

using WobbleSweepTest = LandingSweepTest;
TEST_P(WobbleSweepTest, WhatIsLetGoOnOrGivenToAPlaceAsItMovesRestsThereInSightAndIsSavedThere) {
  ExpectAllFound(&Sweep::PlayOnMovingPlaces);
}

TEST_P(StainSweepTest, AFoodComeDownAnywhereLeavesAStainOnlyWhereItShows) { ExpectAllFound(&Sweep::PlayStains); }

TEST_P(StainSweepTest, AThingLetGoOrThrownOverAStainLeavesItInSight) { ExpectAllFound(&Sweep::PlayOverStains); }

TEST_P(StainSweepTest, AFoodLetGoOnItsStainIsDrawnOverIt) { ExpectAllFound(&Sweep::PlayBehindStains); }

TEST_P(StainSweepTest, FoodsComeDownAgainAndAgainOnAStainLeaveEveryStainInSight) {
  ExpectAllFound(&Sweep::PlayStainsOverStains);
}

const auto kEveryStoreyAndShapeOfScreen =
    testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Range(0, kStoreys));
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, LandingSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, ThrowSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, FallingSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SlideSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SeenSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, OutOfViewSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, StainSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, CarriedHolderSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, BackEdgeSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, TouchAreaSweepTest, kEveryStoreyAndShapeOfScreen);
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, WobbleSweepTest, kEveryStoreyAndShapeOfScreen);

}  // namespace
}  // namespace Vozira
