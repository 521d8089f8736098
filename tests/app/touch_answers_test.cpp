// Every thing that a finger can reach in the house answers a tap with motion and a sound, also a dispenser that has
// handed out all it may: a child learns what a thing does by touching it, and a still or silent one seems broken.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ranges>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/pixmap.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/system/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"
#include "game/household/dirt.h"
#include "game/interaction/carrying.h"
#include "game/interaction/drag/animated_rotation_draggable.h"
#include "game/interaction/drag/draggable_variants.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/spawning.h"
#include "game/world/elevator.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "services/sound/sound_manager.h"
#include "toolkit/ui/ui_button.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using testing::IsEmpty;

/// Seconds that the elevator may take to come back to a storey, from the far end of the house, and its doors to open.
constexpr double kElevatorSeconds = 10;
constexpr double kDoorSeconds = 1;

/// The finger that taps, and the frames for which it rests on what it taps, as the play tool's tap does.
constexpr int kFinger = 9;
constexpr int kTapFrames = 3;
/// Seconds in which nothing is touched, to see what moves by itself; and seconds that a touch has to answer in.
constexpr double kWatchSeconds = 0.3;
constexpr double kAnswerSeconds = 0.6;
/// Taps of one thing at most: a maker's as many as it has out at once, and a holder's as many as it holds.
constexpr std::size_t kMostAsks = 2 * Spawning::kMostAtOnce;
/// Seconds in which the end of an answer plays out before the next watch, so that what is still moving from one touch
/// is not taken for what moves by itself at the next.
constexpr double kSettleSeconds = 0.3;
/// Motion is looked for in every so many frames, since the looking is slow; a tween lasts longer.
constexpr int kFramesPerLook = 3;
/// Units, degrees and shares of scale by which an entity must change to count as moving.
constexpr float kLeastMotion = 0.005f;
/// Units from a touch within which what moves or sounds answers it.
constexpr float kNearby = 4;
/// Where what a touch made is put out of the way: far from every storey, where no camera goes.
constexpr Vector3 kPutAway{5000, 5000, 500};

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

/// Where a touch happened, in the world; none for a button of the screen. Only what moves or sounds near it answers
/// it: a doll idling across the room, or the elevator's bell on another storey, says nothing about the thing touched.
using TouchPoint = Option<Vector3>;

bool IsNear(const Entity& entity, const TouchPoint& touch) {
  return !touch || glm::distance(Vector2(entity.transform().position()), Vector2(*touch)) <= kNearby;
}

/// What moved, or was made, and whether a sound began, near a touch, at some frame, also for a moment only.
struct Answer {
  std::set<const Entity*> moved;
  bool isHeard = false;
  /// Whether one of the sounds was the soft "not now" of a maker at its limit.
  bool saysNotNow = false;
  std::set<std::string> heard;
};

bool IsNotNow(const AudioSource& source) {
  return source.clip() && source.clip()->path().find("not_now") != std::string::npos;
}

/// Whether a sound answers a touch there. What the sound manager plays, such as a button's click, is the screen's
/// and stands nowhere in the world: it answers a touch anywhere.
bool IsHeardNear(const AudioSource& source, const TouchPoint& touch) {
  const Handle<SoundManager> screen = SoundManager::Instance();
  return (screen && source.entity().IsWithin(screen->entity())) || IsNear(source.entity(), touch);
}

/// Adds the sounds that have begun near `touch` since the audio had begun `begun` sounds. The sources that began last
/// are the last to have started.
void HearSince(Answer& answer, std::size_t begun, const TouchPoint& touch) {
  const AudioSystem& audio = Use<AudioSystem>();
  const auto& playing = audio.playing();
  const std::size_t fresh = std::min(audio.soundsBegun() - begun, playing.size());
  for (auto source = playing.end() - static_cast<std::ptrdiff_t>(fresh); source != playing.end(); ++source) {
    if (!*source || !IsHeardNear(**source, touch)) continue;
    answer.isHeard = true;
    answer.saysNotNow = answer.saysNotNow || IsNotNow(**source);
    if ((*source)->clip()) answer.heard.insert((*source)->clip()->path());
  }
}

/// Adds what has moved near `touch` since it stood as `before` has it, or has appeared there: a thing that a touch
/// makes or switches on, such as a ball pulled out of a tub, answers it as one that moves does.
void LookForMotion(Answer& answer, const std::map<const Entity*, Pose>& before, const TouchPoint& touch) {
  for (const auto& [entity, pose] : Poses()) {
    const auto was = before.find(entity);
    if ((was == before.end() || was->second.IsFar(pose)) && IsNear(*entity, touch)) answer.moved.insert(entity);
  }
}

