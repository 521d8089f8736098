// What the tray keeps a finger may take by any of its parts. Taken whole, it goes where the finger lets it go; taken by
// a part that is not the whole of it, as the robot by its cleaning tool, the part goes back to it, and the thing
// itself, which the touch took out of the tray, must not stay where its slot was, out of the tray and in no room of the
// house: there, as the tray shuts, it would stand up over the front of the floor and hide what lies there. Each
// template of the content that the tray takes, and each thing of the house that may go into it, is stored, and every
// part of it that shows is pressed and let go again just beside where it was, in the open tray, and once more, with the
// tray shut meanwhile, by each part that took it out but not whole; then the tray is shut, and draws nothing that it
// keeps, and nothing stands in view that lies neither in the tray nor in the house. At every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "core/sequences.h"

#include "engine/content/content.h"
#include "engine/system/screen.h"
#include "game/actions/clickable_part.h"
#include "game/flow/save_rules.h"
#include "game/interaction/carrying.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "game/tray/character_selection.h"
#include "game/tray/tray_parts.h"
#include "game/world/floor_manager.h"
#include "play/targets.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// The storey of the ward, whose robot a finger takes by its tools.
constexpr int kStorey = 2;
/// Of a thing's first button: as many as the robot has tools and more.
constexpr int kTurns = 8;
/// How far a finger takes what it presses, in units of the world.
constexpr float kBeside = 0.3f;

class TakenOutOfTheTrayTest : public testing::TestWithParam<const char*> {};

/// One of each kind: what the content names the same, told apart only by the id that a maker gives each.
std::string KindOf(const ObjectInit& object) {
  const std::string id = object.GetObjectId().text();
  return id.substr(0, id.find('%'));
}

/// In the tray, or in the house, where what holds it keeps it, or held or on its way down. What a finger lets go of
/// stands alone in the scene only until it lands.
bool HasAPlace(const ObjectInit& thing) {
  if (thing.maybeSpecialLocationRx().value() || thing.entity().parent()) return true;
  const IDraggable* own = Carrying::OwnDraggable(thing);
  return own && (own->IsDragged() || own->isFalling());
}

/// Whether the tray keeps it, or it rides on what the tray keeps.
bool IsInTheTray(const ObjectInit& thing) {
  const Option<ItemPositionRuntime> place = thing.maybeSpecialLocationRx().value();
  return place && (place->AsLocationInTab() || std::holds_alternative<NestedItemPositionStub>(*place));
}

/// Whether the holder takes the whole of it: by their kinds, and with room for it now.
bool Takes(ObjectInit& holderObject, const ObjectInit& thing) {
  auto* holder = holderObject.GetProperty<ICustomSnapperHolder>();
  const auto* snapper = thing.GetProperty<ICustomSnapper>();
  return holder && snapper && &holderObject != &thing && !Carrying::IsOrRestsOn(holderObject, thing) &&
         SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) &&
         AsCanSnap(holder->CanSnapSomethingOnIt(thing));
}

/// What a touch may take it by: each collider of its own that shows.
std::vector<Entity*> PartsOf(const ObjectInit& thing) {
  std::vector<Entity*> parts;
  for (TriggerForwarder* forwarder : thing.entity().GetComponentsInChildren<TriggerForwarder>(Inactive::Skip)) {
    if (forwarder->parentObject() == &thing && Play::IsInView(forwarder->entity())) {
      parts.push_back(&forwarder->entity());
    }
  }
  return parts;
}

/// Scrolls the row of the open tray until the thing shows on the shelf.
void BringIntoView(HeadlessApp& app, const ObjectInit& thing) {
  constexpr int kSteps = 20;
  ScrollView& row = *WholeHouse::OfTheHouse<CharacterSelectionWorldCanvasPart>().scrollRect;
  for (int step = 0; step <= kSteps && !Play::IsInView(thing.entity()); ++step) {
    row.SetNormalizedPosition(UiAxis::Horizontal, static_cast<float>(step) / kSteps);
    app.Step();
  }
}

/// The buttons of the tabs that the open tray shows.
std::vector<Entity*> TabsInView() {
  std::vector<Entity*> tabs;
  for (Entity* entity : Play::AllEntities()) {
    if (entity->GetComponent<CharacterSelectionButton>() && Play::IsInView(*entity)) tabs.push_back(entity);
  }
  return tabs;
}

