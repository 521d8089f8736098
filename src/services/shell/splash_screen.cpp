/*
 * Fades the splash picture through a canvas group. StartSplash shows it at once, and the two fades
 * then work on the same alpha, which OnUpdate steps each frame.
 */
#include "services/shell/splash_screen.h"

#include "engine/content/fields.h"

namespace Brimvale {
namespace {

constexpr int kFramesBeforeFade = 2;
constexpr float kInvisibleAlpha = 0.0001f;

}  // namespace

void SplashScreen::Describe(Fields& fields) {
  fields.Add("_canvasGroup", _canvasGroup).Required();
  fields.Add("_landscapeOnlyError", _landscapeOnlyError).Required();
  fields.Add("_fadeSpeed", _fadeSpeed);
}

void SplashScreen::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  _landscapeOnlyError->SetActive(false);
}

void SplashScreen::OnUpdate() {
  _fade.Step(_fadeSpeed, [this](float alpha) { SetAlpha(alpha); });
}

void SplashScreen::StartSplash() {
  // Set in the fade as well as on the screen, so that a following fade-out starts from 1.
  _fade.alpha = 1;
  SetAlpha(1);
}

void SplashScreen::FadeInSplash(std::function<void()> action) {
  _fade.Start(Fade::Direction::In, kFramesBeforeFade, std::move(action));
}

void SplashScreen::FadeOutSplash(std::function<void()> action) {
  _fade.Start(Fade::Direction::Out, kFramesBeforeFade, std::move(action));
}

void SplashScreen::SetAlpha(float alpha) {
  _canvasGroup->SetAlpha(alpha);
  // At an alpha of 0 the entity is switched off altogether, and the first visible step switches it
  // on again.
  _canvasGroup->entity().SetActive(alpha > kInvisibleAlpha);
}

}  // namespace Brimvale
