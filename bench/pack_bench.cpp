#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <fstream>

#include "support/temporary_folder.h"

namespace Engine {
namespace {

/// Packing a copy of the game's content after one drawing has changed: under 3 seconds. The drawing comes first in its
/// atlas and grows each time, which moves the most other sprites.
void Repack(benchmark::State& state) {
  const TemporaryFolder folder;
  const std::filesystem::path sources = folder.path() / "content";
  std::filesystem::copy(CONTENT_SOURCES, sources, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(sources / "dolls");

  int radius = 100;
  const auto changeAndPack = [&] {
    std::ofstream(sources / "dolls/a.svg") << fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="ball"><circle r="{}"/></g></svg>)", radius += 50);
    const std::string command =
        fmt::format("'{0}' '{1}/content' '{1}/packed' --cache '{1}/cache' >/dev/null", PACKER, folder.path().string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("The content cannot be packed.");
  };

  changeAndPack();
  const auto start = std::chrono::steady_clock::now();
  for ([[maybe_unused]] auto round : state) changeAndPack();
  const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
  state.counters["repack_seconds"] = {time.count(), benchmark::Counter::kAvgIterations};
}
BENCHMARK(Repack)->Iterations(3);

}  // namespace
}  // namespace Engine
