// What stands before the back edge of a ground and draws over it, in front of what stands there, never keeps a thing
// out of sight. In every storey, at every shape of screen: the smallest and the biggest loose thing, let go at a grid
// of places on and just in front of each piece of furniture, sign or tag that draws over the back edge of the ground,
// rest at least partly in sight. And a thing let go where a slider of the house, as the height gauge's tag, comes at
// either end of its rail rests in sight there while the slider stands away, and still does once a finger has slid the
// slider over it and let it go. And each kind of holder of the house that a finger carries, as a pan, a plate or a
// food that carries a pile, standing at the back of the ground where its place lies just inside either side of each
// tall thing and it shows, and then given the smallest thing in view that it takes: that thing, and the holder, rest
// in sight.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
/// Seconds for a drop to come to rest, and for the view to come to a place.
constexpr float kRestSeconds = 2;
constexpr float kLookSeconds = 1.5f;
/// Of what lies loose, the smallest that a finger still picks up easily, as far as its drawn box tells.
constexpr float kLeastSize = 0.4f;
/// How high over the back edge of a ground what stands there reaches: what draws over the edge and comes down as low as
/// this over it may hide it.
constexpr float kOverTheBack = 1;
/// Where on a tall thing a thing is let go: across it, in shares of its width; and how far in front of its foot, or
/// over it in shares of its height.
constexpr std::array kAcross{0.2f, 0.5f, 0.8f};
constexpr float kInFrontOfTheFoot = 0.3f;
constexpr std::array kUp{0.05f, 0.5f};
/// How far a slider is moved each way: past the end of any rail.
constexpr float kPastTheEnd = 20;
/// A slider that moves less than this each way has no rail that way.
constexpr float kLeastTravel = 0.2f;
/// How far in front of the back edge of the ground a carried holder stands behind a tall thing, and what share of it
/// shows there at least.
constexpr float kOnTheGround = 0.05f;
constexpr float kShows = 1.f / 3;

/// The box of all that it draws over what stands behind it, by what hides from eye and finger; none where it hides
/// nothing.
Option<Bounds> HidingBoxOf(const ObjectInit& object) {
  Option<Bounds> box;
  for (const Collider* collider : object.entity().GetComponentsInChildren<Collider>()) {
    if (!collider->isActiveAndEnabled() || HiderOf(*collider) != &object) continue;
    if (box) {
      box->Encapsulate(collider->bounds());
    } else {
      box = collider->bounds();
    }
  }
  return box;
}

/// What a finger moves, and which stays where it is let go, drawn at its own depth: a slider, as the height gauge's
/// tag.
bool IsSlider(const ObjectInit& object) { return object.doNotSort() && object.HasProperty<IDraggable>(); }

/// Whether it lies on a surface where a finger may take it, once the view comes to it: culling may keep it off now.
bool MayBeTaken(const ObjectInit& object) {
  return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && !object.maybeSpecialLocationRx().value();
}

struct TallThing {
  std::string name;
  Bounds box;
  float foot;
  float backEdge;  ///< Of the ground that it draws over.
};

/// Each piece of furniture, sign or tag of the storey that draws over the back edge of the ground, where it may hide
/// what stands there; what lies loose and dolls are not.
std::vector<TallThing> TallThingsOf(int storey) {
  FloorManager& floors = WholeHouse::Floors();
  const ISurface* ground = floors.groundOf(storey);
  if (!ground) return {};
  const Bounds ofGround = ground->cachedCollider().bounds();
  std::vector<TallThing> found;
  // Culling keeps off what is out of view now, which the view comes to.
  ground->GetInit().commonArgs().cullingManager.WithNothingCulled([&] {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const bool isCarried = object->HasProperty<IDraggable>() && !IsSlider(*object);
      if (object->HasProperty<ICharacter>() || isCarried || floors.StoreyOf(object->entity()) != storey ||
          !object->entity().activeInHierarchy()) {
        continue;
      }
      const Option<Bounds> box = HidingBoxOf(*object);
      if (!box || box->min().y > ofGround.max().y + kOverTheBack || box->max().y < ofGround.max().y ||
          box->max().x < ofGround.min().x || box->min().x > ofGround.max().x) {
        continue;
      }
      const float foot = std::max(box->min().y, ofGround.min().y);
      found.push_back({Play::SteadyTargetName(object->entity()), *box, foot, ofGround.max().y});
    }
  });
  std::ranges::sort(found, {}, [](const TallThing& each) { return each.box.center.x; });
  return found;
}