/// Over `frames` from a touch, after the audio had begun `begun` sounds.
void WatchOver(HeadlessApp& app, int frames, const std::map<const Entity*, Pose>& before, Answer& answer,
               const TouchPoint& touch, std::size_t begun) {
  HearSince(answer, begun, touch);
  for (int frame = 0; frame < frames; ++frame) {
    begun = Use<AudioSystem>().soundsBegun();
    app.Step();
    HearSince(answer, begun, touch);
    if (frame % kFramesPerLook == 0) LookForMotion(answer, before, touch);
  }
}

int FramesIn(double seconds) { return static_cast<int>(std::ceil(seconds / kFrameSeconds)); }

/// The storey itself, its root group and its floor, on which a finger scrolls the house.
bool IsTheStorey(const Entity& entity) {
  return entity.name() == "Things" ||
         (entity.name() == "Ground" && entity.parent() && entity.parent()->name() == "Things");
}

/// A button of the screen, which stands over whichever storey is shown. A canvas in the world, such as a joystick
/// beside a machine, is a thing of its storey.
bool IsOnTheScreen(const Entity& entity) {
  const Canvas* canvas = entity.GetComponentInParent<Canvas>();
  return canvas && canvas->mode() != CanvasMode::World;
}

/// What a sponge scrubs, rather than a finger: a splash of mud stays where it was once it is scrubbed away, clear, so a
/// tap there meets a clean wall or floor.
bool IsDirt(const Entity& entity) { return dynamic_cast<const DirtInit*>(WholeHouse::ObjectOf(entity)) != nullptr; }

/// What a finger can touch: an object that has something to touch, or a button that can be pressed now. An object
/// without a collider, such as the birdsong in the garden's air, is only heard.
bool CanBeTouched(Entity& entity) {
  if (const auto* button = entity.GetComponent<Button>()) return button->interactable();
  if (const auto* button = entity.GetComponent<UIButton>()) return button->currentState() != UIButton::State::Disabled;
  if (entity.GetComponent<IClickHandler>()) return true;
  return WholeHouse::ObjectOf(entity) && !IsTheStorey(entity) && !IsDirt(entity) &&
         (entity.GetComponent<Collider>() || entity.GetComponentInChildren<Collider>());
}

/// A point of the world where a finger goes down, and where that is on the screen, as a script writes it.
struct Aim {
  Vector3 world;
  std::string screen;
};

const std::vector<std::string> kScreens{"1024x768", "1280x720", "2520x1080"};

/// Points of a collider's box, each way, among which one is looked for where it shows.
constexpr int kAimSteps = 12;
/// Pixels from the screen's edges within which no finger goes down.
constexpr float kScreenMargin = 4;

/// Whether a point of the screen lies under a button or panel of the screen, which takes the touch instead.
bool IsUnderTheScreensButtons(Vector2 screen) {
  const Graphic* front = Use<UiSystem>().Raycast(screen);
  const Canvas* canvas = front ? front->entity().GetComponentInParent<Canvas>() : nullptr;
  return canvas && canvas->mode() != CanvasMode::World;
}

/// Units across below which a collider is no more than a point, as one of a thing shrunk away is.
constexpr float kLeastAcross = 0.05f;

/// The object that a collider belongs to, or null.
ObjectInit* OwnerOf(const Collider& collider) {
  const auto* forwarder = collider.entity().GetComponent<TriggerForwarder>();
  return forwarder ? forwarder->parentObject() : nullptr;
}

