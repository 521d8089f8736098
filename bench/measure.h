// A benchmark reports its figures as counters: `state.counters["step_us_1000"] = ...` prints "step_us_1000 12.3".
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

namespace Bench {

/// How often the program has called `operator new` so far.
std::size_t Allocations();

/// What one call of the measured code costs on average.
struct Cost {
  double microseconds = 0;
  double allocations = 0;
};

/// Runs `body` once for each of the benchmark's iterations.
template <class Body>
Cost Measure(benchmark::State& state, Body&& body) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = Allocations();
    body();
    allocations += Allocations() - before;
  }
  const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
  const auto calls = static_cast<double>(state.iterations());
  return {elapsed.count() / calls, static_cast<double>(allocations) / calls};
}

}  // namespace Bench
