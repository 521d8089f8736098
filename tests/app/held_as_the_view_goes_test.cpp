// What a finger holds as the view goes to another storey, or as the house is left, comes to rest in sight. On the
// storey of the signpost, a small thing, a big thing and a doll are each held by a finger while another finger takes
// the view away: by each board of the signpost to its storey, by the arrows (which wait for the let-go), by the home
// button and in again, by the question that the back key asks, by a pause, and by a restart. Let go where the finger is
// then, or put down by the way out, it lies in a room, shows where the view finds it, and has no button of the screen
// over it. At every shape of screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "play/targets.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Where the signpost stands, whose boards take the view to other storeys.
constexpr std::string_view kSignpost = "reception/signpost";
/// How far to the right of the signpost's foot the held thing is put down first.
constexpr float kBesideThePost = 2;
/// For the view to walk over two storeys and settle.
constexpr float kWalkSeconds = 6;

/// How the view leaves the storey while the finger holds the thing, as script lines for a second finger.
struct Way {
  std::string name;
  std::vector<std::string> lines;
  bool leavesTheHouse = false;
};

std::vector<Way> Ways(int storey) {
  std::vector<Way> ways;
  const std::string here = fmt::format("storey {}", storey);
  // The view goes while the finger holds the thing.
  for (const char* board : {"BookSign", "KitchenSign", "GardenSign"}) {
    ways.push_back({fmt::format("the {}", board),
                    {fmt::format("down 1 {}", board), "wait 0.05", "up 1", "wait 1", "expect not " + here}});
  }
  // It stays until the finger lets go.
  for (const char* arrow : {"FloorUp", "FloorDown"}) {
    ways.push_back({fmt::format("the {}", arrow),
                    {fmt::format("down 1 {}", arrow), "wait 0.05", "up 1", "wait 1", "expect " + here}});
  }
  const std::string enter = fmt::format("enter {}", storey);
  ways.push_back({"the home button", {"down 1 HomeButton", "wait 0.05", "up 1", "wait 1", enter}, true});
  // The back key asks whether to leave, and asks no more at a second press.
  ways.push_back({"the back key's question", {"back", "wait 1", "back", "wait 1"}});
  ways.push_back({"a pause", {"pause 5"}, true});
  ways.push_back({"a restart", {"restart", enter}, true});
  return ways;
}

/// The smallest and the biggest loose thing, and a doll, on the storey, by id.
std::vector<std::string> SampleOn(int storey) {
  std::string smallest;
  std::string biggest;
  std::string doll;
  float least = kInfinity;
  float most = 0;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
    const std::string id = object->GetObjectId().text();
    if (object->HasProperty<ICharacter>() && object->HasProperty<IDraggable>() && object->IsSnappedToSurface() &&
        !object->maybeSpecialLocationRx().value()) {
      if (doll.empty()) doll = id;
      continue;
    }
    if (!WholeHouse::IsLoose(*object) || !object->GetProperty<IDraggable>()->IsInteractable()) continue;
    const float area = WholeHouse::AreaOf(*object);
    if (area > 0 && area < least) {
      least = area;
      smallest = id;
    }
    if (area > most && object->sortingData().size.x <= 2.5f) {
      most = area;
      biggest = id;
    }
  }
  std::vector<std::string> sample;
  for (const std::string& id : {smallest, biggest, doll}) {
    if (!id.empty()) sample.push_back(id);
  }
  return sample;
}

class HeldAsTheViewGoesTest : public testing::TestWithParam<const char*> {};

TEST_P(HeldAsTheViewGoesTest, WhatAFingerHoldsAsTheViewGoesToAnotherStoreyOrTheHouseIsLeftComesToRestInSight) {
  const char* size = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, 0);
  const ObjectInit* signpost = WholeHouse::ById(std::string(kSignpost));
  ASSERT_TRUE(signpost);
  const int storey = WholeHouse::Floors().StoreyOf(signpost->entity());
  const std::string post = Play::SteadyTargetName(signpost->entity());
  house.player.Do("restart");
  house.player.Do(fmt::format("enter {}", storey));
  house.player.Do("wait 2");
  const std::vector<std::string> sample = SampleOn(storey);
  ASSERT_EQ(sample.size(), 3u);
  std::vector<std::string> faults;
  int judged = 0;
  for (const Way& way : Ways(storey)) {
    for (const std::string& id : sample) {
      // A way out of the house makes it anew.
      signpost = WholeHouse::ById(std::string(kSignpost));
      ObjectInit* thing = WholeHouse::ById(id);
      if (!signpost || !thing) continue;
      // Beside the signpost, so that a finger holds it while another taps a board.
      thing->LeaveCarrier(true);
      const Vector2 beside = Vector2(signpost->sortingPosition()) + Vector2(kBesideThePost, 0);
      thing->transform().SetPosition({beside - thing->sortingData().bottomOffset, thing->position().z});
      Carrying::LetFall(*thing, true);
      const std::string name = Play::SteadyTargetName(thing->entity());
      const std::string where = fmt::format("`{}` held by a finger as {} took the view", name, way.name);
      std::vector<std::string> lines = {"look " + post,          "wait 1",   "down 0 " + name,
                                        "move 0 80%,45% in 0.3", "wait 0.2", "expect dragged " + name};
      lines.insert(lines.end(), way.lines.begin(), way.lines.end());
      if (!way.leavesTheHouse) lines.insert(lines.end(), {fmt::format("wait {}", kWalkSeconds), "up 0"});
      lines.emplace_back("wait 2");
      if (!WholeHouse::TryLines(house.player, lines, where, faults, 2)) continue;
      if (house.player.fingers().contains(0)) house.player.Do("up 0");
      if (!(thing = WholeHouse::ById(id))) continue;
      try {
        house.player.Do("look " + name);
      } catch (const Play::ScriptError&) {
      }
      house.player.Do("wait 1.5");
      if (!(thing = WholeHouse::ById(id))) continue;
      ++judged;
      Entity& entity = thing->entity();
      const Vector3 at = thing->position();
      const auto place =
          fmt::format("{} rests at {:.2f},{:.2f} in `{}`", where, at.x, at.y, WholeHouse::HolderOf(*thing));
      if (!WholeHouse::Floors().WallsAt(Vector2(at))) faults.push_back(place + ", outside every room");
      if (!entity.activeInHierarchy() || !Play::IsInView(entity)) {
        faults.push_back(place + ", out of view");
      } else if (Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) == 0) {
        faults.push_back(fmt::format("{}, behind {}", place,
                                     fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
      }
      if (const Graphic* button = ScreenButtons::OverThingOrDrawing(entity)) {
        faults.push_back(fmt::format("{}, under {}", place, button->entity().path()));
      }
      // Back to the storey of the signpost for the next.
      if (WholeHouse::Floors().currentFloor() != storey) {
        house.player.Do("down 1 HomeButton");
        house.player.Do("up 1");
        house.player.Do("wait 1");
        house.player.Do(fmt::format("enter {}", storey));
      }
    }
  }
  EXPECT_GT(judged, 0);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, HeldAsTheViewGoesTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
