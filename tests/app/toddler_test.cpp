// Ten fingers that go for whatever can be touched, as a small child's do, on the real house, for as long as is asked:
//   ZIBO_TODDLER_FIRST_SEED=1 ZIBO_TODDLER_SEEDS=8 ZIBO_TODDLER_SECONDS=3600 build/check/tests/app_tests
//   --gtest_filter='Toddler*'
// With ZIBO_TODDLER_DATA=FOLDER each seed plays in FOLDER/seed-N on the disk, which stays for a look after a failure.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "engine/content/content.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/system/folder_file_system.h"
#include "engine/system/json.h"
#include "engine/system/screen.h"
#include "game/characters/character.h"
#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/devices/ambulance/ambulance.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/devices/printer/item_spawner.h"
#include "game/flow/save_rules.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/sorting_helpers.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/touch_input.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/object_resolver.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "game/save/game_play_saving.h"
#include "game/states/button_scroll.h"
#include "game/toys/football.h"
#include "game/toys/snail_race.h"
#include "game/world/camera_controller.h"
#include "game/world/elevator.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "services/popups/popup_manager.h"
#include "toddler.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using testing::IsEmpty;
using testing::Not;

constexpr double kCheckEverySeconds = 30;
/// Beyond the ends of a storey's view, in world units, a thing is lost.
constexpr float kMapMargin = 2;
/// How far a number of the save may move in the frames of a start: a step of a doll, a timer's second.
constexpr double kDriftOfAStart = 1;
/// Seconds of play from the quit of a save check to the first playable frame of the storey that it enters again.
constexpr double kLongestLoad = 10;
/// Seconds in which nothing is touched, to see what moves by itself.
constexpr double kWatchSeconds = 2;
/// Units, or degrees, that a thing may move or turn in those seconds without counting as moving: at that speed it stays
/// within a start's drift over the longest load.
constexpr double kStillness = kDriftOfAStart * kWatchSeconds / kLongestLoad;
/// Seconds, for the cabin to go from the lowest storey to the highest and open its doors.
constexpr double kLongestElevatorTrip = 10;
/// Seconds in which what a check has let go comes to rest: a fall, a bounce and a slide.
constexpr double kRestSeconds = 2;
/// Seconds, for the view to come to rest after a glide and to move aside.
constexpr double kLongestViewMove = 10;
/// Units that a thing may still move in a tenth of a second and count as at rest where it is.
constexpr float kAtRest = 0.02f;
constexpr double kAtRestSeconds = 0.1;
/// Seconds, for what moves by itself to stop: the robot driving the length of the ward after the view.
constexpr double kLongestMoverRest = 20;

template <class T>
T* FindInHouse() {
  for (const Entity* entity : Play::AllEntities()) {
    if (auto* found = entity->GetComponent<T>()) return found;
  }
  return nullptr;
}

const FloorManager* FindFloors() { return FindInHouse<FloorManager>(); }

/// The toddler, stopped at the first thing that goes wrong, saying where.
class WatchedToddler final : public Toddler {
 public:
  using Toddler::Toddler;

  void Play(double seconds) {
    Start();
    const int framesPerCheck = static_cast<int>(kCheckEverySeconds / kFrameSeconds);
    Toddler::Play(static_cast<int>(seconds / kFrameSeconds), [&](int played) {
      if (played % framesPerCheck == 0) {
        CheckTheHouse();
        _progress.Report(fmt::format("seed {}: {:.0f} s of play", _seed, played * kFrameSeconds));
      }
      return !testing::Test::HasFailure();
    });
    if (!testing::Test::HasFailure()) CheckTheHouse();
  }

  WholeHouse::ErrorLog& errors() { return _errors; }

 private:
  void AfterEachStep() override {
    Refuse(_errors.Take());
    NoteAReset();
  }

  /// A grown-up's reset on the title deletes the saved house, and the next start gives the default house again.
  void NoteAReset() {
    const bool isSaved = _app.platform().files().Exists(GamePlaySaving::kGlobalSavePath);
    if (_wasSaved && !isSaved) ++_resets;
    _wasSaved = isSaved;
  }

  void Refuse(const std::vector<std::string>& errors) const { EXPECT_THAT(errors, IsEmpty()) << Place(); }

