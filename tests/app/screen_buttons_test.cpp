// Wherever the view comes to rest, on a narrow, a wide and a very wide screen, no button of the screen lies over a
// thing that a finger carries. At each room's middle and where the menu leads in, with the tray shut and open, that
// holds wherever on a piece of furniture a child may put it too, the tallest of them included; where a button or a
// finger brings the view (a floor arrow from each room's middle and from each end of its storey, each stop of the lift,
// the storeys' entries after a restart, every place along a storey where a finger's scroll or its glide rests, also as
// the finger taps the furniture, which wobbles with what lies on it), it holds for all that lies there draws, and also
// where things crowd every storey's floor so that no place of the view is clear, and also where the view came to rest
// while the question whether to leave covered the house and its buttons took no touch. A finger meant for it would
// press the button instead, or the child would not see it whole. And a thing let go over a button of the screen, or one
// of every kind let go beside the chest, goes into the tray or comes down clear of every button, and so does every kind
// of thing that a doll holds, with her let go beside each button. What comes to rest by itself while the view rests, as
// a snail at the end of its lane or at its start after a load, has no button over it either, and nor has what lies at
// the front of the floor where the upper floor arrow comes down as the tray opens; what comes down from under a button
// there shows where it went, and a doll or a big thing let go under one beside a row of plates hides none of them. A
// floor arrow from every place where the view may rest, as the tray opens or shuts on the way, brings it where none
// lies over a thing either. Nor does a button lie over what is put on any piece of furniture where the view rests, also
// where no place near by is clear, nor over what comes to rest under one at either end of a storey, where the view
// cannot move aside, as thing after thing comes down there; nor over what is put anywhere on a piece of furniture where
// two carried things led the view until a button came over it, or pinned the view at a storey's end.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/system/platform.h"
#include "engine/system/screen.h"
#include "game/actions/navigation_actions.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/save/item_position.h"
#include "game/states/tap_answer.h"
#include "game/toys/snail_race.h"
#include "game/world/camera_controller.h"
#include "game/world/clear_view.h"
#include "game/world/floor.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "storey_sweep.h"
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

/// Every point of a surface's outline where something can stand, a step apart along it: the tops of its parts, inside
/// below and outside above.
std::vector<Vector2> TopsOf(const ISurface& surface) {
  const Collider& top = surface.cachedCollider();
  const Bounds bounds = top.bounds();
  std::vector<Vector2> tops;
  for (float x = bounds.min().x; x <= bounds.max().x; x += kStep) {
    for (float y = bounds.min().y; y <= bounds.max().y + kStep; y += kStep / 5) {
      if (top.OverlapPoint({x, y}) && !top.OverlapPoint({x, y + kStep / 5})) tops.emplace_back(x, y);
    }
  }
  return tops;
}

class ButtonsOverThings {
 public:
  /// With `withDrawings`, a button over any part of what a thing draws counts as well as one over its middle.
  explicit ButtonsOverThings(bool withDrawings = true) : _withDrawings(withDrawings) {}

  /// What a button lies over in view now, each named with its place and the button; with `withSurfaces`, also where
  /// a thing may be put.
  std::vector<std::string> Look(bool withSurfaces = true) {
    // A way back through the title builds the house anew.
    _things = Things();
    std::vector<std::string> covered;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      Entity& entity = object->entity();
      if (!entity.activeInHierarchy()) continue;
      if (object->HasProperty<IDraggable>() && Play::IsInView(entity)) LookAtThing(entity, covered, _withDrawings);
      // A piece of furniture half out of view still shows the end of its top near a corner.
      const auto* surface = object->GetProperty<ISurface>();
      if (!withSurfaces || !surface || IsAStoreysFloor(entity)) continue;
      if (const float tallest = TallestOn(*surface, _things); ReachesIntoView(entity, *surface, tallest)) {
        LookAtSurface(entity, *surface, tallest, covered);
      }
    }
    return covered;
  }

  static void LookAtThing(Entity& entity, std::vector<std::string>& covered, bool withDrawing = true) {
    if (const Graphic* button =
            withDrawing ? ScreenButtons::OverThingOrDrawing(entity) : ScreenButtons::OverThing(entity)) {
      covered.push_back(fmt::format("{} under {}", entity.path(), button->entity().path()));
    }
  }

  /// Every point of its outline where something can stand, and above that as high as the tallest thing it takes.
  static void LookAtSurface(Entity& entity, const ISurface& surface, float tallest, std::vector<std::string>& covered) {
    for (const Vector2& foot : TopsOf(surface)) {
      for (float up = 0; up <= tallest; up += kStep) {
        if (const Graphic* button = ScreenButtons::At(entity, foot + Vector2(0, up))) {
          covered.push_back(fmt::format("what stands on {} at {:.2f},{:.2f} under {}", entity.path(), foot.x, foot.y,
                                        button->entity().path()));
          return;
        }
      }
    }
  }

  bool _withDrawings;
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
  // A room's middle, as the play tool puts the view there, is where the house is laid out to be seen: there a finger's
  // touch on each thing is kept clear of the buttons. Where the house itself brings the view, the tests below want
  // all that a thing draws clear of them.
  ButtonsOverThings buttons(false);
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

/// The buttons of the screen in its corners, over which a finger may let a thing go, and which way from each lies the
/// rest of the screen.
struct CornerButton {
  const char* name;
  float inward;
};
constexpr std::array kCornerButtons{CornerButton{"HomeButton", 1}, CornerButton{"FloorUp", -1},
                                    CornerButton{"FloorDown", -1}, CornerButton{"TrayButton", -1}};
/// Seconds for the view to come to another storey, or for a thing let go to come to rest.
constexpr float kRestSeconds = 2.5f;

/// A room, by the name that the play tool knows it by, and its storey.
struct Room {
  std::string name;
  int storey;
};

std::vector<Room> Rooms() {
  const FloorManager& floors = WholeHouse::Floors();
  std::vector<Room> rooms;
  for (int storey = 0; storey < floors.floorCount(); ++storey) {
    for (Entity* room : floors.floor(storey).entity().children()) {
      if (room->Find("Backdrop")) rooms.push_back({Play::SteadyTargetName(*room), storey});
    }
  }
  return rooms;
}

/// The camera of the house, which a finger scrolls.
CameraController& TheCamera() {
  for (const Entity* entity : Play::AllEntities()) {
    if (auto* found = entity->GetComponent<CameraController>()) return *found;
  }
  throw std::runtime_error("The house has no camera.");
}

/// A finger on the camera, that far from the middle of the view: the world under it goes with it.
class CameraFinger {
 public:
  CameraFinger(HeadlessApp& app, CameraController& camera) : _app(app), _camera(camera) {}

  /// Takes the view to `x` in a few frames, and holds it there until no glide is left in the finger.
  void ScrollTo(float x) {
    constexpr int kFrames = 5;
    const float step = (x - at()) / kFrames;
    Touch(CameraTouchType::TouchDown, 0);
    for (int frame = 1; frame <= kFrames; ++frame) Touch(CameraTouchType::TouchHeld, -step * frame);
    for (int frame = 0; frame <= kFramesOfAGlide; ++frame) {
      if (kFramesOfAGlide - frame == _lead) Meanwhile();
      Touch(CameraTouchType::TouchHeld, -step * kFrames);
    }
    LetGo();
  }

  /// Throws the view that far in each frame, and lets go at once, so that it glides on.
  void Flick(float step) {
    Touch(CameraTouchType::TouchDown, 0);
    for (int frame = 1; frame <= kFramesOfAGlide; ++frame) {
      if (kFramesOfAGlide - frame == _lead) Meanwhile();
      Touch(CameraTouchType::TouchHeld, -step * frame);
    }
    LetGo();
  }

  /// What happens in the house that many frames before the finger lets go, at most as many as make a glide, as the
  /// furniture that it tapped answering it.
  void AsItLetsGo(std::function<void()> meanwhile, int lead = -1) {
    _meanwhile = std::move(meanwhile);
    _lead = lead;
  }

  /// Once the view has stood still for a few frames.
  void ComeToRest() {
    constexpr int kStillFrames = 3;
    constexpr double kLongestMove = 10;
    int still = 0;
    for (int frame = 0; frame < kLongestMove / kFrameSeconds && still < kStillFrames; ++frame) {
      const float was = at();
      _app.Step();
      still = at() == was ? still + 1 : 0;
    }
  }

  float at() const { return _camera.transform().position().x; }
  const std::function<void()>& meanwhile() const { return _meanwhile; }

 private:
  /// The steps of a finger that the speed of a glide is made of, and one more.
  static constexpr int kFramesOfAGlide = 6;

  void Touch(CameraTouchType type, float offset) {
    _camera.ReceiveTouch({{at() + offset, 0, 0}, type});
    _app.Step();
  }

  void LetGo() {
    _camera.ReceiveTouch({{at(), 0, 0}, CameraTouchType::TouchUp});
    if (_lead < 0) Meanwhile();
    _app.Step();
  }

  void Meanwhile() const {
    if (_meanwhile) _meanwhile();
  }

  HeadlessApp& _app;
  CameraController& _camera;
  std::function<void()> _meanwhile;
  int _lead = -1;
};

/// The floor of the storey, that runs along its front.
ObjectInit* GroundOf(int storey) {
  const FloorManager& floors = WholeHouse::Floors();
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (IsAStoreysFloor(object->entity()) && object->HasProperty<ISurface>() &&
        floors.StoreyOf(object->entity()) == storey) {
      return object;
    }
  }
  return nullptr;
}

/// What a tap sends the view elsewhere with, by the names that the play tool knows them by.
std::vector<std::string> SignsThatMoveTheView() {
  std::vector<std::string> signs;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* clickable = dynamic_cast<const Clickable*>(object->GetProperty<IClickable>());
    if (!clickable) continue;
    const auto& actions = clickable->actions().actions();
    if (std::ranges::any_of(actions,
                            [](const auto& action) { return dynamic_cast<const MoveCamera*>(action.get()); })) {
      signs.push_back(Play::SteadyTargetName(object->entity()));
    }
  }
  return signs;
}

/// Where the middle of a button of the screen stands over the world, from the camera's place.
Vector2 ButtonFromCamera(const std::string& button) {
  const Option<Vector2> screen = Play::ScreenPointOf(Play::FindEntity(button));
  if (!screen) throw std::runtime_error(button + " is not on the screen.");
  const CameraController& camera = TheCamera();
  return Vector2(camera.MainCamera().ScreenToWorldPoint({*screen, 0})) - Vector2(camera.transform().position());
}

/// Where the middle of the shut chest stands over the world, from the camera's place.
Vector2 ChestFromCamera() { return ButtonFromCamera("TrayButton"); }

/// Seconds for the furniture that a tap wobbles to be still again, and a little more.
constexpr float kWobbleSeconds = 1;
/// The frames before a finger lets go of the view at which it taps the furniture, as it lets go and up to that many
/// before.
constexpr int kWobblePhases = 6;

/// What answers a tap on the furniture of the storey, as its wobble.
std::vector<TapAnswer*> TapAnswersOf(int storey) {
  std::vector<TapAnswer*> answers;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    auto* answer = dynamic_cast<TapAnswer*>(object->GetProperty<ISceneTappable>());
    if (answer && WholeHouse::Floors().StoreyOf(object->entity()) == storey) answers.push_back(answer);
  }
  return answers;
}

/// A shape of screen, on which an app is started.
class AtScreen : public testing::TestWithParam<const char*> {
 protected:
  AtScreen() {
    _house.app.platform().screen().SetSize(ParseScreenSize(GetParam()));
    _player.StartApp();
  }

  /// Fails for every thing that a button lies over in view now, and for what a finger takes only a part of that the
  /// view moved from where the house stands it, rather than move aside from it: a load stands it there again, over
  /// what was let go there meanwhile.
  void ExpectClear(const std::string& where) {
    for (const std::string& fault : _buttons.Look(false)) ADD_FAILURE() << GetParam() << ", " << where << ": " << fault;
    for (const std::string& moved : _standing.Moved()) ADD_FAILURE() << GetParam() << ", " << where << ": " << moved;
  }

  /// Once the storey has changed, as a button asked, and the view has come to rest there. With `_asksMeanwhile`, the
  /// back key has put the question whether to leave over the house on the way, and takes it away once the view rests:
  /// the buttons of the screen take no touch while it stands, but stay where they are.
  void ComeToRest(int storey) {
    if (_asksMeanwhile) _player.Do("back");
    _player.Do(fmt::format("until storey {}", storey));
    _app.Wait(kRestSeconds);
    EndTheQuestion();
  }

  void EndTheQuestion() {
    if (!_asksMeanwhile) return;
    _player.Do("back");
    _app.Wait(0.5);
  }

