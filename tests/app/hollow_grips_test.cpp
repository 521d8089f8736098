// A thing whose shape goes round a hollow, as the earphones' arch and the hoods and helmets that go round a doll's
// head, is touched on its shape, not in the hollow at the middle of its box. Where the view comes to rest, the screen's
// buttons are kept clear of where a finger touches it: every kind of thing of the house is kept clear at a point of
// itself, and each hollow kind, laid on the floor of every storey with what a finger touches of it reaching just under
// the shut chest, comes down clear of it, at the ends of the storey and at each room's middle, on every shape of
// screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/system/screen.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/camera_controller.h"
#include "game/world/clear_view.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Whether a finger at the point touches the thing: something of it is hit there.
bool TouchesAt(const ObjectInit& thing, Vector2 point) {
  return std::ranges::any_of(Physics::Raycast(point, {0, 0}, 0), [&thing](const RaycastHit& hit) {
    return hit.collider->isActiveAndEnabled() && hit.collider->entity().IsWithin(thing.entity());
  });
}

/// The floor of the storey, that runs along its front.
ObjectInit* GroundOf(int storey) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const Entity& entity = object->entity();
    if (entity.name() == "Ground" && entity.parent() && entity.parent()->name() == "Things" &&
        object->HasProperty<ISurface>() && WholeHouse::Floors().StoreyOf(entity) == storey) {
      return object;
    }
  }
  return nullptr;
}

/// Lays a new thing of that kind on the storey's floor with its foot at `foot`, as a drop there leaves it; null where
/// the floor does not take it there.
ObjectInit* LayOnTheFloor(const TemplateAddress& kind, int storey, Vector2 foot) {
  ObjectInit* ground = GroundOf(storey);
  if (!ground) return nullptr;
  ObjectInit* thing = Spawning::Spawn({foot, 0}, kind, ground->resolver());
  if (!thing) return nullptr;
  auto& surface = Deref(ground->GetProperty<ISurface>());
  if (!surface.cachedCollider().OverlapPoint(foot) || !surface.CanSnap(*thing, thing->sortingData())) {
    Spawning::Destroy(*thing, {.forceDestroy = true});
    return nullptr;
  }
  surface.SnapSomethingToIt(*thing, true);
  thing->SetSortingPosition(foot, true);
  thing->transform().SetPosition({foot - thing->sortingData().bottomOffset, thing->position().z});
  return thing;
}

/// Of every thing of the house that a finger carries, worn, held, shut away or lying loose, one of each kind.
std::vector<TemplateAddress> KindsOfThings() {
  std::vector<TemplateAddress> kinds;
  std::set<std::string> seen;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const Option<TemplateAddress> kind = object->GetSource().AsTemplateAddress();
    if (kind && object->HasProperty<IDraggable>() && seen.insert(kind->v).second) kinds.push_back(*kind);
  }
  return kinds;
}

/// The middle of the floor of the storey in view, where a new thing is laid to be looked at.
Vector2 FootInView(int storey) {
  const Collider& floor = Deref(GroundOf(storey)->GetProperty<ISurface>()).cachedCollider();
  const Rect view = WholeHouse::Camera().MainCamera().viewRect();
  return floor.ClosestPoint({view.center().x, floor.bounds().center.y});
}

/// The kinds of things whose box has its middle in a hollow of their shape, where a finger touches nothing of them.
std::vector<TemplateAddress> HollowKinds(int storey) {
  std::vector<TemplateAddress> hollow;
  for (const TemplateAddress& kind : KindsOfThings()) {
    ObjectInit* thing = LayOnTheFloor(kind, storey, FootInView(storey));
    if (!thing) continue;
    for (const Collider* each : thing->entity().GetComponentsInChildren<Collider>()) {
      if (!each->isActiveAndEnabled()) continue;
      if (!TouchesAt(*thing, Vector2(each->bounds().center))) hollow.push_back(kind);
      break;
    }
    Spawning::Destroy(*thing, {.forceDestroy = true});
  }
  return hollow;
}

