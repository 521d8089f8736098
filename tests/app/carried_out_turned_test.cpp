// What floats turned in the gravity chamber and a finger carries out of it turns upright as it comes down, and where it
// lands is judged as it will rest there, upright: once it has turned, it shows, and so does what it came down in front
// of. Every loose thing and doll of the laboratory's storey floats over on its side, is taken by its middle, flung
// out and let go just before each thing and piece of furniture of the laboratory in view: as soon as it has come out,
// before the chamber has let it go, and once the chamber has let it go and it has begun to turn. At every shape of
// screen. And what is let go so and saved at once, as the app is closed, rests upright once the house is loaded again.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/culling.h"
#include "game/world/floor_manager.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr int kAttic = 3;
constexpr std::string_view kChamber = "laboratory/gravity_chamber";
/// How a thing comes into the chamber: over on its side, so that it still lies about on its side when the finger lets
/// go of it a frame or two into its turn upright.
constexpr float kTurn = 125;
/// Degrees from upright within which what the finger lets go is not turned.
constexpr float kUpright = 10;
constexpr int kFramesToFloat = 10;
/// Frames for which a finger holds it in the chamber before it flings it out.
constexpr int kFramesHeld = 3;
/// Frames within which the chamber hears that what the finger carried out has left it.
constexpr int kMostFrames = 3;
constexpr float kRestSeconds = 1;
/// How far before the foot of what stands in the laboratory the thing's foot is let go.
constexpr std::array kInFront{0.1f, 0.4f};
/// How many things are saved as they turn upright.
constexpr std::size_t kSavedTurning = 3;
/// Two places nearer than this along the room are one.
constexpr float kSamePlace = 0.5f;

/// When the finger lets go of what it carried out: before the chamber has let it go, or once it has begun to turn.
enum class Release { AsItComesOut, AsItTurns };

float TurnOf(const ObjectInit& object) {
  const float degrees = std::fmod(std::abs(object.transform().localAngle()), 360.f);
  return std::min(degrees, 360 - degrees);
}

Vector2 ScreenPoint(Vector2 world) { return Vector2(Camera::Main()->WorldToScreenPoint(Vector3(world, 0))); }

class CarriedOutTurned {
 public:
  CarriedOutTurned(WholeHouse::PlayedApp& house, Release release) : _house(house), _release(release) {}

  std::vector<std::string> Play(std::vector<std::string>& tried) {
    if (!LookAtTheChamber()) return {"the gravity chamber is not in view"};
    const std::vector<std::pair<std::string, Vector2>> places = PlacesInTheRoom();
    for (const std::string& id : ThingsOfTheStorey()) {
      ObjectInit* thing = ById(id);
      ISurface* home = thing ? thing->IsSnappedToSurface() : nullptr;
      if (!home) continue;
      const Vector2 homeFoot = thing->sortingPosition();
      for (const auto& [name, foot] : places) {
        if (name == id) continue;
        if (TryAt(id, name, foot)) tried.push_back(fmt::format("{} before {}", id, name));
        if (_faults.size() > 20) return std::move(_faults);
      }
      if ((thing = ById(id))) {
        WholeHouse::StandAt(*thing, *home, homeFoot);
        thing->commonArgs().cullingManager.PlaceAgain(*thing);
      }
      _house.player.Do("wait 0.2");
    }
    return std::move(_faults);
  }

