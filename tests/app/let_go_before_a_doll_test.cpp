// What a holder holds, where a doll standing in front of the holder hides a part of it, stays in sight as a finger
// lets another thing go over what shows of it: a thing taken out of the tray, or one taken from the house, let go by
// lifting the finger, by lifting it while the back key's question shows, or by a pause. Once both rest, the thing
// and what the holder held are seen. First the basket with its yarn, as a child found it; then every holder of each
// storey that holds one thing, the loose ones too, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// Of what a touch takes it by, what must show with no other collider over it, for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// What the doll in front leaves in sight of what the holder holds: a good part, but not all of it.
constexpr float kLeastLeft = 0.34f;
constexpr float kMostLeft = 0.7f;
/// How far in front of the holder's foot the doll stands.
constexpr float kInFront = 0.3f;
constexpr float kRestSeconds = 2;
/// How far up in its holder what it holds is put.
constexpr float kHigher = 0.5f;
/// How far below the middle of what shows of the held thing the finger lets go: a carried thing hangs half a unit
/// above the finger, and so comes down in front of that one.
constexpr float kLift = 0.7f;
/// The view's height, in units of the world.
constexpr float kViewHeight = 10;

/// How the finger that carries the thing over the holder comes to let go of it, as script lines.
struct Way {
  const char* name;
  std::vector<std::string> lines;
};

const std::vector<Way>& Ways() {
  static const std::vector<Way> ways = {
      {"lifted", {"up 0"}},
      // The question covers the house, and the finger is lifted over it; a second press takes it away.
      {"lifted as the back key's question shows", {"back", "wait 0.5", "up 0", "wait 0.5", "back"}},
      {"let go by a pause", {"pause 1"}},
  };
  return ways;
}

/// Where it comes from: the tray, or where it lies in the house.
enum class From { House, Tray };

class LetGoBeforeADoll {
 public:
  explicit LetGoBeforeADoll(const char* size) { WholeHouse::Start(_house, size); }

  void Enter(int storey) {
    _storey = storey;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
  }

