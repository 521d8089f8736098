#pragma once

#include <array>
#include <span>
#include <variant>
#include <vector>

#include "engine/physics/physics.h"
#include "game/interaction/input_manager.h"
#include "game/interaction/touch_gate.h"
#include "game/world/game_camera.h"
#include "game/world/scene_tap_detector.h"

namespace Vozira {

class Interactions;

/// Gives each finger its job: to drag one object, to move the camera, or none. A finger that moved the camera no
/// distance at all tapped the furniture under it.
class TouchRouter {
 public:
  TouchRouter(IGameCamera& camera, const Interactions& interactions, TouchGate gate);
  TouchRouter(const TouchRouter&) = delete;
  TouchRouter& operator=(const TouchRouter&) = delete;

  /// Handles this frame's touches. What fails for one finger is logged, and the others go on.
  void Update() { _input.Update(); }

  /// In the order in which they were picked up. Good until the next call.
  std::span<ObjectInit* const> draggedObjects();
  /// The same, without those whose touch may yet turn out to be a tap.
  std::span<ObjectInit* const> liftedObjects();
  /// Frees the object's finger, and tells the object nothing.
  void Forget(const ObjectInit& object);
  /// Lands everything that is being dragged, at once and without its release handler.
  void EndAllDrags();

 private:
  /// A finger, and the object that has it.
  struct Drag {
    int fingerId;
    Handle<ObjectInit> object;
  };

  /// The touch belongs to the user interface.
  struct UITouch {};

  static constexpr std::size_t kMaxHits = 100;

  void OnTouchDown(const FingerTouch& touch);
  void OnTouchHeld(const FingerTouch& touch);
  void OnTouchUp(const FingerTouch& touch);

  std::variant<TouchResult, CameraTouch, UITouch> TryTouchObject(const FingerTouch& touch);
  Option<TouchResult> OfferTouch(const Collider& collider, std::span<const RaycastHit> hits, const FingerTouch& touch);
  void BeginDrag(int fingerId, ObjectInit& object);
  void Carry(ObjectInit& object, Vector2 position);
  void Release(ObjectInit& object, Vector2 screenPoint);
  bool IsPlacedByRelease(const ObjectInit& object) const;
  void TapFurniture(const FingerTouch& touch);

  void ForgetTheGone();
  ObjectInit* ObjectOf(int fingerId) const;
  bool HasFinger(const ObjectInit& object) const;

  IGameCamera& _camera;
  const Interactions& _interactions;
  TouchGate _gate;
  InputManager _input;
  std::vector<Drag> _drags;
  Option<int> _cameraFinger;
  SceneTapDetector _sceneTaps;
  std::vector<ObjectInit*> _draggedObjects;
  std::array<RaycastHit, kMaxHits> _hits;
};

}  // namespace Vozira
