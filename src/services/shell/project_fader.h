#pragma once

#include "engine/ui/effects.h"
#include "services/shell/fader.h"

namespace Brimvale {

/// The game's own look of a fade: the template "Fader_Template", which exists only while it is needed.
class ProjectFader final : public FaderObjectBase {
 public:
  void StartOut(Transform& destination, Handle<Camera> uiCamera) override;
  void SetAlpha(float alpha) override;
  void EndOfFader() override { Destroy(); }
  void Destroy() override;

 private:
  Handle<Entity> m_Object;
  Handle<CanvasGroup> cachedCanvasGroup;
};

}  // namespace Brimvale
