// A thing let go over a thing that holds it, such as a block over a block or a cake over a plate, and covering most of
// the place that it would take there, goes into it: a child who sees it there takes it as done.
#include <gmock/gmock.h>

#include <map>
#include <sstream>

#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_resolver.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Where the pairs meet: the living room's floor, in front of its furniture and clear of what stands there.
constexpr std::string_view kRoom = "LivingRoom";
constexpr float kStageDepth = 0.45f;  ///< Above the storey's origin, near the front of the floor.
constexpr float kApart = 3;           ///< Between the holder and the thing, at the start.
constexpr float kClear = 4;           ///< Around the stage, from which what stands there is taken away.
/// The finger rests before it lifts, so that the thing is let go and not thrown; and the thing then has this long to
/// come into place.
constexpr int kRestFrames = 8;
constexpr double kSettleSeconds = 1;
constexpr int kCarryFrames = 20;
constexpr float kNudge = 0.03f;  ///< A frame's move of the finger that takes hold, in units.
constexpr int kFinger = 0;

/// Off the middle of its place, in shares of the thing's size: it still covers most of the place.
const std::vector<Vector2> kOffCentre{{0, 0}, {0.2f, 0.2f}, {-0.2f, 0.1f}};

ICustomSnapperHolder* HolderOf(const ObjectInit& object) { return object.GetProperty<ICustomSnapperHolder>(); }
ICustomSnapper* SnapperOf(const ObjectInit& object) { return object.GetProperty<ICustomSnapper>(); }

/// A thing that a finger carries about and that is no doll: one of each template of the house.
std::map<TemplateAddress, ObjectInit*> CarriedKinds() {
  std::map<TemplateAddress, ObjectInit*> kinds;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const Option<TemplateAddress> address = object->GetSource().AsTemplateAddress();
    if (!address || !object->HasProperty<IDraggable>() || object->HasProperty<ICharacter>()) continue;
    kinds.emplace(*address, object);
  }
  return kinds;
}

class SnapRelease {
 public:
  SnapRelease(HeadlessApp& app, Play::Player& player) : _app(app), _player(player) {}

  void SetTheStage() {
    _player.Do("enter 1");
    _player.Do(fmt::format("look {}", kRoom));
    _app.Wait(1);
    const Vector3 middle = Play::ViewPointOf(Play::FindEntity(kRoom));
    const float floorY = std::floor(middle.y / kStoreyHeight) * kStoreyHeight;
    _stage = Vector3(middle.x, floorY + kStageDepth, middle.z);
    ClearTheStage();
  }

  /// Names what stays out of the holder, let go over its place.
  Option<std::string> Try(const TemplateAddress& holderKind, const TemplateAddress& thingKind, Vector2 offCentre) {
    ObjectResolver& resolver = Resolver();
    ObjectInit* holder = Spawning::Spawn(_stage, holderKind, resolver);
    ObjectInit* thing = Spawning::Spawn(_stage + Vector3(kApart, 0, 0), thingKind, resolver);
    if (!holder || !thing) return fmt::format("{} or {} cannot be made", holderKind.v, thingKind.v);
    Carrying::LetFall(*holder, true);
    Carrying::LetFall(*thing, true);
    _app.Wait(0.5);
    Option<std::string> fault;
    const auto answer = AsCanSnap(Deref(HolderOf(*holder)).CanSnapSomethingOnIt(*thing));
    const Handle<ObjectInit> made = thing;
    const Handle<ObjectInit> holds = holder;
    if (answer) fault = LetGoOver(*holder, *thing, offCentre);
    _app.Step();
    // What the holder has goes with it.
    if (holds && !Spawning::IsOnItsWayOut(*holds)) Spawning::Destroy(*holds, {.forceDestroy = true});
    _app.Step();
    if (made && !Spawning::IsOnItsWayOut(*made)) Spawning::Destroy(*made, {.forceDestroy = true});
    // What a recipe made of the two, so that the next pair does not land on it.
    ClearTheStage();
    return fault;
  }