/// The point of the collider nearest its middle where it is the first that a finger's ray meets, on the screen and
/// clear of its buttons: where a child sees it and taps it. None where it shows nowhere, wholly covered by others.
/// Where it can, with nothing behind it there that a finger may carry off.
Option<Aim> WhereItShows(const Collider& collider) {
  Entity& entity = collider.entity();
  const Vector3 middle = Play::WorldPointOf(entity);
  const Vector2 size(Platform::Current().screen().size());
  const Bounds bounds = collider.bounds();
  if (bounds.size.x < kLeastAcross || bounds.size.y < kLeastAcross) return None;
  const ObjectInit* owner = OwnerOf(collider);
  // Where a thing that a finger may carry off stands behind it, that thing may be what answers the tap, and once it is
  // carried away this answers nothing: a point with nothing such behind it is preferred.
  const auto hasLooseBehind = [&](const std::vector<RaycastHit>& hits) {
    return std::ranges::any_of(hits | std::views::drop(1), [&](const RaycastHit& hit) {
      const ObjectInit* behind = OwnerOf(*hit.collider);
      return behind && behind != owner && behind->HasProperty<IDraggable>();
    });
  };
  Option<std::tuple<bool, float, Aim>> best;
  for (int column = 0; column <= kAimSteps; ++column) {
    for (int row = 0; row <= kAimSteps; ++row) {
      const Vector2 share(static_cast<float>(column) / kAimSteps, static_cast<float>(row) / kAimSteps);
      // The edges themselves are left out, where a rounding puts the finger beside it.
      const Vector2 point = Vector2(bounds.min()) + (0.02f + 0.96f * share) * Vector2(bounds.size);
      if (!collider.OverlapPoint(point)) continue;
      const std::vector<RaycastHit> hits = Physics::Raycast(point, {0, 0}, 0);
      if (hits.empty() || hits.front().collider != &collider) continue;
      const Option<Vector2> screen = Play::ScreenPointOf(entity, point - Vector2(middle));
      if (!screen || screen->x < kScreenMargin || screen->y < kScreenMargin || screen->x > size.x - kScreenMargin ||
          screen->y > size.y - kScreenMargin || IsUnderTheScreensButtons(*screen)) {
        continue;
      }
      const bool isBacked = hasLooseBehind(hits);
      const float distance = glm::distance(point, Vector2(middle));
      if (!best || std::pair(isBacked, distance) < std::pair(std::get<0>(*best), std::get<1>(*best))) {
        best = std::tuple(isBacked, distance, Aim{{point, middle.z}, Play::PointText(*screen)});
      }
    }
  }
  if (!best) return None;
  return std::get<2>(*best);
}

/// Taps every thing that can be touched on a storey, from one end to the other, and names each that answers without
/// motion or without a sound.
class Prodder {
 public:
  Prodder(HeadlessApp& app, Play::Player& player) : _app(app), _player(player) {}

  std::vector<std::string> ProdStorey(int storey) {
    _storey = storey;
    if (!Floors()) Enter();
    std::vector<std::string> unanswered;
    for (const std::string& name : Candidates()) {
      if (!BringIntoView(name)) continue;
      if (const Option<std::string> fault = Prod(name)) unanswered.push_back(*fault);
    }
    return unanswered;
  }

  /// Taps every collider of the storey that a finger's ray can meet where it shows, and names each that belongs to no
  /// object, or answers without motion or without a sound. What the storey's floor meets moves the view instead.
  std::vector<std::string> ProdColliders(int storey, const std::string& screen) {
    _storey = storey;
    if (!Floors()) Enter();
    std::vector<std::string> faults;
    for (const Handle<Collider>& collider : Colliders()) {
      if (!collider || !collider->isActiveAndEnabled()) continue;
      Entity& entity = collider->entity();
      const ObjectInit* owner = OwnerOf(*collider);
      if (!owner) {
        faults.push_back(fmt::format("storey {}: {} belongs to no object", _storey, entity.path()));
        continue;
      }
      if (IsTheStorey(owner->entity()) || IsDirt(owner->entity())) continue;
      const std::string name = Play::SteadyTargetName(entity);
      try {
        _player.Do("look " + name);
      } catch (const Play::ScriptError&) {
        continue;  // It lies where no camera goes.
      }
      if (!collider || !entity.activeInHierarchy()) continue;
      const Option<Aim> aim = WhereItShows(*collider);
      if (!aim) continue;
      std::vector<ObjectInit*> made;
      bool saysNotNow = false;
      const Option<std::string> fault = TapAndWatch(name, made, saysNotNow, aim);
      if (fault) faults.push_back(fmt::format("{}, at {} of a {} screen", *fault, aim->screen, screen));
      PutAway(made, name, false);
      std::vector<ObjectInit*> taken;
      for (const Handle<ObjectInit>& each : _taken) {
        if (each) taken.push_back(each.get());
      }
      PutAway(taken, name, true);
    }
    return faults;
  }

