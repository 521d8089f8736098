// For tests that play the real house for a long while: how long, and what must hold of the house after it.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/headless_app.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "game/actions/clickable_part.h"
#include "game/actions/switch_actions.h"
#include "game/devices/ambulance/ambulance.h"
#include "game/devices/camera/photo.h"
#include "game/household/dirt.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "game/objects/snap_types.h"
#include "game/states/clickable.h"
#include "game/states/clickable_part_door.h"
#include "game/states/door.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"
#include "play/player.h"
#include "play/targets.h"
#include "play/vocabulary.h"
#include "services/popups/popup_manager.h"

namespace Vozira::WholeHouse {

/// A room of another storey than each, for the view to leave to.
constexpr std::array kRoomOnAnotherStorey{"WardZone", "PlayroomZone", "GardenZone", "KitchenZone"};

/// A whole number from the environment, for the long runs by hand; else `usual`, which is short enough for every build.
inline long FromEnvironment(const char* name, long usual) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : usual;
}

/// For a long run by hand, which may have to be stopped before its end: how far it got, and in how long.
class Progress {
 public:
  void Report(std::string_view done) const {
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - _started;
    fmt::print("{} in {:.0f} s\n", done, real.count());
    std::fflush(stdout);
  }

 private:
  std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

/// Keeps the errors that are logged while it lives, and nothing else, however long the run.
class ErrorLog {
 public:
  std::vector<std::string> Take() { return std::exchange(_errors, {}); }