  /// Every view that a floor arrow, the lift or an entry after a restart brings.
  void WalkBroughtViews() {
    FloorManager& floors = WholeHouse::Floors();
    const int top = floors.floorCount() - 1;
    const std::vector<Room> rooms = Rooms();
    ASSERT_FALSE(rooms.empty());
    const auto arrowFrom = [&](const std::string& where, int storey, bool isUp) {
      _player.Do(isUp ? "tap FloorUp" : "tap FloorDown");
      ComeToRest(storey + (isUp ? 1 : -1));
      ExpectClear(fmt::format("{}, floor {}", where, isUp ? "up" : "down"));
    };
    for (const Room& room : rooms) {
      for (const bool isUp : {true, false}) {
        if (isUp ? room.storey == top : room.storey == 0) continue;
        _player.Do("look " + room.name);
        _app.Wait(0.5);
        arrowFrom("look " + room.name, room.storey, isUp);
      }
    }
    // A finger takes the view to the end of a storey, as far as its border lets it.
    CameraController* camera = nullptr;
    for (const Entity* entity : Play::AllEntities()) {
      if (auto* found = entity->GetComponent<CameraController>()) camera = found;
    }
    ASSERT_NE(camera, nullptr);
    for (std::size_t index = 0; index < rooms.size(); ++index) {
      const Room& room = rooms[index];
      if (index > 0 && rooms[index - 1].storey == room.storey) continue;
      for (const float end : {-1000.f, 1000.f}) {
        for (const bool isUp : {true, false}) {
          if (isUp ? room.storey == top : room.storey == 0) continue;
          _player.Do("look " + room.name);
          Spawn(camera->lifetime(), camera->SwitchFloor(floors.floor(room.storey), true, FloorPosition(end)));
          _app.Wait(0.5);
          arrowFrom(fmt::format("the {} end of storey {}", end < 0 ? "left" : "right", room.storey), room.storey, isUp);
        }
      }
    }
    // Every ride of the lift from one storey to another, each ride from the stop of the last.
    _player.Do("look Cabin");
    _app.Wait(0.5);
    std::set<std::pair<int, int>> rides;
    for (int from = 0; from <= top; ++from) {
      for (int to = 0; to <= top; ++to) {
        if (from != to) rides.emplace(from, to);
      }
    }
    int at = floors.currentFloor();
    while (!rides.empty()) {
      auto next = std::ranges::find(rides, at, &std::pair<int, int>::first);
      const int to = next != rides.end() ? next->second : rides.begin()->first;
      if (next != rides.end()) rides.erase(next);
      _player.Do("tap To" + floors.floor(to).entity().name());
      ComeToRest(to);
      ExpectClear(fmt::format("the lift from storey {} to {}", at, to));
      at = to;
    }
    // Every board of the house that takes the view to a place of its own, tapped where it stands.
    const std::vector<std::string> signs = SignsThatMoveTheView();
    EXPECT_FALSE(signs.empty());
    for (const std::string& sign : signs) {
      _player.Do("look " + sign);
      _app.Wait(0.5);
      _player.Do("tap " + sign);
      if (_asksMeanwhile) _player.Do("back");
      _app.Wait(kRestSeconds * 2);
      EndTheQuestion();
      ExpectClear("the view that " + sign + " brings");
    }
    _player.Do("restart");
    bool isAtTitle = true;
    for (int storey = 0; storey <= top; ++storey) {
      for (const char* side : {"", " right"}) {
        if (!std::exchange(isAtTitle, false)) _player.Do("tap HomeButton");
        _player.Do(fmt::format("enter {}{}", storey, side));
        _app.Wait(0.5);
        ExpectClear(fmt::format("after a restart, enter {}{}", storey, side));
      }
    }
  }

  /// Every place along each storey where a finger's scroll or its glide rests. With `_tapsFurniture`, the finger
  /// lets go of the view as it taps the furniture, which wobbles with all that lies on it and is still at rest again
  /// by the time the view is looked at.
  void WalkScrollRests() {
    // Closer than the narrowest stretch of the view's places at which a thing lies under a button.
    constexpr float kStep = 0.5f;
    FloorManager& floors = WholeHouse::Floors();
    CameraFinger finger(_app, TheCamera());
    const std::vector<Room> rooms = Rooms();
    for (int storey = 0; storey < floors.floorCount(); ++storey) {
      const auto room = std::ranges::find(rooms, storey, &Room::storey);
      if (room == rooms.end() || !floors.floor(storey).isFloorEnabled()) continue;
      _player.Do("look " + room->name);
      _app.Wait(0.5);
      if (_tapsFurniture) {
        std::vector<TapAnswer*> answers = TapAnswersOf(storey);
        ASSERT_FALSE(answers.empty()) << "storey " << storey;
        finger.AsItLetsGo([answers] {
          for (TapAnswer* answer : answers) answer->Tapped();
        });
      }
      int rests = 0;
      const auto expectClear = [&](const std::string& where) {
        if (_tapsFurniture) {
          _app.Wait(kWobbleSeconds);
          finger.ComeToRest();
        }
        ExpectClear(where);
      };
      const Floor::Borders& borders = floors.floor(storey).floorBorders();
      const float halfWidth = TheCamera().MainCamera().viewRect().width / 2;
      const float least = borders.leftBorder->position().x + halfWidth;
      const float most = borders.rightBorder->position().x - halfWidth;
      // A finger that takes the view along the storey and rests at every place on the way.
      for (float x = least; x <= most; x += kStep) {
        // The view is judged at every phase of the wobble, from its start to its widest swings.
        if (_tapsFurniture) finger.AsItLetsGo(finger.meanwhile(), rests++ % kWobblePhases - 1);
        finger.ScrollTo(x);
        finger.ComeToRest();
        expectClear(fmt::format("storey {}, a scroll that rests at {:.2f}, moved to {:.2f}", storey, x, finger.at()));
      }
      // One that throws the view either way from the middle of each room, so that it glides on.
      for (const Room& each : rooms) {
        if (each.storey != storey) continue;
        for (const float step : {-0.3f, -0.1f, 0.1f, 0.3f}) {
          _player.Do("look " + each.name);
          _app.Wait(0.5);
          finger.Flick(step);
          finger.ComeToRest();
          expectClear(fmt::format("a flick of {} from {}, that rests at {:.2f}", step, each.name, finger.at()));
        }
      }
    }
  }

  /// Puts things down all along the front of every storey that can be entered, a little apart, at the height at which
  /// the shut chest stands over it in the view, while the tray stands open, as a child may; and once it has shut
  /// again, nothing lies under a button where the view rests.
  void CrowdTheGrounds() {
    constexpr float kApart = 1;
    const TemplateAddress kind{"things/kitchen/apple.json"};
    FloorManager& floors = WholeHouse::Floors();
    const std::vector<Room> rooms = Rooms();
    const Vector2 chest = ChestFromCamera();
    for (int storey = 0; storey < floors.floorCount(); ++storey) {
      const auto room = std::ranges::find(rooms, storey, &Room::storey);
      if (room == rooms.end() || !floors.floor(storey).isFloorEnabled()) continue;
      _player.Do("look " + room->name);
      _app.Wait(0.5);
      _player.Do("tap TrayButton");
      _app.Wait(1);
      ObjectInit* ground = GroundOf(storey);
      ASSERT_NE(ground, nullptr) << "storey " << storey;
      auto& surface = Deref(ground->GetProperty<ISurface>());
      const Collider& top = surface.cachedCollider();
      const Floor::Borders& borders = floors.floor(storey).floorBorders();
      const float height = floors.floor(storey).FloorCameraPosition(FloorPosition::Side::Left).y + chest.y;
      for (float x = borders.leftBorder->position().x + kApart / 2; x < borders.rightBorder->position().x;
           x += kApart) {
        ObjectInit* thing = Spawning::Spawn({x, height, 0}, kind, ground->resolver());
        ASSERT_NE(thing, nullptr) << kind.v;
        // Its middle at the chest's, or as near as the floor lets it lie.
        const SortingData& sorting = thing->sortingData();
        Vector2 foot(x, height - sorting.size.y / 2);
        const Bounds bounds = top.bounds();
        foot.y = std::clamp(foot.y, bounds.min().y + kStep / 5, bounds.max().y - kStep / 5);
        if (!top.OverlapPoint(foot) || !surface.CanSnap(*thing, sorting)) {
          Spawning::Destroy(*thing, {.forceDestroy = true});
          continue;
        }
        surface.SnapSomethingToIt(*thing, true);
        thing->SetSortingPosition(foot, true);
        thing->transform().SetPosition({foot - sorting.bottomOffset, thing->position().z});
      }
      _player.Do("tap TrayButton");
      _app.Wait(1);
      CameraFinger(_app, TheCamera()).ComeToRest();
      ExpectClear(fmt::format("look {}, the tray shut over a crowd", room->name));
    }
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
  ButtonsOverThings _buttons;
  bool _asksMeanwhile = false;
  bool _tapsFurniture = false;
  WholeHouse::WhereTheHouseStandsIt _standing;
};

using BroughtViewsTest = AtScreen;

TEST_P(BroughtViewsTest, NoButtonLiesOverAThingWhereAButtonBringsTheView) {
  _player.Do("enter 0");
  WalkBroughtViews();
}

TEST_P(BroughtViewsTest, NoButtonLiesOverAThingWhereTheViewCameToRestUnderAQuestion) {
  _asksMeanwhile = true;
  _player.Do("enter 0");
  WalkBroughtViews();
}

using ScrollRestsTest = AtScreen;

TEST_P(ScrollRestsTest, NoButtonLiesOverAThingWhereAScrollComesToRest) {
  _player.Do("enter 0");
  WalkScrollRests();
}

// The furniture that wobbles as a finger taps it wobbles as the view comes to rest: what lies on it draws smaller or
// larger, or a little aside, for a moment, and where it is still again no button lies over it.
TEST_P(ScrollRestsTest, NoButtonLiesOverAThingWhereAScrollComesToRestAsAFingerTapsTheFurniture) {
  _tapsFurniture = true;
  _player.Do("enter 0");
  WalkScrollRests();
}

using CrowdedGroundsTest = AtScreen;

// Where things lie all along the front of every storey, at the height of the chest, no place of the view is clear of
// them: wherever it comes to rest, those under a button come down clear of it, or go into the chest.
TEST_P(CrowdedGroundsTest, NoButtonLiesOverAThingWhereAButtonBringsTheView) {
  _player.Do("enter 0");
  CrowdTheGrounds();
  WalkBroughtViews();
}

TEST_P(CrowdedGroundsTest, NoButtonLiesOverAThingWhereAScrollComesToRest) {
  _player.Do("enter 0");
  CrowdTheGrounds();
  WalkScrollRests();
}

/// Of the things on the storey in view that lie loose, and that a finger picks up easily, the smallest. One that an
/// earlier drop left under a button of the screen as the view came back is not; that one the view that it came down
/// in showed clear.
const ObjectInit* SmallThingInView(int storey) {
  constexpr float kLeastSize = 0.4f;
  const FloorManager& floors = WholeHouse::Floors();
  const ObjectInit* smallest = nullptr;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const Vector3 size = object->sortingData().size;
    if (!object->IsSnappedToSurface() || !object->HasProperty<IDraggable>() || object->HasProperty<ICharacter>() ||
        object->maybeSpecialLocationRx().value() || size.x < kLeastSize || size.y < kLeastSize ||
        floors.StoreyOf(object->entity()) != storey || !Play::IsInView(const_cast<Entity&>(object->entity()))) {
      continue;
    }
    std::vector<std::string> covered;
    ButtonsOverThings::LookAtThing(const_cast<Entity&>(object->entity()), covered);
    if (!covered.empty()) continue;
    if (!smallest || size.x * size.y < smallest->sortingData().size.x * smallest->sortingData().size.y) {
      smallest = object;
    }
  }
  return smallest;
}

/// A doll on the storey in view that a finger may carry, or null.
const ObjectInit* DollInView(int storey) {
  const FloorManager& floors = WholeHouse::Floors();
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<ICharacter>() && object->HasProperty<IDraggable>() &&
        !object->maybeSpecialLocationRx().value() && floors.StoreyOf(object->entity()) == storey &&
        Play::IsInView(const_cast<Entity&>(object->entity()))) {
      return object;
    }
  }
  return nullptr;
}

/// Of each thing a finger carries in view, the share of it that shows.
std::vector<std::pair<const ObjectInit*, float>> SeenInView() {
  std::vector<std::pair<const ObjectInit*, float>> seen;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    auto& entity = const_cast<Entity&>(object->entity());
    if (object->HasProperty<IDraggable>() && !object->maybeSpecialLocationRx().value() && Play::IsInView(entity)) {
      seen.emplace_back(object, Play::SeenShareOf(entity));
    }
  }
  return seen;
}

/// What shows of a thing for a child to find it.
constexpr float kLeastSeen = 0.3f;

/// World units from a button at which a doll is set down to stand in the way of what is let go over it.
constexpr float kDollBeside = 1.5f;

using LetGoOverButtonsTest = AtScreen;

