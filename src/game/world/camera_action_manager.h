#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/tweening/tween.h"

namespace Engine {
class Camera;
}

namespace Vozira {

/// One way to shake the camera.
struct CameraShakeAction {
  void Describe(Fields& fields);
  TweenHandle StartAction(Transform& camera) const { return TweenShake(camera, duration, shake); }

  float duration = 1;
  ShakeSettings shake;
};

/// Shakes the game camera on request.
class CameraActionManager final : public Component {
 public:
  enum class CameraShakeType { Easy = 0, Medium = 1, Hard = 2 };

  void Describe(Fields& fields) override;
  /// Does nothing for a type that content has not set up.
  void StartShake(CameraShakeType type) const;

 private:
  /// The shake of one type.
  struct CameraShakeData {
    void Describe(Fields& fields);

    CameraShakeType type = CameraShakeType::Easy;
    CameraShakeAction shake;
  };

  Handle<Camera> _gameCamera;
  std::vector<CameraShakeData> _shakeData;
};

}  // namespace Vozira
