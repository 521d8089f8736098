// Getting about in the house.
#include <cstdlib>

#include "engine/ui/canvas.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

constexpr int kMostFramesToChangeStorey = 600;
/// Culling takes a few frames to switch on what has come into view.
constexpr int kFramesToAppear = 3;

template <class T>
T* FindInScenes() {
  for (const Entity* entity : AllEntities()) {
    if (T* found = entity->GetComponent<T>()) return found;
  }
  return nullptr;
}

/// Goes through each storey on the way, as the game does, but with no time spent on moving the camera.
void GoToStorey(Player& player, FloorManager& floors, CameraController& camera, int storey) {
  const int from = floors.currentFloor();
  Task<bool> walk = floors.WalkTo(storey, [&camera](Floor& floor) { return camera.SwitchFloor(floor, true); });
  const int mostFrames = (std::abs(storey - from) + 1) * kMostFramesToChangeStorey;
  for (int frame = 0; !walk.isDone() && frame < mostFrames; ++frame) player.app().Step();
  if (walk.isDone() && walk.TakeResult()) return;
  // A step that has begun would leave both storeys live if it were not let finish.
  if (!walk.isDone()) Spawn(floors.lifetime(), std::move(walk));
  throw ScriptError(fmt::format("Storey {} is out of reach from storey {}.", storey, from));
}

bool LookInHouse(Player& player, Entity& entity) {
  auto* floors = FindInScenes<FloorManager>();
  auto* camera = FindInScenes<CameraController>();
  if (!floors || !camera) return false;
  const Canvas* canvas = entity.GetComponentInParent<Canvas>(Inactive::Include);
  if ((canvas && canvas->mode() != CanvasMode::World) || entity.IsWithin(camera->entity())) return true;

  // The way to its storey takes frames, in which it may go, as a food that a doll eats.
  const Handle<Entity> looked(entity);
  const std::string path = entity.path();
  GoToStorey(player, *floors, *camera, floors->GetFloorByPosition(entity.transform().position().y));
  if (!looked) throw ScriptError(fmt::format("`{}` went on the way to its storey.", path));
  Spawn(camera->lifetime(),
        camera->SwitchFloor(floors->floor(floors->currentFloor()), true, FloorPosition(ViewPointOf(*looked).x)));
  return true;
}

Finding IsOnStorey(Player&, Words& words) {
  const float wanted = words.NextNumber("a storey's number");
  const auto* floors = FindInScenes<FloorManager>();
  if (!floors) return {false, "the house is not loaded"};
  return {static_cast<float>(floors->currentFloor()) == wanted, fmt::format("it is storey {}", floors->currentFloor())};
}

void Enter(Player& player, Words& words) {
  const long storey = std::lround(words.NextNumber("a storey's number"));
  const std::string button = fmt::format("Storey{}{}", storey, words.Accept("right") ? "Right" : "Left");
  player.Do("until exists PlayButton");
  if (!player.Holds("tappable " + button)) {
    player.Do("until tappable PlayButton");
    player.Do("tap PlayButton");
    player.Do("wait 1");
  }
  player.Do("tap " + button);
  player.Do(fmt::format("until storey {}", storey));
  player.Do("until not active LoadingScreen");
  player.app().Step(kFramesToAppear);
}

}  // namespace

void AddHouseTerms(Vocabulary& vocabulary) {
  vocabulary.commands.push_back({"enter STOREY [right]", "tap through the menu into that storey", Enter});
  vocabulary.facts.push_back({"storey NUMBER", "this is the current storey; the street is 0", IsOnStorey});
  vocabulary.viewfinders.emplace_back(LookInHouse);
}

}  // namespace Vozira::Play
