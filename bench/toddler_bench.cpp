#include "toddler_bench.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "app/screen_buttons.h"
#include "app/toddler.h"
#include "core/enum_names.h"
#include "core/heap.h"
#include "engine/render/camera.h"
#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "game/devices/camera/photo.h"
#include "game/devices/camera/photo_camera.h"
#include "game/interaction/storage_tray.h"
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
/// What the camera's photos cut from its picture.
constexpr int kPhotoWidth = 400;
constexpr int kPhotoHeight = 292;
/// From a tap on the camera until its photo has dropped.
constexpr double kPrintSeconds = 1.5;
/// For what was touched to come to rest and the frames to settle.
constexpr double kSettleSeconds = 2;

/// What the process holds now, with the free heap given back.
double Held() {
  GiveBackFreeHeap();
  return MemoryKilobytes("VmRSS");
}

/// What the process holds between two runs of the app. The run ends first, as at a restart, and with it its drawing
/// context: where the play stands, and whether a photo or the drawing board has drawn since the last restart, are
/// chance. Then the C library gives back its free heap, where what the run's blocks grew it by would stay.
double HeldBetweenRuns(HeadlessApp& app) {
  app.Quit();
  return Held();
}

/// The toddler, who can also take photos in the playroom.
class MeasuredToddler final : public Toddler {
 public:
  using Toddler::Toddler;

  /// What that many photos of the camera in the playroom of a new run hold there until the run ends, once the frames
  /// have settled: the same house before and after them, so that what else the play left in it counts for nothing.
  double HeldByPhotos(int photos) {
    Do("restart");
    Do("until exists PlayButton");
    CloseWhatCovers();
    Do("enter 3 right");
    // The play may have left it in the tray: it is taken out and let go in the playroom, as a finger would.
    if (ObjectInit* camera = InTheTray()) {
      Do("look Playroom");
      Do("tap TrayButton");
      _app.Wait(kSettleSeconds);
      Deref(camera->commonArgs().storageTray).RemoveItem(*camera, true);
      ScreenButtons::LetGoHere(*camera, WholeHouse::Camera().MainCamera().viewRect().center());
      _app.Wait(kSettleSeconds);
      Do("tap TrayButton");
      _app.Wait(kSettleSeconds);
    }
    Do("look camera");
    _app.Wait(kSettleSeconds);
    // A run makes what it draws with at its first picture and keeps it until it ends, as a run with a display does from
    // its first frame: every renderer of the house filed by where it draws, some 2 MB, and once text is drawn the page
    // that its glyphs are written into, 1024 x 1024 at four bytes, 4 MB. The reading after the first minute, between
    // runs, has neither: what the camera sees is drawn once before the first reading here, so that the first photo
    // does not count them as its own.
    LookThroughTheCamera();
    _app.Wait(kSettleSeconds);
    const double before = Held();
    for (int photo = 0; photo < photos; ++photo) {
      // Where the photos that it has printed leave it seen.
      Do("tap camera@seen");
      _app.Wait(kPrintSeconds);
    }
    _app.Wait(kSettleSeconds);
    if (const std::size_t taken = PhotosOfTheCamera(); taken != static_cast<std::size_t>(kPhotosKept)) {
      throw std::runtime_error(fmt::format("The camera keeps {} photos after {} taps.", taken, photos));
    }
    return Held() - before;
  }

 private:
  static ObjectInit* InTheTray() {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const PhotoCameraInit*>(object)) {
        return object->maybeSpecialLocationRx().value().isSome() ? object : nullptr;
      }
    }
    return nullptr;
  }

  /// Draws what the camera's lens sees, as a photo does, without printing one.
  static void LookThroughTheCamera() {
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!dynamic_cast<const PhotoCameraInit*>(object)) continue;
      for (const Engine::Camera* lens :
           object->entity().GetComponentsInChildren<Engine::Camera>(Engine::Inactive::Include)) {
        if (lens->targetTexture()) static_cast<void>(lens->targetTexture()->ReadPixels());
      }
      return;
    }
    throw std::runtime_error("The house has no camera.");
  }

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
  // first minute is to have seen that too, or it counts as what the photos hold.
  Engine::Use<Engine::RenderSystem>().Screenshot();
  // So does the first photo that a save writes, as JPEG, with the encoder's library: some 0.5 MB of its code and
  // tables, read in from the disk once for the process, whatever the play does after.
  static_cast<void>(Engine::EncodeJpeg(Engine::Pixmap(kPhotoWidth, kPhotoHeight)));
  double afterFirstMinute = 0;
  toddler.Play(kMinutes * kFramesPerMinute, [&](int played) {
    // The toddler starts the app again, as after a button that ends the game.
    if (played == kFramesPerMinute) afterFirstMinute = HeldBetweenRuns(house.app());
    return true;
  });
  const double byPhotos = toddler.HeldByPhotos(kPhotos);
  fmt::print("{} {}\n", afterFirstMinute, HeldBetweenRuns(house.app()) + byPhotos);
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