 private:
  /// The colliders that lie on this storey, in the world, from its left end to its right.
  std::vector<Handle<Collider>> Colliders() const {
    const FloorManager& floors = Deref(Floors());
    std::vector<std::pair<float, Handle<Collider>>> found;
    for (Entity* entity : Play::AllEntities()) {
      // What lies on a canvas, such as the tray, takes touches through its graphics.
      if (!entity->activeInHierarchy() || entity->GetComponentInParent<Canvas>()) continue;
      for (Collider* collider : entity->GetComponents<Collider>()) {
        const Vector3 at = collider->bounds().center;
        if (collider->isActiveAndEnabled() && floors.GetFloorByPosition(at.y) == _storey) {
          found.emplace_back(at.x, Handle<Collider>(*collider));
        }
      }
    }
    std::ranges::sort(found, {}, [](const auto& each) { return each.first; });
    std::vector<Handle<Collider>> colliders;
    for (auto& [x, collider] : found) colliders.push_back(std::move(collider));
    return colliders;
  }

  /// From the title, which a touch may have led to.
  void Enter() { _player.Do(fmt::format("enter {}", _storey)); }

  const FloorManager* Floors() const {
    for (const Entity* entity : Play::AllEntities()) {
      if (const auto* floors = entity->GetComponent<FloorManager>()) return floors;
    }
    return nullptr;
  }

  /// The things of this storey, from its left end to its right, each by a name that picks it alone however the camera
  /// stands and whatever culling has switched off: a shorter one could pick another storey's namesake instead.
  std::vector<std::string> Candidates() const {
    const FloorManager& floors = Deref(Floors());
    std::vector<std::pair<float, std::string>> found;
    for (Entity* entity : Play::AllEntities()) {
      // Culling switches off what is out of view.
      if (!CanBeTouched(*entity) || !_player.vocabulary().Describes(*entity)) continue;
      const Vector3 at = entity->transform().position();
      if (!IsOnTheScreen(*entity) && floors.GetFloorByPosition(at.y) != _storey) continue;
      found.emplace_back(at.x, Play::SteadyTargetName(*entity));
    }
    return WholeHouse::LeftToRight(std::move(found));
  }

  /// After a touch that led out of the storey or opened a popup, the way back.
  void ComeBack() {
    WholeHouse::ClosePopups(_app, _player);
    if (!Floors()) Enter();
    BackToTheStorey();
  }

  /// After a touch that took the house to another storey, such as a sign of the clinic's signpost, the way back, and
  /// the wait for the elevator, which follows the storey that is shown: the next tap would meet the cabin on its way
  /// and the camera on another storey.
  void BackToTheStorey() {
    const FloorManager& floors = Deref(Floors());
    const Floor& storey = floors.floor(_storey);
    if (floors.currentFloor() != _storey) _player.Do("look " + Play::SteadyTargetName(storey.entity()));
    const Entity* cabin = Cabin();
    if (!cabin) return;
    const auto isAtTheStop = [&] {
      return Approximately(Vector2(cabin->transform().position()), Vector2(storey.elevatorPosition()));
    };
    if (isAtTheStop()) return;
    for (int frame = 0; !isAtTheStop() && frame < FramesIn(kElevatorSeconds); ++frame) _app.Step();
    ASSERT_TRUE(isAtTheStop()) << "the elevator does not come back to storey " << _storey;
    _app.Wait(kDoorSeconds);
  }

  const Entity* Cabin() const {
    for (const Entity* entity : Play::AllEntities()) {
      if (entity->GetComponent<Elevator>()) return entity;
    }
    return nullptr;
  }

  bool BringIntoView(const std::string& name) {
    try {
      _player.Do("look " + name);
      Entity& entity = Play::FindEntity(name);
      // A button of the screen slides in from its edge as the storey comes into view.
      if (IsOnTheScreen(entity)) _player.Do("until tappable " + name);
      return Play::IsInView(entity);
    } catch (const Play::ScriptError&) {
      return false;  // It lies where no camera goes, such as inside a closed wardrobe, or it has gone.
    }
  }

