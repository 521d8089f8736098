/*
 * Runs one overlay's fades, frame by frame. Fader passes its update to the current object, whose
 * Fade reports back through SetAlpha and EndOfFader.
 */
#include "services/shell/fader.h"

namespace Brimvale {
namespace {

constexpr int kFramesBeforeFade = 5;

}  // namespace

void FaderObjectBase::StartOut(Transform&, Handle<Camera>) {
  _fade.alpha = 0;
  SetAlpha(0);
}

void FaderObjectBase::FadeIn(std::function<void()> action) {
  _fade.Start(Fade::Direction::In, kFramesBeforeFade, std::move(action));
}

void FaderObjectBase::FadeOut(std::function<void()> action) {
  _fade.Start(Fade::Direction::Out, kFramesBeforeFade, std::move(action));
}

void FaderObjectBase::Update() {
  _fade.Step(m_Speed, [this](float alpha) { SetAlpha(alpha); }, [this] { EndOfFader(); });
}

void Fader::FadeIn(std::shared_ptr<FaderObjectBase> fader, std::function<void()> action) {
  // The old overlay is removed before the new one is made, so the two never overlap.
  if (m_Fader) m_Fader->Destroy();
  m_Fader = std::move(fader);
  m_Fader->StartOut(transform(), _uiCamera);
  m_Fader->FadeIn(std::move(action));
}

void Fader::FadeOut(std::function<void()> action) {
  if (m_Fader) m_Fader->FadeOut(std::move(action));
}

// The local pointer shares ownership, so an object replaced during its own update lives until that
// update returns.
void Fader::OnUpdate() {
  // The fade's action may replace the object.
  if (const auto fader = m_Fader) fader->Update();
}

}  // namespace Brimvale