// Let go over a button, a thing comes down where it shows and leaves in sight what it lands in front of: by itself, and
// with a doll set down beside the button, where going clear of the button could take it behind her.
TEST_P(LetGoOverButtonsTest, AThingLetGoOverAButtonGoesIntoTheTrayOrComesDownClear) {
  WholeHouse::ErrorLog errors;
  _player.Do("enter 0");
  std::vector<std::string> faults;
  for (const Room& room : Rooms()) {
    for (const CornerButton& button : kCornerButtons) {
      for (const bool withDoll : {false, true}) {
        _player.Do("look " + room.name);
        _app.Wait(0.5);
        const ObjectInit* doll = withDoll ? DollInView(room.storey) : nullptr;
        if ((withDoll && !doll) || !_player.Holds(fmt::format("tappable {}", button.name))) continue;
        std::string where = fmt::format("{}, {}", GetParam(), room.name);
        if (doll) {
          const std::string name = Play::SteadyTargetName(doll->entity());
          where += fmt::format(", `{}` set down beside {}", name, button.name);
          if (!WholeHouse::TryLines(_player,
                                    {fmt::format("drag {} to {}@{},0", name, button.name, button.inward * kDollBeside),
                                     fmt::format("wait {}", kRestSeconds)},
                                    where, faults, kRestSeconds)) {
            continue;
          }
        }
        const ObjectInit* thing = SmallThingInView(room.storey);
        if (!thing) continue;
        const std::string id = thing->GetObjectId().text();
        where += fmt::format(": `{}` let go over {}", Play::SteadyTargetName(thing->entity()), button.name);
        const std::vector<std::pair<const ObjectInit*, float>> before = SeenInView();
        if (!WholeHouse::TryLines(_player,
                                  {fmt::format("drag {} to {}", Play::SteadyTargetName(thing->entity()), button.name),
                                   fmt::format("wait {}", kRestSeconds)},
                                  where, faults, kRestSeconds)) {
          continue;
        }
        const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
        const auto found =
            std::ranges::find(all, id, [](const ObjectInit* each) { return each->GetObjectId().text(); });
        if (found == all.end()) {
          faults.push_back(where + ": it is gone");
          continue;
        }
        if ((*found)->maybeSpecialLocationRx().value()) continue;
        Entity& landed = (*found)->entity();
        std::vector<std::string> covered;
        ButtonsOverThings::LookAtThing(landed, covered);
        for (const std::string& each : covered) faults.push_back(where + ": it came down as " + each);
        if (const float seen = Play::SeenShareOf(landed); seen < kLeastSeen) {
          faults.push_back(fmt::format("{}: it came down {:.0f}% seen", where, seen * 100));
        }
        // What was seen before and now lies behind it is still seen.
        const Bounds box = (*found)->sortingData().ToBounds((*found)->transform());
        for (const auto& [other, share] : before) {
          if (other == *found || share < kLeastSeen || other->position().z <= (*found)->position().z ||
              !other->sortingData().ToBounds(other->transform()).Intersects(box)) {
            continue;
          }
          if (const float seen = Play::SeenShareOf(const_cast<Entity&>(other->entity())); seen < kLeastSeen) {
            faults.push_back(fmt::format("{}: it came down in front of `{}`, {:.0f}% seen", where,
                                         Play::SteadyTargetName(other->entity()), seen * 100));
          }
        }
      }
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// Of the things on the storey in view that lie loose and that a finger carries, the first of each kind that is not in
/// `tried`, which takes their kinds.
std::vector<ObjectInit*> NewKindsInView(int storey, std::set<std::string>& tried) {
  const FloorManager& floors = WholeHouse::Floors();
  std::vector<ObjectInit*> found;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const Option<TemplateAddress> kind = object->GetSource().AsTemplateAddress();
    if (!kind || !object->IsSnappedToSurface() || !object->HasProperty<IDraggable>() ||
        object->maybeSpecialLocationRx().value() || floors.StoreyOf(object->entity()) != storey ||
        !Play::IsInView(object->entity()) || !tried.insert(kind->v).second) {
      continue;
    }
    found.push_back(object);
  }
  return found;
}

/// World units beside the shut chest, from its edge, at which a finger lets a thing go by its middle.
constexpr std::array kBesideTheChest{0.f, 0.3f, 0.6f, 1.f};

// Every kind of thing that lies loose in the house, let go by a finger beside the shut chest, at its left edge and a
// little further, where what it draws may still reach over the chest: it goes into the tray, or comes down with no part
// of it under a button, and in view.
TEST_P(LetGoOverButtonsTest, EveryKindOfThingLetGoBesideTheChestGoesIntoTheTrayOrComesDownClear) {
  WholeHouse::ErrorLog errors;
  _player.Do("enter 0");
  std::vector<std::string> faults;
  std::set<std::string> tried;
  for (const Room& room : Rooms()) {
    _player.Do("look " + room.name);
    _app.Wait(0.5);
    for (ObjectInit* first : NewKindsInView(room.storey, tried)) {
      const std::string id = first->GetObjectId().text();
      const std::string name = Play::SteadyTargetName(first->entity());
      for (const float beside : kBesideTheChest) {
        const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
        const auto found =
            std::ranges::find(all, id, [](const ObjectInit* each) { return each->GetObjectId().text(); });
        if (found == all.end() || (*found)->maybeSpecialLocationRx().value()) break;
        ObjectInit& thing = **found;
        _player.Do("look " + room.name);
        _app.Wait(0.5);
        // The chest's left edge, at its middle, and that far beyond it.
        Vector2 at = ChestFromCamera() + Vector2(TheCamera().transform().position());
        while (ScreenButtons::At(thing.entity(), at)) at.x -= kStep / 5;
        at.x -= beside;
        const Vector2 grip(Play::WorldPointOf(thing.entity()));
        ScreenButtons::LetGoHere(thing, Vector2(thing.position()) + thing.sortingData().bottomOffset + at - grip);
        _app.Wait(kRestSeconds);
        const std::string where =
            fmt::format("{}, {}: `{}` let go {:.1f} beside the chest", GetParam(), room.name, name, beside);
        if (thing.maybeSpecialLocationRx().value()) continue;
        std::vector<std::string> covered;
        ButtonsOverThings::LookAtThing(thing.entity(), covered);
        for (const std::string& each : covered) faults.push_back(where + ": it came down as " + each);
        if (!Play::IsInView(thing.entity())) faults.push_back(where + ": it came down out of view");
      }
    }
  }
  EXPECT_GT(tried.size(), 20U);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// Of each kind of thing in the house that a doll holds in her hand, the id of the first.
std::vector<std::string> HandHeldKinds() {
  std::set<std::string> kinds;
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const IHandHeld* item = object->GetProperty<IHandHeld>();
    const Option<TemplateAddress> kind = object->GetSource().AsTemplateAddress();
    if (item && item->handHeldType() == HandHeldType::HandHeld && !item->GetHoldAnimations().empty() &&
        !object->maybeSpecialLocationRx().value() && kinds.insert(kind ? kind->v : object->entity().path()).second) {
      ids.push_back(object->GetObjectId().text());
    }
  }
  return ids;
}

ObjectInit* ObjectById(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return object;
  }
  return nullptr;
}

/// How far from the middle of a button of the screen a finger lets go of a doll, towards the rest of the screen: just
/// beyond its edge, where the tray's chest would not take her, and further.
constexpr std::array kDollBesides{1.f, 1.25f, 1.5f, 2.f};

// Every kind of thing that a doll holds, in her left hand or her right, with the doll let go beside each button of the
// screen, in a room where a doll is: neither she nor what she holds comes down under a button, nor lies under one once
// the house has brought the view to rest there again.
TEST_P(LetGoOverButtonsTest, WhatADollHoldsComesDownClearOfTheButtonBesideWhichSheIsLetGo) {
  WholeHouse::ErrorLog errors;
  _player.Do("enter 0");
  std::vector<Room> rooms;
  for (const Room& room : Rooms()) {
    _player.Do("look " + room.name);
    _app.Wait(0.5);
    if (DollInView(room.storey)) rooms.push_back(room);
  }
  ASSERT_FALSE(rooms.empty());
  std::vector<std::string> faults;
  const std::vector<std::string> kinds = HandHeldKinds();
  int held = 0;
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    const Room& room = rooms[kind % rooms.size()];
    for (int each = 0; each < 2 * static_cast<int>(kCornerButtons.size()); ++each) {
      const CornerButton& button = kCornerButtons[each / 2];
      const bool isLeftHand = each % 2 == 0;
      for (const float beside : kDollBesides) {
        _player.Do("look " + room.name);
        _app.Wait(0.5);
        const ObjectInit* found = DollInView(room.storey);
        ObjectInit* thing = ObjectById(kinds[kind]);
        if (!found || !thing || thing->maybeSpecialLocationRx().value() ||
            !_player.Holds(fmt::format("tappable {}", button.name))) {
          continue;
        }
        ObjectInit& doll = *const_cast<ObjectInit*>(found);
        const std::string id = doll.GetObjectId().text();
        const std::string name = Play::SteadyTargetName(doll.entity());
        doll.GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), isLeftHand, true);
        _app.Step();
        if (WholeHouse::HolderOf(*thing) != id) continue;
        const std::string where =
            fmt::format("{}, {}: `{}` with `{}` in her {} hand let go {:.1f} beside {}", GetParam(), room.name, name,
                        Play::SteadyTargetName(thing->entity()), isLeftHand ? "left" : "right", beside, button.name);
        if (!WholeHouse::TryLines(_player,
                                  {fmt::format("drag {} to {}@{},0", name, button.name, button.inward * beside),
                                   fmt::format("wait {}", kRestSeconds)},
                                  where, faults, kRestSeconds)) {
          continue;
        }
        ++held;
        const auto look = [&](const std::string& when) {
          for (const std::string& each : {id, kinds[kind]}) {
            ObjectInit* object = ObjectById(each);
            if (!object || object->maybeSpecialLocationRx().value()) continue;
            if (each == kinds[kind] && WholeHouse::HolderOf(*object) != id) continue;
            std::vector<std::string> covered;
            ButtonsOverThings::LookAtThing(object->entity(), covered);
            for (const std::string& fault : covered) faults.push_back(where + when + fault);
          }
        };
        look(": it came down as ");
        // Where the house brings the view to rest over the storey again, as a floor arrow does, it keeps clear of them
        // too.
        FloorManager& floors = WholeHouse::Floors();
        CameraController& camera = TheCamera();
        Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(floors.currentFloor()), true));
        _app.Wait(1);
        look(", and the view came to rest there again: it lies as ");
      }
    }
  }
  EXPECT_GT(held, 20) << fmt::format("{} kinds in {} rooms", kinds.size(), rooms.size());
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

using EdgeScrollsTest = AtScreen;

