// What a child lets go of into a container of the house, such as a bowl, a basket, a jar or a drum, is drawn inside
// it: in front of what it lies in, behind what the container draws in front of it, within the container's own picture,
// and a finger finds it there and takes it out again, also after a restart. In every storey, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/snap_types.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kRestSeconds = 2;
/// Of its picture, what may lie outside the container's own, as the slack of a drawn box.
constexpr float kSlack = 0.1f;
/// What a container of drink is filled with first, nearly to the top.
constexpr Color kDrink{1, 0.6f, 0.1f, 1};
constexpr float kDrinkLevel = 0.8f;
/// A finger lets go this far above a container's place for a thing, which rides above the finger, so that the thing
/// comes down over its place.
constexpr float kAbovePlace = -0.3f;

/// Whether the renderer draws a part of the object itself, not of what it holds.
bool IsOwnPicture(const Entity& own, const Renderer& renderer) {
  const Entity* entity = &renderer.entity();
  while (entity != &own && !entity->GetComponent<InteractableObjectHolder>()) entity = entity->parent();
  return entity == &own;
}

std::vector<const Renderer*> PicturesOf(const Entity& own) {
  std::vector<const Renderer*> pictures;
  for (const Renderer* renderer : own.GetComponentsInChildren<Renderer>()) {
    if (renderer->isActiveAndEnabled() && IsOwnPicture(own, *renderer)) pictures.push_back(renderer);
  }
  return pictures;
}

Option<Bounds> BoundsOf(const std::vector<const Renderer*>& pictures) {
  Option<Bounds> all;
  for (const Renderer* picture : pictures) {
    if (all) {
      all->Encapsulate(picture->bounds());
    } else {
      all = picture->bounds();
    }
  }
  return all;
}

bool Overlap(const Bounds& one, const Bounds& other) {
  return one.min().x < other.max().x && other.min().x < one.max().x && one.min().y < other.max().y &&
         other.min().y < one.max().y;
}

/// Within it at either side and below: what stands in a hat or a vase may show above it.
bool IsWithin(const Bounds& inner, const Bounds& outer) {
  return inner.min().x >= outer.min().x - kSlack && inner.min().y >= outer.min().y - kSlack &&
         inner.max().x <= outer.max().x + kSlack;
}

/// A holder that draws what it holds within itself: in front of a glass or a rim of its own, or in a drink.
bool IsContainer(const ObjectInit& object) {
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  if (!holder || object.HasProperty<ICharacter>()) return false;
  const bool takesDolls = std::ranges::any_of(holder->GetSnapTypes(), [](const HolderSnapType& type) {
    return std::holds_alternative<CharacterHolderType>(type);
  });
  return !takesDolls && (holder->objectInFront() || object.HasProperty<ILiquidContainer>());
}

bool IsLooseThing(const ObjectInit& object) {
  return object.IsSnappedToSurface() && !object.HasProperty<ICharacter>() && object.HasProperty<IDraggable>() &&
         object.HasProperty<ICustomSnapper>() && !object.maybeSpecialLocationRx().value() &&
         object.entity().activeInHierarchy();
}

float AreaOf(const ObjectInit& object) { return object.sortingData().size.x * object.sortingData().size.y; }