 private:
  /// Takes away every spawned thing that stands there.
  void ClearTheStage() {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetSource().AsTemplateAddress() && object->HasProperty<IDraggable>() &&
          !Spawning::IsOnItsWayOut(*object) && Distance(Vector2(object->position()), Vector2(_stage)) < kClear) {
        Spawning::Destroy(*object, {.forceDestroy = true});
      }
    }
    _app.Step(2);
  }

  static constexpr float kStoreyHeight = 12;

  ObjectResolver& Resolver() const {
    for (ObjectInit* object : WholeHouse::AllObjects()) return object->resolver();
    throw std::logic_error("The house has no objects.");
  }

  /// Carries the thing with its foot to its place in the holder, off it by a share of its size, and lets go.
  Option<std::string> LetGoOver(ObjectInit& holder, ObjectInit& thing, Vector2 offCentre) {
    Entity& entity = thing.entity();
    const Option<Vector2> grip = Play::ScreenPointOf(entity);
    const Option<Vector2> unitAway = Play::ScreenPointOf(entity, {1, 0});
    if (!grip || !unitAway) return fmt::format("{} is out of view", entity.path());
    const float pixelsPerUnit = unitAway->x - grip->x;
    Vector2 finger = *grip;
    _player.platform().FingerDown(kFinger, finger);
    _app.Step(3);
    // What a tap works, such as a torch, a finger picks up once it moves.
    for (int frame = 0; frame < kCarryFrames && !Carrying::IsHeld(thing); ++frame) {
      finger.y += pixelsPerUnit * kNudge;
      _player.platform().FingerMove(kFinger, finger);
      _app.Step();
    }
    if (!Carrying::IsHeld(thing)) {
      _player.platform().FingerUp(kFinger, finger);
      _app.Step();
      return fmt::format("{} cannot be picked up", entity.path());
    }
    const Vector2 size(thing.sortingData().size);
    const Vector2 place = Vector2(Deref(HolderOf(holder)).GetSnapParent(&thing).position()) + offCentre * size;
    // The thing rides above the finger, and follows it over a few frames: the finger is moved until it stands there.
    for (int step = 0; step < 3; ++step) {
      const Vector2 to = finger + (place - Vector2(thing.position())) * pixelsPerUnit;
      for (int frame = 1; frame <= kCarryFrames; ++frame) {
        _player.platform().FingerMove(kFinger, glm::mix(finger, to, static_cast<float>(frame) / kCarryFrames));
        _app.Step();
      }
      finger = to;
    }
    for (int frame = 0; frame < kRestFrames; ++frame) {
      _player.platform().FingerMove(kFinger, finger);
      _app.Step();
    }
    const Vector2 letGoAt(thing.position());
    const Handle<ObjectInit> let = &thing;
    _player.platform().FingerUp(kFinger, finger);
    _app.Wait(kSettleSeconds);
    // A recipe makes something new of the two: that is done too.
    if (!let || Spawning::IsOnItsWayOut(*let) || Carrying::CarrierOf(*let) == &holder) return None;
    return fmt::format("{} let go at {:.2f} off its place {:.2f},{:.2f} in {} stays out of it", entity.path(),
                       Distance(letGoAt, place), place.x, place.y, holder.entity().path());
  }

  HeadlessApp& _app;
  Play::Player& _player;
  Vector3 _stage;
};

/// The pairs are shared out among apps of their own, which run side by side.
constexpr int kShards = 8;

class SnapReleaseTest : public testing::TestWithParam<int> {};

TEST_P(SnapReleaseTest, AThingLetGoOverItsPlaceInAHolderGoesIn) {
  WholeHouse::StartedApp house;
  HeadlessApp& app = house.app;
  Play::Player& player = house.player;
  SnapRelease release(app, player);
  release.SetTheStage();
  const std::map<TemplateAddress, ObjectInit*> kinds = CarriedKinds();
  std::vector<std::pair<TemplateAddress, TemplateAddress>> pairs;
  for (const auto& [holderKind, holder] : kinds) {
    const ICustomSnapperHolder* holds = HolderOf(*holder);
    if (!holds) continue;
    for (const auto& [thingKind, thing] : kinds) {
      const ICustomSnapper* snaps = SnapperOf(*thing);
      if (snaps && SnapTypes::TryInteractSnapTypes(holds->GetSnapTypes(), snaps->GetSnapTypes())) {
        pairs.emplace_back(holderKind, thingKind);
      }
    }
  }
  ASSERT_GE(pairs.size(), static_cast<std::size_t>(kShards));
  for (auto pair = static_cast<std::size_t>(GetParam()); pair < pairs.size(); pair += kShards) {
    const auto& [holderKind, thingKind] = pairs[pair];
    for (const Vector2& offCentre : kOffCentre) {
      if (const Option<std::string> fault = release.Try(holderKind, thingKind, offCentre)) ADD_FAILURE() << *fault;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, SnapReleaseTest, testing::Range(0, kShards));

}  // namespace
}  // namespace Vozira
