// A doll who reaches out for a thing held to her hand as she comes to rest is judged with that arm out, and it comes
// down once her hand is off the thing: where she is moved, or where the finger takes the thing away again. What showed
// beside her still shows once it has come down. Each doll of each storey is let go in view over every top of the
// storey, a few distances beside the smallest thing that the ground takes, which lies at the back of the ground behind
// the top where nearly all of it is hidden already, so that leaving only a little of it in sight is all that can be
// asked; once she has come down, a second finger holds another thing to her left or right hand while she is judged,
// and then takes it back. At every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/surface.h"
#include "game/toys/football.h"
#include "play/targets.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// Along each top, how far apart the thing is looked at behind it.
constexpr float kAlongTheTop = 0.2f;
/// Less than this share of it in sight: mostly hidden already.
constexpr float kMostlyHidden = 1.f / 3;
/// How far her foot is let go beside the thing's, at most, and in steps of.
constexpr float kFarthest = 1.2f;
constexpr float kStep = 0.1f;
/// The thing lies this far in front of the back of the ground.
constexpr float kAtTheBack = 0.05f;
/// Where she and the thing for her hand wait beside the place, the thing at the front of the ground.
constexpr float kDollAside = -2.5f;
constexpr float kHeldAside = 2;
constexpr float kFront = 0.3f;
/// Frames for her to come down, and for the judge to run while the thing is held to her hand.
constexpr int kMostFrames = 60;
/// For her arm to come down, and for what she moved to come to rest.
constexpr float kRestSeconds = 2;

/// Her hand's reach, the trigger by which she reaches out for a thing held to it.
const Collider* ReachOf(const ObjectInit& doll, bool isLeftHand) {
  const std::string arm = isLeftHand ? "rig_LArm3" : "rig_RArm3";
  for (const Collider* each : doll.entity().GetComponentsInChildren<Collider>(Inactive::Include)) {
    if (each->entity().name() == "Reach" && each->entity().path().find(arm) != std::string::npos) return each;
  }
  return nullptr;
}

class ReachingAsSheLands {
 public:
  explicit ReachingAsSheLands(const char* size) : _size(size) {}