 private:
  std::vector<std::string> _errors;
  Log::ScopedSink _sink{[this](LogT level, std::string_view line) {
    if (level >= LogT::Error) _errors.emplace_back(line);
  }};
};

inline ObjectInit* ObjectOf(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  return holder ? holder->interactableInit() : nullptr;
}

/// All that a finger touches of it, but for what it carries.
inline Option<Bounds> TouchedPartOf(const ObjectInit& object) {
  Option<Bounds> whole;
  for (const Collider* collider : object.entity().GetComponentsInChildren<Collider>()) {
    const auto* holder = collider->entity().GetComponentInParent<InteractableObjectHolder>();
    if (collider->entity().layer() == kSurfaceLayer || !collider->isActiveAndEnabled() || !holder ||
        ObjectOf(holder->entity()) != &object) {
      continue;
    }
    if (whole) {
      whole->Encapsulate(collider->bounds());
    } else {
      whole = collider->bounds();
    }
  }
  return whole;
}

/// The id of the nearest object that its entity lies below, or nothing.
inline std::string HolderOf(const ObjectInit& object) {
  for (const Entity* carrier = object.entity().parent(); carrier; carrier = carrier->parent()) {
    if (const ObjectInit* holder = ObjectOf(*carrier)) return holder->GetObjectId().text();
  }
  return "";
}

/// The furniture with doors that a thing stands in, such as a cupboard, the washing machine, or the van, whose driver
/// door shuts beside its seat; or null. Shut, the doors keep it from a finger on purpose,
/// and they are not what hides it: a cupboard's shelf goes out with them, the washing machine's load shows through the
/// glass, and a tap on the van's door opens it.
inline const Entity* DoorsAround(const ObjectInit& object) {
  const auto isDoor = [](const ClickableData& part) {
    return dynamic_cast<const ClickablePartDoorInit*>(part.init.get()) != nullptr;
  };
  for (const Entity* carrier = object.entity().parent(); carrier; carrier = carrier->parent()) {
    ObjectInit* holder = ObjectOf(*carrier);
    if (!holder) continue;
    const Option<std::vector<ClickableData>> parts = holder->GetActiveClickableParts();
    if (holder->HasProperty<Door>() || (parts && std::ranges::any_of(*parts, isDoor))) return carrier;
    // A door of the same furniture as the seat that holds it, not of all that stands on a floor.
    const Entity* furniture = carrier->parent();
    const ObjectInit* whole = furniture ? ObjectOf(*furniture) : nullptr;
    if (!whole || whole->HasProperty<ISurface>()) continue;
    for (const Entity* part : furniture->children()) {
      if (const ObjectInit* door = ObjectOf(*part); door && door->HasProperty<Door>()) return furniture;
    }
  }
  return nullptr;
}

/// What a tap has drawn over the things behind it on purpose, as the theatre's curtain shut over the stage, a photo
/// shown large, or the open tray, whose dolls stand taller than its shelf over the front of the floor: another tap
/// opens it, puts the photo back or shuts the tray, and they are in sight again.
inline std::vector<const Entity*> ShutCurtains(const std::vector<ObjectInit*>& objects) {
  std::vector<const Entity*> shut;
  for (const Entity* row : Play::FindEntities("Tray/Shelf/Rail/Row")) shut.push_back(row);
  for (const ObjectInit* object : objects) {
    if (const auto* photo = dynamic_cast<const PhotoCameraPhotoInit*>(object); photo && photo->isEnlarged()) {
      shut.push_back(&object->entity());
    }
    const auto* clickable = dynamic_cast<const Clickable*>(object->GetProperty<IClickable>());
    if (!clickable) continue;
    for (const auto& action : clickable->actions().actions()) {
      const auto* toggle = dynamic_cast<const ToggleInteraction*>(action.get());
      if (toggle && toggle->IsTouched()) shut.push_back(&object->entity());
    }
  }
  return shut;
}

/// Plays the lines; a line that fails, and any finger left down, end the try, which `faults` then tells of, with
/// where it was and the line.
inline bool TryLines(Play::Player& player, const std::vector<std::string>& lines, const std::string& where,
                     std::vector<std::string>& faults, float restSeconds) {
  for (const std::string& line : lines) {
    try {
      player.Do(line);
    } catch (const Play::ScriptError& failure) {
      faults.push_back(fmt::format("{}: {}: {}", where, line, failure.what()));
      if (!player.fingers().empty()) player.Do("up 0");
      player.Do(fmt::format("wait {}", restSeconds));
      return false;
    }
  }
  return true;
}

/// The first component of its kind at or below the entity, parents before their children.
template <class T>
T* FirstBelow(const Entity& entity) {
  if (T* found = entity.GetComponent<T>()) return found;
  for (int i = 0; i < entity.childCount(); ++i) {
    if (T* found = FirstBelow<T>(entity.child(i))) return found;
  }
  return nullptr;
}

/// The one component of its kind in the house that is loaded now.
template <class T>
T& OfTheHouse() {
  for (const Scene* scene : Runtime::Current().scenes()) {
    for (const Entity* root : scene->roots()) {
      if (T* found = FirstBelow<T>(*root)) return *found;
    }
  }
  throw std::runtime_error("the house is not loaded");
}

inline FloorManager& Floors() { return OfTheHouse<FloorManager>(); }
inline CameraController& Camera() { return OfTheHouse<CameraController>(); }

/// Whether the house is on that storey, with the lift's cabin there and its doors open.
inline bool HasLiftArrived(int storey) {
  const FloorManager& floors = Floors();
  const Floor& floor = floors.floor(storey);
  const Vector3 at = floors.elevatorSurface()->GetInit().entity().transform().position();
  const Animator* doors = floor.elevatorAnimator();
  return floors.currentFloor() == storey && glm::distance(Vector2(at), Vector2(floor.elevatorPosition())) < 0.01f &&
         (!doors || doors->GetBool("Open"));
}

inline std::vector<ObjectInit*> AllObjects() {
  std::vector<ObjectInit*> objects;
  for (const Entity* entity : Play::AllEntities()) {
    if (ObjectInit* object = ObjectOf(*entity)) objects.push_back(object);
  }
  return objects;
}

/// Whether a finger takes only a part of it, as the treadmill its clip: the house stands it, and nothing moves it.
inline bool IsTakenByAPart(const ObjectInit& object) {
  return object.HasProperty<IDraggable>() && !Carrying::OwnDraggable(object);
}

/// Where what a finger takes only a part of stood when first looked at: a load stands it there again, over whatever
/// was let go there meanwhile, so nothing may move it.
class WhereTheHouseStandsIt {
 public:
  /// Each that stands elsewhere now, with where it stood and where it stands.
  std::vector<std::string> Moved() {
    constexpr float kStill = 0.01f;
    std::vector<std::string> moved;
    for (const ObjectInit* object : AllObjects()) {
      if (!IsTakenByAPart(*object)) continue;
      const Vector2 now(object->position());
      const Vector2 stood = _stood.try_emplace(object->GetObjectId().text(), now).first->second;
      if (Distance(now, stood) >= kStill) {
        moved.push_back(fmt::format("{} has moved from {:.2f},{:.2f} to {:.2f},{:.2f}",
                                    Play::TargetName(object->entity()), stood.x, stood.y, now.x, now.y));
      }
    }
    return moved;
  }

