#include <array>
#include <functional>

#include "measure.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"

namespace Quillkit {
namespace {

constexpr int kSubscribers = 8;

/// A push to eight subscribers against a plain loop over eight functions: at most 4, and no allocation.
void StreamPush(benchmark::State& state) {
  constexpr int kPushesPerRound = 1000;
  std::array<unsigned, kSubscribers> sums{};
  std::vector<std::function<void(unsigned)>> functions;
  const DisposableTracker tracker;
  const Subject2<unsigned> subject;
  for (unsigned& sum : sums) {
    const auto add = [&sum](unsigned value) { sum += value; };
    functions.emplace_back(add);
    subject.Subscribe(tracker, add);
  }
  benchmark::DoNotOptimize(functions);

  // The two take turns, so that a busy machine slows both alike.
  std::chrono::duration<double> loopTime{};
  std::chrono::duration<double> pushTime{};
  const auto timeRound = [](const auto& deliver) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned value = 0; value < kPushesPerRound; ++value) deliver(value);
    return std::chrono::steady_clock::now() - start;
  };
  const Bench::Cost cost = Bench::Measure(state, [&] {
    loopTime += timeRound([&](unsigned value) {
      for (const auto& function : functions) function(value);
    });
    pushTime += timeRound([&](unsigned value) { subject.Push(value); });
  });
  tracker.Dispose();

  state.counters["stream_push_ratio"] = pushTime / loopTime;
  state.counters["stream_push_allocations"] = cost.allocations / kPushesPerRound;
}
BENCHMARK(StreamPush);

/// A write that reaches a subscriber through two mapped values: no allocation.
void MappedWrite(benchmark::State& state) {
  const DisposableTracker tracker;
  const RxRef<unsigned> cell;
  const auto next = [](unsigned value) { return value + 1; };
  cell.Map(next).Map(next).Subscribe(tracker, [](unsigned value) { benchmark::DoNotOptimize(value); });
  const Bench::Cost cost = Bench::Measure(state, [&] { cell.Set(cell.value() + 1); });
  tracker.Dispose();

  state.counters["mapped_write_allocations"] = cost.allocations;
}
BENCHMARK(MappedWrite);

}  // namespace
}  // namespace Quillkit
