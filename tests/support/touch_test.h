#pragma once

#include <map>

#include "game/interaction/interactions_manager.h"
#include "support/game_test.h"
#include "toolkit/async/async.h"

namespace Vozira {

/// A GameTest that is played with fingers, through the real interactions manager. Positions are in the world, of which
/// the camera sees y = -5 to 5.
class TouchTest : public GameTest {
 public:
  /// The smallest `Draggable` property, to be put among a thing's others. It makes no sounds.
  static constexpr std::string_view kDraggable =
      R"("Draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}})";

  /// The properties of a draggable thing: `DraggableWith(R"("Weighable": {})")`.
  static std::string DraggableWith(std::string_view otherProperties = "") {
    return "{" + std::string(kDraggable) + (otherProperties.empty() ? "" : ", ") + std::string(otherProperties) + "}";
  }

 protected:
  // Each takes one frame.
  void Press(Vector2 at, int finger = 0) { Post(FingerEvent::Kind::Down, finger, at); }
  void MoveTo(Vector2 at, int finger = 0) { Post(FingerEvent::Kind::Move, finger, at); }
  void Lift(int finger = 0) { Post(FingerEvent::Kind::Up, finger, _fingers.at(finger)); }

  /// Moves there and keeps still, until the lift is over, the contacts are judged and no throw is left.
  void HoldAt(Vector2 at, int finger = 0) {
    MoveTo(at, finger);
    Wait(0.3f);
  }

  /// Touches the middle of a thing, and holds it with its bottom edge at that point.
  void Carry(ObjectInit& thing, Vector2 bottom, int finger = 0) {
    Press(Vector2(thing.sortingData().ToBounds(thing.transform()).center), finger);
    HoldAt(bottom - Vector2(0, 0.5f), finger);
  }

  InteractionsManager& manager() const { return managers().RequireComponent<InteractionsManager>(); }

  /// A fixture that wants a real service overrides this and puts it in.
  virtual InteractionsManagerArgs ManagerArgs() {
    return {.floorManager = floors,
            .cameraController = camera,
            .audioManager = audio,
            .particlePool = InitParameters().particlesPool,
            .objectCullingManager = culling,
            .sortingEventHandler = sortingEvents,
            .isLoadingSave = isLoadingSave,
            .disableSortingWhenDropped = disableSortingWhenDropped,
            .pickedUpObjectsRx = pickedUp,
            .onLateUpdate = ASync::onLateUpdate(),
            .touchGate = touchGate,
            .storageTray = &tray,
            .tutorialManager = &tutorial,
            .recipes = SceneServices().recipes};
  }

  ObjectResolver& StartRules(std::span<const SpawnResult> spawnResults,
                             std::span<InteractableObjectHolder* const> sceneHolders) override {
    InteractionsManagerArgs args = ManagerArgs();
    args.spawnResults = spawnResults;
    args.sceneHolders = sceneHolders;
    managers().AddComponent<InteractionsManager>().Initialize(std::move(args));
    return manager().resolver();
  }

  /// Read by `Load`.
  TouchGate touchGate;
  /// In the game it is the storage tray that fills this.
  RxRef<SharedSet<Handle<ObjectInit>>> pickedUp{SharedSet<Handle<ObjectInit>>()};

 private:
  void Post(FingerEvent::Kind kind, int finger, Vector2 at) {
    _fingers[finger] = at;
    platform.Post(FingerEvent{kind, finger, Vector2(camera.MainCamera().WorldToScreenPoint({at, 0}))});
    Step();
  }

  std::map<int, Vector2> _fingers;
};

}  // namespace Vozira