  /// Taps it, and taps a maker again, each time with what it made put away, until it makes no more: at its limit it
  /// answers too, with its "not now", and not with its usual "yes" and nothing to show for it. A maker is what a tap
  /// has made something with twice running, and that the finger did not pick up: once may be what a machine nearby
  /// made by itself meanwhile, and a thing picked up and let go makes only what its landing does, such as the top of
  /// a stack. So is what holds things that a tap takes out of it, such as a gift box or a nest: it is tapped again with
  /// each taken away, until it is empty, and then it answers too.
  Option<std::string> Prod(const std::string& name) {
    std::vector<ObjectInit*> made;
    bool saysNotNow = false;
    Option<std::string> fault = TapAndWatch(name, made, saysNotNow);
    for (std::size_t ask = 0, makes = made.empty() ? 0 : 1;
         !fault && (!_taken.empty() || (!made.empty() && !_wasPickedUp)) && ask < kMostAsks; ++ask) {
      const bool isEmptied = !_taken.empty();
      PutAway(made, name, false);
      std::vector<ObjectInit*> taken;
      for (const Handle<ObjectInit>& each : _taken) {
        if (each) taken.push_back(each.get());
      }
      PutAway(taken, name, true);
      // A part that only shows at times, such as the honey of a hive that has closed, is not there to be asked.
      if (!BringIntoView(name) || !Play::FindEntity(name).activeInHierarchy()) return None;
      fault = TapAndWatch(name, made, saysNotNow);
      if (!made.empty()) {
        ++makes;
      } else if (fault) {
        *fault += isEmptied && _taken.empty() ? " once it is empty" : " at its limit";
      } else if (makes >= 2 && !saysNotNow) {
        fault = fmt::format("storey {}: {} says its usual yes at its limit, and makes nothing (heard: {})", _storey,
                            name, fmt::join(_heard, ", "));
      }
    }
    return fault;
  }

  /// What has been spawned since the house held `before`: what a touch made. None after a touch that led out of the
  /// house, which builds its scene objects anew as well. The stain that a food leaves where it lands is no answer to
  /// the touch.
  static std::vector<ObjectInit*> MadeSince(const WholeHouse::Census& before) {
    std::vector<ObjectInit*> made;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (before.Counts(*object)) continue;
      if (object->GetSource().isSceneObject()) return {};
      if (object->GetSource().address().starts_with("things/kitchen/stain")) continue;
      made.push_back(object);
    }
    return made;
  }

  /// Takes what a touch made, or took out of what was touched, out of sight and out of reach, where it still counts for
  /// its maker: a ball left to lie on the tub would take the next touch. What the maker holds, as a printer holds its
  /// ticket, is taken out of it, as a child would; what something else carries stays with it, but for what the touch
  /// took, which may have come to rest anywhere, back in its holder too.
  static void PutAway(const std::vector<ObjectInit*>& things, const std::string& maker, bool wereTaken) {
    const ObjectInit* makerObject = nullptr;
    try {
      makerObject = WholeHouse::ObjectOf(Play::FindEntity(maker));
    } catch (const Play::ScriptError&) {
    }
    for (ObjectInit* object : things) {
      if (wereTaken || (makerObject && Carrying::CarrierOf(*object) == makerObject)) object->LeaveCarrier(true);
      if (Carrying::CarrierOf(*object) || Carrying::IsHeld(*object)) continue;
      // Out of the storey as well, whose middle the camera is turned to.
      object->transform().SetParent(nullptr);
      object->transform().SetPosition(kPutAway);
      object->entity().SetActive(false);
    }
  }

  /// A tap on `name`, or at `aim` on it.
  Option<std::string> TapAndWatch(const std::string& name, std::vector<ObjectInit*>& made, bool& saysNotNow,
                                  const Option<Aim>& aim = None) {
    Answer byThemselves;
    WatchOver(_app, FramesIn(kWatchSeconds), Poses(), byThemselves, None, Use<AudioSystem>().soundsBegun());
    const WholeHouse::Census objectsBefore;
    // What the touched thing holds, but for what lies on its surface or with a doll: a finger that takes one out of
    // it empties it bit by bit.
    std::vector<Handle<ObjectInit>> heldByIt;
    _taken.clear();
    const std::map<const Entity*, Pose> before = Poses();
    const std::size_t soundsBefore = Use<AudioSystem>().soundsBegun();
    TouchPoint touch;
    Answer answer;
    made.clear();
    try {
      Entity& entity = Play::FindEntity(name);
      if (!IsOnTheScreen(entity)) touch = aim ? aim->world : Play::WorldPointOf(entity);
      const Collider* collider = entity.GetComponent<Collider>();
      const ObjectInit* touched = WholeHouse::ObjectOf(entity);
      if (!touched && collider) touched = OwnerOf(*collider);
      if (touched) {
        for (ObjectInit* object : WholeHouse::AllObjects()) {
          if (Carrying::CarrierOf(*object) == touched && !object->IsSnappedToSurface() &&
              !Carrying::IsWithADoll(*object)) {
            heldByIt.emplace_back(*object);
          }
        }
      }
      // A tap, watched while the finger is down as well: a finger's paint sounds only while it touches.
      _player.Do(fmt::format("down {} {}", kFinger, aim ? aim->screen : name));
      WatchOver(_app, kTapFrames, before, answer, touch, soundsBefore);
      // What the finger took may be another thing than the one tapped, such as the toy in the gift box; what a
      // dispenser hands to the finger is made, not picked up.
      const auto all = WholeHouse::AllObjects();
      _wasPickedUp = std::ranges::any_of(
          all, [&](const ObjectInit* each) { return objectsBefore.Counts(*each) && Carrying::IsHeld(*each); });
      for (const Handle<ObjectInit>& each : heldByIt) {
        if (each && Carrying::IsHeld(*each)) _taken.push_back(each);
      }
      _player.Do(fmt::format("up {}", kFinger));
    } catch (const Play::ScriptError&) {
      return None;
    }
    WatchOver(_app, FramesIn(kAnswerSeconds), before, answer, touch, soundsBefore);
    std::erase_if(answer.moved, [&](const Entity* entity) { return byThemselves.moved.contains(entity); });
    const bool isHeard = answer.isHeard;
    saysNotNow = answer.saysNotNow;
    _heard = answer.heard;
    // A touch that leads to the title changes the whole screen.
    const bool isMoved = !answer.moved.empty() || !Floors();
    ComeBack();
    _app.Wait(kSettleSeconds);
    made = MadeSince(objectsBefore);
    if (isHeard && isMoved) return None;
    return fmt::format("storey {}: {} answers {}", _storey, name,
                       isHeard ? "without motion" : (isMoved ? "without a sound" : "with nothing"));
  }

  HeadlessApp& _app;
  Play::Player& _player;

  int _storey = 0;
  std::set<std::string> _heard;            ///< At the last tap.
  bool _wasPickedUp = false;               ///< At the last tap.
  std::vector<Handle<ObjectInit>> _taken;  ///< What the last tap took out of what it touched.
};

