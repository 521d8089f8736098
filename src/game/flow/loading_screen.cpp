/*
 * Shows loading progress by easing a displayed value up to a goal. Other code moves only the goal;
 * the per-frame update closes the gap and writes label and timeline from one number, so the two
 * agree. While a scene loads, a task raises the goal by itself, and spawning then takes over with
 * real counts.
 */
#include "game/flow/loading_screen.h"

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "engine/scene/game_time.h"
#include "engine/text/text_label.h"
#include "toolkit/tween/sway_tween_manager_v2.h"

namespace Vozira {
namespace {

constexpr float kMaxProgressPerSecond = 0.5f;
constexpr float kTimelineSeconds = 3;
constexpr float kSceneLoadedProgress = 0.2f;
constexpr float kSceneLoadingProgressMax = 0.8f;
constexpr float kSpawningProgressMax = 0.9f;
constexpr float kCreepStep = 0.02f;
constexpr float kCreepSeconds = 0.1f;

}  // namespace

void LoadingScreen::Describe(Fields& fields) {
  fields.Add("_percentText", _percentText).Required();
  fields.Add("_tweenManager", _tweenManager).Required();
}

void LoadingScreen::OnUpdate() {
  // The display never falls here: a goal below it just waits, and only `Reset` moves it back. At
  // 0.5 a second, going from 0 to 1 takes at least two seconds.
  if (_currentProgress >= _goalProgress) return;
  SetProgress(MoveTowards(_currentProgress, _goalProgress, Time::deltaTime() * kMaxProgressPerSecond));
}

void LoadingScreen::SetEnabled(bool enabled) { entity().SetActive(enabled); }

void LoadingScreen::Reset() {
  _goalProgress = 0;
  SetProgress(0);
}

void LoadingScreen::SetSpawnProgress(unsigned spawnedObjects, unsigned totalObjects) {
  TryStopFloatAnimation();
  _goalProgress =
      Lerp(kSceneLoadingProgressMax, kSpawningProgressMax, static_cast<float>(spawnedObjects) / totalObjects);
}

void LoadingScreen::StartSceneLoadingProgress(float from) {
  TryStopFloatAnimation();
  if (entity().activeInHierarchy()) _floatAnimation.Start(lifetime(), CreepFrom(from));
}

void LoadingScreen::SetSceneLoaded() { _goalProgress = kSceneLoadedProgress; }

Task<> LoadingScreen::CreepFrom(float from) {
  // Has no end of its own: after 50 steps, about five seconds, it keeps writing 0.8 until the slot
  // is cancelled.
  for (float share = 0;;) {
    share = MoveTowards(share, 1, kCreepStep);
    _goalProgress = Lerp(from, kSceneLoadingProgressMax, share);
    co_await Delay(kCreepSeconds);
  }
}

void LoadingScreen::SetProgress(float progress) {
  _currentProgress = progress;
  _tweenManager->timeline()->setTimePassed(progress * kTimelineSeconds, false);
  _percentText->SetText(fmt::format("{:.0f} %", progress * 100));
}

}  // namespace Vozira
