#pragma once

#include "engine/ui/effects.h"
#include "services/shell/fade.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// The picture that covers the screen until the first scene is ready.
class SplashScreen final : public InstanceSceneBehaviour<SplashScreen> {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

  /// Shows it whole. Without this call a fade-out is a cut.
  void StartSplash();
  void FadeInSplash(std::function<void()> action);
  void FadeOutSplash(std::function<void()> action);
  bool IsOn() const { return _canvasGroup->entity().activeSelf(); }

 private:
  void SetAlpha(float alpha);

  Handle<CanvasGroup> _canvasGroup;
  Handle<Entity> _landscapeOnlyError;
  float _fadeSpeed = 1.5f;  ///< Alpha per second.
  Fade _fade;
};

}  // namespace Brimvale