/// The smallest or the biggest loose thing on the ground of the storey, but for a doll.
ObjectInit* LooseThing(int storey, bool biggest) {
  const ISurface* ground = WholeHouse::Floors().groundOf(storey);
  ObjectInit* chosen = nullptr;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const Vector3 size = object->sortingData().size;
    if (object->IsSnappedToSurface() != ground || object->HasProperty<ICharacter>() || !MayBeTaken(*object) ||
        !object->HasProperty<ICustomSnapper>() || size.x < kLeastSize || size.y < kLeastSize) {
      continue;
    }
    const bool isBetter = !chosen || (biggest ? WholeHouse::AreaOf(*object) > WholeHouse::AreaOf(*chosen)
                                              : WholeHouse::AreaOf(*object) < WholeHouse::AreaOf(*chosen));
    if (isBetter) chosen = object;
  }
  return chosen;
}

/// One of each kind of holder of the house that a finger carries about, but for a doll: a pan, a plate, a basket, a
/// food that carries a pile. A child may bring any of them to any storey. Their ids.
std::vector<std::string> CarriedHolders() {
  std::vector<std::string> ids;
  std::vector<std::string> kinds;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->HasProperty<ICustomSnapperHolder>() || object->HasProperty<ICharacter>() || !MayBeTaken(*object) ||
        IsSlider(*object) || !Carrying::OwnDraggable(*object)) {
      continue;
    }
    const Option<TemplateAddress> address = object->GetSource().AsTemplateAddress();
    const std::string kind = address ? address->v : object->GetObjectId().text();
    if (std::ranges::find(kinds, kind) != kinds.end()) continue;
    kinds.push_back(kind);
    ids.push_back(object->GetObjectId().text());
  }
  return ids;
}

class BehindTallThings {
 public:
  BehindTallThings(const char* size, int storey) : _storey(storey) { WholeHouse::Enter(_house, size, storey); }

  /// What rested out of sight once let go on or before a tall thing, each with where it was let go.
  std::vector<std::string> PlayTallThings(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    if (!LooseThing(_storey, false)) return {fmt::format("storey {}: nothing lies loose on the ground", _storey)};
    for (const TallThing& tall : TallThingsOf(_storey)) {
      tried.push_back(tall.name);
      for (const bool biggest : {false, true}) {
        std::string id;
        for (const Vector2& at : PlacesOn(tall)) {
          ObjectInit* thing = Next(biggest, id);
          if (!thing) break;
          const std::string where = fmt::format("storey {}: `{}` let go on `{}` at {:.2f},{:.2f}", _storey,
                                                Play::SteadyTargetName(thing->entity()), tall.name, at.x, at.y);
          ScreenButtons::LetGoAt(_player, *thing, at, kLookSeconds);
          _player.Do(fmt::format("wait {}", kRestSeconds));
          RestsInSight(id, where, faults);
        }
      }
    }
    return faults;
  }