class Containers {
 public:
  explicit Containers(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What was not drawn inside its container or not found again there. `tried` gets each container with its thing.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, std::string>> kept;  // Container and thing, for after the restart.
    for (ObjectInit* container : WholeHouse::AllObjects()) {
      if (!IsContainer(*container) || WholeHouse::Floors().StoreyOf(container->entity()) != storey) continue;
      const std::string name = Play::SteadyTargetName(container->entity());
      _player.Do("look " + name);
      _player.Do("wait 1");
      // Out of view, it was culled; some stand only in one state of their room.
      if (!container->entity().activeInHierarchy()) continue;
      ObjectInit* thing = ThingFor(storey, *container);
      if (!thing) {
        tried.push_back(name + " <- nothing in view that it takes");
        continue;
      }
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      const std::string where = fmt::format("storey {}: `{}` let go into `{}`", storey, thingName, name);
      tried.push_back(fmt::format("{} <- {}", name, thingName));
      // What holds a drink holds it in the drink.
      if (auto* drink = container->GetProperty<ILiquidContainer>()) {
        drink->FillWithOneDrink(kDrink, kDrinkLevel);
        _player.Do("wait 1");
      }
      const std::string drag = PlaceIn(*container, *thing);
      if (!Try({fmt::format("drag {} to {}", thingName, drag), fmt::format("wait {}", kRestSeconds)}, where, faults)) {
        continue;
      }
      // Whether it goes in is for the test of every holder with every thing that it takes; some, such as a magic box,
      // send what they take elsewhere.
      if (Carrying::CarrierOf(*thing) != container) {
        tried.back() += " (it does not stay in)";
        continue;
      }
      if (IsDrawnInside(*thing, *container, where, faults)) {
        kept.emplace_back(container->GetObjectId().text(), thing->GetObjectId().text());
      }
    }
    if (kept.empty()) return faults;
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const auto& [containerId, thingId] : kept) {
      ObjectInit* container = ById(containerId);
      ObjectInit* thing = ById(thingId);
      const std::string where = fmt::format("storey {}: `{}` after a restart", storey, thingId);
      if (!container || !thing) {
        faults.push_back(where + ": it is gone");
        continue;
      }
      _player.Do("look " + Play::SteadyTargetName(container->entity()));
      _player.Do("wait 1");
      if (IsIn(*thing, *container, where, faults) && IsDrawnInside(*thing, *container, where, faults)) {
        FindsAgain(*thing, *container, where, faults);
      }
    }
    return faults;
  }

 private:
  static ObjectInit* ById(const std::string& id) {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->GetObjectId().text() == id) return object;
    }
    return nullptr;
  }

  /// The smallest loose thing in view that the container takes.
  static ObjectInit* ThingFor(int storey, ObjectInit& container) {
    auto& holder = *container.GetProperty<ICustomSnapperHolder>();
    ObjectInit* smallest = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLooseThing(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
      if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(),
                                           object->GetProperty<ICustomSnapper>()->GetSnapTypes())) {
        continue;
      }
      if (!AsCanSnap(holder.CanSnapSomethingOnIt(*object)) || !Play::IsInView(object->entity())) continue;
      if (!smallest || AreaOf(*object) < AreaOf(*smallest)) smallest = object;
    }
    return smallest;
  }

  /// In front of each picture of the container that it lies over, but for what the container draws in front of all
  /// that it holds, and within the container's picture.
  static bool IsDrawnInside(const ObjectInit& thing, const ObjectInit& container, const std::string& where,
                            std::vector<std::string>& faults) {
    const std::vector<const Renderer*> own = PicturesOf(thing.entity());
    const Option<Bounds> drawn = BoundsOf(own);
    if (!drawn) return true;
    const float thingZ =
        std::ranges::min(own, {}, [](const Renderer* each) { return each->bounds().center.z; })->bounds().center.z;
    auto& holder = *container.GetProperty<ICustomSnapperHolder>();
    const Option<ObjectInFront> front = holder.objectInFront();
    const std::vector<const Renderer*> pictures = PicturesOf(container.entity());
    std::vector<const Renderer*> behind;
    for (const Renderer* picture : pictures) {
      const bool isFront = front && front->transform && picture->entity().IsWithin(front->transform->entity());
      if (!isFront) behind.push_back(picture);
    }
    bool isInside = true;
    for (const Renderer* picture : behind) {
      if (Overlap(picture->bounds(), *drawn) && picture->bounds().center.z <= thingZ) {
        faults.push_back(fmt::format("{}: it is drawn behind `{}`", where, picture->entity().path()));
        isInside = false;
      }
    }
    const Option<Bounds> all = BoundsOf(pictures);
    if (all && !IsWithin(*drawn, *all)) {
      faults.push_back(fmt::format("{}: it sticks out of the container's picture at a side or below", where));
      isInside = false;
    }
    return isInside;
  }

  /// Where a finger lets go of the thing so that it goes in: at the container's place for it.
  static std::string PlaceIn(const ObjectInit& container, const ObjectInit& thing) {
    const auto& holder = *container.GetProperty<ICustomSnapperHolder>();
    const Vector2 to = Vector2(holder.GetSnapParent(&thing).position()) + Vector2(0, kAbovePlace);
    const Vector2 offset = to - Vector2(Play::WorldPointOf(const_cast<Entity&>(container.entity())));
    return fmt::format("{}@{:.2f},{:.2f}", Play::SteadyTargetName(container.entity()), offset.x, offset.y);
  }

  static bool IsIn(const ObjectInit& thing, const ObjectInit& container, const std::string& where,
                   std::vector<std::string>& faults) {
    if (Carrying::CarrierOf(thing) == &container) return true;
    faults.push_back(where + ": it is not in the container");
    return false;
  }

  /// Taken up where it shows, and carried back in, it goes in again.
  bool FindsAgain(const ObjectInit& thing, const ObjectInit& container, const std::string& where,
                  std::vector<std::string>& faults) {
    const std::string name = Play::SteadyTargetName(thing.entity());
    // A shut door in front of it opens at a tap where it shows, as the washing machine's does.
    if (!Try({"down 0 " + name + "@seen", "wait 0.3"}, where, faults)) return false;
    if (!Carrying::IsHeld(thing) && !Try({"up 0", "wait 1", "down 0 " + name + "@seen", "wait 0.3"}, where, faults)) {
      return false;
    }
    const std::string taken = Play::SteadyTargetName(thing.entity());
    return Try({"expect dragged " + taken, fmt::format("move 0 {} in 0.5", PlaceIn(container, thing)), "wait 0.3",
                "up 0", fmt::format("wait {}", kRestSeconds)},
               where, faults) &&
           IsIn(thing, container, where + ", taken out and put back", faults);
  }

  bool Try(const std::vector<std::string>& lines, const std::string& where, std::vector<std::string>& faults) {
    return WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds);
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class ContainersTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(ContainersTest, AThingLetGoIntoAContainerIsDrawnInsideItAndFoundAgain) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  Containers containers(size);
  std::vector<std::string> tried;
  EXPECT_THAT(containers.Play(storey, tried), testing::IsEmpty()) << size;
  // Every storey but the street has a container that keeps what it is given.
  if (storey > 0) {
    EXPECT_TRUE(std::ranges::any_of(
        tried, [](const std::string& each) { return !each.ends_with(')') && !each.ends_with("takes"); }));
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, ContainersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
