// A finger carries a thing larger than it lies, and what a holder holds with it, as the basket carries its toys shrunk
// to fit: where it comes down once let go is judged at the size it rests at. Every holder of every storey that a finger
// carries and that shows what it holds at another size, given what it takes, is carried to points all along its room
// and over every top there, held until it has grown, and let go: it rests where it does when the finger lets go of it
// there at its own size, and it and what it holds show there. At every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>

#include "engine/render/camera.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr int kStoreys = 4;
/// What a holder is given at most, and how long each takes to come to its place.
constexpr std::size_t kMostGiven = 3;
constexpr float kPlaceSeconds = 1;
/// How long the finger holds it before it lets go: the pick-up size has long been reached.
constexpr float kHoldSeconds = 0.5f;
constexpr float kRestSeconds = 2;
/// Along a room, a place to let go this far from the last, and how high over the ground or a top.
constexpr float kStep = 1;
constexpr float kAbove = 1;
/// Two rests nearer than this are one.
constexpr float kSamePlace = 0.05f;
/// How long the view may take to come to rest.
constexpr int kMostFramesToRest = 300;
/// Along the storey, how near what moves by itself a place may not be compared.
constexpr float kNearMover = 3;

/// The holders of the storey that a finger carries and that show what they hold smaller than it lies, loose where it
/// can take them, by id.
std::vector<std::string> CarriedHoldersOf(int storey) {
  std::vector<std::string> ids;
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    const ObjectInit* holder = ById(id);
    // Not all that holds a thing goes into another holder, as the basket does not.
    const auto* draggable = holder ? holder->GetProperty<IDraggable>() : nullptr;
    const auto* own =
        holder ? dynamic_cast<const SnapperHolder*>(holder->GetProperty<ICustomSnapperHolder>()) : nullptr;
    if (draggable && draggable->IsInteractable() && holder->IsSnappedToSurface() &&
        !holder->maybeSpecialLocationRx().value() && own && own->snapAnimation().ShrinksToFit()) {
      ids.push_back(id);
    }
  }
  return ids;
}

