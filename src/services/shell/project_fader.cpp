/*
 * Builds the overlay from its template at the start of a fade-in and removes it when a fade-out
 * ends. At 2 alpha per second a full fade takes about half a second.
 */
#include "services/shell/project_fader.h"

#include "engine/content/template.h"
#include "engine/ui/canvas.h"

namespace Brimvale {
namespace {

constexpr float kAlphaPerSecond = 2;

}  // namespace

void ProjectFader::StartOut(Transform& destination, Handle<Camera> uiCamera) {
  m_Speed = kAlphaPerSecond;
  m_Object = Instantiate("resources/Fader_Template", {.parent = &destination.entity()});
  cachedCanvasGroup = m_Object->GetComponent<CanvasGroup>();
  if (auto* canvas = m_Object->GetComponentInChildren<Canvas>(); canvas && uiCamera) canvas->SetCamera(uiCamera.get());
  // Comes last, because it sets the alpha to 0 through the canvas group found above.
  FaderObjectBase::StartOut(destination, uiCamera);
}

void ProjectFader::SetAlpha(float alpha) {
  if (cachedCanvasGroup) cachedCanvasGroup->SetAlpha(alpha);
}

void ProjectFader::Destroy() {
  if (const auto overlay = std::exchange(m_Object, nullptr)) overlay->Destroy();
}

}  // namespace Brimvale