 private:
  std::map<std::string, Vector2> _stood;  ///< By id.
};

/// Whether a van is away on its trip, off the map with its seats and doors and whoever sits in them.
inline bool IsAVanAway() {
  return std::ranges::any_of(AllObjects(), [](const ObjectInit* object) {
    const auto* van = dynamic_cast<const AmbulanceInit*>(object);
    return van && van->isTripRunning();
  });
}

/// Seconds, for the van to drive off the map and come back.
constexpr float kLongestDrive = 60;

/// Until every van that has driven off is home again.
inline void WaitForTheVans(Play::Player& player) {
  for (float seconds = 0; seconds < kLongestDrive && IsAVanAway(); ++seconds) player.Do("wait 1");
}

/// What lies loose on a surface, switched on, where a finger may take it: no tray, hand or chamber keeps it.
inline bool IsLoose(const ObjectInit& object) {
  return object.IsSnappedToSurface() && object.HasProperty<IDraggable>() && object.HasProperty<ICustomSnapper>() &&
         !object.maybeSpecialLocationRx().value() && object.entity().activeInHierarchy();
}

inline float AreaOf(const ObjectInit& object) { return object.sortingData().size.x * object.sortingData().size.y; }

/// The smallest loose thing or doll in view on the storey that the holder takes now, or the biggest, but for `except`
/// and what the holder rests on; or null.
inline ObjectInit* ThingFor(int storey, ObjectInit& holderObject, bool biggest = false,
                            const ObjectInit* except = nullptr) {
  auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
  ObjectInit* smallest = nullptr;
  for (ObjectInit* object : AllObjects()) {
    if (object == except || !IsLoose(*object) || Floors().StoreyOf(object->entity()) != storey) continue;
    if (Carrying::IsOrRestsOn(holderObject, *object) || !Play::IsInView(object->entity())) continue;
    const auto* snapper = object->GetProperty<ICustomSnapper>();
    if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes())) continue;
    if (!AsCanSnap(holder.CanSnapSomethingOnIt(*object))) continue;
    if (!smallest || (biggest ? AreaOf(*object) > AreaOf(*smallest) : AreaOf(*object) < AreaOf(*smallest))) {
      smallest = object;
    }
  }
  return smallest;
}

/// The storey's loose things that the top takes and that carry nothing, smallest first.
inline std::vector<ObjectInit*> FitFor(const ISurface& top, int storey) {
  std::vector<ObjectInit*> fit;
  for (ObjectInit* each : AllObjects()) {
    if (IsLoose(*each) && Floors().StoreyOf(each->entity()) == storey &&
        each->GetThisAndAllSnappedObjects().size() == 1 && top.CanSnap(*each, each->sortingData())) {
      fit.push_back(each);
    }
  }
  std::ranges::sort(fit, {},
                    [](const ObjectInit* each) { return std::pair(AreaOf(*each), each->GetObjectId().text()); });
  return fit;
}

/// Lets it fall from out of every carrier with its foot at `foot`.
inline void LetFallAt(ObjectInit& object, Vector2 foot, bool isImmediately = true) {
  object.LeaveCarrier(true);
  object.transform().SetPosition({foot - object.sortingData().bottomOffset, object.position().z});
  Carrying::LetFall(object, isImmediately);
}

/// Stands it on the surface with its foot at `foot`, out of every carrier, as a load puts a thing back where it was:
/// nothing judges the place. The next sort gives it its depth there.
inline void StandAt(ObjectInit& object, ISurface& surface, Vector2 foot) {
  object.TrySurfaceUnsnap();
  if (Carrying::CarrierOf(object)) object.LeaveCarrier(true);
  object.transform().SetPosition({foot - object.sortingData().bottomOffset, object.position().z});
  surface.SnapSomethingToIt(object, true);
  object.SetSortingPosition(foot, true);
  object.commonArgs().sortingEventHandler.onSort.Push();
}

/// The walls of each room of the storey, from left to right.
inline std::vector<Walls> RoomsOf(const FloorManager& floors, int storey) {
  const Floor::Borders& borders = floors.floor(storey).floorBorders();
  const float y = floors.floor(storey).transform().position().y + 1;
  std::vector<Walls> rooms;
  for (float x = borders.leftEnd->position().x; x < borders.rightEnd->position().x; x += 0.25f) {
    const Option<Walls> walls = floors.WallsAt({x, y});
    if (walls && (rooms.empty() || rooms.back().left != walls->left || rooms.back().right != walls->right)) {
      rooms.push_back(*walls);
    }
  }
  return rooms;
}