TEST_P(TakenOutOfTheTrayTest, WhatAFingerTakesOutOfTheTrayByAnyPartGoesBackInOrComesDownInTheHouse) {
  const char* size = GetParam();
  const glm::ivec2 screen = ParseScreenSize(size);
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, kStorey);
  std::vector<Handle<ObjectInit>> things;
  std::set<std::string> kinds;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<IDraggable>() && MayGoIntoTheTray(*object) && kinds.insert(KindOf(*object)).second) {
      things.emplace_back(*object);
    }
  }
  ObjectResolver& resolver = Deref(things.front()).resolver();
  std::vector<Handle<ObjectInit>> made;
  for (const std::string& file : HouseMakers::Read(Use<Content>()).spawnables) {
    ObjectInit* thing = Spawning::Spawn({5000, 5000, 500}, TemplateAddress{file}, resolver);
    if (!thing) continue;
    made.emplace_back(*thing);
    if (thing->HasProperty<IDraggable>() && MayGoIntoTheTray(*thing) && kinds.insert(KindOf(*thing)).second) {
      things.emplace_back(*thing);
    }
  }
  house.app.Step();
  CharacterSelectionSurfaceCollider& tray = WholeHouse::OfTheHouse<CharacterSelectionSurfaceCollider>();
  house.player.Do("tap TrayButton");
  house.player.Do("wait 0.5");
  std::vector<std::string> faults;
  int pressed = 0;
  std::vector<std::pair<Handle<ObjectInit>, Entity*>> byAPart;  ///< What took a thing out of the tray but not whole.
  // Presses each part of it that shows and lets go beside it.
  const auto pressEachPart = [&](const Handle<ObjectInit>& thing, const std::string& name) {
    BringIntoView(house.app, *thing);
    for (Entity* part : PartsOf(*thing)) {
      if (!thing || !thing->maybeSpecialLocationRx().value()) return;
      BringIntoView(house.app, *thing);
      const std::string partName = Play::TargetName(*part);
      // Just beside, over the shelf still: taken whole, it goes back into the tray.
      const Option<Vector2> beside = Play::ScreenPointOf(*part, {kBeside, 0});
      if (!beside) continue;
      try {
        house.player.Do(fmt::format("down 0 {}", partName));
      } catch (const Play::ScriptError&) {
        continue;  // Under a button of the screen, or covered by another.
      }
      ++pressed;
      house.app.Step();
      if (const IDraggable* own = Carrying::OwnDraggable(*thing);
          own && !own->IsDragged() && !thing->maybeSpecialLocationRx().value()) {
        byAPart.emplace_back(thing, part);
      }
      house.player.Do(fmt::format("move 0 {:.0f},{:.0f} in 0.1", beside->x, screen.y - beside->y));
      house.player.Do("up 0");
      house.player.Do("wait 1.5");
      if (thing && !HasAPlace(*thing)) {
        const Vector3 at = thing->position();
        faults.push_back(fmt::format("{}, taken by {}, lies neither in the tray nor in the house, at {:.2f},{:.2f}",
                                     name, partName, at.x, at.y));
        tray.onLand.Push(thing);  // For its other parts.
        house.app.Wait(1);
      }
    }
  };
  for (const Handle<ObjectInit>& thing : things) {
    if (!thing) continue;
    const std::string name = Play::SteadyTargetName(thing->entity());
    if (!thing->maybeSpecialLocationRx().value()) tray.onLand.Push(thing);
    if (!thing->maybeSpecialLocationRx().value()) continue;  // What a holder keeps, it gives up to no drop.
    house.app.Wait(2);                                       // For the row to grow and take it.
    // What a tap on it changes, as the robot's arrows its tool, gives it other parts: each of its first button's turns.
    for (int turn = 0; turn < kTurns && thing; ++turn) {
      pressEachPart(thing, name);
      const Option<std::vector<ClickableData>> buttons = thing ? thing->GetActiveClickableParts() : None;
      if (!buttons || buttons->empty() || !thing->maybeSpecialLocationRx().value()) break;
      // As a tap before it went in would have: the tray's drop area takes touches in front of it.
      buttons->front().init->Start(thing->commonArgs(), false);
      house.player.Do("wait 1.5");
    }
  }
  // The same, with the tray shut by another finger while the part is held: let go then, it comes down in a room.
  const FloorManager& floors = WholeHouse::Floors();
  for (const auto& [thing, part] : byAPart) {
    if (!thing || !thing->maybeSpecialLocationRx().value()) continue;
    BringIntoView(house.app, *thing);
    const Option<Vector2> beside = Play::ScreenPointOf(*part, {kBeside, 0});
    if (!part->activeInHierarchy() || !beside) continue;
    const std::string name = Play::SteadyTargetName(thing->entity());
    const std::string partName = Play::TargetName(*part);
    house.player.Do(fmt::format("down 0 {}", partName));
    house.player.Do(fmt::format("move 0 {:.0f},{:.0f} in 0.1", beside->x, screen.y - beside->y));
    house.player.Do("tap TrayButton");
    house.player.Do("wait 0.5");
    house.player.Do("up 0");
    house.player.Do("wait 1.5");
    if (!thing) continue;
    const Vector3 at = thing->position();
    if (!HasAPlace(*thing) || (!thing->maybeSpecialLocationRx().value() && !floors.WallsAt(Vector2(at)))) {
      faults.push_back(fmt::format("{}, taken by {} as the tray shut, lies in no room, at {:.2f},{:.2f}", name,
                                   partName, at.x, at.y));
    }
    house.player.Do("tap TrayButton");
    house.player.Do("wait 0.5");
  }
  house.player.Do("tap TrayButton");
  house.player.Do("wait 1");
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const std::string name = Play::SteadyTargetName(object->entity());
    if (object->maybeSpecialLocationRx().value()) {
      if (!IsInTheTray(*object) || !object->entity().activeInHierarchy()) continue;
      if (IsInTheTray(*object)) faults.push_back(name + " is drawn in the shut tray");
    } else if (!HasAPlace(*object) && object->HasProperty<IDraggable>() && Play::IsInView(object->entity())) {
      faults.push_back(name + " stands in view with the tray shut, neither in it nor in the house");
    }
  }
  for (const Handle<ObjectInit>& thing : made) {
    if (thing && !thing->maybeSpecialLocationRx().value()) Spawning::Destroy(*thing, {.forceDestroy = true});
  }
  EXPECT_GT(pressed, 0);
  EXPECT_FALSE(byAPart.empty()) << size << ": nothing was taken out of the tray by a part of it.";
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