// A finger carries a thing to an edge of the screen, from the room at the other end of the storey, so that the view
// follows it: all the way to the storey's end, or for a second and back to the middle of the screen. Where it lets go
// and the view rests, nothing lies under a button, and what it let go is in view.
TEST_P(EdgeScrollsTest, NoButtonLiesOverAThingWhereTheViewFollowedACarriedThing) {
  constexpr float kHeldAtEdge = 1;
  constexpr float kSamePlace = 0.01f;
  _player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  CameraFinger finger(_app, TheCamera());
  const std::vector<Room> rooms = Rooms();
  std::vector<std::string> faults;
  for (int storey = 0; storey < floors.floorCount(); ++storey) {
    std::vector<Room> on;
    std::ranges::copy_if(rooms, std::back_inserter(on), [storey](const Room& room) { return room.storey == storey; });
    if (on.empty() || !floors.floor(storey).isFloorEnabled()) continue;
    for (const bool isToRight : {false, true}) {
      for (const bool isToTheEnd : {true, false}) {
        const Room& from = isToRight ? on.front() : on.back();
        _player.Do("look " + from.name);
        _app.Wait(0.5);
        const ObjectInit* thing = SmallThingInView(storey);
        if (!thing) continue;
        const std::string id = thing->GetObjectId().text();
        const Vector2 was(thing->position());
        const std::string where =
            fmt::format("`{}` carried from {} to the {} {}", Play::SteadyTargetName(thing->entity()), from.name,
                        isToRight ? "right" : "left", isToTheEnd ? "end" : "edge for a second");
        if (!WholeHouse::TryLines(_player,
                                  {"down 0 " + Play::SteadyTargetName(thing->entity()),
                                   fmt::format("move 0 {}%,60% in 0.5", isToRight ? 97 : 3)},
                                  where, faults, kRestSeconds)) {
          continue;
        }
        if (isToTheEnd) {
          finger.ComeToRest();
        } else {
          _app.Wait(kHeldAtEdge);
          _player.Do("move 0 50%,60% in 0.3");
        }
        _player.Do("up 0");
        _app.Wait(kRestSeconds);
        finger.ComeToRest();
        ExpectClear(where);
        const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
        const auto found =
            std::ranges::find(all, id, [](const ObjectInit* each) { return each->GetObjectId().text(); });
        if (found == all.end()) {
          faults.push_back(fmt::format("{}, {}: it is gone", GetParam(), where));
        } else if (!(*found)->maybeSpecialLocationRx().value() &&
                   Distance(Vector2((*found)->position()), was) > kSamePlace && !Play::IsInView((*found)->entity())) {
          // What goes back to its place when let go, as a scanner to its cart, may be out of view there.
          faults.push_back(fmt::format("{}, {}: it is out of view", GetParam(), where));
        }
      }
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
}

/// How far the view follows what two fingers carry: until a button comes over the thing looked at, or on until it stops
/// at the end of the storey, where what they carry pins it.
enum class Follow { UntilUnder, ToTheEnd };

/// Two fingers carry a thing each, of what lies in view on the storey of `looked` and no button lies over, to the two
/// edges of the view, the one toward `lead` (-1 left, 1 right) furthest out, so that the view follows it from `from`:
/// both let go at once as a button comes over `looked`, or, with `Follow::ToTheEnd`, where the view stops with one over
/// it, and the view comes to rest. Only where `looked` lies in view under a button with the view at `under`. Where it
/// was played, `where` and what was carried, for a fault; none where it could not be.
Option<std::string> CarryTwoAcrossTheView(HeadlessApp& app, Play::Player& player, const ObjectInit& looked, float under,
                                          float from, float lead, Follow follow, const std::string& where,
                                          std::vector<std::string>& faults) {
  constexpr int kLongestFollow = 60;
  constexpr int kStillFrames = 3;
  const FloorManager& floors = WholeHouse::Floors();
  const int storey = floors.StoreyOf(looked.entity());
  CameraController& camera = TheCamera();
  const Vector3 rest = camera.transform().position();
  camera.transform().SetPosition({under, rest.y, rest.z});
  app.Step();
  const ClearView* view = camera.clearView();
  if (!view || !view->IsUnderAControl(looked) || !Play::IsInView(looked.entity())) return None;
  camera.transform().SetPosition({from, rest.y, rest.z});
  app.Step();
  std::vector<const ObjectInit*> carried;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object != &looked && object->IsSnappedToSurface() && object->HasProperty<IDraggable>() &&
        !object->HasProperty<ICharacter>() && !object->maybeSpecialLocationRx().value() &&
        floors.StoreyOf(object->entity()) == storey && Play::IsInView(object->entity()) &&
        !view->IsUnderAControl(*object)) {
      carried.push_back(object);
    }
  }
  if (carried.size() < 2) return None;
  const std::string played =
      fmt::format("{}`{}` and `{}` carried across the view", where, Play::SteadyTargetName(carried[0]->entity()),
                  Play::SteadyTargetName(carried[1]->entity()));
  const std::array<Handle<ObjectInit>, 2> taken{Handle<ObjectInit>(*const_cast<ObjectInit*>(carried[0])),
                                                Handle<ObjectInit>(*const_cast<ObjectInit*>(carried[1]))};
  // Both at once: else the other leads the view on for a frame alone.
  const auto letGo = [&] {
    for (const auto& [finger, at] : player.fingers()) app.platform().FingerUp(finger, at);
    player.fingers().clear();
    app.Wait(kRestSeconds);
  };
  const bool isLeft = lead < 0;
  const bool isTaken = WholeHouse::TryLines(
      player,
      {"down 0 " + Play::SteadyTargetName(taken[0]->entity()), "down 1 " + Play::SteadyTargetName(taken[1]->entity()),
       fmt::format("move 1 {}%,60% in 0.1", isLeft ? 97 : 3), fmt::format("move 0 {}%,60%", isLeft ? 1 : 99)},
      played, faults, kRestSeconds);
  const auto isDragged = [](const Handle<ObjectInit>& each) {
    const auto* draggable = each ? each->GetProperty<IDraggable>() : nullptr;
    return draggable && draggable->IsDragged();
  };
  if (!isTaken || !std::ranges::all_of(taken, isDragged)) {
    letGo();
    return None;
  }
  // Whichever of the two is further out leads the view, which is let go of as it comes over the thing.
  bool isUnder = false;
  int still = 0;
  for (int frame = 0; frame < kLongestFollow; ++frame) {
    const float was = camera.transform().position().x;
    app.Step();
    isUnder = view->IsUnderAControl(looked);
    still = camera.transform().position().x == was ? still + 1 : 0;
    if (follow == Follow::UntilUnder ? isUnder : still >= kStillFrames) break;
  }
  letGo();
  if (!isUnder) return None;
  CameraFinger(app, camera).ComeToRest();
  return played;
}

// Two fingers carry a thing each to the two edges of the screen, and the view follows the one further out until a
// button comes over a thing; both let go at once there, so that what they let go reaches across nearly all of the
// view. The view moves aside from the thing all the same, though what was let go may then not all stay in view: each
// thing of each room that a button can come over, under each button, the view coming from either side.
TEST_P(EdgeScrollsTest, NoButtonLiesOverAThingWhereTheViewFollowedOneOfTwoCarriedThingsAcrossTheView) {
  constexpr std::array<const char*, 4> kButtons{"TrayButton", "FloorUp", "FloorDown", "HomeButton"};
  constexpr std::array kComingFrom{-1.5f, 1.5f};
  _player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> faults;
  int judged = 0;
  for (const Room& room : Rooms()) {
    if (!floors.floor(room.storey).isFloorEnabled()) continue;
    _player.Do("look " + room.name);
    _app.Wait(0.5);
    std::vector<std::string> inView;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<IDraggable>() && !object->maybeSpecialLocationRx().value() &&
          floors.StoreyOf(object->entity()) == room.storey && Play::IsInView(object->entity())) {
        inView.push_back(object->GetObjectId().text());
      }
    }
    for (const std::string& id : inView) {
      for (std::size_t each = 0; each < kButtons.size() * kComingFrom.size(); ++each) {
        const std::string button = kButtons[each / kComingFrom.size()];
        const float comingFrom = kComingFrom[each % kComingFrom.size()];
        _player.Do("look " + room.name);
        _app.Wait(0.5);
        ObjectInit* thing = ObjectById(id);
        if (!thing || !Play::IsInView(thing->entity()) || !Play::ScreenPointOf(Play::FindEntity(button))) continue;
        // The view comes to it from a little to one side.
        const float x = ClearView::WhereItRests(*thing).center().x - ButtonFromCamera(button).x;
        const Option<std::string> where =
            CarryTwoAcrossTheView(_app, _player, *thing, x, x + comingFrom, -1, Follow::UntilUnder,
                                  fmt::format("{}, {}: `{}` under {}, ", GetParam(), room.name,
                                              Play::SteadyTargetName(thing->entity()), button),
                                  faults);
        if (!where) continue;
        ++judged;
        ExpectClear(*where);
      }
    }
  }
  EXPECT_GT(judged, 0) << GetParam() << ": no button came over any thing.";
  EXPECT_THAT(faults, testing::IsEmpty());
}

/// A lane of a snail race of the house, by the names that the play tool knows them by, and where a snail ends in it.
struct SnailLane {
  std::string track;
  std::string lane;
  std::string gate;
  Vector2 finish;
};

std::vector<SnailLane> SnailLanes() {
  std::vector<SnailLane> lanes;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    const auto* race = dynamic_cast<const SnailRaceControllerInit*>(object);
    if (!race) continue;
    for (const SnailRaceController::TrailData& trail : race->track().trails()) {
      lanes.push_back({Play::SteadyTargetName(race->entity()), Play::SteadyTargetName(trail._forwarder->entity()),
                       Play::SteadyTargetName(race->track().gateButton().entity()),
                       Vector2(trail._finishTransform->position())});
    }
  }
  return lanes;
}

/// The id of a racing snail of the house.
std::string ASnailId() {
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<Snail>()) return object->GetObjectId().text();
  }
  throw std::runtime_error("The house has no snail.");
}

ObjectInit& ObjectWithId(const std::string& id) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == id) return *object;
  }
  throw std::runtime_error(id + " is gone.");
}

/// What the snail draws, with it at `at` in a lane.
Rect DrawnAt(const ObjectInit& snail, Vector2 at) {
  const Bounds drawn = Deref(snail.entity().GetComponent<Renderer>()).bounds();
  const Vector2 shift = at - Vector2(snail.GetProperty<Snail>()->moveRoot().position());
  return Rect::FromMinMax(Vector2(drawn.min()) + shift, Vector2(drawn.max()) + shift);
}

/// Whether a button of the screen lies over any of that, tried on a grid of points across it.
bool IsUnderAButton(Entity& near, const Rect& drawn) {
  constexpr int kSteps = 6;
  for (int across = 0; across <= kSteps; ++across) {
    for (int up = 0; up <= kSteps; ++up) {
      const Vector2 share(static_cast<float>(across) / kSteps, static_cast<float>(up) / kSteps);
      if (ScreenButtons::At(near, drawn.min() + drawn.size() * share)) return true;
    }
  }
  return false;
}

/// What a child may leave at the front of a floor, or food may leave there: a small thing, a tall one and a flat one.
constexpr std::array kFrontThings{"things/playroom/red_crayon.json", "things/living_room/lantern.json",
                                  "things/kitchen/stain.json"};

/// A place at the front of a storey's floor.
struct FrontPlace {
  float x;
  float foot;  ///< The y at which what lies there stands.
};

/// Lays the thing on the floor there, as it lies where the view left it earlier: no landing judges it again.
void LayOn(ObjectInit& ground, ObjectInit& thing, const FrontPlace& place) {
  thing.TrySurfaceUnsnap();
  const Vector2 foot(place.x, place.foot);
  Deref(ground.GetProperty<ISurface>()).SnapSomethingToIt(thing, true);
  thing.SetSortingPosition(foot, true);
  thing.transform().SetPosition({foot - thing.sortingData().bottomOffset, thing.position().z});
}

/// The places along the front of the floor in view, as far back as the thing stands tall, at which a button of the
/// screen lies over the thing, as it stands now.
std::vector<FrontPlace> FrontPlacesUnderButtons(HeadlessApp& app, ObjectInit& ground, ObjectInit& thing) {
  const Collider& top = Deref(ground.GetProperty<ISurface>()).cachedCollider();
  const Bounds bounds = top.bounds();
  const Rect view = TheCamera().MainCamera().viewRect();
  const Vector2 size(thing.sortingData().size);
  std::vector<FrontPlace> places;
  for (float x = std::max(bounds.min().x, view.xMin()) + size.x / 2;
       x <= std::min(bounds.max().x, view.xMax()) - size.x / 2; x += kStep) {
    for (float foot = bounds.min().y + kStep / 5; foot <= std::min(bounds.max().y, bounds.min().y + size.y);
         foot += kStep) {
      if (!top.OverlapPoint({x, foot})) continue;
      LayOn(ground, thing, {x, foot});
      app.Step();
      std::vector<std::string> covered;
      ButtonsOverThings::LookAtThing(thing.entity(), covered);
      if (!covered.empty()) {
        places.push_back({x, foot});
        break;
      }
    }
  }
  return places;
}

using OpenTrayTest = AtScreen;

// The tray opens in every room of each storey while a thing lies at the front of the floor, at every place of it in
// view over which a button of the screen stands once the tray is open, as the upper floor arrow on its shelf: once it
// stands open, no button lies over what is in view, nor where a finger's scroll then takes the view back there. And
// the same thing, let go there while the tray stands open, goes into the tray or comes down clear of every button.
TEST_P(OpenTrayTest, NoButtonOfTheOpenTrayLiesOverWhatLiesAtTheFrontOfTheFloor) {
  WholeHouse::ErrorLog errors;
  _player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> faults;
  int tried = 0;
  const auto look = [&](const std::string& where) {
    _app.Wait(kRestSeconds);
    CameraFinger(_app, TheCamera()).ComeToRest();
    for (const std::string& fault : _buttons.Look(false)) faults.push_back(where + ": " + fault);
  };
  for (const Room& room : Rooms()) {
    if (!floors.floor(room.storey).isFloorEnabled()) continue;
    ObjectInit* ground = GroundOf(room.storey);
    ASSERT_NE(ground, nullptr) << room.name;
    for (const char* kind : kFrontThings) {
      const auto make = [&] {
        ObjectInit* made = Spawning::Spawn(ground->position(), TemplateAddress{kind}, ground->resolver());
        if (!made) throw std::runtime_error(fmt::format("{} is not made", kind));
        return made->GetObjectId().text();
      };
      // Where the buttons stand over the floor once the tray is open.
      _player.Do("look " + room.name);
      _app.Wait(0.5);
      _player.Do("tap TrayButton");
      _app.Wait(1);
      const float openAt = TheCamera().transform().position().x;
      const std::string sample = make();
      const std::vector<FrontPlace> places = FrontPlacesUnderButtons(_app, *ground, ObjectWithId(sample));
      Spawning::Destroy(ObjectWithId(sample), {.forceDestroy = true});
      _player.Do("tap TrayButton");
      _app.Wait(1);
      const auto lookFromThere = [&] {
        Spawn(TheCamera().lifetime(), TheCamera().SwitchFloor(floors.floor(room.storey), true, FloorPosition(openAt)));
        _app.Wait(0.1);
      };
      for (const FrontPlace& place : places) {
        ++tried;
        const std::string where =
            fmt::format("{}, {}: `{}` at {:.2f},{:.2f}", GetParam(), room.name, kind, place.x, place.foot);
        // Left there while the tray is shut, it stays where it is as the tray opens over it.
        lookFromThere();
        const std::string left = make();
        LayOn(*ground, ObjectWithId(left), place);
        _player.Do("tap TrayButton");
        look(where + ", the tray opened over it");
        // A finger takes the view back there, if it moved aside, and leaves it to rest with the tray open.
        if (CameraFinger finger(_app, TheCamera()); std::abs(finger.at() - openAt) > kStep) {
          finger.ScrollTo(openAt);
          look(where + ", scrolled back to it with the tray open");
        }
        Spawning::Destroy(ObjectWithId(left), {.forceDestroy = true});
        // Let go there while the tray stands open.
        lookFromThere();
        const std::string dropped = make();
        ScreenButtons::LetGoHere(ObjectWithId(dropped), {place.x, place.foot});
        look(where + ", let go there with the tray open");
        // Moved aside from under the button, it shows where it comes down, but for what stands in the open tray over
        // the front of the floor, which a tap on the room shuts.
        const auto isSeen = [](ObjectInit& thing) {
          if (Play::SeenShareOf(thing.entity(), WholeHouse::DoorsAround(thing)) > 0) return true;
          return Play::SeenShareOf(thing.entity(), WholeHouse::ShutCurtains(WholeHouse::AllObjects())) > 0;
        };
        if (ObjectInit& thing = ObjectWithId(dropped);
            !thing.maybeSpecialLocationRx().value() && Play::IsInView(thing.entity()) && !isSeen(thing)) {
          const Vector3 at = thing.position();
          faults.push_back(fmt::format(
              "{}, let go there with the tray open: it rests out of sight at {:.2f},{:.2f}, behind {}", where, at.x,
              at.y, fmt::join(Play::HidersOf(thing.entity(), WholeHouse::DoorsAround(thing)), ", ")));
        }
        Spawning::Destroy(ObjectWithId(dropped), {.forceDestroy = true});
        _player.Do("tap TrayButton");
        _app.Wait(1);
      }
    }
  }
  EXPECT_GT(tried, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// Of the things on the storey in view that lie loose and that a finger carries by themselves, but for the dolls, the
/// widest, or null.
const ObjectInit* WidestThingInView(int storey) {
  const FloorManager& floors = WholeHouse::Floors();
  const ObjectInit* widest = nullptr;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->IsSnappedToSurface() || !Carrying::OwnDraggable(*object) || object->HasProperty<ICharacter>() ||
        object->maybeSpecialLocationRx().value() || floors.StoreyOf(object->entity()) != storey ||
        !Play::IsInView(const_cast<Entity&>(object->entity()))) {
      continue;
    }
    if (!widest || object->sortingData().size.x > widest->sortingData().size.x) widest = object;
  }
  return widest;
}