/// The one by that id, or null: what a step of play may have sent away.
inline ObjectInit* ById(const std::string& id) {
  for (ObjectInit* object : AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// The things of the house by their ids, which no other thing ever has: a thing made later may be given the memory of
/// one that went meanwhile, and then its address, so an address does not tell the two apart.
class Census {
 public:
  Census() {
    for (const ObjectInit* object : AllObjects()) _ids.insert(object->GetObjectId().ToString());
  }

  bool Counts(const ObjectInit& object) const { return _ids.contains(object.GetObjectId().ToString()); }

 private:
  std::set<std::string> _ids;
};

inline bool IsAPopupShown() {
  const Handle<PopupManager> popups = PopupManager::Instance();
  return popups && popups->maybeCurrentPopup().isSome();
}

/// The close button of the popup that stands over everything now, as a grown-up would find it: the cross that a
/// finger can reach, since the popup covers every other. The reset dialog's cross keeps the house. Null when there is
/// none.
inline Entity* CloseOfCurrentPopup(Play::Player& player) {
  if (!IsAPopupShown()) return nullptr;
  for (const char* name : {"Close", "ClearSavePopup/Panel/Keep"}) {
    for (Entity* close : Play::FindEntities(name)) {
      if (close->activeInHierarchy() && player.Holds("tappable " + Play::TargetName(*close))) return close;
    }
  }
  return nullptr;
}

/// Shuts whatever popups a touch opened, as a grown-up would: by its cross that a finger can reach, or else by going
/// back.
inline void ClosePopups(HeadlessApp& app, Play::Player& player) {
  for (int tries = 0; IsAPopupShown() && tries < 4; ++tries) {
    if (Entity* close = CloseOfCurrentPopup(player)) {
      player.Do("tap " + Play::TargetName(*close));
    } else {
      player.Do("back");
    }
    app.Wait(1);
  }
}

/// How far at most a thing at rest moves in half a second: what circles in a holder, as a toy in the fish bowl's
/// whirlpool, passes behind another for a moment only.
constexpr float kAtRest = 0.01f;

/// Brings it into view and lets the view settle: whether it shows there, as what is culled does not.
inline bool LookAt(Play::Player& player, const ObjectInit& object) {
  try {
    player.Do("look " + Play::SteadyTargetName(object.entity()));
  } catch (const Play::ScriptError&) {
    return false;  // A shelf of the wardrobe that lies behind its frame, scrolled aside.
  }
  player.Do("wait 1");
  return object.entity().activeInHierarchy() && Play::IsInView(object.entity());
}

/// Seats the doll on the seat, both by id, with the view on it, and lets her seat's pose come for that long: the name
/// of the seat where she sits there now, else none.
inline Option<std::string> SeatAt(Play::Player& player, const std::string& dollId, const std::string& seatId,
                                  float seconds) {
  ObjectInit* doll = ById(dollId);
  ObjectInit* seat = ById(seatId);
  if (!doll || !seat ||
      !SnapTypes::TryInteractSnapTypes(seat->GetProperty<ICustomSnapperHolder>()->GetSnapTypes(),
                                       doll->GetProperty<ICustomSnapper>()->GetSnapTypes()) ||
      !LookAt(player, *seat) ||
      !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) {
    return None;
  }
  player.Do(fmt::format("wait {}", seconds));
  doll = ById(dollId);
  seat = ById(seatId);
  if (!doll || !seat || HolderOf(*doll) != seatId) return None;
  return Play::SteadyTargetName(seat->entity());
}

/// Brings the view to `x` on the storey and lets it settle for that long.
inline void LookAlong(Play::Player& player, int storey, float x, float seconds) {
  CameraController& camera = Camera();
  Spawn(camera.lifetime(), camera.SwitchFloor(Floors().floor(storey), true, FloorPosition(x)));
  player.Do(fmt::format("wait {}", seconds));
}

/// Every loose thing of the storey in view that is at rest shows at least in part, but for what a holder keeps behind
/// its shut doors: a fault, told with `where`, for each that does not.
inline void NothingAtRestIsHidden(Play::Player& player, int storey, const std::string& where,
                                  std::vector<std::string>& faults) {
  std::map<const ObjectInit*, Vector3> were;
  for (const ObjectInit* object : AllObjects()) were[object] = object->position();
  player.Do("wait 0.5");
  const FloorManager& floors = Floors();
  for (const ObjectInit* object : AllObjects()) {
    Entity& entity = object->entity();
    if (!object->HasProperty<IDraggable>() || !object->HasProperty<ICustomSnapper>() || !entity.activeInHierarchy() ||
        object->maybeSpecialLocationRx().value() || floors.StoreyOf(entity) != storey || !Play::IsInView(entity)) {
      continue;
    }
    const auto was = were.find(object);
    if (was == were.end() || glm::distance(was->second, object->position()) > kAtRest) continue;
    const Entity* doors = DoorsAround(*object);
    if (Play::SeenShareOf(entity, doors) > 0) continue;
    faults.push_back(fmt::format("{}: `{}` in `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity),
                                 HolderOf(*object), fmt::join(Play::HidersOf(entity, doors), ", ")));
  }
}

/// What shows of the storey's loose things in view, where each is.
inline std::map<const ObjectInit*, Vector3> ShownNow(int storey) {
  std::map<const ObjectInit*, Vector3> shown;
  for (const ObjectInit* object : AllObjects()) {
    Entity& entity = object->entity();
    if (!IsLoose(*object) || !object->HasProperty<IDraggable>() || !entity.activeInHierarchy() ||
        Floors().StoreyOf(entity) != storey || !Play::IsInView(entity) ||
        Play::SeenShareOf(entity, DoorsAround(*object)) <= 0) {
      continue;
    }
    shown[object] = object->position();
  }
  return shown;
}

/// Of what showed, what is at rest and in view is not hidden wholly by what `landed`, with all that it carries.
inline void HidesNothing(const std::map<const ObjectInit*, Vector3>& shown, const ObjectInit& landed,
                         const std::string& where, std::vector<std::string>& faults) {
  const std::string path = landed.entity().path();
  const std::vector<ObjectInit*> all = AllObjects();
  for (const auto& [object, was] : shown) {
    if (std::ranges::find(all, object) == all.end()) continue;
    Entity& entity = object->entity();
    if (glm::distance(was, object->position()) > kAtRest || !entity.activeInHierarchy() ||
        object->maybeSpecialLocationRx().value() || !Play::IsInView(entity)) {
      continue;
    }
    const Entity* doors = DoorsAround(*object);
    if (Play::SeenShareOf(entity, doors) > 0) continue;
    const std::vector<std::string> hiders = Play::HidersOf(entity, doors);
    if (std::ranges::none_of(hiders, [&path](const std::string& each) { return each.starts_with(path); })) continue;
    faults.push_back(
        fmt::format("{}: `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity), fmt::join(hiders, ", ")));
  }
}

/// The names, ordered by the x at which each thing stands, from the left end of a storey to its right.
inline std::vector<std::string> LeftToRight(std::vector<std::pair<float, std::string>> found) {
  std::ranges::sort(found);
  std::vector<std::string> names;
  for (auto& [x, name] : found) names.push_back(std::move(name));
  return names;
}

/// What a finger can tap on the storey, from its left end to its right: objects, and the parts of one that a tap
/// presses, as a dispenser's buttons; not the screen's buttons, the storey itself or dirt.
inline std::vector<std::string> TappablesOf(const Play::Player& player, int storey) {
  const auto isOnTheScreen = [](const Entity& entity) {
    const Canvas* canvas = entity.GetComponentInParent<Canvas>();
    return canvas && canvas->mode() != CanvasMode::World;
  };
  const auto isTheStorey = [](const Entity& entity) {
    return entity.name() == "Things" ||
           (entity.name() == "Ground" && entity.parent() && entity.parent()->name() == "Things");
  };
  std::vector<std::pair<float, std::string>> found;
  for (Entity* entity : Play::AllEntities()) {
    if (isOnTheScreen(*entity) || isTheStorey(*entity) || !player.vocabulary().Describes(*entity)) continue;
    const ObjectInit* object = ObjectOf(*entity);
    const bool isPart = entity->GetComponent<ClickablePart>() != nullptr;
    if (!isPart && (!object || dynamic_cast<const DirtInit*>(object))) continue;
    if (!entity->GetComponentInChildren<Collider>()) continue;
    const Vector3 at = entity->transform().position();
    if (Floors().GetFloorByPosition(at.y) != storey) continue;
    found.emplace_back(at.x, Play::SteadyTargetName(*entity));
  }
  return LeftToRight(std::move(found));
}

/// The surfaces of the storey that a thing may be let go over, but for its floor, from the lowest top up, by id.
inline std::vector<std::string> TopsOf(int storey) {
  std::vector<std::pair<float, std::string>> tops;
  const FloorManager& floors = Floors();
  const ISurface* ground = floors.groundOf(storey);
  for (const ObjectInit* object : AllObjects()) {
    const auto* surface = object->GetProperty<ISurface>();
    if (!surface || surface == ground || object->HasProperty<IDraggable>() || !surface->IsActive() ||
        floors.StoreyOf(object->entity()) != storey) {
      continue;
    }
    tops.emplace_back(surface->cachedCollider().bounds().max().y, object->GetObjectId().text());
  }
  std::ranges::sort(tops);
  std::vector<std::string> ids;
  for (auto& [top, id] : tops) ids.push_back(std::move(id));
  return ids;
}

/// The holders of the storey but for dolls, by id.
inline std::vector<std::string> HoldersOf(int storey) {
  std::vector<std::string> ids;
  const FloorManager& floors = Floors();
  for (const ObjectInit* object : AllObjects()) {
    if (object->HasProperty<ICustomSnapperHolder>() && !object->HasProperty<ICharacter>() &&
        !object->maybeSpecialLocationRx().value() && floors.StoreyOf(object->entity()) == storey) {
      ids.push_back(object->GetObjectId().text());
    }
  }
  return ids;
}

/// Whether it seats or lays a doll, as a chair, a bed or the treadmill.
inline bool SeatsDolls(const ObjectInit& object) {
  const auto* holder = object.GetProperty<ICustomSnapperHolder>();
  return holder && !object.HasProperty<ICharacter>() &&
         std::ranges::any_of(holder->GetSnapTypes(), [](const HolderSnapType& type) {
           return std::holds_alternative<CharacterHolderType>(type);
         });
}

/// The ids of the dolls who stand or sit on the storey.
inline std::vector<std::string> DollsOn(int storey) {
  std::vector<std::string> dolls;
  const FloorManager& floors = Floors();
  for (const ObjectInit* object : AllObjects()) {
    if (object->HasProperty<ICharacter>() && object->IsSnappedToSurface() &&
        !object->maybeSpecialLocationRx().value() && floors.StoreyOf(object->entity()) == storey) {
      dolls.push_back(object->GetObjectId().text());
    }
  }
  return dolls;
}

/// The storeys that the title offers, by number.
inline std::vector<int> Storeys() {
  constexpr int kMostStoreys = 10;
  std::vector<int> storeys;
  for (int storey = 0; storey < kMostStoreys; ++storey) {
    if (!Play::FindEntities("Storey" + std::to_string(storey) + "Left").empty()) storeys.push_back(storey);
  }
  return storeys;
}

/// Every word of the play tool, made once for all the apps of a test binary.
inline const Play::Vocabulary& FullVocabulary() {
  static const Play::Vocabulary vocabulary = Play::Vocabulary::Full();
  return vocabulary;
}

/// The whole app with a player that touches it, as a child would, and keeps its warnings rather than printing them:
/// where a test of the whole house begins. `player.StartApp()` takes it to its title; a test that first fills the data
/// folder or sizes the screen does so before.
struct PlayedApp {
  explicit PlayedApp(std::unique_ptr<IFileSystem> files = std::make_unique<MemoryFileSystem>())
      : app(std::move(files)) {}

  HeadlessApp app;
  std::ostringstream warnings;
  Play::Player player{app, FullVocabulary(), warnings};
};

/// The same at its title.
struct StartedApp : PlayedApp {
  StartedApp() { player.StartApp(); }
};

/// The house started at that shape of screen, such as "1024x768".
inline void Start(PlayedApp& house, std::string_view size) {
  house.app.platform().screen().SetSize(ParseScreenSize(size));
  house.player.StartApp();
}

/// The house at that shape of screen on that storey, once the start has settled.
inline void Enter(PlayedApp& house, const char* size, int storey) {
  Start(house, size);
  house.player.Do(fmt::format("enter {}", storey));
  house.player.Do("wait 2");
}

}  // namespace Vozira::WholeHouse
