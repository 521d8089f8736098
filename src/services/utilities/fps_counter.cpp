/*
 * Shows the average of the latest ten frame rates, renewed once a second. `OnUpdate` keeps the
 * window and `ShowAverages` reads it, leaving the label alone until the window is full.
 */
#include "services/utilities/fps_counter.h"

#include <numeric>

#include "engine/async/waits.h"
#include "engine/content/template.h"
#include "engine/scene/game_time.h"
#include "engine/scene/runtime.h"

namespace Brimvale {

void FpsCounter::Instantiate() {
  Runtime& runtime = Runtime::Current();
  // A further call finds the first overlay and adds none.
  if (runtime.FindComponent<FpsCounter>()) return;
  Engine::Instantiate("ui/shell/fps", {.scene = &runtime.persistentScene(), .name = Some(std::string("FpsCounter"))});
}

void FpsCounter::OnStart() { Spawn(lifetime(), ShowAverages(entity().GetComponentInChildren<Text>())); }

void FpsCounter::OnUpdate() {
  // A frame of no length would divide by zero below.
  if (Time::unscaledDeltaTime() <= 0) return;
  if (_frameRates.size() == FRAME_COUNT_TO_AVERAGE_FROM) _frameRates.pop_front();
  _frameRates.push_back(1 / Time::unscaledDeltaTime());
}

Task<> FpsCounter::ShowAverages(Handle<Text> label) {
  for (;;) {
    co_await Delay(UPDATE_INTERVAL);
    if (_frameRates.size() < FRAME_COUNT_TO_AVERAGE_FROM) continue;
    // This is the mean of the rates: nine frames at 60 and one at 10 show 55.
    const float sum = std::accumulate(_frameRates.begin(), _frameRates.end(), 0.f);
    label->SetText(std::to_string(RoundToInt(sum / FRAME_COUNT_TO_AVERAGE_FROM)));
  }
}

}  // namespace Brimvale