/// The storeys of the house, each tapped in an app of its own: what a storey holds meets a tap as a child who has
/// just come there finds it, whatever another storey's taps did, and the elevator, the screen's buttons and whatever
/// else every storey shows are tapped on each. One walk through the whole house would also take too long.
const std::vector<int> kStoreys{0, 1, 2, 3};

using House = WholeHouse::StartedApp;

class TouchAnswersTest : public testing::TestWithParam<int> {};

TEST_P(TouchAnswersTest, EveryThingATapReachesMovesAndSounds) {
  House house;
  ASSERT_THAT(WholeHouse::Storeys(), testing::ElementsAreArray(kStoreys))
      << "each storey needs its own run of this test";
  Prodder prodder(house.app, house.player);
  for (const std::string& fault : prodder.ProdStorey(GetParam())) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Storeys, TouchAnswersTest, testing::ValuesIn(kStoreys));

/// Each storey on each shape of screen, in an app of its own: what shows differs with the shape, and what a storey
/// holds meets the taps as a child who has just come there finds it.
class ColliderAnswersTest : public testing::TestWithParam<std::tuple<int, std::string>> {};

/// Wherever a finger's ray meets a collider first, a child sees a thing to touch: the collider belongs to an object,
/// and a tap there answers with motion and a sound, on the narrowest screen and on the widest alike.
TEST_P(ColliderAnswersTest, EveryColliderAFingerMeetsBelongsToAnObjectAndAnswers) {
  const auto& [storey, screen] = GetParam();
  House house;
  ASSERT_THAT(WholeHouse::Storeys(), testing::ElementsAreArray(kStoreys))
      << "each storey needs its own run of this test";
  house.player.Do("resize " + screen);
  Prodder prodder(house.app, house.player);
  for (const std::string& fault : prodder.ProdColliders(storey, screen)) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(StoreysAndScreens, ColliderAnswersTest,
                         testing::Combine(testing::ValuesIn(kStoreys), testing::ValuesIn(kScreens)));

/// World units across that a fingertip covers, and a little less, for a collider drawn to that very size.
constexpr float kFingerAcross = 0.6f;
constexpr float kFingerReach = kFingerAcross / 2 - 0.01f;
constexpr float kFingerStep = 0.05f;
constexpr int kFingerRim = 8;

/// Whether a fingertip fits where the colliders take touches, tried at a grid of middles: its middle and points round
/// its rim each meet one of them.
bool FitsAFinger(const std::vector<const Collider*>& colliders) {
  Bounds area = colliders.front()->bounds();
  for (const Collider* collider : colliders) area.Encapsulate(collider->bounds());
  const auto touches = [&](Vector2 point) {
    return std::ranges::any_of(colliders, [&](const Collider* collider) { return collider->OverlapPoint(point); });
  };
  const auto fits = [&](Vector2 middle) {
    if (!touches(middle)) return false;
    for (int step = 0; step < kFingerRim; ++step) {
      const float angle = glm::two_pi<float>() * static_cast<float>(step) / kFingerRim;
      if (!touches(middle + kFingerReach * Vector2(std::cos(angle), std::sin(angle)))) return false;
    }
    return true;
  };
  for (float x = area.min().x + kFingerReach; x <= area.max().x - kFingerReach; x += kFingerStep) {
    for (float y = area.min().y + kFingerReach; y <= area.max().y - kFingerReach; y += kFingerStep) {
      if (fits({x, y})) return true;
    }
  }
  return fits(Vector2(area.center));
}

/// Nothing that a finger can touch is too small for it: what a tap meets, such as the body of a piece of furniture and
/// not only the outline of its top, is at least a fingertip across. Every storey's objects are there from the start,
/// culled or not.
TEST(TouchAreasTest, EveryThingToTouchIsAFingerAcross) {
  House house;
  house.player.Do("enter 0");
  std::map<const ObjectInit*, std::vector<const Collider*>> areas;
  for (const Entity* entity : Play::AllEntities()) {
    const auto* collider = entity->GetComponent<Collider>();
    const auto* forwarder = entity->GetComponent<TriggerForwarder>();
    if (!collider || !forwarder || !forwarder->parentObject()) continue;
    areas[forwarder->parentObject()].push_back(collider);
  }
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    Entity& entity = object->entity();
    if (IsTheStorey(entity) || IsDirt(entity) || !CanBeTouched(entity)) continue;
    const auto area = areas.find(object);
    if (area != areas.end() && !FitsAFinger(area->second)) {
      ADD_FAILURE() << entity.path() << " is less than a finger across where it takes touches";
    }
  }
}

