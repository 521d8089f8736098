/*
 * Measures what props cost without any drawing: adding one, stepping a crowd of which ten move,
 * and stepping a crowd at rest.
 */
#include <fmt/format.h>

#include "measure.h"
#include "props.h"

namespace Bench {
namespace {

/// Long enough for a whole sway, so that every list has grown to its size.
constexpr int kWarmUpFrames = 120;
constexpr int kInstantiatedProps = 4000;

void InstantiateProps(benchmark::State& state) {
  Props props(1);
  state.counters["instantiate_us"] = Measure(state, [&] { props.Add(); }).microseconds;
}
// The count is fixed because props are never removed: the scene grows from 1 to 4001, and another
// count would give another average.
BENCHMARK(InstantiateProps)->Iterations(kInstantiatedProps);

void StepProps(benchmark::State& state) {
  Props props(static_cast<int>(state.range()));
  const auto frame = [&] {
    props.MoveTen();
    props.Step();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  state.counters[fmt::format("step_us_{}", state.range())] = Measure(state, frame).microseconds;
}
BENCHMARK(StepProps)->Arg(1000)->Arg(4000);

void IdleFrame(benchmark::State& state) {
  Props props(1000);
  // Without MoveTen, so that nothing here moves a prop between steps.
  for (int i = 0; i < kWarmUpFrames; ++i) props.Step();
  state.counters["idle_frame_allocations"] = Measure(state, [&] { props.Step(); }).allocations;
}
BENCHMARK(IdleFrame);

}  // namespace
}  // namespace Bench
