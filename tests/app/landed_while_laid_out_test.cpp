// A chair let go behind the kitchen's snack table while the snack crate's foods are still flying out to their places:
// what stands behind the table, a hot dog that the table, a doll and an egg hide in part, is not hidden whole by the
// chair, nor by what the crate lays out once it lands. What is on its way hides nothing yet, and is judged where it
// comes down. At every shape of screen, for several places where the finger lets the chair go. Then every maker of the
// house that sends what a tap makes on its way to its place, a chair let go over what it sends while that is on its
// way: all that showed before, the chair and what the maker laid out rest where they show.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/actions/spawn_actions.h"
#include "game/devices/camera/photo_camera.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/spawning.h"
#include "game/states/clickable.h"
#include "game/world/floor_manager.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kKitchenStorey = 1;
constexpr float kRestSeconds = 2;

/// What the crate lays out, all taken away first, so that it lays each out again.
constexpr const char* kLaidOut[] = {"things/kitchen/bun_bottom", "things/kitchen/sausage", "things/kitchen/lettuce",
                                    "things/kitchen/cookie"};

struct Standing {
  const char* what;
  Vector2 foot;
};

/// As a long play left them round the table.
constexpr Standing kHotDog{"things/kitchen/hot_dog.json", {-37.44f, 12.74f}};
constexpr Standing kChair{"things/living_room/chair.json", {-33.24f, 12.30f}};
constexpr Standing kElsa{"dolls/people/elsa.json", {-38.61f, 12.30f}};

/// Where the finger lets the chair go, from the middle of the hot dog, as the crate's foods fly out.
constexpr Vector2 kLetGo[] = {{-0.8f, -0.7f}, {-0.4f, -0.7f}, {0.f, -0.7f}, {0.4f, -0.7f}, {-0.4f, -0.4f}};

float SeenShare(const ObjectInit& object) {
  return Play::SeenShareOf(object.entity(), WholeHouse::DoorsAround(object));
}

std::string Describe(const ObjectInit& object) {
  return fmt::format("{} at {:.2f},{:.2f}, {:.2f} seen, behind {}", Play::SteadyTargetName(object.entity()),
                     object.position().x, object.position().y, SeenShare(object),
                     fmt::join(Play::HidersOf(object.entity(), WholeHouse::DoorsAround(object)), ", "));
}

class LandedWhileLaidOutTest : public testing::TestWithParam<const char*> {};

TEST_P(LandedWhileLaidOutTest, AChairLetGoAsTheSnackCrateLaysOutHidesNothingWhole) {
  for (const Vector2& letGo : kLetGo) {
    SCOPED_TRACE(fmt::format("let go {:.1f},{:.1f} from the hot dog", letGo.x, letGo.y));
    WholeHouse::ErrorLog errors;
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, GetParam(), kKitchenStorey);
    house.player.Do("look SnackCrate");
    house.player.Do("wait 1");
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      for (const char* each : kLaidOut) {
        if (object->GetObjectId().text().starts_with(each)) Spawning::Destroy(*object, {.forceDestroy = true});
      }
    }
    ISurface* ground = WholeHouse::Floors().groundOf(kKitchenStorey);
    ASSERT_TRUE(ground);
    ObjectResolver& resolver = ground->GetInit().resolver();
    const auto stand = [&](const Standing& each) {
      ObjectInit* object = nullptr;
      for (ObjectInit* found : WholeHouse::AllObjects()) {
        if (found->GetObjectId().text().starts_with(each.what)) object = found;
      }
      if (!object) object = Spawning::Spawn({each.foot, 0}, TemplateAddress{each.what}, resolver);
      if (object) WholeHouse::StandAt(*object, *ground, each.foot);
      return object;
    };
    ObjectInit* hotDog = stand(kHotDog);
    ObjectInit* chair = Spawning::Spawn({kChair.foot, 0}, TemplateAddress{kChair.what}, resolver);
    ASSERT_TRUE(hotDog && chair && stand(kElsa));
    WholeHouse::StandAt(*chair, *ground, kChair.foot);
    house.player.Do("wait 1");
    const Handle<ObjectInit> hotDogHandle(*hotDog);
    ASSERT_GT(SeenShare(*hotDog), 1.f / 3) << Describe(*hotDog);

    const std::string chairName = Play::SteadyTargetName(chair->entity());
    house.player.Do(fmt::format("down 0 {}@seen", chairName));
    house.player.Do(fmt::format("move 0 {}@{},{} in 0.3", Play::SteadyTargetName(hotDog->entity()), letGo.x, letGo.y));
    house.player.Do("wait 0.2");
    // A second finger taps the crate, and the first lets the chair go while the foods fly.
    house.player.Do("down 1 SnackCrate@seen");
    house.player.Do("wait 0.05");
    house.player.Do("up 1");
    house.player.Do("wait 0.3");
    const std::vector<Handle<ObjectInit>>& onTheirWay = chair->commonArgs().sortingEventHandler.onTheirWay;
    ASSERT_TRUE(std::ranges::any_of(onTheirWay, [](const Handle<ObjectInit>& each) { return !!each; }))
        << "the crate sent nothing on its way";
    house.player.Do("up 0");
    house.player.Do(fmt::format("wait {}", kRestSeconds));

    ASSERT_TRUE(hotDogHandle);
    EXPECT_GT(SeenShare(*hotDog), 0) << Describe(*hotDog) << "; the chair at " << chair->position().x << ","
                                     << chair->position().y;
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
  }
}

/// The address without its file's ending, as content names a template.
std::string Stem(const TemplateAddress& address) {
  const std::string& v = address.v;
  return v.ends_with(".json") ? v.substr(0, v.size() - 5) : v;
}

