#include "toddler_bench.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/toddler.h"
#include "core/enum_names.h"
#include "engine/render/render_system.h"
#include "game/devices/camera/photo_camera.h"
#include "house.h"
#include "window_bench.h"

namespace Bench {
namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kMinutes = 10;
constexpr int kFramesPerMinute = static_cast<int>(60 / kFrameSeconds);
/// One more than the camera keeps, so that it lets the oldest go.
constexpr int kPhotos = 6;
constexpr int kPhotosKept = 5;
/// From a tap on the camera until its photo has dropped.
constexpr double kPrintSeconds = 1.5;
/// For what was touched to come to rest and the frames to settle.
constexpr double kSettleSeconds = 2;

/// The toddler, stopped now and then to see what the process holds in the playroom.
class MeasuredToddler final : public Toddler {
 public:
  using Toddler::Toddler;

  /// What the process holds in the playroom of a new run, once the frames have settled after the camera there has
  /// taken that many photos, and the C library has given back its free heap. The run is new, so that where the play
  /// stood counts for nothing; the photos are taken in it, so that what they keep until the run ends counts.
  double HeldInThePlayroom(int photos) {
    Do("restart");
    Do("until exists PlayButton");
    CloseWhatCovers();
    Do("enter 3 right");
    Do("look camera");
    for (int photo = 0; photo < photos; ++photo) {
      Do("tap camera");
      _app.Wait(kPrintSeconds);
    }
    _app.Wait(kSettleSeconds);
    if (const std::size_t taken = PhotosOfTheCamera();
        taken != static_cast<std::size_t>(std::min(photos, kPhotosKept))) {
      throw std::runtime_error(fmt::format("The camera keeps {} photos after {} taps.", taken, photos));
    }
    malloc_trim(0);
    return MemoryKilobytes("VmRSS");
  }

 private:
  static std::size_t PhotosOfTheCamera() {
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (const auto* camera = dynamic_cast<const PhotoCameraInit*>(object)) return camera->photoCount();
    }
    throw std::runtime_error("The house has no camera.");
  }
};

}  // namespace

int RunHouseToddler() {
  House house;
  // After the player's, whose lines it takes: the toddler's warnings are those of normal play, such as a second finger
  // on a thing.
  const Log::ScopedSink sink([](LogT level, std::string_view line) {
    if (level >= LogT::Error) fmt::print(stderr, "[{}] {}\n", EnumName(level), line);
  });
  MeasuredToddler toddler(kSeed, house.app(), house.player());
  toddler.Start();
  // Without a display the app draws only for a picture, such as the photo camera's. The first picture brings in the
  // driver, its threads and its compiled code, which stay for the rest of the process after its context has gone: the
  // first reading is to have seen that too, or it counts as what the last one's photos hold.
  Engine::Use<Engine::RenderSystem>().Screenshot();
  double afterFirstMinute = 0;
  toddler.Play(kMinutes * kFramesPerMinute, [&](int played) {
    if (played == kFramesPerMinute) afterFirstMinute = toddler.HeldInThePlayroom(0);
    return true;
  });
  fmt::print("{} {}\n", afterFirstMinute, toddler.HeldInThePlayroom(kPhotos));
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