  /// Some things, each let go turned and saved at once, as the app is closed while it turns: each rests upright once
  /// the house is loaded again.
  std::vector<std::string> SavedAsItTurns(std::vector<std::string>& tried) {
    if (!LookAtTheChamber()) return {"the gravity chamber is not in view"};
    const std::vector<std::pair<std::string, Vector2>> places = PlacesInTheRoom();
    const std::vector<std::string> things = ThingsOfTheStorey();
    for (std::size_t i = 0; i < things.size() && !places.empty() && tried.size() < kSavedTurning; ++i) {
      const auto& [name, foot] = places[i % places.size()];
      std::map<const ObjectInit*, Vector3> shown;
      if (name == things[i] || !LetGoTurned(things[i], foot, shown) || ById(things[i])->isInGravityChamber()) continue;
      tried.push_back(things[i]);
      _house.player.Do("restart");
      _house.player.Do(fmt::format("enter {}", kAttic));
      const ObjectInit* thing = ById(things[i]);
      if (thing && TurnOf(*thing) > kUpright) {
        _faults.push_back(fmt::format("`{}` let go turned before `{}` rests turned by {:.0f} after a load",
                                      Play::SteadyTargetName(thing->entity()), name, TurnOf(*thing)));
      }
      if (!LookAtTheChamber()) break;
    }
    return std::move(_faults);
  }

 private:
  bool LookAtTheChamber() {
    ObjectInit* chamber = ById(std::string(kChamber));
    if (!chamber || !WholeHouse::LookAt(_house.player, *chamber)) return false;
    _inside = chamber->entity().Find("Inside")->GetComponent<Collider>()->bounds();
    _walls = *WholeHouse::Floors().WallsAt(chamber->sortingPosition());
    return true;
  }