  /// With every finger up, nothing is held, no popup stays, and every object is on the map.
  void CheckTheHouse() {
    _lastAct = "a check of the house";
    LiftAll();
    _app.Wait(1);
    // A finger may have found the way out of the game just now, and a game that has ended takes no more lifts.
    if (!_app.isRunning()) Restart("restart");
    EXPECT_THAT(Use<Input>().touches(), IsEmpty()) << Place();
    CloseWhatCovers();
    EXPECT_FALSE(IsCovered()) << "A popup stays. " << Place();
    if (!FindFloors()) EnterAnyStorey();  // A finger may have found the way to the title.
    LetTheDrivesEnd();
    const FloorManager* floors = FindFloors();
    ASSERT_TRUE(floors) << Place();
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* draggable = object->GetProperty<IDraggable>();
      EXPECT_FALSE(draggable && draggable->IsDragged())
          << Play::TargetName(object->entity()) << " is held. " << Place();
      EXPECT_TRUE(IsOnTheMap(*object, *floors))
          << Play::TargetName(object->entity()) << " is lost at "
          << fmt::format("{:.1f},{:.1f}. ", object->position().x, object->position().y) << Place();
    }
    CheckWhereThingsRest(*floors);
    // What a finger takes only a part of, as the treadmill its clip, stands where it stood at the first check.
    for (const std::string& moved : _standing.Moved()) ADD_FAILURE() << moved << ". " << Place();
    CheckNothingIsGoneForGood();
    Refuse(_errors.Take());
  }

  /// What no maker of the house makes again, the furniture and dolls among it, is never fewer: the bin gives it back,
  /// and nothing else takes it. A garment that a doll puts on is no thing of the house while she wears it, but her
  /// record keeps it, and she drops it again for what covers it: it counts as what she wears. A kill loses what was
  /// played since the last save, such as a gift that a box gave, and a reset all of it. A failure names what went,
  /// and where it was at the check before.
  void CheckNothingIsGoneForGood() {
    if (!_makers) _makers = HouseMakers::Read(Use<Content>());
    std::map<std::string, std::string> kept = WhatNoMakerMakes();
    if (_kept && _kills + _resets == _startsCounted && kept.size() < _kept->size()) {
      std::vector<std::string> gone;
      for (const auto& [id, where] : *_kept) {
        if (!kept.contains(id)) gone.push_back(id + where);
      }
      ADD_FAILURE() << "Of what no maker makes, " << _kept->size() - kept.size()
                    << " went for good: " << fmt::format("{}. ", fmt::join(gone, "; ")) << Place();
    }
    _kept = std::move(kept);
    _startsCounted = _kills + _resets;
  }

  /// By id, with the holder and the place where each is; a garment that a doll wears by the doll and its place among
  /// the garments of that address that she wears.
  std::map<std::string, std::string> WhatNoMakerMakes() const {
    const auto isMadeAgain = [this](const TemplateAddress& address) {
      return _makers->madeAgain.contains(address.v.ends_with(".json") ? address.v : address.v + ".json");
    };
    std::map<std::string, std::string> kept;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (Spawning::IsOnItsWayOut(*object)) continue;
      const std::string id = object->GetObjectId().text();
      if (dynamic_cast<const CharacterInit*>(object)) {
        const SaveDataPtr record = object->CreateSaveData();
        std::map<std::string, int> worn;
        for (const Character::SavedGarment& garment : record->As<Character::SaveData>().appliedClothes) {
          if (isMadeAgain(garment.address)) continue;
          kept[fmt::format("{} worn by {} #{}", garment.address.v, id, worn[garment.address.v]++)] = "";
        }
      }
      const Option<TemplateAddress> address = object->GetSource().AsTemplateAddress();
      if (address && isMadeAgain(*address)) continue;
      const Vector3 at = object->position();
      kept[id] = fmt::format(", in `{}` at {:.2f},{:.2f}", WholeHouse::HolderOf(*object), at.x, at.y);
    }
    return kept;
  }

  /// Whatever a child can pick up, once it has come to rest, lies in a room of a storey that can be entered, shows at
  /// least in part where it is in view, and has no button of the screen over it. What a holder hides on purpose, in a
  /// shut cupboard or a box, is switched off, what the shut curtain hides on the stage shows once it is open, and what
  /// is in the tray goes with the view. What a thing that still moves by itself hides, alone or together with what
  /// stands still, as the robot driving past a toy that a doll's arm covers in part, is looked at again once that has
  /// stopped, where it stopped.
  void CheckWhereThingsRest(const FloorManager& floors) {
    _app.Wait(kRestSeconds);
    // The lift, called away just now, lets what rides step to where it shows once its doors stand open.
    const Elevator* lift = FindInHouse<Elevator>();
    for (int frame = 0; lift && lift->isOnItsWay() && frame < kLongestMoverRest / kFrameSeconds; ++frame) _app.Step();
    LetTheViewComeToRest();
    std::set<const ObjectInit*> moving = StillMoving();
    std::vector<const Entity*> curtains = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
    std::vector<std::string> behindMovers;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsHiddenInPartByWhatMoves(*object, moving)) {
        behindMovers.push_back(object->GetObjectId().text());
      } else {
        CheckWhereItRests(*object, floors, moving, curtains);
      }
    }
    if (behindMovers.empty()) return;
    for (int look = 0; look < kLongestMoverRest / kAtRestSeconds && !moving.empty(); ++look) {
      moving = StillMoving();
      if (std::ranges::none_of(behindMovers, [&](const std::string& id) {
            const ObjectInit* object = WholeHouse::ById(id);
            return object && IsHiddenInPartByWhatMoves(*object, moving);
          })) {
        break;
      }
    }
    LetTheViewComeToRest();
    moving = StillMoving();
    curtains = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
    for (const std::string& id : behindMovers) {
      if (const ObjectInit* object = WholeHouse::ById(id)) CheckWhereItRests(*object, floors, moving, curtains);
    }
  }

  /// Whether a finger could pick it up and should be looked at now: what moves, floats in the tray or a chamber, or
  /// goes is not.
  static bool IsToBeLookedAt(const ObjectInit& object, const std::set<const ObjectInit*>& moving) {
    return object.HasProperty<IDraggable>() && object.entity().activeInHierarchy() && !moving.contains(&object) &&
           !object.maybeSpecialLocationRx().value() && !Spawning::IsOnItsWayOut(object);
  }

  /// The paths of what hides it that are of a thing that still moves by itself.
  static std::vector<std::string> MovingHiders(const std::vector<std::string>& hiders,
                                               const std::set<const ObjectInit*>& moving) {
    std::vector<std::string> movingHiders;
    for (const std::string& path : hiders) {
      const bool isOfAMover = std::ranges::any_of(moving, [&path](const ObjectInit* mover) {
        const std::string own = mover->entity().path();
        return path == own || path.starts_with(own + "/");
      });
      if (isOfAMover) movingHiders.push_back(path);
    }
    return movingHiders;
  }

  /// Out of sight in view now, with something that still moves among what hides it.
  static bool IsHiddenInPartByWhatMoves(const ObjectInit& object, const std::set<const ObjectInit*>& moving) {
    Entity& entity = object.entity();
    if (moving.empty() || !IsToBeLookedAt(object, moving) || !Play::IsInView(entity)) return false;
    const Entity* doors = WholeHouse::DoorsAround(object);
    return Play::SeenShareOf(entity, doors) == 0 && !MovingHiders(Play::HidersOf(entity, doors), moving).empty();
  }

  void CheckWhereItRests(const ObjectInit& object, const FloorManager& floors,
                         const std::set<const ObjectInit*>& moving, const std::vector<const Entity*>& curtains) {
    if (!IsToBeLookedAt(object, moving)) return;
    Entity& entity = object.entity();
    const std::string name = Play::TargetName(entity);
    const Vector3 at = object.position();
    const int storey = floors.GetFloorByPosition(at.y);
    EXPECT_TRUE(floors.WallsAt(Vector2(at)) && floors.floor(storey).isFloorEnabled())
        << name << " rests outside every room, at " << fmt::format("{:.2f},{:.2f}. ", at.x, at.y) << Place();
    if (!Play::IsInView(entity)) return;
    // Together: two photos shown large over it hide it each alone as well.
    const auto isBehindACurtain = [&] { return Play::SeenShareOf(entity, curtains) > 0; };
    // What still moves by itself, as a car that drives on and on, hides what it passes for a moment only.
    const Entity* doors = WholeHouse::DoorsAround(object);
    const auto isBehindWhatMoves = [&] {
      const std::vector<std::string> hiders = Play::HidersOf(entity, doors);
      return !hiders.empty() && MovingHiders(hiders, moving).size() == hiders.size();
    };
    if (Play::SeenShareOf(entity, doors) == 0 && !isBehindACurtain() && !isBehindWhatMoves()) {
      ADD_FAILURE() << name << " rests out of sight, in " << WholeHouse::HolderOf(object) << " at "
                    << fmt::format("{:.2f},{:.2f},{:.2f}, ", at.x, at.y, at.z) << "behind "
                    << fmt::format("{}. ", fmt::join(Play::HidersOf(entity, doors), ", ")) << Place();
      Shoot();
    }
    if (const Graphic* button = ScreenButtons::OverThingOrDrawing(entity)) {
      ADD_FAILURE() << name << " rests under " << button->entity().path() << " at "
                    << fmt::format("{:.2f},{:.2f}. ", at.x, at.y) << Place();
      Shoot();
    }
  }

  /// A view that still glides, or moves aside from under the buttons of the screen, is not yet where it rests.
  void LetTheViewComeToRest() {
    constexpr int kStillFrames = 3;
    const CameraController* camera = FindInHouse<CameraController>();
    int still = 0;
    for (int frame = 0; camera && frame < kLongestViewMove / kFrameSeconds && still < kStillFrames; ++frame) {
      const Vector3 was = camera->transform().position();
      _app.Step();
      still = camera->transform().position() == was ? still + 1 : 0;
    }
  }

  /// A picture of the screen for a look after a failure, where the environment asks for one.
  void Shoot() {
    const char* shot = std::getenv("ZIBO_TODDLER_SHOT");
    if (!shot) return;
    const std::string last = _lastAct;
    Do(fmt::format("screenshot {}", shot));
    _lastAct = last;
  }

  /// What still moves by itself, such as a car that drives or a ball that rolls: it is looked at once it stops.
  std::set<const ObjectInit*> StillMoving() {
    std::map<const ObjectInit*, Vector3> before;
    for (const ObjectInit* object : WholeHouse::AllObjects()) before[object] = object->position();
    _app.Wait(kAtRestSeconds);
    std::set<const ObjectInit*> moving;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto was = before.find(object);
      if (was == before.end() || glm::distance(was->second, object->position()) > kAtRest) moving.insert(object);
    }
    return moving;
  }

  /// An ambulance on its trip is off the map, with its seat and door, until it is back.
  void LetTheDrivesEnd() {
    for (int frame = 0; frame < WholeHouse::kLongestDrive / kFrameSeconds && WholeHouse::IsAVanAway(); ++frame)
      _app.Step();
  }

  /// Within a storey's ends, and between the storeys below and above. What is held or in the tray goes with its holder.
  static bool IsOnTheMap(const ObjectInit& object, const FloorManager& floors) {
    const auto* snapper = object.GetProperty<ICustomSnapper>();
    const auto* handHeld = object.GetProperty<IHandHeld>();
    if (object.maybeSpecialLocationRx().value() || (snapper && snapper->IsSnapped()) ||
        (handHeld && handHeld->IsSnapped())) {
      return true;
    }
    const Vector3 at = object.position();
    const Floor::Borders& borders = floors.floor(floors.GetFloorByPosition(at.y)).floorBorders();
    const bool isBetweenEnds =
        !borders.leftEnd || !borders.rightEnd ||
        (at.x > borders.leftEnd->position().x - kMapMargin && at.x < borders.rightEnd->position().x + kMapMargin);
    const auto heightOf = [&](int storey) { return floors.floor(storey).FloorCameraPosition({}).y; };
    const float lowest = heightOf(0);
    const float highest = heightOf(floors.floorCount() - 1);
    const float storeyHeight = floors.floorCount() > 1 ? (highest - lowest) / (floors.floorCount() - 1) : kMapMargin;
    return isBetweenEnds && at.y > lowest - storeyHeight && at.y < highest + storeyHeight;
  }

  WholeHouse::ErrorLog _errors;
  WholeHouse::Progress _progress;
  std::optional<HouseMakers> _makers;
  std::optional<std::map<std::string, std::string>> _kept;  ///< At the last check.
  WholeHouse::WhereTheHouseStandsIt _standing;
  /// Kills and resets, at the last check.
  int _startsCounted = 0;
  int _resets = 0;
  bool _wasSaved = false;
};

