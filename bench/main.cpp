/*
 * Runs the benchmarks and prints their counters, or, when started with one of two flags, does a
 * child run's work instead. It also replaces the global operator new, so that the benchmarks can
 * read how many allocations they made.
 */
#include <fmt/core.h>

#include <cstdlib>
#include <new>

#include "core/errors.h"
#include "measure.h"
#include "toddler_bench.h"
#include "window_bench.h"

namespace {

// Each thread counts its own, so a benchmark sees only the allocations of the thread that asks.
thread_local std::size_t allocations = 0;

/// Prints one "name value" line for each counter.
class FigureReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Errors go to stderr, which leaves stdout to the figures.
      if (run.error_occurred) fmt::print(stderr, "{}: {}\n", run.benchmark_name(), run.error_message);
      for (const auto& [name, counter] : run.counters) fmt::print("{} {:.4g}\n", name, counter.value);
    }
  }
};

/// Runs what a child run of the benchmarks does, and reports what it throws.
template <class Fn>
int AsChild(Fn body) {
  try {
    return body();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", Brimvale::DescribeException(error));
    return EXIT_FAILURE;
  }
}

}  // namespace

std::size_t Bench::Allocations() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

// Memory comes from malloc above, so it has to go back through free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  // The flags are looked at before the benchmark library sees the arguments, as it would report
  // them as unrecognized. The values "3" and "1" give storey 3, right.
  if (argc == 4 && argv[1] == Bench::kHouseWindowFlag) {
    return AsChild([&] { return Bench::RunHouseWindow({std::stoi(argv[2]), std::string_view(argv[3]) == "1"}); });
  }
  if (argc == 2 && argv[1] == Bench::kHouseToddlerFlag) return AsChild(Bench::RunHouseToddler);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