  /// The loose things of the storey that carry nothing, and its dolls, by id: each floats in the chamber.
  static std::vector<std::string> ThingsOfTheStorey() {
    std::vector<std::string> ids;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* draggable = object->GetProperty<IDraggable>();
      // Out of view too, where culling keeps it off.
      if (object->IsSnappedToSurface() && draggable && object->HasProperty<ICustomSnapper>() &&
          !object->maybeSpecialLocationRx().value() && draggable->IsInteractable() &&
          !WholeHouse::DoorsAround(*object) &&
          (object->HasProperty<ICharacter>() || object->GetThisAndAllSnappedObjects().size() == 1) &&
          WholeHouse::Floors().StoreyOf(object->entity()) == kAttic) {
        ids.push_back(object->GetObjectId().text());
      }
    }
    return ids;
  }

  /// Just before the foot of each thing and piece of furniture of the laboratory in view but for those below the
  /// chamber, by what stands there.
  std::vector<std::pair<std::string, Vector2>> PlacesInTheRoom() const {
    std::vector<std::pair<std::string, Vector2>> places;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const std::string id = object->GetObjectId().text();
      const Vector2 foot = object->sortingPosition();
      if (id.ends_with("/ground") || id.ends_with("/things") || object->maybeSpecialLocationRx().value() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != kAttic || !object->entity().activeInHierarchy() ||
          !Play::IsInView(object->entity()) || foot.x < _walls.left || foot.x > _walls.right ||
          (foot.x > _inside.min().x && foot.x < _inside.max().x)) {
        continue;
      }
      if (std::ranges::any_of(places,
                              [&](const auto& place) { return std::abs(place.second.x - foot.x) < kSamePlace; }))
        continue;
      for (const float before : kInFront) places.emplace_back(id, foot - Vector2(0, before));
    }
    return places;
  }

  /// Floats it over on its side, carries it out with a finger and lets it go with its foot at `foot`: whether it was
  /// still turned as the finger let go, with what showed of the storey just before.
  bool LetGoTurned(const std::string& id, Vector2 foot, std::map<const ObjectInit*, Vector3>& shown) {
    ObjectInit* thing = ById(id);
    if (!thing) return false;
    // It comes in on its side, in the middle of the chamber, and floats.
    thing->LeaveCarrier(true);
    Transform& transform = thing->transform();
    transform.SetLocalAngle(kTurn);
    const Vector2 middle(_inside.center);
    transform.SetPosition(
        {middle - Vector2(transform.TransformVector(thing->sortingData().centerOffset)), transform.position().z});
    thing->commonArgs().cullingManager.PlaceAgain(*thing);
    _house.app.Step(kFramesToFloat);
    if (!(thing = ById(id)) || !thing->isInGravityChamber()) return false;
    shown = WholeHouse::ShownNow(kAttic);
    // Taken by its middle, where it hangs from the finger as it is, and carried out to the place.
    const Vector2 centre = Vector2(transform.TransformPoint(thing->sortingData().centerOffset));
    const Vector2 reach = centre - Vector2(thing->position()) - thing->sortingData().bottomOffset;
    const Vector2 grip = ScreenPoint(centre);
    auto& platform = _house.app.platform();
    platform.FingerDown(0, grip);
    _house.app.Step();
    const auto* draggable = thing->GetProperty<IDraggable>();
    if (!draggable->IsDragged()) {
      platform.FingerUp(0, grip);
      _house.app.Step();
      return false;
    }
    // Held a moment, and then flung out to the place in one frame.
    _house.app.Step(kFramesHeld);
    platform.FingerMove(0, ScreenPoint(foot + reach));
    _house.app.Step();
    // The chamber hears only in the next frame that it came out: let go now, the finger lets go of it before the
    // chamber does. Held until the chamber has let it go, it has begun to turn upright.
    for (int frame = 0; _release == Release::AsItTurns && thing->isInGravityChamber() && frame < kMostFrames; ++frame) {
      _house.app.Step();
    }
    platform.FingerUp(0, ScreenPoint(foot + reach));
    _house.app.Step();
    thing = ById(id);
    return thing && TurnOf(*thing) > kUpright;
  }

  /// Lets it go turned with its foot at `foot`, before `name`: whether that was a case, with a fault where it, or what
  /// showed, is out of sight once it rests.
  bool TryAt(const std::string& id, const std::string& name, Vector2 foot) {
    ObjectInit* thing = ById(id);
    if (!thing) return false;
    const std::string where = fmt::format("`{}` let go turned before `{}` at {:.2f},{:.2f}",
                                          Play::SteadyTargetName(thing->entity()), name, foot.x, foot.y);
    std::map<const ObjectInit*, Vector3> shown;
    const bool wasTurned = LetGoTurned(id, foot, shown);
    _house.player.Do(fmt::format("wait {}", kRestSeconds));
    // What is still in the chamber floats there, and is no case.
    if (!(thing = ById(id)) || thing->isInGravityChamber() || !wasTurned) return false;
    // Where it finds no place in sight over the tray, the tray takes it.
    if (thing->maybeSpecialLocationRx().value()) return true;
    if (!thing->IsSnappedToSurface()) _faults.push_back(where + ": it rests on no surface");
    if (TurnOf(*thing) > kUpright)
      _faults.push_back(fmt::format("{}: it rests turned by {:.0f}", where, TurnOf(*thing)));
    Entity& entity = thing->entity();
    if (Play::IsInView(entity) && Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) == 0) {
      _faults.push_back(fmt::format("{}: it rests out of sight at {:.2f},{:.2f}, behind {}", where, thing->position().x,
                                    thing->position().y,
                                    fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
    }
    WholeHouse::HidesNothing(shown, *thing, where, _faults);
    return true;
  }

  WholeHouse::PlayedApp& _house;
  Release _release;
  Bounds _inside;
  Walls _walls;
  std::vector<std::string> _faults;
};

class CarriedOutTurnedTest : public testing::TestWithParam<std::tuple<const char*, Release>> {};

TEST_P(CarriedOutTurnedTest, ComesDownUprightWhereItAndWhatItComesBeforeShow) {
  const auto [size, release] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, kAttic);
  std::vector<std::string> tried;
  EXPECT_THAT(CarriedOutTurned(house, release).Play(tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST(SavedAsItTurnsTest, WhatIsSavedWhileItTurnsUprightRestsUprightAfterTheLoad) {
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, "1280x720", kAttic);
  std::vector<std::string> tried;
  EXPECT_THAT(CarriedOutTurned(house, Release::AsItComesOut).SavedAsItTurns(tried), testing::IsEmpty());
  EXPECT_THAT(tried, testing::SizeIs(kSavedTurning));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, CarriedOutTurnedTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(Release::AsItComesOut, Release::AsItTurns)));

}  // namespace
}  // namespace Vozira