  /// What rested out of sight once a carried holder, standing behind a tall thing where it shows, was given a thing by
  /// a child, each with where it stood and what it was given.
  std::vector<std::string> PlayHoldersGiven(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    ISurface* ground = WholeHouse::Floors().groundOf(_storey);
    if (!ground) return {};
    // What lies loose on a storey comes down at its first visit.
    std::string ownRoom;
    for (const char* room : WholeHouse::kRoomOnAnotherStorey) {
      _player.Do(fmt::format("look {}", room));
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (WholeHouse::Floors().currentFloor() == _storey) ownRoom = room;
    }
    if (!ownRoom.empty()) _player.Do(fmt::format("look {}", ownRoom));
    _player.Do(fmt::format("wait {}", kRestSeconds));
    const std::vector<std::string> holders = CarriedHolders();
    // Where each stood, by what it stood on: it goes back there after each place, with what it was given, so that
    // what it leaves behind does not crowd the places after.
    std::map<std::string, std::pair<std::string, Vector2>> homes;
    for (const std::string& holderId : holders) {
      const ObjectInit* holder = WholeHouse::ById(holderId);
      if (!holder) continue;
      tried.push_back(Play::SteadyTargetName(holder->entity()));
      homes[holderId] = {holder->IsSnappedToSurface()->GetInit().GetObjectId().text(), holder->sortingPosition()};
    }
    const auto sendHome = [&homes](const std::string& holderId) {
      ObjectInit* holder = WholeHouse::ById(holderId);
      const auto& [surfaceId, foot] = homes.at(holderId);
      ObjectInit* owner = WholeHouse::ById(surfaceId);
      ISurface* surface = owner ? owner->GetProperty<ISurface>() : nullptr;
      if (holder && surface && !Carrying::IsHeld(*holder)) WholeHouse::StandAt(*holder, *surface, foot);
    };
    for (const TallThing& tall : TallThingsOf(_storey)) {
      for (const std::string& holderId : holders) {
        for (const auto [side, inside] : PlacesInside()) {
          if (WholeHouse::Floors().currentFloor() != _storey && !ownRoom.empty()) {
            _player.Do(fmt::format("look {}", ownRoom));
          }
          ObjectInit* holder = WholeHouse::ById(holderId);
          if (!holder || !MayBeTaken(*holder)) break;
          const std::string name = Play::SteadyTargetName(holder->entity());
          // Its place just inside the tall thing's side, at the back of the ground, where what it shows of itself
          // beside the tall thing may be enough for it to stay.
          const float placeX = side < 0 ? tall.box.min().x + inside : tall.box.max().x - inside;
          const Vector2 foot = holder->sortingPosition();
          const float fromFoot = holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position().x - foot.x;
          const Vector2 at(placeX - fromFoot, tall.backEdge - kOnTheGround);
          WholeHouse::StandAt(*holder, *ground, at);
          // Only where it shows, as a drop may leave it where no place near shows it better.
          if (!WholeHouse::LookAt(_player, *holder) || !(holder = WholeHouse::ById(holderId)) ||
              Play::SeenShareOf(holder->entity(), WholeHouse::DoorsAround(*holder)) < kShows) {
            sendHome(holderId);
            continue;
          }
          ObjectInit* thing = WholeHouse::ThingFor(_storey, *holder);
          if (!thing) {
            sendHome(holderId);
            continue;
          }
          const std::string thingId = thing->GetObjectId().text();
          const std::string where =
              fmt::format("storey {}: `{}` standing behind `{}` at {:.2f},{:.2f} and given `{}`", _storey, name,
                          tall.name, at.x, at.y, Play::SteadyTargetName(thing->entity()));
          if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
            sendHome(holderId);
            continue;
          }
          _player.Do(fmt::format("wait {}", kRestSeconds));
          thing = WholeHouse::ById(thingId);
          holder = WholeHouse::ById(holderId);
          if (thing && holder && Carrying::IsOrRestsOn(*thing, *holder)) RestsInSight(thingId, where, faults);
          RestsInSight(holderId, where + ", the holder", faults);
          sendHome(holderId);
        }
      }
    }
    return faults;
  }

  /// What rested out of sight once a slider was slid over it, each with where it was let go and how it was slid.
  std::vector<std::string> PlaySliders(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    if (!LooseThing(_storey, false)) return {fmt::format("storey {}: nothing lies loose on the ground", _storey)};
    FloorManager& floors = WholeHouse::Floors();
    std::vector<std::string> sliders;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsSlider(*object) && floors.StoreyOf(object->entity()) == _storey)
        sliders.push_back(object->GetObjectId().text());
    }
    for (const std::string& sliderId : sliders) {
      for (const Vector2& way : {Vector2(0, -1), Vector2(0, 1), Vector2(-1, 0), Vector2(1, 0)}) {
        ObjectInit* slider = WholeHouse::ById(sliderId);
        if (!slider || !IsSlider(*slider)) break;
        const std::string name = Play::SteadyTargetName(slider->entity());
        // Where it comes at that end of its rail: where a thing is let go while it stands at the other.
        if (!Slide(*slider, -way * kPastTheEnd)) continue;

        const Vector2 away(slider->position());
        if (!Slide(*slider, way * kPastTheEnd)) continue;
        const Option<Bounds> end = HidingBoxOf(*slider);
        if (!end || glm::distance(Vector2(slider->position()), away) < kLeastTravel) continue;
        tried.push_back(fmt::format("{} ({:+.0f},{:+.0f})", name, way.x, way.y));
        std::string id;
        for (const float across : kAcross) {
          for (const float up : kUp) {
            const Vector2 at(end->min().x + across * end->size.x, end->min().y + up * end->size.y);
            if (!Slide(*slider, -way * kPastTheEnd)) break;
            ObjectInit* thing = Next(false, id);
            if (!thing || !(slider = WholeHouse::ById(sliderId))) break;
            const std::string where =
                fmt::format("storey {}: `{}` let go at {:.2f},{:.2f}, where `{}` comes at the end of its rail", _storey,
                            Play::SteadyTargetName(thing->entity()), at.x, at.y, name);
            ScreenButtons::LetGoAt(_player, *thing, at, kLookSeconds);
            _player.Do(fmt::format("wait {}", kRestSeconds));
            if (!RestsInSight(id, where, faults) || !(slider = WholeHouse::ById(sliderId))) continue;
            if (Slide(*slider, way * kPastTheEnd)) RestsInSight(id, where + ", and the slider slid over it", faults);
          }
        }
      }
    }
    return faults;
  }

 private:
  /// Which side of a tall thing, and how far inside it, a carried holder's place stands behind it.
  static std::vector<std::pair<float, float>> PlacesInside() {
    std::vector<std::pair<float, float>> places;
    for (const float side : {-1.f, 1.f}) {
      for (const float inside : {0.2f, 0.5f, 0.8f}) places.emplace_back(side, inside);
    }
    return places;
  }

  /// Across the tall thing, just in front of its foot, just above it and half way up.
  static std::vector<Vector2> PlacesOn(const TallThing& tall) {
    std::vector<Vector2> places;
    for (const float across : kAcross) {
      const float x = tall.box.min().x + across * tall.box.size.x;
      places.emplace_back(x, tall.foot - kInFrontOfTheFoot);
      for (const float up : kUp) places.emplace_back(x, tall.foot + up * (tall.box.max().y - tall.foot));
    }
    return places;
  }

  /// The thing of that id, in view and switched on, where a finger may take it; where it may not, as one that a holder
  /// took in, the smallest or the biggest loose thing on the ground now, whose id it gives. Null where there is none.
  ObjectInit* Next(bool biggest, std::string& id) {
    BackOnTheStorey();
    ObjectInit* thing = id.empty() ? nullptr : WholeHouse::ById(id);
    if (!thing || !MayBeTaken(*thing)) thing = LooseThing(_storey, biggest);
    if (!thing) return nullptr;
    id = thing->GetObjectId().text();
    if (!thing->entity().activeInHierarchy() && !WholeHouse::LookAt(_player, *thing)) return nullptr;
    return WholeHouse::ById(id);
  }

  void BackOnTheStorey() {
    if (WholeHouse::Floors().currentFloor() != _storey) _player.Do(fmt::format("enter {}", _storey));
  }

  /// Takes it where it shows, moves the finger `by` from there, as far as the view reaches, and lets go. False where no
  /// finger could take it.
  bool Slide(ObjectInit& slider, Vector2 by) {
    BackOnTheStorey();
    if (!WholeHouse::LookAt(_player, slider)) return false;
    const Camera& camera = WholeHouse::Camera().MainCamera();
    const Vector2 from(Play::WorldPointOf(slider.entity()));
    const Rect view = camera.viewRect();
    const Vector2 to = glm::clamp(from + by, view.min() + Vector2(0.5f), view.max() - Vector2(0.5f));
    const std::string name = Play::SteadyTargetName(slider.entity());
    std::vector<std::string> unused;
    return WholeHouse::TryLines(
        _player,
        {fmt::format("down 0 {}@seen", name),
         fmt::format("move 0 {} in 0.5", Play::PointText(Vector2(camera.WorldToScreenPoint(Vector3(to, 0))))),
         "wait 0.2", "up 0", "wait 0.5"},
        name, unused, kRestSeconds);
  }

  /// Whether the thing of that id, looked at where it came to rest, lies in its room and at least partly shows, as the
  /// house's check of where a thing rests has it.
  bool RestsInSight(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value()) return true;
    FloorManager& floors = WholeHouse::Floors();
    const Vector3 at = thing->position();
    if (!floors.WallsAt(Vector2(at))) {
      faults.push_back(fmt::format("{}: it rests outside every room, at {:.2f},{:.2f}", where, at.x, at.y));
      return false;
    }
    if (!WholeHouse::LookAt(_player, *thing) || !(thing = WholeHouse::ById(id))) return true;
    Entity& entity = thing->entity();
    const Entity* doors = WholeHouse::DoorsAround(*thing);
    const std::vector<const Entity*> curtains = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
    const bool isBehindACurtain = Play::SeenShareOf(entity, curtains) > 0;
    if (Play::SeenShareOf(entity, doors) > 0 || isBehindACurtain) return true;
    faults.push_back(fmt::format("{}: it rests out of sight at {:.2f},{:.2f}, behind {}", where, at.x, at.y,
                                 fmt::join(Play::HidersOf(entity, doors), ", ")));
    return false;
  }

  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class BehindTallThingsTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(BehindTallThingsTest, WhatIsLetGoOnOrBeforeATallThingRestsInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  BehindTallThings play(size, storey);
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlayTallThings(tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Tall things of storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(BehindTallThingsTest, WhatASliderIsSlidOverRestsInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  BehindTallThings play(size, storey);
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlaySliders(tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Sliders of storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(BehindTallThingsTest, WhatACarriedHolderIsGivenBehindATallThingRestsInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  BehindTallThings play(size, storey);
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlayHoldersGiven(tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Carried holders of storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, BehindTallThingsTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