// In every room of each storey, with the tray open and shut, plates lie all along the front of the floor in view, a
// little apart or close together, but under a control of the screen that stands over it, so that every place clear of
// the control near it hides a plate. Every doll in view, and the widest thing, let go at each place along the front of
// the floor under the control where nothing else lies: it comes down where it hides no plate, further along or where it
// came down, the view moving aside from it, and never stands over a plate just beside the control.
TEST_P(OpenTrayTest, WhatComesDownUnderAControlBesideACrowdHidesNoneOfIt) {
  constexpr const char* kPlate = "things/living_room/plate_rose.json";
  constexpr std::array kApart{0.6f, 1.f};
  WholeHouse::ErrorLog errors;
  _player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  CameraController& camera = TheCamera();
  std::vector<std::string> faults;
  int tried = 0;
  // Lets the thing go at `under`, on the floor under `control`, with plates laid `apart` from there out to the edges
  // of the view, the view standing at `lookAt`.
  const auto letGoBeside = [&](const Room& room, ObjectInit& lander, const Rect& control, Vector2 under, float apart,
                               float lookAt, const std::string& where) {
    ObjectInit& ground = Deref(GroundOf(room.storey));
    const Collider& top = Deref(ground.GetProperty<ISurface>()).cachedCollider();
    Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(room.storey), true, FloorPosition(lookAt)));
    _app.Wait(0.1);
    const Rect view = camera.MainCamera().viewRect();
    const float behind = under.y + kStep;
    std::vector<std::string> plates;
    for (const float side : {-1.f, 1.f}) {
      const float clear = lander.sortingData().size.x / 2;
      for (float x = side < 0 ? control.xMin() - clear : control.xMax() + clear;
           x > view.xMin() + apart / 2 && x < view.xMax() - apart / 2; x += side * apart) {
        if (!top.OverlapPoint({x, behind})) continue;
        // Made where it lies, so that culling knows it there.
        ObjectInit* made =
            Spawning::Spawn({x, behind, ground.position().z}, TemplateAddress{kPlate}, ground.resolver());
        if (!made) throw std::runtime_error("No plate is made.");
        LayOn(ground, *made, {x, behind});
        plates.push_back(made->GetObjectId().text());
      }
    }
    _app.Wait(0.5);
    // Those that show and that no button lies over, as the view stands.
    std::vector<std::string> seen;
    for (const std::string& plate : plates) {
      std::vector<std::string> covered;
      ButtonsOverThings::LookAtThing(ObjectWithId(plate).entity(), covered);
      if (covered.empty() && Play::SeenShareOf(ObjectWithId(plate).entity()) >= kLeastSeen) seen.push_back(plate);
    }
    if (!seen.empty()) {
      ++tried;
      ScreenButtons::LetGoHere(lander, under);
      _app.Wait(kRestSeconds);
      CameraFinger(_app, camera).ComeToRest();
    }
    if (!seen.empty() && !lander.maybeSpecialLocationRx().value()) {
      const Vector3 at = lander.position();
      const std::string path = lander.entity().path();
      for (const std::string& plate : seen) {
        Entity& left = ObjectWithId(plate).entity();
        const float share = Play::SeenShareOf(left);
        const std::vector<std::string> hiders = Play::HidersOf(left);
        const bool isBehindIt =
            std::ranges::any_of(hiders, [&path](const std::string& each) { return each.starts_with(path); });
        if (share < kLeastSeen && isBehindIt) {
          faults.push_back(fmt::format("{}: it came down at {:.2f},{:.2f}, and the plate at {:.2f} is {:.0f}% seen",
                                       where, at.x, at.y, left.transform().position().x, share * 100));
        }
      }
      if (const float share = Play::SeenShareOf(lander.entity()); share < kLeastSeen) {
        faults.push_back(
            fmt::format("{}: it came down at {:.2f},{:.2f}, {:.0f}% seen", where, at.x, at.y, share * 100));
      }
      std::vector<std::string> over;
      ButtonsOverThings::LookAtThing(lander.entity(), over);
      for (const std::string& each : over) faults.push_back(where + ": it came down as " + each);
    }
    for (const std::string& plate : plates) Spawning::Destroy(ObjectWithId(plate), {.forceDestroy = true});
  };
  for (const Room& room : Rooms()) {
    if (!floors.floor(room.storey).isFloorEnabled()) continue;
    ObjectInit* ground = GroundOf(room.storey);
    ASSERT_NE(ground, nullptr) << room.name;
    const Collider& top = Deref(ground->GetProperty<ISurface>()).cachedCollider();
    const float foot = top.bounds().min().y + kStep / 5;
    // Open first: what comes down under the shut chest goes into it.
    for (const bool isOpen : {true, false}) {
      _player.Do("look " + room.name);
      _app.Wait(0.5);
      if (isOpen) {
        _player.Do("tap TrayButton");
        _app.Wait(1);
      }
      const float lookAt = camera.transform().position().x;
      const std::vector<Rect> controls = Deref(camera.clearView()).ControlsInView();
      std::vector<std::string> landers;
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (object->HasProperty<ICharacter>() && object->HasProperty<IDraggable>() &&
            !object->maybeSpecialLocationRx().value() && floors.StoreyOf(object->entity()) == room.storey &&
            Play::IsInView(const_cast<Entity&>(object->entity()))) {
          landers.push_back(object->GetObjectId().text());
        }
      }
      if (const ObjectInit* widest = WidestThingInView(room.storey)) landers.push_back(widest->GetObjectId().text());
      for (const std::string& id : landers) {
        for (const Rect& control : controls) {
          for (float along = control.xMin(); along <= control.xMax(); along += 2 * kStep) {
            for (const float apart : kApart) {
              ObjectInit& lander = ObjectWithId(id);
              if (lander.maybeSpecialLocationRx().value()) break;
              // All that it draws or a finger touches, with a fingertip round it, lies under the control in part.
              const SortingData& sorting = lander.sortingData();
              const Vector2 under(along, foot);
              const Vector2 shift = under - (Vector2(lander.position()) + sorting.bottomOffset);
              const Rect own = ClearView::WithFingertip(Rect::FromCenter(
                  under - sorting.bottomOffset + Vector2(sorting.centerOffset), Vector2(sorting.size)));
              const Rect drawn = ClearView::TouchedOrDrawn(lander, shift);
              if (!top.OverlapPoint(under) || !(control.Overlaps(own) || control.Overlaps(drawn))) continue;
              // Nothing else stands there, as what an earlier drop left under the control: there it hides nothing.
              const auto standsThere = [&](const ObjectInit* other) {
                return other != &lander && other->HasProperty<IDraggable>() &&
                       !other->maybeSpecialLocationRx().value() && own.Contains(other->sortingPosition());
              };
              if (std::ranges::any_of(WholeHouse::AllObjects(), standsThere)) continue;
              letGoBeside(room, lander, control, under, apart, lookAt,
                          fmt::format("{}, {}{}: `{}` let go at {:.2f},{:.2f}, plates {:.1f} apart", GetParam(),
                                      room.name, isOpen ? ", tray open" : "", Play::SteadyTargetName(lander.entity()),
                                      under.x, under.y, apart));
            }
          }
        }
      }
      if (isOpen) {
        _player.Do("tap TrayButton");
        _app.Wait(1);
      }
    }
  }
  EXPECT_GT(tried, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

// Crayons lie all along the front of every storey's floor, a little apart, so that wherever the view comes to rest
// some lie where the upper floor arrow stands on the open tray's shelf. With the tray open, a floor arrow from the
// middle of each room takes the view to the next storey: once it rests there, no button lies over what is in view,
// and a crayon that came down from under one shows where it went, though the floor's front is hidden beside the
// button, as behind the kitchen's apple crate.
TEST_P(OpenTrayTest, NoButtonOfTheOpenTrayLiesOverAThingWhereAFloorArrowBringsTheView) {
  constexpr float kApart = 1;
  // Moved along the floor further than a fingertip, it came down aside from under a button; one that only settles
  // where it lay, as at its storey's first visit, stays as it was laid, seen or not.
  constexpr float kMovedAside = ScreenButtons::kFingertip;
  WholeHouse::ErrorLog errors;
  std::map<std::string, Vector3> crayons;  // Where each lay when last looked at.
  const auto expectMovedInSight = [&](const std::string& where) {
    for (auto& [id, was] : crayons) {
      ObjectInit& crayon = ObjectWithId(id);
      const Vector3 at = crayon.position();
      if (std::abs(was.x - at.x) <= kMovedAside) continue;
      was = at;
      if (crayon.maybeSpecialLocationRx().value() || !Play::IsInView(crayon.entity())) continue;
      // What stands in the open tray over the front of the floor goes with a tap on the room, which shuts it.
      const std::vector<const Entity*> curtains = WholeHouse::ShutCurtains(WholeHouse::AllObjects());
      if (Play::SeenShareOf(crayon.entity(), curtains) > 0) continue;
      EXPECT_GT(Play::SeenShareOf(crayon.entity(), WholeHouse::DoorsAround(crayon)), 0)
          << GetParam() << ", " << where << ": " << crayon.entity().path() << " came down out of sight at "
          << fmt::format("{:.2f},{:.2f}", at.x, at.y) << ", behind "
          << fmt::format("{}", fmt::join(Play::HidersOf(crayon.entity(), WholeHouse::DoorsAround(crayon)), ", "));
    }
  };
  _player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  const int top = floors.floorCount() - 1;
  for (int storey = 0; storey <= top; ++storey) {
    ObjectInit* ground = GroundOf(storey);
    if (!ground || !floors.floor(storey).isFloorEnabled()) continue;
    const Collider& surface = Deref(ground->GetProperty<ISurface>()).cachedCollider();
    const Bounds bounds = surface.bounds();
    for (float x = bounds.min().x + kApart / 2; x < bounds.max().x; x += kApart) {
      const FrontPlace place{x, bounds.min().y + kStep / 5};
      if (!surface.OverlapPoint({place.x, place.foot})) continue;
      ObjectInit* crayon = Spawning::Spawn(ground->position(), TemplateAddress{kFrontThings[0]}, ground->resolver());
      ASSERT_NE(crayon, nullptr);
      LayOn(*ground, *crayon, place);
      crayons[crayon->GetObjectId().text()] = {};
    }
  }
  // Where each has come to lie.
  _app.Wait(1);
  for (auto& [id, at] : crayons) at = ObjectWithId(id).position();
  for (const Room& room : Rooms()) {
    for (const bool isUp : {true, false}) {
      if (isUp ? room.storey == top : room.storey == 0) continue;
      _player.Do("look " + room.name);
      _app.Wait(0.5);
      _player.Do("tap TrayButton");
      _app.Wait(1);
      _player.Do(isUp ? "tap FloorUp" : "tap FloorDown");
      ComeToRest(room.storey + (isUp ? 1 : -1));
      const std::string where = fmt::format("look {}, the tray open, floor {}", room.name, isUp ? "up" : "down");
      ExpectClear(where);
      expectMovedInSight(where);
      _player.Do("tap TrayButton");
      _app.Wait(1);
    }
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// A shape of screen, and a storey.
/// A shape of screen, on which an app is started, and a storey of its house.
class AtScreenAndStorey : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  AtScreenAndStorey() {
    _house.app.platform().screen().SetSize(ParseScreenSize(std::get<0>(GetParam())));
    _house.player.StartApp();
  }

  /// Enters the house and looks at the first room of the storey; false where the storey cannot be entered.
  bool LookAtTheStorey() {
    const int storey = std::get<1>(GetParam());
    _house.player.Do("enter 0");
    if (!WholeHouse::Floors().floor(storey).isFloorEnabled()) return false;
    const std::vector<Room> rooms = Rooms();
    const auto room = std::ranges::find(rooms, storey, &Room::storey);
    if (room == rooms.end()) throw std::runtime_error(fmt::format("Storey {} has no room.", storey));
    _house.player.Do("look " + room->name);
    _house.app.Wait(0.5);
    return true;
  }

  WholeHouse::PlayedApp _house;
};

using TrayOnTheWayTest = AtScreenAndStorey;

// The tray opens or shuts while a floor arrow takes the view to the next storey, as a second finger taps the chest
// button with the arrow: once the tray is still, the buttons of the screen stand elsewhere than where the view's
// resting place was chosen, and where the view comes to rest none lies over a thing. From every place along the
// storey where the view may rest, up and down.
TEST_P(TrayOnTheWayTest, NoButtonLiesOverAThingWhereAFloorArrowBringsTheViewAsTheTrayOpensOrShuts) {
  /// Closer than the narrowest stretch of the view's places at which a thing lies under a button.
  constexpr float kStep = 1;
  const auto [size, storey] = GetParam();
  HeadlessApp& app = _house.app;
  Play::Player& player = _house.player;
  WholeHouse::ErrorLog errors;
  player.Do("enter 0");
  FloorManager& floors = WholeHouse::Floors();
  CameraController& camera = TheCamera();
  const int top = floors.floorCount() - 1;
  const std::vector<Room> rooms = Rooms();
  const auto room = std::ranges::find(rooms, storey, &Room::storey);
  ASSERT_NE(room, rooms.end());
  const std::string look = "look " + room->name;
  player.Do(look);
  const Floor::Borders& borders = floors.floor(storey).floorBorders();
  const float halfWidth = camera.MainCamera().viewRect().width / 2;
  const float least = borders.leftBorder->position().x + halfWidth;
  const float most = borders.rightBorder->position().x - halfWidth;
  ButtonsOverThings buttons;
  std::vector<std::string> faults;
  int brought = 0;
  for (float x = least; x < most + kStep; x += kStep) {
    for (const bool isUp : {true, false}) {
      if (isUp ? storey == top : storey == 0) continue;
      for (const bool opensOnTheWay : {false, true}) {
        player.Do(look);
        Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(std::min(x, most))));
        app.Wait(0.1);
        if (!opensOnTheWay) {
          player.Do("tap TrayButton");
          app.Wait(1);
        }
        player.Do(isUp ? "tap FloorUp" : "tap FloorDown");
        player.Do("tap TrayButton");
        player.Do(fmt::format("until storey {}", storey + (isUp ? 1 : -1)));
        app.Wait(kRestSeconds);
        CameraFinger(app, camera).ComeToRest();
        ++brought;
        const std::string where =
            fmt::format("{}, from {:.2f} on storey {}, floor {}, the tray {} on the way", size, std::min(x, most),
                        storey, isUp ? "up" : "down", opensOnTheWay ? "opened" : "shut");
        for (const std::string& fault : buttons.Look(false)) faults.push_back(where + ": " + fault);
        if (opensOnTheWay) {
          player.Do("tap TrayButton");
          app.Wait(1);
        }
      }
    }
  }
  EXPECT_GT(brought, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// The longest race of a snail, and a little more.
constexpr float kRaceSeconds = 7;

/// In the house of each shape of screen: its racing snails, and the lanes of its snail races.
class ComeToRestByThemselvesTest : public AtScreen {
 protected:
  void SetUp() override {
    _player.Do("enter 0");
    _snail = ASnailId();
    _lanes = SnailLanes();
    ASSERT_FALSE(_lanes.empty());
  }

  /// Puts the snail into the lane, and opens the gate.
  std::vector<std::string> RaceLines(const std::string& name, const SnailLane& lane) const {
    return {"look " + name,    "wait 0.5",           fmt::format("drag {} to {}", name, lane.lane),
            "wait 1",          "look " + lane.track, "wait 0.5",
            "tap " + lane.gate};
  }

  WholeHouse::ErrorLog _errors;
  std::string _snail;  ///< Its id.
  std::vector<SnailLane> _lanes;
};

// A snail runs its race while the view rests where the end of its lane lies under a button of the screen: where the
// snail ends, the view moves aside from it.
TEST_P(ComeToRestByThemselvesTest, NoSnailEndsItsRaceUnderAButton) {
  FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> faults;
  int underAButton = 0;
  for (const SnailLane& lane : _lanes) {
    for (const CornerButton& button : kCornerButtons) {
      ObjectInit& snail = ObjectWithId(_snail);
      const std::string name = Play::SteadyTargetName(snail.entity());
      const std::string where = fmt::format("{}, `{}` in {} ends under {}", GetParam(), name, lane.lane, button.name);
      if (!WholeHouse::TryLines(_player, RaceLines(name, lane), where, faults, kRestSeconds)) continue;
      // The view rests where the end of the lane lies under the button, as a sign may take it there.
      const Rect end = DrawnAt(snail, lane.finish);
      const Floor& floor = floors.floor(floors.currentFloor());
      CameraController& camera = TheCamera();
      Spawn(camera.lifetime(),
            camera.SwitchFloor(floor, true, FloorPosition(end.center().x - ButtonFromCamera(button.name).x)));
      _app.Wait(0.1);
      const bool isUnder = IsUnderAButton(snail.entity(), end);
      _app.Wait(kRaceSeconds);
      CameraFinger(_app, camera).ComeToRest();
      if (!isUnder) continue;
      ++underAButton;
      std::vector<std::string> covered;
      ButtonsOverThings::LookAtThing(snail.entity(), covered);
      for (const std::string& each : covered) faults.push_back(where + ": it rests as " + each);
    }
  }
  EXPECT_GT(underAButton, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(_errors.Take(), testing::IsEmpty());
}

// The view rests where the end of a lane lies under a button of the screen as the snail sets off, or a finger on the
// view lets it look again while the snail is on its way: either way it looks for its place with the snail where it is
// bound, and the snail, slow at the last, never crawls under the button while it still has its last bit to go.
TEST_P(ComeToRestByThemselvesTest, NoSnailCrawlsUnderAButtonOnItsWayToTheEnd) {
  FloorManager& floors = WholeHouse::Floors();
  std::vector<std::string> faults;
  int underAButton = 0;
  for (const SnailLane& lane : _lanes) {
    for (const CornerButton& button : kCornerButtons) {
      for (const bool isMidRace : {false, true}) {
        ObjectInit& snail = ObjectWithId(_snail);
        const std::string name = Play::SteadyTargetName(snail.entity());
        const std::string where = fmt::format("{}, `{}` in {} bound for under {}, {}", GetParam(), name, lane.lane,
                                              button.name, isMidRace ? "looked again on its way" : "set off there");
        std::vector<std::string> lines = RaceLines(name, lane);
        lines.pop_back();
        if (!WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds)) continue;
        const Rect end = DrawnAt(snail, lane.finish);
        CameraController& camera = TheCamera();
        const auto putEndUnderTheButton = [&] {
          Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(floors.currentFloor()), true,
                                                      FloorPosition(end.center().x - ButtonFromCamera(button.name).x)));
          _app.Wait(0.1);
        };
        if (!isMidRace) putEndUnderTheButton();
        const bool wasUnder = IsUnderAButton(snail.entity(), end);
        // Its button pressed, wherever the view has gone.
        for (ObjectInit* object : WholeHouse::AllObjects()) {
          auto* race = dynamic_cast<SnailRaceControllerInit*>(object);
          if (race && Play::SteadyTargetName(race->entity()) == lane.track) {
            race->GetActiveClickableParts()->front().init->Start(race->commonArgs(), false);
          }
        }
        const float race = snail.GetProperty<Snail>()->GetRaceDuration();
        const float setOff = Time::time();
        if (isMidRace) putEndUnderTheButton();
        if (!(isMidRace ? IsUnderAButton(snail.entity(), end) : wasUnder)) {
          _app.Wait(kRaceSeconds);  // The next race starts from a shut gate.
          continue;
        }
        if (isMidRace) {
          _app.Wait(0.5);
          CameraFinger(_app, camera).ScrollTo(camera.transform().position().x);
        }
        ++underAButton;
        // Nearly there, and all but still.
        _app.Wait(setOff + race - 0.15f - Time::time());
        std::vector<std::string> covered;
        ButtonsOverThings::LookAtThing(snail.entity(), covered);
        for (const std::string& each : covered) faults.push_back(where + ": nearly at the end it crawls as " + each);
        _app.Wait(setOff + kRaceSeconds - Time::time());
        CameraFinger(_app, camera).ComeToRest();
        covered.clear();
        ButtonsOverThings::LookAtThing(snail.entity(), covered);
        for (const std::string& each : covered) faults.push_back(where + ": it rests as " + each);
      }
    }
  }
  EXPECT_GT(underAButton, 0);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(_errors.Take(), testing::IsEmpty());
}