  /// The holders of the storey but for dolls and hands, that hold one thing that shows where it lies.
  std::vector<std::string> HoldersOfOne() const {
    std::vector<std::string> holders;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (WholeHouse::Floors().StoreyOf(object->entity()) != _storey || object->HasProperty<ICharacter>() ||
          object->maybeSpecialLocationRx().value()) {
        continue;
      }
      const auto* holder = object->GetProperty<ICustomSnapperHolder>();
      if (holder && holder->currentlySnapped().value().size() == 1) holders.push_back(object->GetObjectId().text());
    }
    return holders;
  }

  /// A doll stands in front of the holder, hiding a part of what it holds; then the thing that the holder takes is
  /// carried over what still shows of that, from `from`, and let go the `way`.
  void Try(const std::string& holderId, From from, const Way& way, std::vector<std::string>& tried,
           std::vector<std::string>& faults) {
    ObjectInit* holderObject = ById(holderId);
    if (!holderObject || !WholeHouse::LookAt(_player, *holderObject)) return;
    auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
    if (holder.currentlySnapped().value().size() != 1) return;
    ObjectInit* held = holder.GetMembers().front();
    if (!held->HasProperty<IDraggable>() || !Shows(*held) || !IsAtRest(*held)) return;
    ObjectInit* doll = DollFor(*holderObject);
    if (!doll) return;
    ObjectInit* thing = WholeHouse::ThingFor(_storey, *holderObject, false, doll);
    if (!thing) return;
    const std::string heldId = held->GetObjectId().text();
    const std::string dollId = doll->GetObjectId().text();
    const std::string thingId = thing->GetObjectId().text();
    const Vector3 heldAt = held->position();
    // Up in its holder, where that keeps it as far up as it was let go, as a basket does: the thing let go in front
    // of it comes over what shows of it.
    PutBack(heldId, holderId, heldAt + Vector3(0, kHigher, 0), true);
    if (!(held = ById(heldId)) || Carrying::CarrierOf(*held) != ById(holderId)) return;
    const Vector3 dollAt = doll->position();
    const Vector3 thingAt = thing->position();
    const std::string heldName = Play::SteadyTargetName(held->entity());
    const std::string thingName = Play::SteadyTargetName(thing->entity());
    const std::string where =
        fmt::format("storey {}: `{}`{} over `{}` in `{}`, {} standing in front", _storey, thingName,
                    from == From::Tray ? " taken from the tray and let go" : " let go", heldName,
                    Play::SteadyTargetName(holderObject->entity()), Play::SteadyTargetName(doll->entity()));
    if (StandBefore(*doll, *holderObject, *held)) {
      tried.push_back(fmt::format("{}, {}", where, way.name));
      if (Carry(thingName, *ById(heldId), from, way)) {
        Judge(thingId, where + ", " + way.name, faults);
        Judge(heldId, where + ", " + way.name + ", what it held", faults);
      }
    }
    PutBack(heldId, holderId, heldAt);
    PutBack(dollId, dollAt);
    PutBack(thingId, thingAt);
  }

  /// The basket of the living room with its yarn, a doll standing in front of it and the ball let go over the yarn.
  void TryTheBasket(From from, const Way& way, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetObjectId().text().find("living_room/basket") != std::string::npos) {
        Try(object->GetObjectId().text(), from, way, tried, faults);
        return;
      }
    }
    faults.push_back("no basket in the house");
  }

 private:
  static bool Shows(const ObjectInit& object) {
    auto& entity = const_cast<Entity&>(object.entity());
    return entity.activeInHierarchy() && !WholeHouse::DoorsAround(object) && Play::IsInView(entity) &&
           Play::SeenShareOf(entity) >= kMostLeft;
  }

  /// What circles in its holder, as a fish in the fish bowl's whirlpool, no child looks at at one moment.
  bool IsAtRest(const ObjectInit& held) {
    const std::string id = held.GetObjectId().text();
    const Vector3 was = held.position();
    _player.Do("wait 0.5");
    const ObjectInit* now = ById(id);
    return now && glm::distance(was, now->position()) <= WholeHouse::kAtRest;
  }

  /// A doll who stands loose, neither the holder's nor carried by it: of the storey, or else of another.
  ObjectInit* DollFor(const ObjectInit& holder) const {
    ObjectInit* found = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      // Where the view does not reach, culling keeps her switched off.
      if (!object->HasProperty<ICharacter>() || !object->HasProperty<IDraggable>() || !object->IsSnappedToSurface() ||
          object->maybeSpecialLocationRx().value() || Carrying::IsOrRestsOn(holder, *object) ||
          Carrying::IsOrRestsOn(*object, holder)) {
        continue;
      }
      if (WholeHouse::Floors().StoreyOf(object->entity()) == _storey) return object;
      if (!found) found = object;
    }
    return found;
  }

  /// The surface that the holder, or what carries it, lies on.
  static ISurface* SurfaceUnder(const ObjectInit& holder) {
    for (const ObjectInit* each = &holder; each; each = Carrying::CarrierOf(*each)) {
      if (ISurface* surface = each->IsSnappedToSurface()) return surface;
    }
    return nullptr;
  }

  /// Stands her in front of the holder, as a load would, where she hides a part of what it holds but not most of it.
  bool StandBefore(ObjectInit& doll, const ObjectInit& holder, const ObjectInit& held) {
    ISurface* surface = SurfaceUnder(holder);
    if (!surface) return false;
    const Bounds box = held.sortingData().ToBounds(held.transform());
    const float foot = std::min(holder.sortingPosition().y, held.sortingPosition().y) - kInFront;
    const float half = doll.sortingData().size.x / 2;
    constexpr int kSteps = 12;
    for (const float side : {-1.f, 1.f}) {
      for (int step = 0; step <= kSteps; ++step) {
        // From covering it whole to clear of it, from either side.
        const float x = box.center.x + side * (half + box.size.x / 2) * static_cast<float>(step) / kSteps;
        WholeHouse::StandAt(doll, *surface, {x, foot});
        _player.Do("wait 0.1");
        const ObjectInit* now = ById(held.GetObjectId().text());
        if (!now) return false;
        const float left = Play::SeenShareOf(const_cast<Entity&>(now->entity()));
        if (left >= kLeastLeft && left <= kMostLeft) return true;
      }
    }
    return false;
  }

  /// Takes the thing, out of the tray if so, over what shows of the held one, and lets go of it there.
  bool Carry(const std::string& thingName, const ObjectInit& held, From from, const Way& way) {
    std::vector<std::string> lines;
    if (from == From::Tray) {
      lines = {"drag " + thingName + " to ChestDropArea", "wait 1", "expect stored " + thingName, "tap TrayButton",
               "wait 1"};
    }
    // Its foot a little below the held one's, as a thing hangs above the finger.
    Vector2 over;
    try {
      over = Play::Aim(Play::SteadyTargetName(held.entity()) + "@seen");
    } catch (const Play::ScriptError&) {
      return false;
    }
    over.y -= kLift * Vector2(_house.app.platform().screen().size()).y / kViewHeight;
    lines.insert(lines.end(), {"down 0 " + thingName + "@seen", "wait 0.3", "expect dragged " + thingName});
    // Out of the tray, another finger shuts it, which would else lie over the front of the floor.
    if (from == From::Tray) lines.insert(lines.end(), {"move 0 50%,30% in 0.3", "tap TrayButton", "wait 1"});
    lines.insert(lines.end(), {fmt::format("move 0 {} in 0.5", Play::PointText(over)), "wait 0.3"});
    lines.insert(lines.end(), way.lines.begin(), way.lines.end());
    lines.push_back(fmt::format("wait {}", kRestSeconds));
    std::vector<std::string> failed;
    const bool isDone = WholeHouse::TryLines(_player, lines, thingName, failed, 2);
    if (_player.fingers().contains(0)) _player.Do("up 0");
    if (_player.Holds("active BackPanel/ExitDialog")) _player.Do("back");
    if (from == From::Tray && !_player.Holds("active ChestDropArea")) _player.Do("tap TrayButton");
    _player.Do("wait 0.5");
    return isDone;
  }

  /// In view, it shows at least in part.
  void Judge(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    const ObjectInit* object = ById(id);
    if (!object || object->maybeSpecialLocationRx().value()) return;
    auto& entity = const_cast<Entity&>(object->entity());
    if (!entity.activeInHierarchy() || !Play::IsInView(entity)) return;
    const Entity* doors = WholeHouse::DoorsAround(*object);
    if (Play::SeenShareOf(entity, doors) < kPartlySeen) {
      faults.push_back(fmt::format("{}: `{}` is hidden, in `{}`, behind {}", where, Play::SteadyTargetName(entity),
                                   WholeHouse::HolderOf(*object), fmt::join(Play::HidersOf(entity, doors), ", ")));
    }
  }

  /// Back where it was, out of whatever has it.
  void PutBack(const std::string& id, Vector3 at) {
    ObjectInit* object = ById(id);
    if (!object) return;
    object->LeaveCarrier(true);
    object->transform().SetPosition(at);
    Carrying::LetFall(*object, true);
    _player.Do("wait 0.1");
  }

  /// Back in the holder, where it lay, or `again` from where it lies now.
  void PutBack(const std::string& id, const std::string& holderId, Vector3 at, bool again = false) {
    ObjectInit* object = ById(id);
    ObjectInit* holder = ById(holderId);
    if (!object || !holder) return;
    if (!again && Carrying::CarrierOf(*object) == holder) return;
    object->LeaveCarrier(true);
    object->transform().SetPosition(at);
    TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *object->GetProperty<ICustomSnapper>(), true);
    _player.Do("wait 0.1");
  }

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
  int _storey = 0;
};

