// Fingers, as objects hear of them.
#pragma once

#include <span>
#include <string>

#include "core/math.h"
#include "core/subject.h"
#include "game/objects/property.h"

namespace Engine {
struct RaycastHit;
}

namespace Vozira {

class TriggerForwarder;

/// The camera's line of sight through a point. The camera is orthographic, so x and y of the origin are the point.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
};

/// Where a finger is.
struct TouchPositions {
  Vector3 mousePosition{0, 0, 0};  ///< In screen pixels.
  Ray ray;
};

/// One report of one finger.
struct FingerTouch {
  int fingerId = 0;
  TouchPositions positions;
};

/// For an object that follows a finger by itself.
class IInputManager {
 public:
  virtual IRxObservable<FingerTouch> touchHeld() const = 0;
  virtual IRxObservable<FingerTouch> touchUp() const = 0;

 protected:
  ~IInputManager() = default;
};

/// A finger that has come down on an object.
struct TouchContext {
  /// Everything under the finger, front first.
  std::span<const RaycastHit> raycastHits;
  Ray ray;
  /// The part that is being asked about.
  TriggerForwarder& forwarder;
  int fingerId;
  IInputManager& inputManager;
};

/// Whether a touch was used up by a click, or has picked the object up.
enum class TouchResolveType { Consumed = 1, Drag = 2 };

/// Who took a touch, and how.
struct TouchResult {
  Handle<ObjectInit> init;
  TouchResolveType type = TouchResolveType::Consumed;

  std::string ToString() const;
};

}  // namespace Vozira