// The house is left with a snail at the end of each lane in turn, and the storey of the race is entered again from
// the title, from either end: the load stands the snail at its lane's start, and the view that it was entered at moves
// aside from it where that lies under a button.
TEST_P(ComeToRestByThemselvesTest, NoSnailWaitsAtItsStartUnderAButtonWhereTheStoreyIsEntered) {
  std::vector<std::string> faults;
  for (const SnailLane& lane : _lanes) {
    for (const char* side : {"", " right"}) {
      const int storey = WholeHouse::Floors().StoreyOf(Play::FindEntity(lane.track));
      _player.Do("tap HomeButton");
      _player.Do(fmt::format("enter {}{}", storey, side));
      const std::string name = Play::SteadyTargetName(ObjectWithId(_snail).entity());
      const std::string where =
          fmt::format("{}, `{}` left at the end of {}, enter {}{}", GetParam(), name, lane.lane, storey, side);
      std::vector<std::string> lines = RaceLines(name, lane);
      for (const std::string& line : {fmt::format("wait {}", kRaceSeconds), std::string("restart"),
                                      fmt::format("enter {}{}", storey, side), fmt::format("wait {}", kRestSeconds)}) {
        lines.push_back(line);
      }
      if (!WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds)) continue;
      CameraFinger(_app, TheCamera()).ComeToRest();
      for (const std::string& fault : _buttons.Look(false)) faults.push_back(where + ": " + fault);
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(_errors.Take(), testing::IsEmpty());
}

/// Small things, one of which most places of the house take.
const std::array<TemplateAddress, 3> kSmallKinds{TemplateAddress{"things/kitchen/cookie.json"},
                                                 TemplateAddress{"things/kitchen/bun_top.json"},
                                                 TemplateAddress{"things/kitchen/apple.json"}};

/// The point in the middle of the top of a surface's outline where a thing stands, or none where it has no top there.
Option<Vector2> TopMiddleOf(const ISurface& surface) {
  const Collider& top = surface.cachedCollider();
  const Bounds bounds = top.bounds();
  const float x = bounds.center.x;
  for (float y = bounds.max().y; y >= bounds.min().y; y -= kStep / 5) {
    if (top.OverlapPoint({x, y})) return Vector2(x, y - kStep / 10);
  }
  return None;
}

/// Puts the first of the `kinds` that the surface takes on it with its foot there, as a child may; null where it takes
/// none of them.
ObjectInit* PutSmallThingAt(ObjectInit& furniture, ISurface& surface, Vector2 foot,
                            std::span<const TemplateAddress> kinds = kSmallKinds) {
  for (const TemplateAddress& kind : kinds) {
    ObjectInit* thing = Spawning::Spawn({foot, 0}, kind, furniture.resolver());
    if (!thing) continue;
    const SortingData& sorting = thing->sortingData();
    if (!surface.CanSnap(*thing, sorting)) {
      Spawning::Destroy(*thing, {.forceDestroy = true});
      continue;
    }
    surface.SnapSomethingToIt(*thing, true);
    thing->SetSortingPosition(foot, true);
    thing->transform().SetPosition({foot - sorting.bottomOffset, thing->position().z});
    return thing;
  }
  return nullptr;
}

/// The same at the middle of its top; null where it has no top there.
ObjectInit* PutSmallThingOn(ObjectInit& furniture, ISurface& surface,
                            std::span<const TemplateAddress> kinds = kSmallKinds) {
  const Option<Vector2> foot = TopMiddleOf(surface);
  return foot ? PutSmallThingAt(furniture, surface, *foot, kinds) : nullptr;
}

/// Takes away what a test put in the house.
void DestroyAll(const std::vector<Handle<ObjectInit>>& put) {
  for (const Handle<ObjectInit>& each : put) {
    if (each) Spawning::Destroy(*each, {.forceDestroy = true});
  }
}

/// Lays a thing of the `kind` on the floor of the storey, in front, at the height of the chest, with its foot at `x`.
ObjectInit* LayOnTheFloor(ObjectInit& ground, float x, float chestY, const TemplateAddress& kind) {
  auto& surface = Deref(ground.GetProperty<ISurface>());
  const Bounds bounds = surface.cachedCollider().bounds();
  const Vector2 foot(x, std::clamp(chestY, bounds.min().y + kStep / 5, bounds.max().y - kStep / 5));
  ObjectInit* thing = Spawning::Spawn({foot, 0}, kind, ground.resolver());
  if (!thing) return nullptr;
  surface.SnapSomethingToIt(*thing, true);
  thing->SetSortingPosition(foot, true);
  thing->transform().SetPosition({foot - thing->sortingData().bottomOffset, thing->position().z});
  return thing;
}

/// Wherever the view, moved up to a quarter of its width and a little more from where it stands, has `kept` clear of
/// every control, a cookie on the floor of the storey with a sausage stacked on it, which only a finger takes off, lies
/// under the chest, and nowhere else: so no place is clear near by. The cookies, with their sausages.
std::vector<Handle<ObjectInit>> CrowdWhereItIsClear(const ObjectInit& kept, ObjectInit& ground, float height) {
  constexpr float kLookedFor = 0.5f;  // World units beyond a quarter of the view's width.
  constexpr float kShiftStep = 0.05f;
  CameraController& camera = TheCamera();
  const ClearView& view = Deref(camera.clearView());
  const Vector2 chest = ChestFromCamera();
  const Vector2 chestMiddle(camera.transform().position().x + chest.x, height + chest.y);
  const std::vector<Rect>& controls = view.ControlsInView();
  const auto chestAt = std::ranges::find_if(controls, [&](const Rect& each) { return each.Contains(chestMiddle); });
  if (chestAt == controls.end()) return {};
  const Rect chestRect = *chestAt;
  const float width = camera.MainCamera().viewRect().width;
  std::vector<Handle<ObjectInit>> cookies;
  std::vector<Handle<ObjectInit>> sausages;
  const auto isCrowdedAt = [&](float shift) {
    const Rect moved{chestRect.x + shift, chestRect.y, chestRect.width, chestRect.height};
    return std::ranges::any_of(sausages, [&](const Handle<ObjectInit>& each) {
      return each && moved.Overlaps(ClearView::WhereItRests(*each));
    });
  };
  const auto isClearAt = [&](float shift) {
    const Rect box = ClearView::WhereItRests(kept);
    return std::ranges::none_of(view.ControlsInView({shift, 0}),
                                [&](const Rect& control) { return control.Overlaps(box); });
  };
  for (const float side : {1.f, -1.f}) {
    for (float shift = 0; std::abs(shift) <= width / 4 + kLookedFor; shift += side * kShiftStep) {
      if (!isClearAt(shift) || isCrowdedAt(shift)) continue;
      const float edge = side > 0 ? chestRect.xMax() + shift : chestRect.xMin() + shift;
      ObjectInit* cookie = LayOnTheFloor(ground, edge, chestMiddle.y, TemplateAddress{"things/kitchen/cookie.json"});
      if (!cookie) continue;
      cookies.emplace_back(*cookie);
      ObjectInit* sausage =
          Spawning::Spawn({edge, height, 0}, TemplateAddress{"things/kitchen/sausage.json"}, ground.resolver());
      if (!sausage) continue;
      if (!TrySnap(Deref(cookie->GetProperty<ICustomSnapperHolder>()), Deref(sausage->GetProperty<ICustomSnapper>()),
                   true)) {
        Spawning::Destroy(*sausage, {.forceDestroy = true});
        continue;
      }
      // Under the chest from the view a step further, and clear of it from the view a step nearer.
      const Rect box = ClearView::WhereItRests(*sausage);
      const float aside = side > 0 ? edge - kShiftStep / 2 - box.xMin() : edge + kShiftStep / 2 - box.xMax();
      cookie->transform().Translate({aside, 0, 0});
      cookie->SetSortingPosition(cookie->sortingPosition() + Vector2(aside, 0), true);
      sausages.emplace_back(*sausage);
    }
  }
  return cookies;
}

using EveryPlaceTest = AtScreenAndStorey;

/// Where the middle of the view may rest along a storey, between its borders, and where the middle of each button of
/// the screen in its corners stands from it.
struct ViewRange {
  float least;
  float most;
  std::map<std::string, Vector2> buttons;
};

ViewRange ViewRangeOf(int storey) {
  const Floor::Borders& borders = WholeHouse::Floors().floor(storey).floorBorders();
  const float halfWidth = TheCamera().MainCamera().viewRect().width / 2;
  ViewRange range{borders.leftBorder->position().x + halfWidth, borders.rightBorder->position().x - halfWidth, {}};
  for (const CornerButton& button : kCornerButtons) range.buttons[button.name] = ButtonFromCamera(button.name);
  return range;
}

/// The pieces of furniture of the storey that a thing may be put on.
std::vector<ObjectInit*> FurnitureOf(int storey) {
  std::vector<ObjectInit*> furniture;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<ISurface>() && !object->HasProperty<IDraggable>() && !IsAStoreysFloor(object->entity()) &&
        object->entity().activeInHierarchy() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      furniture.push_back(object);
    }
  }
  return furniture;
}