// A doll is taken out of the tray by whichever part a finger takes, and what drags her is what drags all of her: let go
// over a holder that takes her, a seat, a bed or the climbing rope, she is in it where it puts her, and nothing lets
// her fall out of it again; let go over the floor, she lands in its room. Each holder of the house that takes a doll
// gets one, by the next of her parts, out of either tab in turn; then each doll is let go over the floor of the view.
TEST_P(TakenOutOfTheTrayTest, WhatIsLetGoOverAHolderByAPartStaysInItAndOverTheFloorLandsInItsRoom) {
  const char* size = GetParam();
  const glm::ivec2 screen = ParseScreenSize(size);
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, 0);
  Play::Player& player = house.player;
  CharacterSelectionSurfaceCollider& drop =
      *WholeHouse::OfTheHouse<CharacterSelectionWorldCanvasPart>().surfaceCollider;
  // The shelf's drop area takes part only while the tray stands open.
  const auto setOpen = [&](bool open) {
    if (drop.entity().activeInHierarchy() == open) return;
    player.Do("tap TrayButton");
    player.Do("wait 1");
  };
  std::vector<Handle<ObjectInit>> dolls;
  std::vector<Handle<ObjectInit>> holders;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->maybeSpecialLocationRx().value()) continue;
    if (object->HasProperty<ICharacter>()) {
      dolls.emplace_back(*object);
    } else if (WholeHouse::SeatsDolls(*object)) {
      holders.emplace_back(*object);
    }
  }
  ASSERT_FALSE(dolls.empty());
  std::vector<std::string> faults;
  int turn = 0;
  int placed = 0;
  // Stores it in the next tab, brings it into view on the open shelf, and gives the next of its parts that shows.
  const auto takeOut = [&](const Handle<ObjectInit>& doll) -> Entity* {
    setOpen(true);
    const std::vector<Entity*> tabs = TabsInView();
    if (!tabs.empty()) player.Do("tap " + Play::TargetName(*tabs[turn % tabs.size()]));
    if (doll && !IsInTheTray(*doll)) drop.onLand.Push(doll);
    player.Do("wait 1");
    if (!doll || !IsInTheTray(*doll)) return nullptr;
    BringIntoView(house.app, *doll);
    const std::vector<Entity*> parts = PartsOf(*doll);
    return parts.empty() ? nullptr : parts[turn % parts.size()];
  };
  // Whether it lies in the tray, in a holder, or on a surface within the walls of a room.
  const auto landed = [](const ObjectInit& doll) {
    return IsInTheTray(doll) || Carrying::CarrierOf(doll) ||
           (doll.IsSnappedToSurface() && WholeHouse::Floors().WallsAt(Vector2(doll.position())));
  };
  for (const Handle<ObjectInit>& holder : holders) {
    for (size_t tries = 0; holder && tries < dolls.size(); ++tries) {
      const Handle<ObjectInit> doll = dolls[++turn % dolls.size()];
      if (!doll || !Takes(*holder, *doll)) continue;
      setOpen(false);
      if (!WholeHouse::LookAt(player, *holder)) break;
      Entity* part = takeOut(doll);
      if (!part || !doll || !holder) break;
      const TriggerForwarder* snapping = doll->GetProperty<ICustomSnapper>()->GetSpecificTriggerForwarder();
      Entity& hips = snapping ? snapping->entity() : doll->entity();
      const std::string name = Play::SteadyTargetName(doll->entity());
      const std::string partName = Play::TargetName(*part);
      const std::string holderName = Play::SteadyTargetName(holder->entity());
      try {
        player.Do("down 0 " + partName);
      } catch (const Play::ScriptError&) {
        break;  // Under a button of the screen, or covered by another.
      }
      player.Do(fmt::format("move 0 {} in 0.3", holderName));
      player.Do("wait 0.3");
      // What the holder takes her by comes over it: her hips.
      const Option<Vector2> over = Play::ScreenPointOf(holder->entity());
      const Option<Vector2> at = Play::ScreenPointOf(hips);
      if (over && at) {
        const Vector2 finger = *over * 2.f - *at;
        player.Do(fmt::format("move 0 {:.0f},{:.0f} in 0.1", finger.x, screen.y - finger.y));
      }
      player.Do("wait 0.3");
      player.Do("up 0");
      player.Do("wait 1.5");
      if (!doll || !holder) break;
      const Vector3 stands = doll->position();
      if (Carrying::CarrierOf(*doll) == holder.get()) {
        ++placed;
        // Where it put her: a fall meanwhile takes her down, out of its reach, as from the rope to the floor.
        const Option<Bounds> reach = WholeHouse::TouchedPartOf(*holder);
        const Vector3 hipsAt = Play::WorldPointOf(hips);
        if (reach && !reach->Contains({hipsAt.x, hipsAt.y, reach->center.z})) {
          faults.push_back(fmt::format("{}, taken by {} out of the tray and put in {}, lies out of it at {:.2f},{:.2f}",
                                       name, partName, holderName, stands.x, stands.y));
        }
      } else if (!landed(*doll)) {
        faults.push_back(fmt::format("{}, taken by {} out of the tray over {}, lies in no room, at {:.2f},{:.2f}", name,
                                     partName, holderName, stands.x, stands.y));
      }
      break;
    }
  }
  for (const Handle<ObjectInit>& doll : dolls) {
    ++turn;
    Entity* part = doll ? takeOut(doll) : nullptr;
    if (!part || !doll) continue;
    const std::string name = Play::SteadyTargetName(doll->entity());
    const std::string partName = Play::TargetName(*part);
    try {
      player.Do("down 0 " + partName);
    } catch (const Play::ScriptError&) {
      continue;
    }
    player.Do("move 0 50%,45% in 0.3");
    player.Do("up 0");
    player.Do("wait 1.5");
    if (doll && (!landed(*doll) || IsInTheTray(*doll))) {
      const Vector3 stands = doll->position();
      faults.push_back(fmt::format("{}, taken by {} out of the tray over the floor, lies in no room, at {:.2f},{:.2f}",
                                   name, partName, stands.x, stands.y));
    }
  }
  EXPECT_GT(placed, 0) << size << ": no holder took the doll that was let go over it.";
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, TakenOutOfTheTrayTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