/// The saved id of the thing a record is of: its own place's, or its base record's for a device's record.
std::optional<std::string> IdOf(const Json& record) {
  for (const Json* holder : {&record, record.contains("bs") ? &record["bs"] : nullptr}) {
    if (holder && holder->is_object() && holder->contains("loc")) return (*holder)["loc"].value("id", "");
  }
  return std::nullopt;
}

/// The records of both save files, by the id of their object, as they stand.
std::map<std::string, Json> SavedHouse(HeadlessApp& app) {
  std::map<std::string, Json> records;
  for (const char* path : {"Save_Global.dat", "Save_CharacterSelection.dat"}) {
    const Json file = ParseJson(app.platform().files().Read(path));
    const Json& saved = file.at("saveDatas");
    for (std::size_t index = 0; index < saved.size(); ++index) {
      const Json& record = saved[index];
      const std::string id = IdOf(record).value_or(fmt::format("{}#{}", path, index));
      records[id].push_back(record);
    }
  }
  return records;
}

/// The same but for what the frames of a start move on: a doll that walks a step, a timer that runs. An absent number
/// is a zero that was left out.
bool IsAlike(const Json& was, const Json& is) {
  if (was.is_number() && is.is_number()) return std::abs(was.get<double>() - is.get<double>()) <= kDriftOfAStart;
  if (was.is_object() && is.is_object()) {
    const auto alike = [](const Json& object, const Json& other) {
      return std::ranges::all_of(object.items(), [&](const auto& item) {
        return other.contains(item.key()) ? IsAlike(item.value(), other[item.key()])
                                          : item.value().is_number() && IsAlike(item.value(), 0);
      });
    };
    return alike(was, is) && alike(is, was);
  }
  if (was.is_array() && is.is_array()) {
    return was.size() == is.size() && std::ranges::equal(was, is, IsAlike);
  }
  return was == is;
}

/// Where an object stands: in the world, or, if it is in the storage tray, in the tray's row, which goes with the view.
Vector3 PositionOf(const ObjectInit& object) {
  for (const Entity* carrier = &object.entity(); carrier && carrier->parent(); carrier = carrier->parent()) {
    const ObjectInit* stored = WholeHouse::ObjectOf(*carrier);
    const Option<ItemPositionRuntime> place = stored ? stored->maybeSpecialLocationRx().value() : None;
    if (place && place->AsLocationInTab())
      return carrier->parent()->transform().InverseTransformPoint(object.position());
  }
  return object.position();
}

/// Where an object stands, and the object that holds it, if any.
struct Place {
  Vector3 position;
  float turn = 0;  ///< Degrees about z, on what carries it.
  std::string heldBy;
};

/// Where each object of the house stands, by its id. What shrinks away on its way out is gone already for a save.
std::map<std::string, Place> Places() {
  std::map<std::string, Place> places;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (Spawning::IsOnItsWayOut(*object)) continue;
    places[object->GetObjectId().text()] = {PositionOf(*object), object->transform().localAngle(),
                                            WholeHouse::HolderOf(*object)};
  }
  return places;
}

/// Degrees between two turns, the short way round.
float TurnBetween(float one, float other) {
  const float apart = std::fmod(std::abs(one - other), 360.f);
  return std::min(apart, 360.f - apart);
}

/// The ids of what moves or turns while nothing is touched, such as what circles on a shown hologram, and of what comes
/// meanwhile, such as what a spawner makes for it, which has only begun to move. The frames of a load move it on, so
/// where it stands tells nothing about the load: it is known by what holds it. It is watched in every frame, since
/// what floats in the gravity chamber stays nearly in its place but is turned to and fro by the small kicks that keep
/// it afloat, and may be back near its first turn by the end.
std::set<std::string> MovingByThemselves(HeadlessApp& app) {
  const auto before = Places();
  std::set<std::string> moving;
  // An ambulance with a driver at its wheel goes on one trip after another. The wait between two is not kept, so one
  // that is nearly home or waits there stands still now and may drive off in the frames of the load, with all it
  // carries.
  std::set<std::string> vehicles;
  std::set<std::string> strips;
  // A load starts the ward's robot on its first function, which drives it after the camera. Left on another, it stands
  // still now and may drive off in the frames of the load.
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* robot = dynamic_cast<const MovingRobotInit*>(object);
    if (robot && robot->currentFunctionIndex() != 0) moving.insert(object->GetObjectId().text());
    // A load stands a snail that a lane holds at the lane's start, wherever its race had left it.
    if (object->GetProperty<Snail>() && !WholeHouse::HolderOf(*object).empty())
      moving.insert(object->GetObjectId().text());
    const auto* ambulance = dynamic_cast<const AmbulanceInit*>(object);
    if (ambulance && (ambulance->isTripRunning() || ambulance->isTimerRunning().value()))
      vehicles.insert(WholeHouse::HolderOf(*object));
    // A load slides a strip of shelves from where it is placed, at its first stop, to the stop that it stands at now,
    // with all that its shelves carry.
    const auto* strip = object->GetProperty<ButtonScroll>();
    if (strip && !strip->usePaging() && strip->index() != 0) strips.insert(object->GetObjectId().text());
  }
  const auto isCarriedBy = [&](const std::set<std::string>& carriers, std::string holder) {
    for (std::size_t up = 0; up <= before.size() && !holder.empty(); ++up) {
      if (carriers.contains(holder)) return true;
      const auto place = before.find(holder);
      holder = place == before.end() ? std::string() : place->second.heldBy;
    }
    return false;
  };
  for (const auto& [id, place] : before) {
    if (isCarriedBy(vehicles, id) || isCarriedBy(strips, place.heldBy)) moving.insert(id);
  }
  for (int frame = 0; frame < kWatchSeconds / kFrameSeconds; ++frame) {
    app.Step();
    for (const auto& [id, place] : Places()) {
      const auto was = before.find(id);
      if (was == before.end() || glm::distance(was->second.position, place.position) > kStillness ||
          TurnBetween(was->second.turn, place.turn) > kStillness) {
        moving.insert(id);
      }
    }
  }
  return moving;
}