class JudgedAtRestSize {
 public:
  explicit JudgedAtRestSize(const char* size) { WholeHouse::Enter(_house, size, 0); }

  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : CarriedHoldersOf(storey)) {
      ObjectInit* holder = ById(id);
      if (!holder || !WholeHouse::LookAt(_player, *holder)) continue;
      const std::vector<std::string> given = Fill(storey, *holder);
      const Vector2 home = ById(id)->sortingPosition();
      const std::vector<Vector2> restless = Restless();
      const std::string name = Play::SteadyTargetName(ById(id)->entity());
      int places = 0;
      int compared = 0;
      for (const Vector2& at : PlacesAround(storey, home)) {
        ++places;
        if (!(holder = ById(id))) break;
        // Let go at its own size, and then at the size it grew to, from the view as it stood. Where the first made
        // room for it, moving another thing, the second finds the room changed, and the two are not compared.
        const std::map<std::string, Vector3> before = PlacesOfOthers(id);
        const std::vector<ObjectInit*> load = ById(id)->GetThisAndAllSnappedObjects();
        // Only a rest on a surface is compared: the tray keeps what goes into it at a place of its own.
        if (!LetGo(id, at, kHoldSeconds, true)) break;
        const Vector2 ownSize = Vector2(ById(id)->position());
        // And only where it comes down with all that it holds, as a ball of yarn may roll out.
        bool isComparable = ById(id)->IsSnappedToSurface() && ById(id)->GetThisAndAllSnappedObjects() == load;
        PutBack(id, home);
        isComparable = isComparable && PlacesOfOthers(id) == before;
        if (!LetGo(id, at, kHoldSeconds, false)) break;
        holder = ById(id);
        isComparable = isComparable && holder->IsSnappedToSurface() && holder->GetThisAndAllSnappedObjects() == load;
        const Vector2 held = Vector2(holder->position());
        const std::string where =
            fmt::format("storey {}: `{}` with {} let go at {:.2f},{:.2f}", storey, name, given.size(), at.x, at.y);
        // What moves by itself, as a fish in its bowl, is judged where it is at the moment.
        const auto isNear = [&](Vector2 point) {
          return std::ranges::any_of(restless, [&](Vector2 each) { return std::abs(each.x - point.x) < kNearMover; });
        };
        isComparable = isComparable && !isNear(at) && !isNear(held) && !isNear(ownSize);
        if (isComparable && Distance(held, ownSize) > kSamePlace) {
          faults.push_back(fmt::format("{}: it rests at {:.2f},{:.2f}, and at {:.2f},{:.2f} let go at its own size",
                                       where, held.x, held.y, ownSize.x, ownSize.y));
        }
        compared += isComparable ? 1 : 0;
        for (const ObjectInit* each : holder->GetThisAndAllSnappedObjects()) {
          Entity& entity = each->entity();
          if (!each->HasProperty<IDraggable>() || !entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
          if (Play::SeenShareOf(entity, WholeHouse::DoorsAround(*each)) == 0) {
            faults.push_back(fmt::format("{}: `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity),
                                         fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*each)), ", ")));
          }
        }
        PutBack(id, home);
      }
      tried.push_back(fmt::format("storey {}: `{}` with {}, at {} places, {} compared", storey, name,
                                  fmt::join(given, ", "), places, compared));
    }
    return faults;
  }

 private:
  /// Gives the holder the biggest loose things in view that it takes, as many as it keeps, up to a few: their names.
  std::vector<std::string> Fill(int storey, ObjectInit& holderObject) {
    const std::string id = holderObject.GetObjectId().text();
    std::vector<std::string> given;
    for (std::size_t i = 0; i < kMostGiven; ++i) {
      ObjectInit* own = ById(id);
      ObjectInit* thing = own ? BiggestFor(storey, *own) : nullptr;
      auto& holder = *own->GetProperty<ICustomSnapperHolder>();
      if (!thing || holder.currentlySnapped().value().size() >= Capacity(holder) ||
          !TrySnap(holder, *thing->GetProperty<ICustomSnapper>(), false)) {
        break;
      }
      given.push_back(Play::SteadyTargetName(thing->entity()));
      _player.Do(fmt::format("wait {}", kPlaceSeconds));
    }
    return given;
  }

  static std::size_t Capacity(const ICustomSnapperHolder& holder) {
    const auto* own = dynamic_cast<const SnapperHolder*>(&holder);
    return own ? own->capacity() : 1;
  }

  /// The biggest loose thing in view on the storey that the holder takes now and does not push another out for, but
  /// for dolls and what carries it; or null.
  static ObjectInit* BiggestFor(int storey, ObjectInit& holderObject) {
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    ObjectInit* biggest = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || !Play::IsInView(object->entity()) ||
          Carrying::IsOrRestsOn(holderObject, *object) || Carrying::IsOrRestsOn(*object, holderObject)) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          holder.CanSnapSomethingOnIt(*object) != CanSnapSomethingOnItResult::Ok) {
        continue;
      }
      if (!biggest || WholeHouse::AreaOf(*object) > WholeHouse::AreaOf(*biggest)) biggest = object;
    }
    return biggest;
  }

  /// Where to let it go: all along the room it stands in, over the ground, and over every top there, in view.
  static std::vector<Vector2> PlacesAround(int storey, Vector2 home) {
    const FloorManager& floors = WholeHouse::Floors();
    const Option<Walls> walls = floors.WallsAt(home);
    if (!walls) return {};
    const Rect view = WholeHouse::Camera().MainCamera().viewRect();
    const float least = std::max(walls->left, view.xMin()) + kStep;
    const float most = std::min(walls->right, view.xMax()) - kStep;
    std::vector<Vector2> places;
    for (float x = least; x <= most; x += kStep) places.emplace_back(x, home.y + kAbove);
    for (const std::string& id : WholeHouse::TopsOf(storey)) {
      const ObjectInit* top = ById(id);
      const Bounds bounds = top->GetProperty<ISurface>()->cachedCollider().bounds();
      const float x = bounds.center.x;
      if (x > least && x < most) places.emplace_back(x, bounds.max().y + kAbove);
    }
    return places;
  }

  /// A finger takes it where it stands, holds it for that long, and lets go with its foot at the place: whether it is
  /// still there once it has come to rest.
  /// With `atOwnSize`, it is given back its own size at once as the finger lets go, as if it had never grown.
  bool LetGo(const std::string& id, Vector2 at, float seconds, bool atOwnSize) {
    if (!LookAgain(id)) return false;
    ObjectInit* holder = ById(id);
    IDraggable& draggable = *holder->GetProperty<IDraggable>();
    draggable.TryToPickUp({.origin = Vector3(Play::WorldPointOf(holder->entity())), .direction = {0, 0, 1}}, false);
    _player.Do(fmt::format("wait {}", seconds));
    Put(*holder, at);
    draggable.EndInteraction();
    if (atOwnSize) draggable.TakeBackOwnSize();
    draggable.Fall(false);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return ById(id) != nullptr;
  }

  /// Where every other thing that lies on a surface stands, by id, to the nearest hair: not what moves in a holder by
  /// itself, as a fish in its bowl, nor what a doll wears or holds, which sways with her breath.
  static std::map<std::string, Vector3> PlacesOfOthers(const std::string& id) {
    std::map<std::string, Vector3> places;
    const ObjectInit* holder = ById(id);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!object->IsSnappedToSurface() || (holder && Carrying::IsOrRestsOn(*object, *holder))) continue;
      places[object->GetObjectId().text()] = glm::round(object->position() / kSamePlace);
    }
    return places;
  }

  /// Where what moves by itself while nothing is touched stands now.
  std::vector<Vector2> Restless() {
    std::map<const ObjectInit*, Vector3> were;
    for (const ObjectInit* object : WholeHouse::AllObjects()) were[object] = object->position();
    _player.Do("wait 1");
    std::vector<Vector2> moving;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto was = were.find(object);
      if (was != were.end() && Distance(Vector2(was->second), Vector2(object->position())) > kSamePlace) {
        moving.emplace_back(object->position());
      }
    }
    return moving;
  }

  /// The view on it as it stands at home, where the places to let it go were found.
  bool LookAgain(const std::string& id) {
    const ObjectInit* holder = ById(id);
    if (!holder || !WholeHouse::LookAt(_player, *holder)) return false;
    // And at rest there: a view that still moves aside judges a landing from where it comes to rest.
    for (int frame = 0; frame < kMostFramesToRest && WholeHouse::Camera().WayToRest() != Vector2(0, 0); ++frame) {
      _house.app.Step();
    }
    return true;
  }

  /// Its foot at the place, off what it lay on.
  static void Put(ObjectInit& holder, Vector2 at) {
    holder.TrySurfaceUnsnap();
    holder.transform().SetPosition({at - holder.sortingData().bottomOffset, holder.position().z});
  }

  /// Back where it stood, so that the next place finds the room as this one did.
  void PutBack(const std::string& id, Vector2 home) {
    if (ObjectInit* holder = ById(id)) WholeHouse::LetFallAt(*holder, home);
    _player.Do("wait 0.5");
  }

  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class JudgedAtRestSizeTest : public testing::TestWithParam<const char*> {};

TEST_P(JudgedAtRestSizeTest, WhatAFingerLetsGoLargerThanItLiesRestsWhereItWouldAtItsOwnSizeAndShows) {
  const char* size = GetParam();
  WholeHouse::ErrorLog errors;
  JudgedAtRestSize play(size);
  std::vector<std::string> tried;
  for (int storey = 0; storey < kStoreys; ++storey) {
    const std::vector<std::string> faults = play.Play(storey, tried);
    for (const std::string& fault : faults) fmt::print("{}\n", fault);
    EXPECT_THAT(faults, testing::IsEmpty()) << size;
  }
  // The living room's basket shrinks what it takes.
  EXPECT_THAT(tried, testing::Contains(testing::HasSubstr("basket")));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", size, fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, JudgedAtRestSizeTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
