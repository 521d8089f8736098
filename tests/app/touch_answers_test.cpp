// Every thing that a finger can reach in the house answers a tap with motion and a sound: a child learns what a thing
// does by touching it, and a still or silent one seems broken.
#include <gmock/gmock.h>

#include <map>
#include <set>
#include <sstream>

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "game/world/floor_manager.h"
#include "toolkit/ui/ui_button.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using testing::IsEmpty;

/// Seconds in which nothing is touched, to see what moves by itself; and seconds that a touch has to answer in.
constexpr double kWatchSeconds = 0.3;
constexpr double kAnswerSeconds = 0.6;
/// Motion is looked for in every so many frames, since the looking is slow; a tween lasts longer.
constexpr int kFramesPerLook = 3;
/// Units, degrees and shares of scale by which an entity must change to count as moving.
constexpr float kLeastMotion = 0.005f;

/// Where an entity stands, as far as the eye can tell.
struct Pose {
  Vector3 position;
  float angle = 0;
  Vector3 scale;

  bool IsFar(const Pose& other) const {
    return glm::distance(position, other.position) > kLeastMotion || std::abs(angle - other.angle) > kLeastMotion ||
           glm::distance(scale, other.scale) > kLeastMotion;
  }
};

std::map<const Entity*, Pose> Poses() {
  std::map<const Entity*, Pose> poses;
  for (const Entity* entity : Play::AllEntities()) {
    if (!entity->activeInHierarchy()) continue;
    const Transform& transform = entity->transform();
    poses.emplace(entity, Pose{transform.position(), transform.localAngle(), transform.localScale()});
  }
  return poses;
}

/// What stands elsewhere than `before` at some frame over `seconds`, also for a moment only.
std::set<const Entity*> MovingOver(HeadlessApp& app, double seconds, const std::map<const Entity*, Pose>& before) {
  std::set<const Entity*> moving;
  for (int frame = 0; frame < seconds / kFrameSeconds; ++frame) {
    app.Step();
    if (frame % kFramesPerLook != 0) continue;
    for (const auto& [entity, pose] : Poses()) {
      const auto was = before.find(entity);
      if (was != before.end() && was->second.IsFar(pose)) moving.insert(entity);
    }
  }
  return moving;
}

/// The storey itself, its root group and its floor, on which a finger scrolls the house.
bool IsTheStorey(const Entity& entity) {
  return entity.name() == "Things" ||
         (entity.name() == "Ground" && entity.parent() && entity.parent()->name() == "Things");
}

/// What a finger can touch: an object, or a button that can be pressed now.
bool CanBeTouched(Entity& entity) {
  if (const auto* button = entity.GetComponent<Button>()) return button->interactable();
  if (const auto* button = entity.GetComponent<UIButton>()) return button->currentState() != UIButton::State::Disabled;
  return (WholeHouse::ObjectOf(entity) && !IsTheStorey(entity)) || entity.GetComponent<IClickHandler>();
}

/// For now: what does not answer a tap with both yet, by the name that a script gives it. Each that is given its
/// answer leaves the list, and the list goes once it is empty.
const std::set<std::string, std::less<>> kStillToAnswer{
    "ArmLamp",
    "BabyScale",
    "BalloonNozzle",
    "Basket",
    "Bin",
    "Birdsong",
    "Cabin",
    "CarTrack",
    "Conveyor",
    "CostumeRack",
    "Cubby",
    "Desk",
    "DeskStool",
    "DnaEditor",
    "DrawingBoard",
    "DripStand",
    "DriverSeat",
    "ExamChair",
    "Far/mud_splash",
    "FirstSlot",
    "FishBowl",
    "FloorDirt",
    "FoosballTable",
    "Freezer",
    "Furnishings/Pinwheel",
    "GravityChamber",
    "Ground/MathBoard",
    "HeightGaugeStand",
    "HeightTag",
    "Hoop",
    "Jar",
    "Joystick",
    "JuiceMachine",
    "KitShelf",
    "Lane1",
    "Lane2",
    "Lane3",
    "Laptop",
    "MilkChurn",
    "MilkMachine",
    "MuddyFloor",
    "Near/mud_splash",
    "Next",
    "NightLantern",
    "PictureBook",
    "PitchField",
    "Plot1",
    "Plot2",
    "Scale",
    "Scales",
    "SecondSlot",
    "SignSlot",
    "SpringScale",
    "TicketPrinter",
    "Treadmill",
    "WC",
    "WallDirt",
    "WardBed",
    "WardBedTop",
    "WardrobeButtons/Previous",
};