/// Turns the camera at once to the left end of the storey, where entering it again puts the camera. Out of view,
/// culling holds still what moves by itself, such as what circles on a shown hologram: it is seen to move only from
/// where the load will look, and moves on there in the frames of the load.
void LookFromTheEntrance(HeadlessApp& app) {
  const FloorManager& floors = Deref(FindFloors());
  CameraController& camera = Deref(FindInHouse<CameraController>());
  Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(floors.currentFloor()), true, FloorPosition::Side::Left));
  app.Step();
}

/// A load puts the cabin at the storey that is entered at once, so it is let finish its trip.
void LetTheElevatorArrive(HeadlessApp& app) {
  const FloorManager& floors = Deref(FindFloors());
  const ISurface* cabin = floors.elevatorSurface();
  const auto hasArrived = [&] {
    const Vector3 stop = floors.floor(floors.currentFloor()).elevatorPosition();
    return !cabin || Approximately(Vector2(cabin->GetInit().position()), Vector2(stop));
  };
  for (int frame = 0; frame < kLongestElevatorTrip / kFrameSeconds && !hasArrived(); ++frame) app.Step();
}

std::vector<std::string> Moves(const std::map<std::string, Place>& was, const std::map<std::string, Place>& is,
                               const std::set<std::string>& moving) {
  std::vector<std::string> moves;
  for (const auto& [id, place] : was) {
    const auto now = is.find(id);
    if (now == is.end()) {
      moves.push_back(id + " is gone");
    } else if (place.heldBy != now->second.heldBy) {
      moves.push_back(fmt::format("{} went from `{}` to `{}`", id, place.heldBy, now->second.heldBy));
    } else if (!moving.contains(id) && glm::distance(place.position, now->second.position) > kDriftOfAStart) {
      const Vector3 from = place.position;
      const Vector3 to = now->second.position;
      moves.push_back(fmt::format("{} moved from {:.2f},{:.2f},{:.2f} to {:.2f},{:.2f},{:.2f} on `{}`", id, from.x,
                                  from.y, from.z, to.x, to.y, to.z, place.heldBy));
    } else if (!moving.contains(id) && TurnBetween(place.turn, now->second.turn) > kDriftOfAStart) {
      moves.push_back(fmt::format("{} turned from {:.1f} to {:.1f} degrees on `{}`", id, place.turn, now->second.turn,
                                  place.heldBy));
    }
  }
  return moves;
}

/// Takes out of the record the members that tell where a moving thing stands. Those of its own place go from beside its
/// location, keeping the id of the chamber that it floats in, and a holder's angles of what it holds go as well.
void ForgetWhereItStands(Json& record, bool isItsOwn) {
  if (!record.is_object() && !record.is_array()) return;
  if (record.is_object() && isItsOwn && record.contains("loc")) {
    record.erase("pos");
    record.erase("rot");
    record.erase("lpos");
    if (record.contains("gcid") && record["gcid"].is_object()) record["gcid"] = {{"i", record["gcid"].value("i", "")}};
  }
  if (record.is_object() && !isItsOwn) record.erase("ang");
  for (Json& member : record) ForgetWhereItStands(member, isItsOwn);
}

/// The records as they are, but for where the things that move by themselves stand in this moment.
std::map<std::string, Json> AtRest(std::map<std::string, Json> records, const std::set<std::string>& moving) {
  for (auto& [id, each] : records) {
    const std::string text = WriteJson(each);
    // A holder may write the ids of what it holds as text inside its record.
    const bool holdsOne = std::ranges::any_of(
        moving, [&](const std::string& thing) { return thing != id && text.find(thing) != std::string::npos; });
    if (moving.contains(id)) ForgetWhereItStands(each, true);
    if (holdsOne) ForgetWhereItStands(each, false);
  }
  return records;
}

/// The ids of the surfaces that draw what lies on them by its place. Such a surface keeps what lies on it in the order
/// in which it came, and a save writes that order, but nothing of the house goes by it: the draw order comes from each
/// thing's place and id alone. The list comes out in another order whenever something lands again where it lay.
std::set<std::string> SurfacesOrderedByPlace() {
  std::set<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* surface = object->GetProperty<ISurface>();
    if (surface && SortingHelpers::OrderKey({0, 0}, 0, surface->sortingType(), false))
      ids.insert(object->GetObjectId().text());
  }
  return ids;
}

/// The records as they are, but with what lies on each of those surfaces in the order of its ids.
std::map<std::string, Json> InOrderOfIds(std::map<std::string, Json> records, const std::set<std::string>& surfaces) {
  for (auto& [id, each] : records) {
    if (!surfaces.contains(id)) continue;
    for (Json& record : each) {
      if (!record.is_object() || !record.contains("prs") || !record["prs"].is_array()) continue;
      for (Json& state : record["prs"]) {
        if (!state.is_object() || !state.contains("srf") || !state["srf"].is_string()) continue;
        const Json lying = ParseJson(state["srf"].get<std::string>());
        if (!lying.is_array()) continue;
        std::vector<std::string> ids;
        for (const Json& thing : lying) ids.push_back(WriteJson(thing));
        std::ranges::sort(ids);
        state["srf"] = fmt::format("[{}]", fmt::join(ids, ","));
      }
    }
  }
  return records;
}

/// The records that differ, each as it was and as it is.
std::vector<std::string> Changes(const std::map<std::string, Json>& was, const std::map<std::string, Json>& is) {
  std::vector<std::string> changes;
  for (const auto& [id, records] : was) {
    const auto now = is.find(id);
    if (now == is.end())
      changes.push_back("lost " + WriteJson(records));
    else if (!IsAlike(records, now->second))
      changes.push_back(WriteJson(records) + "\n  became " + WriteJson(now->second));
  }
  for (const auto& [id, records] : is) {
    if (!was.contains(id)) changes.push_back("new " + WriteJson(records));
  }
  return changes;
}

/// What a save check knows of the house before its quit: the storey that the load enters, and what moves by itself.
struct Watched {
  int storey = 0;
  std::set<std::string> moving;
};

Watched WatchForTheCheck(HeadlessApp& app) {
  LetTheElevatorArrive(app);
  // A storey that is seen for the first time settles what lies loose on it, as the default house leaves things.
  const int storey = Deref(FindFloors()).currentFloor();
  LookFromTheEntrance(app);
  return {storey, MovingByThemselves(app)};
}

/// Saves, loads and saves again in this frame, and wants the same house each time, as far as a start can keep it.
void SaveLoadAndSaveAgain(HeadlessApp& app, Play::Player& player, WholeHouse::ErrorLog& errors, std::string_view run,
                          const Watched& watched) {
  const int storey = watched.storey;
  const std::set<std::string>& moving = watched.moving;
  const auto placed = Places();
  const double quitAt = app.platform().clock().Seconds();
  const std::set<std::string> orderedByPlace = SurfacesOrderedByPlace();
  app.Quit();
  const auto played = InOrderOfIds(AtRest(SavedHouse(app), moving), orderedByPlace);
  player.Do("restart");
  player.Do(fmt::format("enter {}", storey));
  EXPECT_LE(app.platform().clock().Seconds() - quitAt, kLongestLoad) << run;
  EXPECT_THAT(Moves(placed, Places(), moving), IsEmpty()) << run;
  app.Quit();
  EXPECT_THAT(Changes(played, InOrderOfIds(AtRest(SavedHouse(app), moving), orderedByPlace)), IsEmpty()) << run;
  EXPECT_THAT(errors.Take(), IsEmpty()) << run;
}

/// The same, once it has watched what moves by itself.
void SaveLoadAndSaveAgain(HeadlessApp& app, Play::Player& player, WholeHouse::ErrorLog& errors, std::string_view run) {
  const Watched watched = WatchForTheCheck(app);
  SaveLoadAndSaveAgain(app, player, errors, run, watched);
}

