/*
 * Polls input on each update. A touch that begins on a lantern's own collider flips its light,
 * saves the state for the next start, and sets off chime and swing. The back key asks the platform
 * to quit.
 */
#include "app/start_screen.h"

#include "engine/content/fields.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/system/platform.h"
#include "engine/system/settings_store.h"
#include "engine/tweening/tween.h"

namespace Vozira {
namespace {

constexpr float kFirstSwingDegrees = 12;
constexpr float kRestDegrees = 1;
constexpr float kDamping = 0.6f;  ///< Share of the amplitude left after each swing.
constexpr float kSwingSeconds = 0.35f;

}  // namespace

void StartLantern::Describe(Fields& fields) {
  fields.Add("_light", _light).Required();
  fields.Add("_chime", _chime).Required();
}

// Only a stored 1 lights it, which is what Toggle saves for a lit lantern. Lanterns with the same
// name share the setting.
void StartLantern::OnCreate() { _light->SetActive(SettingsStore::Current().GetInt(settingKey()) == 1); }

void StartLantern::OnUpdate() {
  for (const Touch& touch : Use<Input>().touches()) {
    if (touch.phase == TouchPhase::Began && IsAt(touch.position)) Toggle();
  }
}

bool StartLantern::IsAt(Vector2 screenPoint) const {
  const Collider* touched = Physics::OverlapPoint(Deref(Camera::Main()).ScreenPointToRayOrigin(screenPoint));
  return touched && &touched->entity() == &entity();
}

void StartLantern::Toggle() {
  _light->SetActive(!_light->activeSelf());
  SettingsStore::Current().SetInt(settingKey(), _light->activeSelf());
  _chime->Play();
  _swing.Start(lifetime(), Swing());
}

Task<> StartLantern::Swing() {
  // Swings to 12, -7.2, 4.32, -2.59 and 1.56 degrees; the next, -0.93, is within the rest angle,
  // so the loop ends.
  for (float degrees = kFirstSwingDegrees; std::abs(degrees) > kRestDegrees; degrees *= -kDamping) {
    co_await TweenLocalAngle(transform(), degrees, kSwingSeconds).SetEase(Ease::InOutSine);
  }
  co_await TweenLocalAngle(transform(), 0, kSwingSeconds).SetEase(Ease::InOutSine);
}

void QuitOnBack::OnUpdate() {
  if (Use<Input>().backPressed()) Platform::Current().RequestQuit();
}

}  // namespace Vozira
