/*
 * Measures a step of the runtime while a thousand entities are each tweened in position, scale and
 * rotation at once.
 */
#include "engine/scene/runtime.h"
#include "measure.h"
#include "toolkit/tween/properties.h"
#include "toolkit/tween/tween_manager.h"
#include "toolkit/tween/tweener.h"

namespace Quillkit {
namespace {

void Timelines(benchmark::State& state) {
  Runtime runtime;
  for (int i = 0; i < 1000; ++i) {
    Entity& entity = Entity::Create("Swaying");
    Transform& transform = entity.transform();
    const auto timeline = TweenTimeline::parallel({
        tweenTo<Properties::LocalPosition>(transform, {1, 2, 0}, Eases::quadInOut, 1),
        tweenTo<Properties::LocalScale>(transform, {2, 2, 1}, Eases::backOut, 1),
        tweenTo<Properties::LocalEulerAngles>(transform, {0, 0, 90}, Eases::linear, 1),
    });
    // The loop has no end, so all thousand timelines are still running however many steps the
    // benchmark takes.
    managed(timeline.build(), entity, TweenLoop::foreverYoYo())->play();
  }
  // At a sixtieth a step, a tween of length 1 takes 60 steps one way.
  const Bench::Cost cost = Bench::Measure(state, [&] { runtime.Step(1.f / 60); });
  state.counters["timelines_us_1000"] = cost.microseconds;
  state.counters["timelines_allocations"] = cost.allocations;
}
BENCHMARK(Timelines);

}  // namespace
}  // namespace Quillkit