/// Pixels apart at which the pictures are looked at, and the least change of colour, summed over red, green and blue,
/// at which a pixel counts as drawn by them.
constexpr int kPictureStep = 10;
constexpr int kLeastDrawn = 40;
/// Seconds between two looks at a view, in which a picture that moves by itself, such as a bee, changes.
constexpr double kStillSeconds = 0.5;

/// Whether a child carries it off whole, as a doll, a toy or a costume: a pinwheel that only spins where it stands, or
/// a machine whose scanner goes back to its cup, is furniture.
bool IsCarriedOff(ObjectInit& object) {
  IDraggable* draggable = object.GetProperty<IDraggable>();
  return draggable && &draggable->GetTransform() == &object.transform() &&
         !dynamic_cast<const AnimatedRotationDraggable*>(draggable) &&
         !dynamic_cast<const ReturnToPlaceDraggable*>(draggable);
}

/// The piece of furniture whose picture an entity draws: the object it belongs to, but for the storey itself and for a
/// thing a child carries off, whose pictures are judged where they are picked up.
const ObjectInit* FurnitureOf(const Entity& entity) {
  const auto* holder = entity.GetComponentInParent<InteractableObjectHolder>();
  ObjectInit* object = holder ? holder->interactableInit() : nullptr;
  if (!object || IsTheStorey(object->entity()) || IsCarriedOff(*object)) return nullptr;
  return object;
}

/// Whether a fingertip there meets a collider of a thing: one lies within its reach of the point.
bool IsWithinAFingertip(Vector2 point) {
  std::vector<Collider*> near;
  Physics::OverlapBox(point - Vector2(kFingerReach), point + Vector2(kFingerReach), kAllLayers, near);
  return std::ranges::any_of(near, [&](const Collider* collider) {
    const ObjectInit* owner = OwnerOf(*collider);
    return collider->isActiveAndEnabled() && owner && !IsTheStorey(owner->entity()) &&
           (collider->OverlapPoint(point) || glm::distance(collider->ClosestPoint(point), point) <= kFingerReach);
  });
}

