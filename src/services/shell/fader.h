#pragma once

#include <memory>

#include "engine/render/camera.h"
#include "services/shell/fade.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// A full-screen overlay that fades in and out. A subclass makes the overlay and shows the alpha on it.
class FaderObjectBase {
 public:
  virtual ~FaderObjectBase() = default;

  /// An override makes its overlay under `destination` and then calls this.
  virtual void StartOut(Transform& destination, Handle<Camera> uiCamera);
  virtual void SetAlpha(float /*alpha*/) {}
  virtual void FadeIn(std::function<void()> action);
  virtual void FadeOut(std::function<void()> action);
  virtual void Update();
  /// A fade-out has ended.
  virtual void EndOfFader() {}
  /// Another fader object takes its place.
  virtual void Destroy() {}

 protected:
  float m_Speed = 1;  ///< Alpha per second.

 private:
  Fade _fade;
};

/// Drives one fader object at a time.
class Fader final : public InstanceSceneBehaviour<Fader> {
 public:
  void Init(Camera& uiCamera) { _uiCamera = uiCamera; }
  void FadeIn(std::shared_ptr<FaderObjectBase> fader, std::function<void()> action);
  /// Does nothing before the first fade-in.
  void FadeOut(std::function<void()> action);

  void OnUpdate() override;

 private:
  std::shared_ptr<FaderObjectBase> m_Fader;
  Handle<Camera> _uiCamera;
};

}  // namespace Brimvale