  /// The faults of the storey; `tried` gets each doll, top, place, distance and hand.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    WholeHouse::Enter(_house, _size, storey);
    for (const std::string& top : WholeHouse::TopsOf(storey)) {
      for (const std::string& doll : WholeHouse::DollsOn(storey)) PlayTop(storey, top, doll, tried, faults);
    }
    return faults;
  }

 private:
  /// The places behind the top where the thing shows only a little, each stood at in turn.
  std::vector<float> MostlyHiddenBehind(const ObjectInit& topObject, const Bounds& top, const std::string& thingId,
                                        ISurface& ground, float y) {
    std::vector<float> places;
    WholeHouse::LookAt(_player, topObject);
    _player.Do("wait 1");
    for (float x = top.min().x; x <= top.max().x; x += kAlongTheTop) {
      ObjectInit* thing = ById(thingId);
      if (!thing) break;
      WholeHouse::StandAt(*thing, ground, {x, y});
      _player.Do("wait 0.1");
      const float share = Play::IsInView(thing->entity()) ? Play::SeenShareOf(thing->entity()) : 0;
      if (share > 0 && share < kMostlyHidden) places.push_back(x);
    }
    return places;
  }

  void PlayTop(int storey, const std::string& topId, const std::string& dollId, std::vector<std::string>& tried,
               std::vector<std::string>& faults) {
    ObjectInit* doll = ById(dollId);
    ObjectInit* topObject = ById(topId);
    ISurface* top = topObject ? topObject->GetProperty<ISurface>() : nullptr;
    ISurface* ground = WholeHouse::Floors().groundOf(storey);
    if (!doll || !top || !ground || doll->maybeSpecialLocationRx().value() || !doll->IsSnappedToSurface() ||
        !top->CanSnap(*doll, doll->sortingData())) {
      return;
    }
    const std::vector<ObjectInit*> fit = WholeHouse::FitFor(*ground, storey);
    const auto thing =
        std::ranges::find_if(fit, [](const ObjectInit* each) { return !each->HasProperty<ICharacter>(); });
    // A ball rolls off a hand.
    const auto held = std::ranges::find_if(fit, [&thing](const ObjectInit* each) {
      const auto* item = each->GetProperty<IHandHeld>();
      return each != *thing && item && item->handHeldType() == HandHeldType::HandHeld &&
             !item->GetHoldAnimations().empty() && !dynamic_cast<const FootballInit*>(each);
    });
    if (thing == fit.end() || held == fit.end()) return;
    const std::string thingId = (*thing)->GetObjectId().text();
    const std::string heldId = (*held)->GetObjectId().text();
    ISurface* thingSurface = (*thing)->IsSnappedToSurface();
    ISurface* heldSurface = (*held)->IsSnappedToSurface();
    const Vector2 thingWas = (*thing)->sortingPosition();
    const Vector2 heldWas = (*held)->sortingPosition();
    const Vector2 dollWas = doll->sortingPosition();
    const Bounds bounds = top->cachedCollider().bounds();
    const Bounds floor = ground->cachedCollider().bounds();
    const float behind = floor.max().y - kAtTheBack;
    const float footY = bounds.center.y;
    const bool hasHands = ReachOf(*doll, true) && ReachOf(*doll, false);
    for (const float x : MostlyHiddenBehind(*topObject, bounds, thingId, *ground, behind)) {
      for (float from = -kFarthest; from <= kFarthest + kStep / 2; from += kStep) {
        for (const bool isLeft : {true, false}) {
          if (!hasHands) continue;
          if (!LetGo(storey, *topObject, dollId, thingId, heldId, {x, behind}, {x + from, footY}, floor, isLeft, tried,
                     faults)) {
            return;
          }
          if (ObjectInit* each = ById(heldId)) each->LeaveCarrier(true);
          if ((doll = ById(dollId))) WholeHouse::LetFallAt(*doll, dollWas);
          _player.Do("wait 0.5");
        }
      }
    }
    if (ObjectInit* each = ById(thingId); each && thingSurface) WholeHouse::StandAt(*each, *thingSurface, thingWas);
    if (ObjectInit* each = ById(heldId); each && heldSurface) WholeHouse::StandAt(*each, *heldSurface, heldWas);
    if ((doll = ById(dollId))) WholeHouse::LetFallAt(*doll, dollWas);
    _player.Do("wait 0.5");
  }

  /// Lets her go over the top with her foot at `at`, holds the other thing to her hand once she has come down, and
  /// takes it back: whether all three are still there.
  bool LetGo(int storey, const ObjectInit& topObject, const std::string& dollId, const std::string& thingId,
             const std::string& heldId, Vector2 thingAt, Vector2 at, const Bounds& floor, bool isLeft,
             std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* doll = ById(dollId);
    ObjectInit* thing = ById(thingId);
    ObjectInit* held = ById(heldId);
    ISurface* ground = WholeHouse::Floors().groundOf(storey);
    if (!doll || !thing || !held) return false;
    WholeHouse::StandAt(*thing, *ground, thingAt);
    WholeHouse::StandAt(*held, *ground, {at.x + kHeldAside, floor.min().y + kFront});
    WholeHouse::LetFallAt(*doll, {at.x + kDollAside, at.y});
    _player.Do("wait 0.5");
    if (!(doll = ById(dollId)) || !(thing = ById(thingId)) || !(held = ById(heldId))) return false;
    const std::string where =
        fmt::format("storey {}: `{}` let go on `{}` {:+.1f} beside `{}` ({:.0f} % seen), `{}` held to her {} hand",
                    storey, Play::SteadyTargetName(doll->entity()), Play::SteadyTargetName(topObject.entity()),
                    at.x - thingAt.x, Play::SteadyTargetName(thing->entity()), Play::SeenShareOf(thing->entity()) * 100,
                    Play::SteadyTargetName(held->entity()), isLeft ? "left" : "right");
    const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
    const Camera& camera = WholeHouse::Camera().MainCamera();
    const auto screen = [&camera](Vector2 world) {
      return Play::PointText(Vector2(camera.WorldToScreenPoint(Vector3(world, 0))));
    };
    // The finger keeps where it took her, and she keeps her foot where the finger takes her, from just below.
    const Vector2 grip(Play::WorldPointOf(doll->entity()));
    const Vector2 letGo = grip + at - (Vector2(doll->position()) + doll->sortingData().bottomOffset);
    std::vector<std::string> unused;
    if (!WholeHouse::TryLines(_player,
                              {fmt::format("down 0 {}", Play::SteadyTargetName(doll->entity())),
                               fmt::format("move 0 {} in 0.4", screen(letGo - Vector2(0, 1))),
                               fmt::format("move 0 {} in 0.05", screen(letGo)), "up 0"},
                              where, unused, 1)) {
      return true;
    }
    for (int frame = 0; frame < kMostFrames; ++frame) {
      const auto* draggable = (doll = ById(dollId)) ? doll->GetProperty<IDraggable>() : nullptr;
      if (!draggable || !draggable->isFalling()) break;
      _house.app.Step();
    }
    const Collider* reach = (doll = ById(dollId)) ? ReachOf(*doll, isLeft) : nullptr;
    if (reach && (held = ById(heldId))) {
      const Vector2 heldGrip(Play::WorldPointOf(held->entity()));
      if (WholeHouse::TryLines(_player,
                               {fmt::format("down 1 {}", Play::SteadyTargetName(held->entity())),
                                fmt::format("move 1 {} in 0.1", screen(Vector2(reach->bounds().center)))},
                               where, unused, 1)) {
        for (int frame = 0; frame < kMostFrames; ++frame) _house.app.Step();
        WholeHouse::TryLines(_player, {fmt::format("move 1 {} in 0.1", screen(heldGrip)), "up 1"}, where, unused, 1);
      }
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    tried.push_back(where);
    if ((doll = ById(dollId))) WholeHouse::HidesNothing(shown, *doll, where, faults);
    return true;
  }

  const char* _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

using ReachedOutAsSheLandsTest = WholeHouse::ShapeAndStorey;

TEST_P(ReachedOutAsSheLandsTest, WhatShowedBesideHerShowsOnceTheArmThatReachedOutIsDown) {
  const auto [size, storey] = GetParam();
  WholeHouse::PlayStoreyWith<ReachingAsSheLands>(size, storey);
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, ReachedOutAsSheLandsTest, WholeHouse::EveryShapeAndStorey());

}  // namespace
}  // namespace Vozira