TEST(HollowGripsTest, TheViewKeepsEveryKindOfThingClearOfTheButtonsAtAPointOfItself) {
  WholeHouse::StartedApp house;
  house.player.Do("enter 1");
  house.player.Do("wait 1");
  const std::vector<TemplateAddress> kinds = KindsOfThings();
  ASSERT_FALSE(kinds.empty());
  std::vector<std::string> faults;
  for (const TemplateAddress& kind : kinds) {
    ObjectInit* thing = LayOnTheFloor(kind, 1, FootInView(1));
    if (!thing) continue;
    house.app.Step();
    if (!TouchesAt(*thing, ClearView::GripOf(*thing))) {
      const Vector2 at = ClearView::GripOf(*thing);
      faults.push_back(
          fmt::format("{} is kept clear at {:.2f},{:.2f}, where a finger touches nothing of it", kind.v, at.x, at.y));
    }
    Spawning::Destroy(*thing, {.forceDestroy = true});
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

/// How far what a finger touches of the thing, a fingertip round it, reaches under the shut chest.
constexpr std::array kUnderTheChest{0.01f, 0.1f};
/// Seconds for what comes down again to come to rest.
constexpr float kRestSeconds = 2.5f;

class HollowUnderTheChestTest : public testing::TestWithParam<const char*> {};

TEST_P(HollowUnderTheChestTest, AHollowThingReachingUnderTheChestWhereTheViewRestsComesDownClearOfIt) {
  WholeHouse::PlayedApp house;
  house.app.platform().screen().SetSize(ParseScreenSize(GetParam()));
  house.player.StartApp();
  const std::vector<int> storeys = WholeHouse::Storeys();
  Play::Player& player = house.player;
  player.Do("enter 1");
  const std::vector<TemplateAddress> hollow = HollowKinds(1);
  ASSERT_FALSE(hollow.empty());
  std::vector<std::string> faults;
  std::set<std::string> tried;
  for (const int storey : storeys) {
    // A way through the title builds the house anew.
    player.Do("tap HomeButton");
    player.Do(fmt::format("enter {}", storey));
    FloorManager& floors = WholeHouse::Floors();
    CameraController& camera = WholeHouse::Camera();
    // Both ends of the storey, and the middle of each of its rooms.
    std::vector<std::string> views{"the left end", "the right end"};
    for (Entity* room : floors.floor(storey).entity().children()) {
      if (room->Find("Backdrop")) views.push_back("look " + Play::SteadyTargetName(*room));
    }
    for (const std::string& view : views) {
      for (const TemplateAddress& kind : hollow) {
        for (const float under : kUnderTheChest) {
          if (view.starts_with("look")) {
            player.Do(view);
          } else {
            const float end = view == "the left end" ? -1000.f : 1000.f;
            Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(end)));
          }
          house.app.Wait(0.5);
          // The chest over the world in the view as it rests.
          const Entity& face = Play::FindEntity("TrayButton/Face");
          const Option<Vector2> middle = Play::ScreenPointOf(const_cast<Entity&>(face));
          ASSERT_TRUE(middle) << "the chest is not on the screen";
          const Vector2 chestMiddle(camera.MainCamera().ScreenToWorldPoint({*middle, 0}));
          Option<Rect> chest;
          for (const Rect& control : camera.clearView()->ControlsInView()) {
            if (control.Contains(chestMiddle) && (!chest || control.width > chest->width)) chest = control;
          }
          ASSERT_TRUE(chest);
          const Collider& ground = Deref(GroundOf(storey)->GetProperty<ISurface>()).cachedCollider();
          ObjectInit* thing = LayOnTheFloor(kind, storey, ground.ClosestPoint({chest->xMin(), chest->yMin()}));
          if (!thing) continue;
          // What a finger touches of it, a fingertip round it, just under the chest's left edge.
          const float touched = Play::WorldPointOf(thing->entity()).x + ScreenButtons::kFingertip;
          ObjectInit* laid =
              LayOnTheFloor(kind, storey, thing->sortingPosition() + Vector2(chest->xMin() + under - touched, 0));
          Spawning::Destroy(*thing, {.forceDestroy = true});
          if (!laid) continue;
          tried.insert(kind.v);
          const std::string id = laid->GetObjectId().text();
          const std::string where = fmt::format("{}, storey {}, {}: {} reaching {:.2f} under the chest", GetParam(),
                                                storey, view, kind.v, under);
          camera.SettleWhereItRests();
          house.app.Wait(kRestSeconds);
          ObjectInit* rested = WholeHouse::ById(id);
          if (!rested) {
            faults.push_back(where + ": it is gone");
            continue;
          }
          if (!rested->maybeSpecialLocationRx().value()) {
            if (const Graphic* button = ScreenButtons::OverThingOrDrawing(rested->entity())) {
              faults.push_back(fmt::format("{}: it rests under {}", where, button->entity().path()));
            }
          }
          Spawning::Destroy(*rested, {.forceDestroy = true});
        }
      }
    }
  }
  EXPECT_EQ(tried.size(), hollow.size()) << "some hollow kinds found no place beside the chest";
  EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, HollowUnderTheChestTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