/// Plays each seed that the environment asks for, and then, if `alsoSaving`, saves, loads and saves again.
void PlaySeeds(bool alsoSaving) {
  const long first = WholeHouse::FromEnvironment("ZIBO_TODDLER_FIRST_SEED", 1);
  const long seeds = WholeHouse::FromEnvironment("ZIBO_TODDLER_SEEDS", 1);
  const long seconds = WholeHouse::FromEnvironment("ZIBO_TODDLER_SECONDS", 20);
  const char* dataFolders = std::getenv("ZIBO_TODDLER_DATA");
  for (long seed = first; seed < first + seeds && !testing::Test::HasFailure(); ++seed) {
    std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>();
    if (dataFolders)
      files = std::make_unique<FolderFileSystem>(std::filesystem::path(dataFolders) / fmt::format("seed-{}", seed));
    WholeHouse::PlayedApp house(std::move(files));
    HeadlessApp& app = house.app;
    Play::Player& player = house.player;
    WatchedToddler toddler(static_cast<std::uint64_t>(seed), app, player);
    try {
      toddler.Play(static_cast<double>(seconds));
      if (testing::Test::HasFailure() || !alsoSaving) continue;
      SaveLoadAndSaveAgain(app, player, toddler.errors(), fmt::format("seed {}", seed));
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what() << "\n" << toddler.Place();
      if (const char* shot = std::getenv("ZIBO_TODDLER_SHOT")) player.Do(fmt::format("screenshot {}", shot));
    }
  }
}

/// The app from its start, played by a script.
struct Scripted : WholeHouse::StartedApp {
  void SaveLoadAndSaveAgain(std::string_view run) { Vozira::SaveLoadAndSaveAgain(app, player, errors, run); }
  void SaveLoadAndSaveAgain(std::string_view run, const Watched& watched) {
    Vozira::SaveLoadAndSaveAgain(app, player, errors, run, watched);
  }

  WholeHouse::ErrorLog errors;
};

TEST(ToddlerTest, TenFingersBreakNothing) { PlaySeeds(false); }

TEST(ToddlerTest, AfterThePlaySaveLoadAndSaveAgain) { PlaySeeds(true); }

/// What circles on the shown planet is somewhere else on it after the frames of a load, and must not count as moved. So
/// too when the child has turned to another room, out of whose view the planet is held still until the load enters the
/// storey with it in view again.
TEST(ToddlerTest, WhatCirclesOnTheShownPlanetIsSavedLoadedAndSavedAgain) {
  struct Case {
    std::string_view name;
    std::vector<std::string_view> linesAfter;
  };
  for (const Case& each : {Case{"the planet", {}}, Case{"the planet out of view", {"look Playroom", "wait 1"}}}) {
    Scripted played;
    for (const char* line : {"enter 3", "look HologramBoard", "tap Switches/Planet", "wait 1",
                             "drag crystal to HologramBoard@0,2.4", "wait 1", "expect in crystal HologramBoard"}) {
      played.player.Do(line);
    }
    for (const std::string_view line : each.linesAfter) played.player.Do(line);
    played.SaveLoadAndSaveAgain(each.name);
  }
}