/// Taps every thing that can be touched on each storey, from one end to the other, and names each that answers
/// without motion or without a sound.
class Prodder {
 public:
  Prodder(HeadlessApp& app, Play::Player& player) : _app(app), _player(player) {}

  std::vector<std::string> ProdStorey(int storey) {
    _storey = storey;
    if (!Floors()) Enter();
    std::vector<std::string> unanswered;
    for (const std::string& name : Candidates()) {
      if (_tried.contains(name)) continue;
      _tried.insert(name);
      if (!BringIntoView(name)) continue;
      if (const Option<std::string> fault = Prod(name)) unanswered.push_back(*fault);
    }
    return unanswered;
  }

 private:
  /// From the title, which a touch may have led to.
  void Enter() { _player.Do(fmt::format("enter {}", _storey)); }

  const FloorManager* Floors() const {
    for (const Entity* entity : Play::AllEntities()) {
      if (const auto* floors = entity->GetComponent<FloorManager>()) return floors;
    }
    return nullptr;
  }

  /// The things of this storey, by name, from its left end to its right.
  std::vector<std::string> Candidates() const {
    const FloorManager& floors = Deref(Floors());
    std::vector<std::pair<float, std::string>> found;
    for (Entity* entity : Play::AllEntities()) {
      // Culling switches off what is out of view.
      if (!CanBeTouched(*entity) || !_player.vocabulary().Describes(*entity)) continue;
      const Vector3 at = entity->transform().position();
      if (entity->GetComponentInParent<Canvas>() == nullptr && floors.GetFloorByPosition(at.y) != _storey) continue;
      found.emplace_back(at.x, Play::TargetName(*entity));
    }
    std::ranges::sort(found);
    std::vector<std::string> names;
    for (auto& [x, name] : found) names.push_back(std::move(name));
    return names;
  }

  /// After a touch that led out of the storey or opened a popup, the way back.
  void ComeBack() {
    for (int tries = 0; WholeHouse::IsAPopupShown() && tries < 4; ++tries) {
      if (Entity* close = WholeHouse::CloseOfCurrentPopup(_player)) {
        _player.Do("tap " + Play::TargetName(*close));
      } else {
        _player.Do("back");
      }
      _app.Wait(1);
    }
    if (!Floors()) Enter();
  }

  bool BringIntoView(const std::string& name) {
    try {
      _player.Do("look " + name);
      Entity& entity = Play::FindEntity(name);
      // A button of the screen slides in from its edge as the storey comes into view.
      const Canvas* canvas = entity.GetComponentInParent<Canvas>();
      if (canvas && canvas->mode() != CanvasMode::World) _player.Do("until tappable " + name);
      return Play::IsInView(entity);
    } catch (const Play::ScriptError&) {
      return false;  // It lies where no camera goes, such as inside a closed wardrobe, or it has gone.
    }
  }

  Option<std::string> Prod(const std::string& name) {
    const std::set<const Entity*> byThemselves = MovingOver(_app, kWatchSeconds, Poses());
    const std::map<const Entity*, Pose> before = Poses();
    const std::size_t soundsBefore = Use<AudioSystem>().soundsBegun();
    try {
      _player.Do("tap " + name);
    } catch (const Play::ScriptError&) {
      return None;
    }
    std::set<const Entity*> moved = MovingOver(_app, kAnswerSeconds, before);
    std::erase_if(moved, [&](const Entity* entity) { return byThemselves.contains(entity); });
    const bool isHeard = Use<AudioSystem>().soundsBegun() > soundsBefore;
    // A touch that leads to the title changes the whole screen.
    const bool isMoved = !moved.empty() || !Floors();
    ComeBack();
    if ((isHeard && isMoved) || kStillToAnswer.contains(name)) return None;
    return fmt::format("storey {}: {} answers {}", _storey, name,
                       isHeard ? "without motion" : (isMoved ? "without a sound" : "with nothing"));
  }

  HeadlessApp& _app;
  Play::Player& _player;

 public:
  int _prodded = 0;

 private:
  int _storey = 0;
  std::set<std::string> _tried;
};

TEST(TouchAnswersTest, EveryThingATapReachesMovesAndSounds) {
  HeadlessApp app;
  std::ostringstream warnings;
  const Play::Vocabulary vocabulary = Play::Vocabulary::Full();
  Play::Player player(app, vocabulary, warnings);
  player.StartApp();
  Prodder prodder(app, player);
  std::vector<std::string> unanswered;
  for (const int storey : WholeHouse::Storeys()) {
    for (std::string& fault : prodder.ProdStorey(storey)) unanswered.push_back(std::move(fault));
  }
  for (const std::string& fault : unanswered) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace Vozira