class LetGoBeforeADollTest : public testing::TestWithParam<const char*> {};

TEST_P(LetGoBeforeADollTest, WhatTheBasketHoldsStaysInSightOfWhatIsLetGoOverItBesideADoll) {
  WholeHouse::ErrorLog errors;
  LetGoBeforeADoll house(GetParam());
  house.Enter(1);
  std::vector<std::string> tried;
  std::vector<std::string> faults;
  for (const From from : {From::House, From::Tray}) {
    for (const Way& way : Ways()) house.TryTheBasket(from, way, tried, faults);
  }
  EXPECT_EQ(tried.size(), 2 * Ways().size()) << fmt::format("{}", fmt::join(tried, "\n"));
  EXPECT_THAT(faults, testing::IsEmpty()) << GetParam();
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LetGoBeforeADollTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

class EveryHolderBeforeADollTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(EveryHolderBeforeADollTest, WhatAHolderHoldsStaysInSightOfWhatIsLetGoOverItBesideADoll) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  LetGoBeforeADoll house(size);
  house.Enter(storey);
  std::vector<std::string> tried;
  std::vector<std::string> faults;
  for (const std::string& holder : house.HoldersOfOne()) {
    for (const From from : {From::House, From::Tray}) {
      for (const Way& way : Ways()) house.Try(holder, from, way, tried, faults);
    }
  }
  fmt::print("storey {} at {}: {} tried\n", storey, size, tried.size());
  EXPECT_THAT(faults, testing::IsEmpty()) << size << "\n" << fmt::format("{}", fmt::join(tried, "\n"));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, EveryHolderBeforeADollTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