/// A snail that has run its race waits at the end of its lane, and a load stands it at the lane's start again.
TEST(ToddlerTest, ASnailThatHasRunItsRaceIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line : {"enter 0", "look snail_teal", "drag snail_teal to Lane1", "look SnailRace", "tap GateButton",
                           "wait 6", "expect near snail_teal Finish1 1"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("a snail at the end of its lane");
}

/// A lantern that a tap sways is still swaying when the check turns the view to the storey's far end, which switches it
/// off: it hangs still there, as it does once the sway is over.
TEST(ToddlerTest, ALanternSwayingAsTheViewLeavesIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line : {"enter 1", "look NightLantern", "wait 1", "tap NightLantern", "wait 0.2"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("a lantern that sways");
}

/// An ambulance that a driver sends on its trips waits a little at home between two, and a load does not keep the wait.
TEST(ToddlerTest, AnAmbulanceWaitingBetweenTwoTripsIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line :
       {"enter 0", "look otto", "down 0 otto", "look DriverSeat", "move 0 DriverSeat in 0.5", "wait 0.3", "up 0",
        "wait 1", "expect in otto DriverSeat", "until sound siren", "until near Ambulance spanner 6", "wait 0.5"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("an ambulance between two trips");
}

/// What the black hole's spawner makes in the last frames of the watch has barely begun to circle, and circles on in
/// the frames of the load.
TEST(ToddlerTest, WhatTheBlackHoleMakesWhileTheCheckWatchesIsSavedLoadedAndSavedAgain) {
  // It makes one this often while it is shown, the first a few seconds after it is shown.
  constexpr int kFramesBetweenThings = 360;
  constexpr double kLongestWaitForTheFirst = 10;
  // The check turns the camera in one frame, and then watches. The next thing comes in that many frames before its end.
  constexpr int kFramesToTheWatch = 1;
  constexpr int kFramesLeftOfTheWatch = 3;
  Scripted played;
  for (const char* line : {"enter 3", "look HologramBoard", "tap Switches/BlackHole"}) played.player.Do(line);
  const auto isMade = [](const std::string& id) {
    return id.starts_with("things/laboratory/star.json") || id.starts_with("things/laboratory/rocket.json");
  };
  const auto made = [&] {
    std::set<std::string> ids;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (isMade(object->GetObjectId().text())) ids.insert(object->GetObjectId().text());
    }
    return ids;
  };
  for (int frame = 0; frame < kLongestWaitForTheFirst / kFrameSeconds && made().empty(); ++frame) played.app.Step();
  ASSERT_FALSE(made().empty());
  played.app.Step(kFramesBetweenThings - kFramesToTheWatch - static_cast<int>(kWatchSeconds / kFrameSeconds) +
                  kFramesLeftOfTheWatch);
  const std::set<std::string> before = made();

  played.SaveLoadAndSaveAgain("the black hole");
  EXPECT_TRUE(std::ranges::any_of(SavedHouse(played.app), [&](const auto& record) {
    return isMade(record.first) && !before.contains(record.first);
  })) << "a new thing came while the check watched";
}

/// How a maker's holder is emptied.
enum class Emptying { TakenOut, Binned, UsedUp, AtItsBoundOneOfWhatItMadeBinned };

std::string_view NameOf(Emptying way) {
  switch (way) {
    case Emptying::TakenOut: return "taken out";
    case Emptying::Binned: return "binned";
    case Emptying::UsedUp: return "used up";
    case Emptying::AtItsBoundOneOfWhatItMadeBinned: return "taken out until it makes no more, then one of those binned";
  }
  return "";
}

ObjectInit* FirstHeldBy(ObjectInit& maker) {
  const auto* holder = maker.GetProperty<ICustomSnapperHolder>();
  const SharedList<SnappedState> held = holder ? holder->currentlySnapped().value() : SharedList<SnappedState>();
  return held.empty() ? nullptr : held.items().front().holderData.snapperObject.get();
}

/// Lifts it out of what holds it, to beside it, and lets it fall, as a finger that takes it out and lets go.
void TakeOut(ObjectInit& thing) {
  Deref(thing.GetProperty<ICustomSnapper>()).TryUnsnap(false);
  thing.transform().SetPosition(thing.position() + Vector3(1.5f, 0.5f, 0));
  Carrying::LetFall(thing, false);
}

/// Into the kitchen's bin, if the bin takes it.
bool Bin(ObjectInit& thing) {
  ObjectInit* bin = WholeHouse::ById("kitchen/bin");
  auto& consumer = Deref(Deref(bin).GetProperty<IObjectConsumer>());
  if (!thing.canBeDestroyed() || !consumer.CanDestroy(thing)) return false;
  consumer.Destroy(thing);
  return true;
}

/// Seconds in which a maker fills its emptied holder again: the DNA editor grows a plant after one.
constexpr double kRefillSeconds = 1.5;

/// The holders of the house that fill themselves again when what they hold is taken out, by id, with their storeys:
/// the juice machine puts out a new glass, the gift box its next toy.
std::map<std::string, int> HoldersThatFillThemselves() {
  WholeHouse::StartedApp house;
  house.player.Do("enter 1");
  house.player.Do("wait 2");
  std::map<std::string, int> makers;
  for (ObjectInit* maker : WholeHouse::AllObjects()) {
    ObjectInit* held = FirstHeldBy(*maker);
    if (!held || !held->HasProperty<IDraggable>() || held->HasProperty<ICharacter>()) continue;
    const Handle<ObjectInit> taken(*held);
    TakeOut(*held);
    house.app.Wait(kRefillSeconds);
    const ObjectInit* now = FirstHeldBy(*maker);
    if (now && now != taken.get()) makers[maker->GetObjectId().text()] = WholeHouse::Floors().StoreyOf(maker->entity());
  }
  return makers;
}

/// Empties the maker's holder in that way, and gives the ids of what it touched, or nothing where the way does not
/// apply: what it makes cannot be binned.
std::optional<std::set<std::string>> Empty(HeadlessApp& app, ObjectInit& maker, Emptying way) {
  ObjectInit* held = FirstHeldBy(maker);
  if (!held) return std::nullopt;
  std::set<std::string> touched{held->GetObjectId().text()};
  switch (way) {
    case Emptying::TakenOut: TakeOut(*held); return touched;
    case Emptying::Binned: return Bin(*held) ? std::optional(touched) : std::nullopt;
    case Emptying::UsedUp:
      return held->canBeDestroyed() && Spawning::Destroy(*held) ? std::optional(touched) : std::nullopt;
    case Emptying::AtItsBoundOneOfWhatItMadeBinned: {
      std::vector<Handle<ObjectInit>> made;
      for (std::size_t ask = 0; ask < Spawning::kMostAtOnce + 3 && (held = FirstHeldBy(maker)); ++ask) {
        touched.insert(held->GetObjectId().text());
        made.emplace_back(*held);
        TakeOut(*held);
        app.Wait(kRefillSeconds);
      }
      if (FirstHeldBy(maker)) return std::nullopt;
      for (const Handle<ObjectInit>& each : made) {
        if (each && Bin(*each)) return touched;
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

/// A way of emptying a maker: each is a case of its own, for all of them over every maker take long to play.
class RefilledMakerTest : public testing::TestWithParam<Emptying> {};

/// A maker that fills its holder by itself, emptied in each way and saved in the frame of that and at every point of
/// its refill after, is the same after a load as in the save: nothing of it is made twice, lost, or made at the load
/// where the play had not. At its bound, it fills itself again as soon as one of what it made is gone, as a load would.
TEST_P(RefilledMakerTest, WhatAMakerFillsItselfWithIsSavedLoadedAndSavedAgainAtEveryPointOfItsRefill) {
  const Emptying way = GetParam();
  const std::map<std::string, int> makers = HoldersThatFillThemselves();
  for (const char* each : {"kitchen/juice_machine", "reception/gift_box", "laboratory/dna_editor"}) {
    ASSERT_THAT(makers, testing::Contains(testing::Key(each)));
  }
  // Frames after the emptying: in that frame, the next, while the DNA editor waits, and once every maker is full.
  constexpr std::array kFramesAfter{0, 1, 30, 90};
  for (const auto& [id, storey] : makers) {
    for (const int frames : kFramesAfter) {
      const std::string run = fmt::format("{}, {}, saved {} frames after", id, NameOf(way), frames);
      Scripted played;
      played.player.Do(fmt::format("enter {}", storey));
      played.player.Do("wait 2");
      Watched watched = WatchForTheCheck(played.app);
      played.player.Do("look " + Play::SteadyTargetName(Deref(WholeHouse::ById(id)).entity()));
      const std::optional<std::set<std::string>> touched = Empty(played.app, Deref(WholeHouse::ById(id)), way);
      if (!touched) break;
      played.app.Step(frames);
      // What it touched may still fall, and what the maker made meanwhile be on its way into the holder.
      watched.moving.insert(touched->begin(), touched->end());
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (WholeHouse::HolderOf(*object) == id) watched.moving.insert(object->GetObjectId().text());
      }
      // The gift box gives each of its toys once, and then stays empty.
      ObjectInit& maker = Deref(WholeHouse::ById(id));
      if (frames == kFramesAfter.back() && !dynamic_cast<const PremiumItemSpawnerInit*>(&maker))
        EXPECT_TRUE(FirstHeldBy(maker)) << run << ": it stays empty";
      played.SaveLoadAndSaveAgain(run, watched);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfEmptying, RefilledMakerTest,
                         testing::Values(Emptying::TakenOut, Emptying::Binned, Emptying::UsedUp,
                                         Emptying::AtItsBoundOneOfWhatItMadeBinned));

/// What the joystick holds in a corner of the gravity chamber stays there, but the kicks that keep what floats afloat
/// turn it to and fro, in the frames of the load as well.
TEST(ToddlerTest, WhatTheJoystickHoldsInACornerOfTheGravityChamberIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line : {"enter 3", "look GravityChamber", "drag crystal to GravityChamber@1,1", "wait 1",
                           "down 0 Pad", "move 0 Pad@3,-3 in 0.3", "up 0", "wait 3"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("the crystal in a corner");
}

/// The ward's robot, let go of behind its way and left on another storey while it drives back to it, must stand where
/// the load sorts it.
TEST(ToddlerTest, ARobotLeftOnItsWayIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line : {"enter 2", "look Robot", "drag Robot to Robot@-2,0.25", "look Home/Kitchen", "wait 4"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("the robot");
}

/// A doll on the playroom's rope hangs at the height where she was let go, which only her own record keeps: the check
/// begins while the rope still sways with her.
TEST(ToddlerTest, ADollOnTheClimbingRopeIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line :
       {"enter 3", "look ClimbingRope", "tap TrayButton", "wait 0.5", "drag yuna/Trunk to ClimbingRope/Rope@0.6,0",
        "tap TrayButton", "expect in yuna ClimbingRope"}) {
    played.player.Do(line);
  }
  played.SaveLoadAndSaveAgain("a doll high on the rope");
}

ObjectInit* ById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// What lies on a surface of the storey, free to be picked up, smallest first.
std::vector<ObjectInit*> LooseThingsOf(int storey) {
  std::vector<ObjectInit*> things;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->IsSnappedToSurface() && object->HasProperty<IDraggable>() && object->HasProperty<ICustomSnapper>() &&
        !object->maybeSpecialLocationRx().value() && !object->doNotSort() &&
        WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      things.push_back(object);
    }
  }
  std::ranges::sort(things, {},
                    [](const ObjectInit* each) { return each->sortingData().size.x * each->sortingData().size.y; });
  return things;
}

/// Gives it to the holder as a finger that lets go over it does, or into a doll's hand: whether it took it.
bool GiveTo(ObjectInit& holder, ObjectInit& thing) {
  if (auto* doll = holder.GetProperty<ICharacter>()) {
    auto* item = thing.GetProperty<IHandHeld>();
    if (!item) return false;
    doll->HoldInHand(*item, true, false);
  } else if (!TrySnap(*holder.GetProperty<ICustomSnapperHolder>(), *thing.GetProperty<ICustomSnapper>(), false)) {
    return false;
  }
  return Carrying::IsOrRestsOn(thing, holder);
}

/// How near to the depth of a finger's drag a thing lies that has kept it: nothing at rest lies so near the camera.
constexpr float kNearTheFinger = 5;

/// A shape of screen, and a storey.
class DraggedDepthTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

// Each holder and each doll of a storey takes a thing from a finger that holds it in front of everything, and the view
// leaves for another storey as the finger lets go: a thing at rest is drawn at the depth of its place, also out of
// view, and the house saved so is saved the same after a load.
TEST_P(DraggedDepthTest, WhatAHolderOrADollTakesFromAFingerAsTheViewLeavesKeepsNoDepthOfTheFinger) {
  const auto [size, storey] = GetParam();
  WholeHouse::PlayedApp played;
  WholeHouse::Start(played, size);
  WholeHouse::ErrorLog errors;
  Play::Player& player = played.player;
  player.Do(fmt::format("enter {}", storey));
  player.Do("wait 2");
  std::vector<std::string> holders;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if ((object->HasProperty<ICustomSnapperHolder>() || object->HasProperty<ICharacter>()) &&
        !object->maybeSpecialLocationRx().value() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      holders.push_back(object->GetObjectId().text());
    }
  }
  const std::string away = storey == 3 ? "tap FloorDown" : "tap FloorUp";
  const std::string back = storey == 3 ? "tap FloorUp" : "tap FloorDown";
  std::vector<std::string> tried;
  std::vector<std::string> faults;
  std::vector<std::string> given;
  for (const std::string& id : holders) {
    ObjectInit* holder = ById(id);
    if (!holder) continue;
    for (ObjectInit* thing : LooseThingsOf(storey)) {
      // A ball rolls on from where a load puts it, which says nothing of its depth.
      if (thing == holder || Carrying::IsOrRestsOn(*holder, *thing) || dynamic_cast<FootballInit*>(thing)) continue;
      auto* snapper = thing->GetProperty<ICustomSnapper>();
      auto* holds = holder->GetProperty<ICustomSnapperHolder>();
      const bool isDoll = holder->HasProperty<ICharacter>();
      if (!isDoll && (!holds || !SnapTypes::TryInteractSnapTypes(holds->GetSnapTypes(), snapper->GetSnapTypes()) ||
                      !AsCanSnap(holds->CanSnapSomethingOnIt(*thing)))) {
        continue;
      }
      if (isDoll && !thing->HasProperty<IHandHeld>()) continue;
      const std::string thingId = thing->GetObjectId().text();
      auto& draggable = Deref(thing->GetProperty<IDraggable>());
      draggable.TryToPickUp(Ray{.origin = thing->position()}, false);
      played.app.Step();
      const float lifted = thing->position().z;
      // What a finger does not lift in front, as what a holder takes from it at once, has no finger's depth to keep.
      const Camera& camera = WholeHouse::Camera().MainCamera();
      const bool isLifted = lifted < camera.transform().position().z + camera.nearClipPlane() + kNearTheFinger;
      // Taken from the finger that still holds it, it is sorted while the finger holds it in front.
      const bool isTaken = GiveTo(*holder, *thing);
      played.app.Step(2);
      draggable.EndInteraction();
      if (!isTaken) {
        draggable.Fall(true);
        continue;
      }
      player.Do(away);
      player.Do("wait 3");
      const std::string where = fmt::format("`{}` given `{}`", id, thingId);
      tried.push_back(where);
      if (const ObjectInit* rested = ById(thingId);
          rested && isLifted && std::abs(rested->position().z - lifted) < kNearTheFinger) {
        faults.push_back(fmt::format("{}: it stays at the finger's depth {}", where, lifted));
      }
      given.push_back(thingId);
      player.Do(back);
      player.Do("wait 3");
      break;
    }
  }
  // And where each lies is where the sort of a save, which reaches what is out of view, puts it.
  const auto depths = [&given] {
    std::map<std::string, float> found;
    for (const std::string& id : given) {
      if (const ObjectInit* thing = ById(id)) found.emplace(id, thing->position().z);
    }
    return found;
  };
  const std::map<std::string, float> before = depths();
  SortingEventHandler& sorting = WholeHouse::AllObjects().front()->commonArgs().sortingEventHandler;
  sorting.onSortOutOfView.Push();
  sorting.onSort.Push();
  played.app.Step(2);
  EXPECT_EQ(before, depths()) << size;
  EXPECT_THAT(faults, IsEmpty()) << size;
  EXPECT_THAT(tried, Not(IsEmpty()));
  EXPECT_THAT(errors.Take(), IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, DraggedDepthTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

// What a finger lets go of inside the gravity chamber floats at the depth of what floats there, smallest to biggest.
TEST(DraggedDepthTest, WhatIsLetGoInTheGravityChamberFloatsAtItsDepth) {
  Scripted played;
  played.player.Do("enter 3");
  const ObjectInit* chamber = nullptr;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<IGravityChamber>()) chamber = object;
  }
  ASSERT_NE(chamber, nullptr);
  const std::string name = Play::SteadyTargetName(chamber->entity());
  const int storey = WholeHouse::Floors().StoreyOf(chamber->entity());
  ASSERT_EQ(storey, 3);
  played.player.Do("wait 2");
  played.player.Do("look " + name);
  played.player.Do("wait 1");
  std::vector<std::string> things;
  for (ObjectInit* thing : LooseThingsOf(storey)) {
    if (thing->entity().activeInHierarchy() && Play::IsInView(thing->entity())) {
      things.push_back(thing->GetObjectId().text());
    }
  }
  ASSERT_THAT(things, Not(IsEmpty()));
  std::vector<std::string> faults;
  int floated = 0;
  for (const std::size_t at : {std::size_t{0}, things.size() / 2, things.size() - 1}) {
    // Brought in from where it lies, and then taken again where it floats and let go in the chamber once more.
    for (const char* from : {"from its surface", "again where it floats"}) {
      ObjectInit* thing = ById(things[at]);
      if (!thing) break;
      played.player.Do("look " + name);
      played.player.Do("wait 1");
      played.player.Do("down 0 " + Play::SteadyTargetName(thing->entity()));
      played.player.Do(fmt::format("move 0 {} in 0.5", name));
      played.player.Do("wait 0.5");
      const float held = thing->position().z;
      played.player.Do("up 0");
      played.player.Do("wait 3");
      if (!(thing = ById(things[at])) || !thing->isInGravityChamber()) break;
      ++floated;
      if (std::abs(thing->position().z - held) < kNearTheFinger)
        faults.push_back(fmt::format("{}, taken {}, floats at the finger's depth {}", things[at], from, held));
    }
  }
  EXPECT_THAT(faults, IsEmpty());
  EXPECT_GT(floated, 0);
  played.SaveLoadAndSaveAgain("let go in the gravity chamber");
}

bool Carries(const ObjectInit& object) {
  return object.HasProperty<ICustomSnapperHolder>() || object.HasProperty<ISurface>() ||
         object.HasProperty<ICharacter>();
}

/// Nothing but a surface carries it: a drop may pick it up and hand it on.
bool IsFree(const ObjectInit& object) {
  const auto* snapper = object.GetProperty<ICustomSnapper>();
  const auto* handHeld = object.GetProperty<IHandHeld>();
  return !object.maybeSpecialLocationRx().value() && !object.doNotSort() && !(snapper && snapper->IsSnapped()) &&
         !(handHeld && handHeld->IsSnapped()) && !Spawning::IsOnItsWayOut(object);
}

/// Gives the carrier, if it carries nothing yet, the first free thing that it takes. False when it takes none.
bool GiveAThing(ObjectInit& carrier, const std::vector<Handle<ObjectInit>>& things,
                std::set<const ObjectInit*>& given) {
  if (carrier.GetThisAndAllSnappedObjects().size() > 1) return true;
  for (const Handle<ObjectInit>& thing : things) {
    if (!thing || thing.get() == &carrier || given.contains(thing.get()) || !IsFree(*thing)) continue;
    if (auto* character = carrier.GetProperty<ICharacter>()) {
      if (auto* handHeld = thing->GetProperty<IHandHeld>()) {
        character->HoldInHand(*handHeld, false, true);
        if (!handHeld->IsSnapped()) continue;
        given.insert(thing.get());
        return true;
      }
    }
    auto* holder = carrier.GetProperty<ICustomSnapperHolder>();
    auto* snapper = thing->GetProperty<ICustomSnapper>();
    if (!holder || !snapper) continue;
    if (const Option<SnapPlan> plan = SnapPlan::For(*holder, *snapper)) {
      plan->CarryOut(true);
      given.insert(thing.get());
      return true;
    }
  }
  return false;
}

/// Every carrier that a drop may hand the tray goes in with a thing that it carries: one of each template of the
/// content that carries, and each such object of the house, furniture that a finger drags by its tool among them. The
/// tray takes what it may, and a load finds each of those in its slot with its load, and logs nothing.
TEST(ToddlerTest, WhatCarriersTakeIntoTheTrayIsSavedLoadedAndSavedAgain) {
  Scripted played;
  played.player.Do("enter 2");
  std::vector<Handle<ObjectInit>> things;
  std::vector<Handle<ObjectInit>> carriers;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (!IsFree(*object) || !object->HasProperty<IDraggable>()) continue;
    things.emplace_back(*object);
    if (Carries(*object)) carriers.emplace_back(*object);
  }
  // One of each kind as well, far from every storey until the tray takes it or it is given, which is destroyed if not.
  std::vector<Handle<ObjectInit>> made;
  ObjectResolver& resolver = Deref(things.front()).resolver();
  for (const std::string& file : HouseMakers::Read(Use<Content>()).spawnables) {
    ObjectInit* thing = Spawning::Spawn({5000, 5000, 500}, TemplateAddress{file}, resolver);
    if (!thing) continue;
    made.emplace_back(*thing);
    if (!IsFree(*thing) || !thing->HasProperty<IDraggable>()) continue;
    things.emplace_back(*thing);
    if (Carries(*thing)) carriers.emplace_back(*thing);
  }
  // The smallest first, which the most holders take.
  std::ranges::sort(things, {}, [](const Handle<ObjectInit>& each) {
    return each->sortingData().size.x * each->sortingData().size.y;
  });
  played.app.Step();
  std::set<const ObjectInit*> given;
  CharacterSelectionSurfaceCollider& tray = Deref(FindInHouse<CharacterSelectionSurfaceCollider>());
  int stored = 0;
  for (const Handle<ObjectInit>& carrier : carriers) {
    if (!carrier || given.contains(carrier.get()) || !IsFree(*carrier) || !GiveAThing(*carrier, things, given))
      continue;
    tray.onLand.Push(carrier);
    played.app.Step();
    if (carrier && carrier->maybeSpecialLocationRx().value() && carrier->GetThisAndAllSnappedObjects().size() > 1)
      ++stored;
  }
  for (const Handle<ObjectInit>& thing : made) {
    if (thing && !thing->maybeSpecialLocationRx().value() && !Carrying::CarrierOf(*thing))
      Spawning::Destroy(*thing, {.forceDestroy = true});
  }
  played.app.Step();
  EXPECT_GT(stored, 0);
  played.SaveLoadAndSaveAgain("carriers in the tray");
}

/// What lies turned where only a surface carries it, as a toy taken out of the whirl of the fish bowl, keeps its turn:
/// stood upright by a load, it would take another shape, and come to hide or lie behind what lies beside it. The duck
/// is taken turned out of the bowl, and every other loose thing of the house is turned as well.
TEST(ToddlerTest, WhatLiesTurnedIsSavedLoadedAndSavedAgain) {
  Scripted played;
  for (const char* line : {"enter 1", "look FishBowl", "drag duck to FishBowl@0,-0.5", "until in duck FishBowl",
                           "wait 1.3", "down 0 duck", "move 0 FishBowl@-3,-1.5 in 0.4", "wait 0.3", "up 0", "wait 2",
                           "expect not in duck FishBowl", "expect not angle duck 0"}) {
    played.player.Do(line);
  }
  constexpr float kFirstTurn = 15;
  constexpr float kTurnApart = 10;
  constexpr int kTurns = 34;
  int turned = 0;
  for (int storey = 0; storey < WholeHouse::Floors().floorCount(); ++storey) {
    for (ObjectInit* thing : LooseThingsOf(storey)) {
      if (thing->GetObjectId().text().starts_with("things/living_room/duck") || thing->HasProperty<ICharacter>())
        continue;
      thing->transform().SetLocalAngle(kFirstTurn + kTurnApart * static_cast<float>(turned++ % kTurns));
    }
  }
  EXPECT_GT(turned, 0);
  played.SaveLoadAndSaveAgain("turned things");
}

// The tray shows what it keeps upright, as a load puts it there, however it came in turned: out of the fish bowl's
// whirl, or thrown by the black hole.
TEST(ToddlerTest, WhatTheTrayTakesTurnedIsSavedLoadedAndSavedAgain) {
  Scripted played;
  played.player.Do("enter 0");
  CharacterSelectionSurfaceCollider& tray = Deref(FindInHouse<CharacterSelectionSurfaceCollider>());
  std::vector<Handle<ObjectInit>> stored;
  // From the storeys out of view, whose sort a load makes again when they are entered; the storey in view would keep
  // the depths of what stood before them.
  for (int storey = 1; storey < WholeHouse::Floors().floorCount(); ++storey) {
    for (ObjectInit* thing : LooseThingsOf(storey)) {
      if (thing->HasProperty<ICharacter>()) continue;
      thing->transform().SetLocalAngle(75);
      tray.onLand.Push(Handle<ObjectInit>(*thing));
      played.app.Step();
      if (thing->maybeSpecialLocationRx().value()) stored.emplace_back(*thing);
    }
  }
  EXPECT_GT(stored.size(), 0U);
  for (const Handle<ObjectInit>& thing : stored) {
    EXPECT_NEAR(TurnBetween(Deref(thing).transform().localAngle(), 0), 0, 1) << thing->GetObjectId().text();
  }
  played.SaveLoadAndSaveAgain("turned into the tray");
}

// What a holder or a doll holds keeps its turn as well, as a thing taken turned from the fish bowl keeps it in a hand
// or on a shelf.
TEST(ToddlerTest, WhatIsHeldTurnedIsSavedLoadedAndSavedAgain) {
  Scripted played;
  played.player.Do("enter 0");
  constexpr float kFirstTurn = 15;
  constexpr float kTurnApart = 10;
  constexpr int kTurns = 34;
  int turned = 0;
  for (ObjectInit* thing : WholeHouse::AllObjects()) {
    if (!thing->HasProperty<IDraggable>() || thing->HasProperty<ICharacter>() || thing->IsSnappedToSurface() ||
        thing->maybeSpecialLocationRx().value() || thing->doNotSort() || WholeHouse::HolderOf(*thing).empty()) {
      continue;
    }
    // What a doll wears sits upright on her as its fit says.
    const ObjectInit* holder = ById(WholeHouse::HolderOf(*thing));
    if (dynamic_cast<const HeadgearInit*>(thing) && holder && holder->HasProperty<ICharacter>()) continue;
    thing->transform().SetLocalAngle(kFirstTurn + kTurnApart * static_cast<float>(turned++ % kTurns));
  }
  EXPECT_GT(turned, 0);
  played.SaveLoadAndSaveAgain("held turned");
}

}  // namespace
}  // namespace Vozira
