#include "toddler_bench.h"

#include <fmt/format.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/toddler.h"
#include "core/enum_names.h"
#include "engine/render/render_system.h"
#include "house.h"
#include "window_bench.h"

namespace Bench {
namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kMinutes = 10;
constexpr int kFramesPerMinute = static_cast<int>(60 / kFrameSeconds);

/// What the process holds between two runs of the app. The run ends first, as at a restart, and with it its drawing
/// context: where the play stands, and whether a photo or the drawing board has drawn since the last restart, are
/// chance. Then the C library gives back its free heap, where what the run's blocks grew it by would stay.
double HeldBetweenRuns(HeadlessApp& app) {
  app.Quit();
  malloc_trim(0);
  return MemoryKilobytes("VmRSS");
}

}  // namespace

int RunHouseToddler() {
  House house;
  // After the player's, whose lines it takes: the toddler's warnings are those of normal play, such as a second finger
  // on a thing.
  const Log::ScopedSink sink([](LogT level, std::string_view line) {
    if (level >= LogT::Error) fmt::print(stderr, "[{}] {}\n", EnumName(level), line);
  });
  Toddler toddler(kSeed, house.app(), house.player());
  toddler.Start();
  // Without a display the app draws only for a picture, such as the photo camera's. The first picture brings in the
  // driver, its threads and its compiled code, which stay for the rest of the process after its context has gone: the
  // first minute is to have seen that too, or the first photo of the play counts as growth.
  Engine::Use<Engine::RenderSystem>().Screenshot();
  double afterFirstMinute = 0;
  toddler.Play(kMinutes * kFramesPerMinute, [&](int played) {
    // The toddler starts the app again, as after a button that ends the game.
    if (played == kFramesPerMinute) afterFirstMinute = HeldBetweenRuns(house.app());
    return true;
  });
  fmt::print("{} {}\n", afterFirstMinute, HeldBetweenRuns(house.app()));
  return EXIT_SUCCESS;
}

double HouseToddlerGrowth() {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::istringstream words(Output({self, std::string(kHouseToddlerFlag)}));
  double afterFirstMinute = 0;
  double afterLast = 0;
  if (!(words >> afterFirstMinute >> afterLast) || afterFirstMinute <= 0) {
    throw std::runtime_error("The toddler's run did not say what it held.");
  }
  return afterLast / afterFirstMinute;
}

}  // namespace Bench
