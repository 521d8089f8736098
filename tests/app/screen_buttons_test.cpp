// Wherever the view comes to rest, on a narrow, a wide and a very wide screen, with the tray shut and open, no button
// of the screen lies over a thing that a finger carries: neither where it stands now, nor wherever on a piece of
// furniture a child may put it, the tallest of them included. A finger meant for it would press the button instead.
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

#include "engine/physics/collider.h"
#include "engine/system/platform.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/world/floor.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

const std::vector<std::string> kScreens{"1024x768", "1280x720", "2520x1080"};

/// World units between the points that are looked at.
constexpr float kStep = 0.25f;
/// Whether any of what it takes may stand on the screen, even where its middle does not.
bool ReachesIntoView(Entity& entity, const ISurface& surface, float tallest) {
  const Bounds bounds = surface.cachedCollider().bounds();
  const Vector2 middle(Play::WorldPointOf(entity));
  const Option<Vector2> low = Play::ScreenPointOf(entity, Vector2(bounds.min()) - middle);
  const Option<Vector2> high = Play::ScreenPointOf(entity, Vector2(bounds.max()) + Vector2(0, tallest) - middle);
  const Vector2 screen(Platform::Current().screen().size());
  return low && high && low->x < screen.x && high->x > 0 && low->y < screen.y && high->y > 0;
}

bool IsAStoreysFloor(const Entity& entity) {
  return entity.name() == "Ground" && entity.parent() && entity.parent()->name() == "Things";
}

/// What a finger carries.
std::vector<const ObjectInit*> Things() {
  std::vector<const ObjectInit*> things;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<IDraggable>()) things.push_back(object);
  }
  return things;
}

/// The tallest thing that the surface takes.
float TallestOn(const ISurface& surface, const std::vector<const ObjectInit*>& things) {
  float tallest = 0;
  for (const ObjectInit* thing : things) {
    if (surface.CanSnap(*thing, thing->sortingData())) tallest = std::max(tallest, thing->sortingData().size.y);
  }
  return tallest;
}

/// Where the camera comes to rest: the middle of each room, and where the menu leads into each storey.
struct RestingView {
  std::string how;  ///< What the play tool is told to get there.
};

/// Of the house, from the storeys that the title offers.
std::vector<RestingView> RestingViews(const std::vector<int>& storeys) {
  std::vector<RestingView> views;
  for (const int storey : storeys) {
    views.push_back({fmt::format("enter {}", storey)});
    views.push_back({fmt::format("enter {} right", storey)});
  }
  for (Entity* entity : Play::AllEntities()) {
    if (!entity->GetComponent<Floor>()) continue;
    for (Entity* room : entity->children()) {
      if (room->Find("Backdrop")) views.push_back({"look " + Play::SteadyTargetName(*room)});
    }
  }
  return views;
}

class ButtonsOverThings {
 public:
  /// What a button lies over in view now, each named with its place and the button.
  std::vector<std::string> Look() {
    // A way back through the title builds the house anew.
    _things = Things();
    std::vector<std::string> covered;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      Entity& entity = object->entity();
      if (!entity.activeInHierarchy()) continue;
      if (object->HasProperty<IDraggable>() && Play::IsInView(entity)) LookAtThing(entity, covered);
      // A piece of furniture half out of view still shows the end of its top near a corner.
      const auto* surface = object->GetProperty<ISurface>();
      if (!surface || IsAStoreysFloor(entity)) continue;
      if (const float tallest = TallestOn(*surface, _things); ReachesIntoView(entity, *surface, tallest)) {
        LookAtSurface(entity, *surface, tallest, covered);
      }
    }
    return covered;
  }

 private:
  static void LookAtThing(Entity& entity, std::vector<std::string>& covered) {
    if (const Graphic* button = ScreenButtons::OverThing(entity)) {
      covered.push_back(fmt::format("{} under {}", entity.path(), button->entity().path()));
    }
  }

  /// Every point of its outline where something can stand, and above that as high as the tallest thing it takes.
  static void LookAtSurface(Entity& entity, const ISurface& surface, float tallest, std::vector<std::string>& covered) {
    const Collider& top = surface.cachedCollider();
    const Bounds bounds = top.bounds();
    for (float x = bounds.min().x; x <= bounds.max().x; x += kStep) {
      for (float y = bounds.min().y; y <= bounds.max().y + kStep; y += kStep / 5) {
        // The top of a part of the outline: inside below, outside above.
        if (!top.OverlapPoint({x, y}) || top.OverlapPoint({x, y + kStep / 5})) continue;
        for (float up = 0; up <= tallest; up += kStep) {
          if (const Graphic* button = ScreenButtons::At(entity, {x, y + up})) {
            covered.push_back(fmt::format("what stands on {} at {:.2f},{:.2f} under {}", entity.path(), x, y,
                                          button->entity().path()));
            return;
          }
        }
      }
    }
  }

  std::vector<const ObjectInit*> _things;
};

TEST(ScreenButtonsTest, NoButtonLiesOverAThingOrWhereOneCanBePut) {
  WholeHouse::StartedApp house;
  HeadlessApp& app = house.app;
  Play::Player& player = house.player;
  const std::vector<int> storeys = WholeHouse::Storeys();
  player.Do("enter 0");
  const std::vector<RestingView> views = RestingViews(storeys);
  ASSERT_GT(views.size(), 2 * storeys.size());
  ButtonsOverThings buttons;
  for (const std::string& screen : kScreens) {
    player.Do("resize " + screen);
    for (const RestingView& view : views) {
      if (view.how.starts_with("enter")) player.Do("tap HomeButton");
      player.Do(view.how);
      app.Wait(0.5);
      for (const bool isOpen : {false, true}) {
        if (isOpen) {
          player.Do("tap TrayButton");
          app.Wait(1);
        }
        for (const std::string& fault : buttons.Look()) {
          ADD_FAILURE() << screen << ", " << view.how << (isOpen ? ", tray open: " : ": ") << fault;
        }
      }
      player.Do("tap TrayButton");
      app.Wait(1);
    }
  }
}

}  // namespace
}  // namespace Vozira