/// What a tap on it sends on its way to its place, by template, or none where a tap on it makes nothing so.
Option<std::vector<std::string>> SentOnItsWayBy(const ObjectInit& maker) {
  if (dynamic_cast<const PhotoCameraInit*>(&maker)) return std::vector<std::string>{};
  const auto* clickable = dynamic_cast<const Clickable*>(maker.GetProperty<IClickable>());
  if (!clickable) return None;
  Option<std::vector<std::string>> sent;
  for (const auto& action : clickable->actions().actions()) {
    const auto* spawn = dynamic_cast<const SpawnObjectsAtTransform*>(action.get());
    if (!spawn) continue;
    if (!sent) sent = std::vector<std::string>{};
    for (const auto& each : spawn->templates()) sent->push_back(Stem(each.address()));
  }
  return sent;
}

/// The makers of the storey, by name, that may send what a tap makes on its way.
std::vector<std::string> MakersOf(int storey) {
  std::vector<std::pair<float, std::string>> found;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!SentOnItsWayBy(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
    found.emplace_back(object->position().x, Play::SteadyTargetName(object->entity()));
  }
  return WholeHouse::LeftToRight(std::move(found));
}

bool IsToLookAt(const ObjectInit& object) {
  const auto* draggable = object.GetProperty<IDraggable>();
  return draggable && !draggable->IsDragged() && object.entity().activeInHierarchy() &&
         !object.maybeSpecialLocationRx().value() && !Spawning::IsOnItsWayOut(object) &&
         Play::IsInView(object.entity());
}

class SentOnItsWayTest : public testing::TestWithParam<const char*> {};

TEST_P(SentOnItsWayTest, AChairLetGoOverWhatAMakerSendsOnItsWayHidesNothingWhole) {
  const char* size = GetParam();
  std::vector<std::pair<int, std::string>> makers;
  std::vector<int> storeys;
  {
    WholeHouse::PlayedApp house;
    WholeHouse::Start(house, size);
    storeys = WholeHouse::Storeys();
  }
  for (const int storey : storeys) {
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, size, storey);
    for (std::string& name : MakersOf(storey)) makers.emplace_back(storey, std::move(name));
  }
  std::vector<std::string> sent;
  for (const auto& [storey, name] : makers) {
    SCOPED_TRACE(fmt::format("storey {} at {}: {}", storey, size, name));
    WholeHouse::ErrorLog errors;
    WholeHouse::PlayedApp house;
    WholeHouse::Enter(house, size, storey);
    house.player.Do("look " + name);
    house.player.Do("wait 1");
    ObjectInit* maker = WholeHouse::ObjectOf(Play::FindEntity(name));
    ASSERT_TRUE(maker);
    // Room for all that it makes.
    const std::vector<std::string> templates = *SentOnItsWayBy(*maker);
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto source = object->GetSource().AsTemplateAddress();
      if (source && std::ranges::find(templates, Stem(*source)) != templates.end()) {
        Spawning::Destroy(*object, {.forceDestroy = true});
      }
    }
    ISurface* ground = WholeHouse::Floors().groundOf(storey);
    ASSERT_TRUE(ground);
    ObjectInit* chair = Spawning::Spawn(maker->position(), TemplateAddress{kChair.what}, ground->GetInit().resolver());
    ASSERT_TRUE(chair);
    WholeHouse::StandAt(*chair, *ground, {maker->position().x + 1.5f, ground->cachedCollider().bounds().min().y});
    house.player.Do("wait 1");
    std::vector<Handle<ObjectInit>> seen;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsToLookAt(*object) && SeenShare(*object) > 0) seen.emplace_back(*object);
    }

    const std::string chairName = Play::SteadyTargetName(chair->entity());
    house.player.Do(fmt::format("down 0 {}@seen", chairName));
    // Beside it, so that the chair covers none of it as it is tapped.
    house.player.Do(fmt::format("move 0 {}@2,0.5 in 0.3", name));
    house.player.Do(fmt::format("down 1 {}@seen", name));
    house.player.Do("wait 0.05");
    house.player.Do("up 1");
    const std::vector<Handle<ObjectInit>>& onTheirWay = chair->commonArgs().sortingEventHandler.onTheirWay;
    const auto isAnyOnItsWay = [&] { return std::ranges::any_of(onTheirWay, [](const auto& each) { return !!each; }); };
    for (int frame = 0; frame < 3 / kFrameSeconds && !isAnyOnItsWay(); ++frame) house.app.Step();
    if (!isAnyOnItsWay()) {
      house.player.Do("up 0");
      continue;
    }
    sent.push_back(name);
    // Over the first thing on its way, a moment later, as it nears its place.
    house.player.Do("wait 0.2");
    std::vector<Handle<ObjectInit>> made;
    for (const Handle<ObjectInit>& each : onTheirWay) {
      if (each) made.push_back(each);
    }
    if (!made.empty()) {
      house.player.Do(fmt::format("move 0 {}", Play::SteadyTargetName(made.front()->entity())));
    }
    house.player.Do("up 0");
    house.player.Do(fmt::format("wait {}", kRestSeconds));

    made.emplace_back(*chair);
    for (const Handle<ObjectInit>& each : made) seen.push_back(each);
    std::vector<std::string> hidden;
    for (const Handle<ObjectInit>& each : seen) {
      if (each && IsToLookAt(*each) && SeenShare(*each) == 0) hidden.push_back(Describe(*each));
    }
    EXPECT_THAT(hidden, testing::IsEmpty());
    EXPECT_THAT(errors.Take(), testing::IsEmpty());
  }
  EXPECT_THAT(sent, testing::Not(testing::IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LandedWhileLaidOutTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, SentOnItsWayTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