/// How the view comes to rest where a thing lies under a button: a finger's scroll that rests there; a throw that
/// glides on past the storey's border beyond it; or a scroll, with what only a finger takes apart under the chest
/// wherever the view would have the thing clear a quarter of its width from there.
enum class Way { Scrolled, Thrown, Crowded };
constexpr std::array kWays{"scrolled to", "thrown past", "scrolled, with a crowd round the chest, to"};

// A thing put on any piece of furniture of the storey, the view brought to rest by a finger where it lies under each
// button of the screen, or thrown so that it glides on past the storey's border there, or brought there with what only
// a finger takes apart under the chest wherever the thing would be clear a quarter of the view's width away: where the
// view rests, no button lies over that thing or any other. What lies on a small place, as the hanging basket, cannot
// come down aside from a button: the view moves away from it as far as it must, with it in view.
TEST_P(EveryPlaceTest, NoButtonLiesOverWhatIsPutOnAnyFurnitureWhereTheViewRests) {
  const auto [size, storey] = GetParam();
  HeadlessApp& app = _house.app;
  WholeHouse::ErrorLog errors;
  if (!LookAtTheStorey()) GTEST_SKIP() << "storey " << storey << " cannot be entered";
  FloorManager& floors = WholeHouse::Floors();
  CameraController& camera = TheCamera();
  CameraFinger finger(app, camera);
  const auto [least, most, buttons] = ViewRangeOf(storey);
  const std::vector<ObjectInit*> furniture = FurnitureOf(storey);
  ASSERT_FALSE(furniture.empty());
  ObjectInit* ground = GroundOf(storey);
  ASSERT_NE(ground, nullptr);
  const float height = floors.floor(storey).FloorCameraPosition(FloorPosition::Side::Left).y;
  ButtonsOverThings covered;
  std::vector<std::string> faults;
  int underAButton = 0;
  for (ObjectInit* each : furniture) {
    const std::string name = Play::SteadyTargetName(each->entity());
    for (const auto& [button, offset] : buttons) {
      for (const Way way : {Way::Scrolled, Way::Thrown, Way::Crowded}) {
        const bool isThrown = way == Way::Thrown;
        ObjectInit* thing = PutSmallThingOn(*each, Deref(each->GetProperty<ISurface>()));
        if (!thing) break;
        const Handle<ObjectInit> put(*thing);
        const float under = std::clamp(thing->position().x - offset.x, least, most);
        const std::string where =
            fmt::format("{}, `{}` on {}, the view {} {:.2f} under {}", size, Play::SteadyTargetName(thing->entity()),
                        name, kWays[int(way)], under, button);
        std::vector<Handle<ObjectInit>> crowd;
        if (way == Way::Crowded) {
          Spawn(camera.lifetime(), camera.SwitchFloor(floors.floor(storey), true, FloorPosition(under)));
          app.Wait(0.1);
          if (ScreenButtons::OverThingOrDrawing(put->entity())) crowd = CrowdWhereItIsClear(*put, *ground, height);
        }
        // Thrown, it glides on to the end of the storey beyond that place and stops a step past the border there.
        if (isThrown) {
          if (under != least && under != most) {
            Spawning::Destroy(*thing, {.forceDestroy = true});
            app.Step();
            continue;
          }
          finger.ScrollTo(under == least ? under + 1 : under - 1);
          finger.ComeToRest();
          finger.Flick(under == least ? -0.6f : 0.6f);
        } else {
          finger.ScrollTo(under);
        }
        if (!put || (!isThrown && !ScreenButtons::OverThingOrDrawing(put->entity()))) {
          if (put) Spawning::Destroy(*put, {.forceDestroy = true});
          app.Step();
          continue;
        }
        ++underAButton;
        finger.ComeToRest();
        app.Wait(kRestSeconds);
        finger.ComeToRest();
        for (const std::string& fault : covered.Look(false)) faults.push_back(where + ": " + fault);
        if (put) Spawning::Destroy(*put, {.forceDestroy = true});
        DestroyAll(crowd);
        app.Step();
      }
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  // As the clinic's, whose furniture stands clear of the buttons' heights.
  if (underAButton == 0) GTEST_SKIP() << "nothing on the furniture of storey " << storey << " comes under a button";
}

using TwoCarriedTest = AtScreenAndStorey;

/// How far to one side of where a button lies over the thing the view is before two carried things lead it there.
constexpr float kFollowedFrom = 1.5f;

// A thing put on any piece of furniture of the storey, and two fingers carry a thing each to the view's two edges, so
// that the view follows the one further out: they let go as a button comes over the thing, from either side, under each
// button, or at either end of the storey, where the view cannot follow them on and what they carry reaches across all
// of it. Once the view rests, no button lies over the thing or any other in view: also where the thing lies on a small
// place, as the hanging basket, which leaves it no room aside.
TEST_P(TwoCarriedTest, NoButtonLiesOverWhatIsPutOnAnyFurnitureWhereTheViewFollowedTwoCarriedThings) {
  const auto [size, storey] = GetParam();
  HeadlessApp& app = _house.app;
  WholeHouse::ErrorLog errors;
  if (!LookAtTheStorey()) GTEST_SKIP() << "storey " << storey << " cannot be entered";
  const ViewRange range = ViewRangeOf(storey);
  const float least = range.least;
  const float most = range.most;
  const std::vector<ObjectInit*> furniture = FurnitureOf(storey);
  ASSERT_FALSE(furniture.empty());
  ButtonsOverThings covered;
  std::vector<std::string> faults;
  int put = 0;
  int judged = 0;
  int atTheEnds = 0;
  int faulty = 0;
  // The thing put on the furniture, and the view brought toward `lead` (-1 left, 1 right): until the button at that
  // offset from the view's middle comes over it, or, with none, on to the storey's end there.
  const auto play = [&](ObjectInit& each, Vector2 foot, float lead, const std::string& button, Option<Vector2> offset) {
    ObjectInit* thing = PutSmallThingAt(each, Deref(each.GetProperty<ISurface>()), foot);
    if (!thing) return false;
    const Handle<ObjectInit> kept(*thing);
    const float under = offset ? ClearView::WhereItRests(*thing).center().x - offset->x : lead < 0 ? least : most;
    Option<std::string> played;
    // Beyond the ends, the view cannot bring the button over it: that is played at the end.
    if (under >= least && under <= most) {
      ++put;
      const std::string where =
          fmt::format("{}, storey {}: `{}` on {} at {:.2f},{:.2f}, the view following toward the {} {}, ", size, storey,
                      Play::SteadyTargetName(thing->entity()), Play::SteadyTargetName(each.entity()), foot.x, foot.y,
                      lead < 0 ? "left" : "right", offset ? "under " + button : std::string("to its end"));
      played = CarryTwoAcrossTheView(app, _house.player, *thing, under,
                                     std::clamp(under - lead * kFollowedFrom, least, most), lead,
                                     offset ? Follow::UntilUnder : Follow::ToTheEnd, where, faults);
    }
    if (played) {
      ++judged;
      const std::vector<std::string> found = covered.Look(false);
      if (!found.empty()) ++faulty;
      for (const std::string& fault : found) faults.push_back(*played + ": " + fault);
    }
    if (kept) Spawning::Destroy(*kept, {.forceDestroy = true});
    app.Step();
    return bool(played);
  };
  for (ObjectInit* each : furniture) {
    for (const Vector2& foot : TopsOf(Deref(each->GetProperty<ISurface>()))) {
      for (const float lead : {-1.f, 1.f}) {
        for (const auto& [button, offset] : range.buttons) play(*each, foot, lead, button, offset);
        if (play(*each, foot, lead, "", None)) ++atTheEnds;
      }
    }
  }
  fmt::print("Storey {} at {}: {} pieces of furniture, {} cases tried, {} played ({} at the ends), {} with a fault\n",
             storey, size, furniture.size(), put, judged, atTheEnds, faulty);
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  if (judged == 0) GTEST_SKIP() << "no button comes over what is put on the furniture of storey " << storey;
}

using StoreyEndsTest = AtScreenAndStorey;

/// How a thing comes to rest where it stands: let go by a finger, let fall by a holder above it, as a cloud on the wall
/// drops its toy, stopped there by itself, as a toy car, or laid out there by a maker.
enum class Coming { LetGo, LetFall, Stopped, Made };
constexpr std::array kComings{"let go", "let fall", "stopped", "made"};

/// Things of many sizes, which come down one after another at one place.
constexpr std::array kOneAfterAnother{
    "things/playroom/plaster_snail.json", "things/kitchen/apple.json",    "things/playroom/present.json",
    "things/playroom/tile_one.json",      "things/playroom/wand.json",    "things/playroom/plaster_elephant.json",
    "things/playroom/tile_two.json",      "things/playroom/camera.json",  "things/playroom/tile_three.json",
    "things/kitchen/apple.json",          "things/playroom/present.json", "things/playroom/plaster_snail.json"};

// With the view at either end of the storey, where it cannot move on beyond the border, things of many sizes come to
// rest one after another under each button at that end, at the front of the floor, so that the places beside it fill
// up: each, however it comes, rests clear of every button and in sight once the view rests, and only what a holder lets
// fall never goes into the tray. Nor does a button lie over anything else in view then.
TEST_P(StoreyEndsTest, WhatComesToRestOneAfterAnotherUnderAButtonAtAStoreysEndRestsClearOfEveryButton) {
  const auto [size, storey] = GetParam();
  HeadlessApp& app = _house.app;
  Play::Player& player = _house.player;
  WholeHouse::ErrorLog errors;
  if (!LookAtTheStorey()) GTEST_SKIP() << "storey " << storey << " cannot be entered";
  FloorManager& floors = WholeHouse::Floors();
  CameraController& camera = TheCamera();
  CameraFinger finger(app, camera);
  const Floor::Borders& borders = floors.floor(storey).floorBorders();
  ObjectInit* ground = GroundOf(storey);
  ASSERT_NE(ground, nullptr);
  ButtonsOverThings covered;
  std::vector<std::string> faults;
  int underAButton = 0;
  for (const bool isRightEnd : {false, true}) {
    for (const CornerButton& button : kCornerButtons) {
      if ((button.inward < 0) != isRightEnd) continue;
      for (const Coming coming : {Coming::LetGo, Coming::LetFall, Coming::Stopped, Coming::Made}) {
        // A finger pulls the view past the end, and it springs back within the border there.
        const float halfWidth = camera.MainCamera().viewRect().width / 2;
        finger.ScrollTo(isRightEnd ? borders.rightBorder->position().x - halfWidth + 1
                                   : borders.leftBorder->position().x + halfWidth - 1);
        finger.ComeToRest();
        app.Wait(kRestSeconds);
        if (!player.Holds(fmt::format("tappable {}", button.name))) continue;
        // Under the middle of the button, at the front of the floor as near as it goes.
        const Vector2 middle = ButtonFromCamera(button.name) + Vector2(camera.transform().position());
        std::vector<Handle<ObjectInit>> came;
        for (std::size_t each = 0; each < kOneAfterAnother.size(); ++each) {
          ObjectInit* thing = LayOnTheFloor(*ground, middle.x, middle.y, TemplateAddress{kOneAfterAnother[each]});
          ASSERT_NE(thing, nullptr) << kOneAfterAnother[each];
          const Handle<ObjectInit> put(*thing);
          came.push_back(put);
          const std::string where = fmt::format("{}, storey {} at its {} end: `{}` {} under {} after {} others", size,
                                                storey, isRightEnd ? "right" : "left", kOneAfterAnother[each],
                                                kComings[int(coming)], button.name, each);
          app.Step();
          if (!put) continue;
          if (ScreenButtons::OverThingOrDrawing(put->entity())) ++underAButton;
          const Vector2 foot = put->sortingPosition();
          switch (coming) {
            case Coming::LetGo: ScreenButtons::LetGoHere(*put, foot); break;
            case Coming::LetFall: {
              // From a holder on the wall above it, whose place stays in sight.
              const KeptInSight above{.area = {.center = Vector3(foot + Vector2(0, 3), 0), .size = {0.5f, 0.5f, 1}}};
              put->TrySurfaceUnsnap();
              Carrying::LetFallClearOf(*put, above, put->commonArgs().sortingEventHandler, false);
              break;
            }
            case Coming::Stopped: RestInSight(*put); break;
            case Coming::Made:
              put->TrySurfaceUnsnap();
              LayOut(*put, false);
              break;
          }
          app.Wait(kRestSeconds);
          const Option<ItemPositionRuntime> kept = put ? put->maybeSpecialLocationRx().value() : None;
          if (!put) {
            if (coming != Coming::Made) faults.push_back(where + ": it is gone");
          } else if (kept && !kept->AsGravityChamberId()) {
            // What a holder lets fall no finger put there; what comes to rest over the chest otherwise may go in.
            if (coming == Coming::LetFall) faults.push_back(where + ": it went into the tray");
          } else if (!kept) {  // What floats in the gravity chamber is not judged here.
            if (const Graphic* over = ScreenButtons::OverThingOrDrawing(put->entity())) {
              faults.push_back(fmt::format("{}: it rests at {:.2f},{:.2f} under {}", where, put->sortingPosition().x,
                                           put->sortingPosition().y, over->entity().path()));
            }
            if (!Play::IsInView(put->entity())) faults.push_back(where + ": it rests out of view");
            if (const float seen = Play::SeenShareOf(put->entity()); seen < kLeastSeen) {
              faults.push_back(fmt::format("{}: it rests {:.0f}% seen", where, seen * 100));
            }
          }
          for (const std::string& fault : covered.Look(false)) faults.push_back(where + ": then " + fault);
        }
        DestroyAll(came);
        app.Step();
      }
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  if (underAButton == 0) GTEST_SKIP() << "nothing at the front of storey " << storey << "'s ends lies under a button";
}

using CarriedAlongTest = AtScreenAndStorey;

/// Where a finger carries each thing along its storey from where it lies, in world units: a few steps either way, and
/// as far as the view's edges from where the view rests on it.
constexpr std::array kCarriedBy{4.f, -4.f};
/// How far inside an edge of the view a finger lets go of what it carried there.
constexpr float kInsideTheEdge = 0.5f;

// Every loose thing of the storey, carried by a finger a few steps either way along it and to each edge of the view,
// and let go: where it comes to rest, no button of the screen lies over it or any of its drawing, at least a third of
// it shows, and it lies within the walls of a room; and so it is where a finger's scroll brings the view to it after a
// restart. Nor does a button lie over anything else in view there.
TEST_P(CarriedAlongTest, WhatAFingerCarriesAlongItsStoreyAndLetsGoRestsClearOfTheButtonsInSight) {
  const auto [size, storey] = GetParam();
  HeadlessApp& app = _house.app;
  Play::Player& player = _house.player;
  WholeHouse::ErrorLog errors;
  if (!LookAtTheStorey()) GTEST_SKIP() << "storey " << storey << " cannot be entered";
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (WholeHouse::IsLoose(*object) && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      ids.push_back(object->GetObjectId().text());
    }
  }
  ASSERT_FALSE(ids.empty());
  ButtonsOverThings covered;
  CameraFinger finger(app, TheCamera());
  std::vector<std::string> faults;
  int carried = 0;
  // Where it rests, as a finger let it go or a scroll brought the view to it.
  const auto judge = [&](const std::string& id, const std::string& where) {
    ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || thing->maybeSpecialLocationRx().value() || !thing->IsSnappedToSurface()) return;
    Entity& entity = thing->entity();
    if (const Graphic* over = ScreenButtons::OverThingOrDrawing(entity)) {
      faults.push_back(fmt::format("{}: it rests at {:.2f},{:.2f} under {}", where, thing->sortingPosition().x,
                                   thing->sortingPosition().y, over->entity().path()));
    }
    if (!Play::IsInView(entity)) {
      const Rect view = TheCamera().MainCamera().viewRect();
      faults.push_back(fmt::format("{}: it rests out of view at {:.2f}, the view from {:.2f} to {:.2f}", where,
                                   thing->position().x, view.xMin(), view.xMax()));
    } else if (const float seen = Play::SeenShareOf(entity); seen < kLeastSeen) {
      faults.push_back(fmt::format("{}: it rests {:.0f}% seen", where, seen * 100));
    }
    const Vector2 foot = thing->sortingPosition();
    const Option<Walls> walls = WholeHouse::Floors().WallsAt(foot + Vector2(0, 0.1f));
    if (!walls || foot.x < walls->left || foot.x > walls->right) {
      faults.push_back(fmt::format("{}: its foot at {:.2f} lies in no room", where, foot.x));
    }
    for (const std::string& fault : covered.Look(false)) faults.push_back(where + ": then " + fault);
  };
  for (const std::string& id : ids) {
    for (int way = 0; way < std::ssize(kCarriedBy) + 2; ++way) {
      ObjectInit* thing = WholeHouse::ById(id);
      if (!thing || !WholeHouse::IsLoose(*thing)) break;
      // Where a finger's scroll brings the view, as a child looks for it.
      finger.ScrollTo(thing->position().x);
      finger.ComeToRest();
      app.Wait(1);
      thing = WholeHouse::ById(id);
      if (!thing || !Play::IsInView(thing->entity())) break;
      const std::string name = Play::SteadyTargetName(thing->entity());
      const Rect view = TheCamera().MainCamera().viewRect();
      const float x = Play::WorldPointOf(thing->entity()).x;
      const float least = view.xMin() + kInsideTheEdge - x;
      const float most = view.xMax() - kInsideTheEdge - x;
      const float by = way < std::ssize(kCarriedBy)    ? std::clamp(kCarriedBy[way], least, most)
                       : way == std::ssize(kCarriedBy) ? least
                                                       : most;
      const std::string where = fmt::format("{}, storey {}: `{}` carried by {:.2f}", size, storey, name, by);
      if (!WholeHouse::TryLines(player, {fmt::format("drag {0}@seen to {0}@{1:.2f},0", name, by)}, where, faults,
                                kRestSeconds)) {
        continue;
      }
      ++carried;
      app.Wait(kRestSeconds);
      judge(id, where);
    }
  }
  EXPECT_GT(carried, 0);
  player.Do("restart");
  player.Do(fmt::format("enter {}", storey));
  app.Wait(kRestSeconds);
  CameraFinger again(app, TheCamera());
  for (const std::string& id : ids) {
    const ObjectInit* thing = WholeHouse::ById(id);
    if (!thing || WholeHouse::Floors().StoreyOf(thing->entity()) != storey) continue;
    again.ScrollTo(thing->position().x);
    again.ComeToRest();
    app.Wait(kRestSeconds);
    judge(id,
          fmt::format("{}, storey {} after a restart: `{}`", size, storey, Play::SteadyTargetName(thing->entity())));
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

using TakenByAPartTest = AtScreen;

// What a finger takes only a part of, as the treadmill its clip, stands where the house stands it. Where the view comes
// to rest with a button of the screen over it, nothing moves it, and the view hears that not all came down clear of the
// buttons there, so that it looks again: moved, a load would stand it where it stood again, over whatever was let go
// there meanwhile. Each such thing of the house, under each button of the screen.
TEST_P(TakenByAPartTest, WhereTheViewRestsWithAButtonOverWhatAFingerTakesOnlyAPartOfNothingMovesIt) {
  _player.Do("enter 0");
  const FloorManager& floors = WholeHouse::Floors();
  CameraController& camera = TheCamera();
  std::vector<Handle<ObjectInit>> taken;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (WholeHouse::IsTakenByAPart(*object)) taken.emplace_back(*object);
  }
  ASSERT_FALSE(taken.empty());
  int judged = 0;
  for (const Handle<ObjectInit>& each : taken) {
    ASSERT_TRUE(each);
    const std::string name = Play::SteadyTargetName(each->entity());
    _player.Do("look " + name);
    _app.Wait(kRestSeconds);
    const int storey = floors.StoreyOf(each->entity());
    const Vector2 stood(each->position());
    const Vector3 rest = camera.transform().position();
    for (const std::string button : {"TrayButton", "FloorUp", "FloorDown", "HomeButton"}) {
      if (!Play::ScreenPointOf(Play::FindEntity(button))) continue;
      const float x = ClearView::WhereItRests(*each).center().x - ButtonFromCamera(button).x;
      camera.transform().SetPosition({x, rest.y, rest.z});
      const ClearView* view = camera.clearView();
      ASSERT_TRUE(view);
      if (!view->IsUnderAControl(*each)) continue;
      ++judged;
      EXPECT_FALSE(view->SettleUnder(floors.floor(storey))) << GetParam() << ", " << name << " under " << button;
      _app.Wait(kRestSeconds);
      EXPECT_LT(Distance(Vector2(each->position()), stood), 0.01f)
          << GetParam() << ", " << name << " under " << button << " has moved.";
      camera.transform().SetPosition(rest);
      _app.Wait(kRestSeconds);
    }
  }
  EXPECT_GT(judged, 0) << GetParam() << ": no button came over any of them.";
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, BroughtViewsTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ScrollRestsTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, CrowdedGroundsTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, EdgeScrollsTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ComeToRestByThemselvesTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreenAndStorey, TrayOnTheWayTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Range(0, 4)));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreenAndStorey, EveryPlaceTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Range(0, 4)));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreenAndStorey, TwoCarriedTest, WholeHouse::EveryShapeAndStorey());
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreenAndStorey, StoreyEndsTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Range(0, 4)));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreenAndStorey, CarriedAlongTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Range(0, 4)));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, TakenByAPartTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, OpenTrayTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, LetGoOverButtonsTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