/// The points of the view where furniture's picture shows, still, clear of the screen's buttons, and no fingertip
/// there meets a thing: a fault for each piece, with how many of its points and the first of them.
void LookForDeadPictures(HeadlessApp& app, const std::string& view, std::vector<std::string>& faults) {
  const Pixmap first = Use<RenderSystem>().Screenshot();
  const std::map<const Entity*, Pose> before = Poses();
  app.Wait(kStillSeconds);
  const Pixmap still = Use<RenderSystem>().Screenshot();
  // What has moved meanwhile, such as a bee about its hive, stays drawn: it is no piece's still picture.
  const std::map<const Entity*, Pose> after = Poses();
  const auto hasMoved = [&](const Entity* entity) {
    const auto was = before.find(entity);
    const auto is = after.find(entity);
    return was == before.end() || is == after.end() || was->second.IsFar(is->second);
  };
  std::vector<Renderer*> furniture;
  for (Entity* entity : Play::AllEntities()) {
    if (!entity->activeInHierarchy() || entity->GetComponentInParent<Canvas>() || !FurnitureOf(*entity) ||
        hasMoved(entity)) {
      continue;
    }
    for (Renderer* renderer : entity->GetComponents<Renderer>()) {
      if (renderer->enabled()) furniture.push_back(renderer);
    }
  }
  for (Renderer* renderer : furniture) renderer->SetEnabled(false);
  const Pixmap bare = Use<RenderSystem>().Screenshot();
  for (Renderer* renderer : furniture) renderer->SetEnabled(true);
  const auto differ = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= kLeastDrawn;
  };
  const Camera& camera = Deref(Camera::Main());
  std::map<std::string, std::pair<int, std::string>> dead;
  for (int y = kPictureStep / 2; y < still.height() - kPictureStep / 2; y += kPictureStep) {
    for (int x = kPictureStep / 2; x < still.width() - kPictureStep / 2; x += kPictureStep) {
      if (!differ(still.At(x, y), bare.At(x, y)) || differ(still.At(x, y), first.At(x, y))) continue;
      const Vector2 screen(static_cast<float>(x), static_cast<float>(y));
      if (IsUnderTheScreensButtons(screen)) continue;
      const Vector3 world = camera.ScreenPointToRayOrigin(screen);
      if (IsWithinAFingertip(Vector2(world))) continue;
      // The front-most picture whose bounds hold the point drew it.
      const Renderer* drawer = nullptr;
      for (const Renderer* renderer : furniture) {
        const Bounds bounds = renderer->bounds();
        if (world.x < bounds.min().x || world.x > bounds.max().x || world.y < bounds.min().y ||
            world.y > bounds.max().y) {
          continue;
        }
        if (!drawer || bounds.center.z < drawer->bounds().center.z) drawer = renderer;
      }
      auto& [count, where] = dead[drawer ? drawer->entity().path() : "?"];
      if (count++ == 0) {
        const Vector3 local = drawer ? drawer->entity().transform().InverseTransformPoint(world) : world;
        where = fmt::format("{} (world {:.2f}, {:.2f}; {:.2f}, {:.2f} from its picture's origin)",
                            Play::PointText(screen), world.x, world.y, local.x, local.y);
      }
    }
  }
  for (const auto& [piece, found] : dead) {
    faults.push_back(
        fmt::format("{}: {} points of {} answer no tap, such as {}", view, found.first, piece, found.second));
  }
}

class PictureAnswersTest : public testing::TestWithParam<std::tuple<int, std::string>> {};

/// Wherever a piece of furniture is drawn in a room's view, a fingertip there meets a thing that answers the tap, on
/// the narrowest screen and on the widest alike: a picture that does nothing when touched seems broken.
TEST_P(PictureAnswersTest, EveryPointOfFurnitureShownMeetsAThingWithinAFingertip) {
  const auto& [storey, screen] = GetParam();
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, screen.c_str(), storey);
  std::vector<std::string> views;
  for (Entity* entity : Play::AllEntities()) {
    if (!entity->GetComponent<Floor>() || WholeHouse::Floors().StoreyOf(*entity) != storey) continue;
    for (Entity* room : entity->children()) {
      if (room->Find("Backdrop")) views.push_back(Play::SteadyTargetName(*room));
    }
  }
  ASSERT_THAT(views, testing::Not(IsEmpty()));
  std::vector<std::string> faults;
  for (const std::string& view : views) {
    house.player.Do("look " + view);
    house.player.Do("wait 1.5");
    LookForDeadPictures(house.app, fmt::format("storey {}, {}, {}", storey, view, screen), faults);
  }
  EXPECT_THAT(faults, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(StoreysAndScreens, PictureAnswersTest,
                         testing::Combine(testing::ValuesIn(kStoreys), testing::ValuesIn(kScreens)));

}  // namespace
}  // namespace Vozira
