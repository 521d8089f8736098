#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "engine/system/settings_store.h"
#include "engine/ui/register.h"
#include "platform/graphics/sdl_image_codec.h"
#include "platform/headless/memory_file_system.h"
#include "services/download/async_image.h"
#include "services/download/cached_json.h"
#include "services/download/cached_texture.h"
#include "support/log_capture.h"
#include "support/platform_test.h"

namespace Brimvale {

/// A document that reads itself as its text.
struct Note {
  static Option<Note> FromJsonText(const std::string& text) {
    if (text == "null") return None;
    if (!text.starts_with('"')) throw Exception("Not a note: " + text);
    return Note{text};
  }
  std::string text;
};

namespace {

using testing::HasSubstr;

constexpr std::string_view kCredential = "c2VjcmV0";

/// Files in memory that note the path of every call, and whether it came from the thread that made them, which runs the
/// frame loop.
class WatchedFiles final : public IFileSystem {
 public:
  struct Call {
    std::string path;
    bool onFrameLoop;
  };

  std::vector<Call> TakeCalls() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_calls, {});
  }

  bool Exists(const DataPath& path) override { return Note(path.text()).Exists(path); }
  std::string Read(const DataPath& path) override { return Note(path.text()).Read(path); }
  void Write(const DataPath& path, std::string_view bytes) override { Note(path.text()).Write(path, bytes); }
  void Rename(const DataPath& from, const DataPath& to) override { Note(to.text()).Rename(from, to); }
  void Remove(const DataPath& path) override { Note(path.text()).Remove(path); }
  std::vector<std::string> List(std::string_view prefix) override { return Note(prefix).List(prefix); }

 private:
  IFileSystem& Note(std::string_view path) {
    const std::scoped_lock lock(_mutex);
    _calls.push_back({std::string(path), std::this_thread::get_id() == _frameLoop});
    return _files;
  }

  const std::thread::id _frameLoop = std::this_thread::get_id();
  std::mutex _mutex;
  std::vector<Call> _calls;
  MemoryFileSystem _files;
};

class DownloadTest : public PlatformTest {
 protected:
  DownloadTest() : PlatformTest(std::make_unique<WatchedFiles>()) {}

  void SetUp() override {
    Use<RenderSystem>().SetImageCodec(MakeSdlImageCodec());
    AddFile("resources/Operator.json", FormatText(R"({{"downloadCredential": "{}"}})", kCredential));
  }

  /// Frames go by, and real time for the worker, until the task is done.
  template <class T>
  T Await(Task<T> task) {
    for (int frame = 0; frame < 2000 && !task.isDone(); ++frame) {
      Step();
      if (!task.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.TakeResult();
  }

  /// Until what the files were given to do has been done, and heard of on the frame loop.
  void Settle() {
    Await(OffFrameLoop<Unit>([](IFileSystem&) { return Unit(); }));
    Step();
  }

  WatchedFiles& watched() { return dynamic_cast<WatchedFiles&>(platform.files().inner()); }

  static std::string Picture(int width = 4) { return EncodePng(Pixmap(width, 2, {10, 20, 30, 255})); }
};

TEST_F(DownloadTest, TheCredentialGoesOnlyToHttpsOrThisMachine) {
  const std::pair<std::string_view, bool> cases[] = {
      {"https://promo.test/apps", true}, {"http://127.0.0.1:8080/apps", true}, {"http://localhost/apps", true},
      {"http://[::1]:80/", true},        {"http://promo.test/apps", false},    {"http://127.0.0.1@promo.test/", false},
      {"ftp://promo.test/", false},      {"file:///etc/passwd", false},        {"https://user@promo.test/apps", false},
  };
  for (const auto& [address, may] : cases) EXPECT_EQ(MayCarryCredential(address), may) << address;
  EXPECT_EQ(PercentEncode("a b&c/\xC3\xA9~"), "a%20b%26c%2F%C3%A9~");
}

TEST_F(DownloadTest, ADocumentIsCachedAsItCameAndSentWithTheCredential) {
  CachedJson<Note> notes("notes");
  platform.http().Answer("https://promo.test/notes", HttpResponse::Reply(200, R"("first")"));
  platform.http().Answer("https://promo.test/notes", HttpResponse::Reply(200, "<html>"));
  EXPECT_EQ(Await(notes.LoadAndCache("https://promo.test/notes"))->text, R"("first")");
  EXPECT_THAT(platform.http().requests().back().headers,
              testing::ElementsAre(HttpHeader{"Authorization", FormatText("Basic {}", kCredential)}));

  // A reply that does not read keeps the cached one, and the credential never goes out over plain http.
  EXPECT_FALSE(Await(notes.LoadAndCache("https://promo.test/notes")));
  EXPECT_FALSE(Await(notes.LoadAndCache("http://promo.test/notes")));
  EXPECT_EQ(platform.http().requests().size(), 2);
  EXPECT_EQ(Await(notes.TryLoadCurrentLocal())->text, R"("first")");

  // A damaged copy is logged once and set aside, not read at every start.
  platform.files().Write("CachedTexts/notes.json", "broken");
  EXPECT_FALSE(Await(notes.TryLoadCurrentLocal()));
  EXPECT_FALSE(Await(notes.TryLoadCurrentLocal()));
  EXPECT_EQ(platform.files().Read("CachedTexts/notes.json.rejected"), "broken");
  EXPECT_FALSE(Await(CachedJson<Note>("../notes").TryLoadCurrentLocal()));
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("Not a note"), HasSubstr("only to https"),
                                                     HasSubstr("Not a note"), HasSubstr("cannot name a file")));
}

TEST_F(DownloadTest, APictureIsDownloadedOncePerVersionAndABrokenOneIsNotKept) {
  platform.http().Answer("https://promo.test/kite.jpg", HttpResponse::Reply(200, Picture()));
  platform.http().Answer("https://promo.test/kite.jpg", HttpResponse::Reply(200, "<html>Moved</html>"));
  CachedTexture& kite = CachedTexture::GetOrCreate("kite");
  EXPECT_EQ(&kite, &CachedTexture::GetOrCreate("kite"));

  const Option<AssetRef<Texture>> first = Await(kite.LoadAndCache({"kite", "https://promo.test/kite.jpg", 3}, None));
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)->width(), 4);
  Settle();
  EXPECT_TRUE(Await(kite.LoadAndCache({"kite", "https://promo.test/kite.jpg", 3}, None)));
  EXPECT_EQ(platform.http().requests().size(), 1);
  EXPECT_EQ(SettingsStore::Current().GetInt("kite"), static_cast<int>(3 - (1u << 31)));

  EXPECT_FALSE(Await(kite.LoadAndCache({"kite", "https://promo.test/kite.jpg", 4}, None)));
  EXPECT_TRUE(Await(kite.TryLoadCurrentLocal({"kite", 0, "missing.png"})));  // The older copy is still there.

  // A damaged cached picture is logged once and set aside, and the next load downloads it again.
  platform.files().Write("CachedTextures/kite.png", "\x89PNG cut");
  EXPECT_FALSE(Await(kite.TryLoadCurrentLocal({"kite", 0, "missing.png"})));
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("Could not download"), HasSubstr("Cant load image")));
  EXPECT_FALSE(Await(kite.TryLoadCurrentLocal({"kite", 0, "missing.png"})));
  EXPECT_TRUE(platform.files().Exists("CachedTextures/kite.png.rejected"));

  EXPECT_FALSE(Await(kite.LoadAndCache({"kite", "file:///etc/hostname", 5}, None)));
  EXPECT_FALSE(Await(
      CachedTexture::GetOrCreate("a/../../b").LoadAndCache({"a/../../b", "https://promo.test/kite.jpg", 1}, None)));
  EXPECT_EQ(platform.http().requests().size(), 2);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("not an http"), HasSubstr("cannot name a file")));
}

// The frame loop never waits for the disk: each read and write of a cache is done by the worker, and what it found
// arrives in a frame after the call, failures as well as documents and pictures.
TEST_F(DownloadTest, CacheFilesAreReadAndWrittenOffTheFrameLoopAndWhatTheyGiveArrivesInALaterFrame) {
  platform.http().Answer("https://promo.test/notes", HttpResponse::Reply(200, R"("first")"));
  platform.http().Answer("https://promo.test/kite.png", HttpResponse::Reply(200, Picture()));
  CachedJson<Note> notes("notes");
  CachedTexture& kite = CachedTexture::GetOrCreate("kite");
  ASSERT_TRUE(Await(notes.LoadAndCache("https://promo.test/notes")));
  ASSERT_TRUE(Await(kite.LoadAndCache({"kite", "https://promo.test/kite.png", 1}, None)));
  Settle();
  EXPECT_EQ(SettingsStore::Current().GetInt("kite"), static_cast<int>(1 - (1u << 31)));

  Task<Option<Note>> document = notes.TryLoadCurrentLocal();
  Task<Option<AssetRef<Texture>>> picture = kite.LoadAndCache({"kite", "https://promo.test/kite.png", 1}, None);
  EXPECT_FALSE(document.isDone());
  EXPECT_FALSE(picture.isDone());
  EXPECT_EQ(Await(std::move(document))->text, R"("first")");
  EXPECT_EQ((*Await(std::move(picture)))->width(), 4);
  EXPECT_EQ(platform.http().requests().size(), 2) << "the cached picture was downloaded again";

  // A read that fails is as good as no copy, and the copy is set aside; a write that fails keeps the older version.
  platform.files().Plan(FileFault::Failure);
  EXPECT_FALSE(Await(notes.TryLoadCurrentLocal()));
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("a planned fault")));
  std::vector<WatchedFiles::Call> calls = watched().TakeCalls();
  EXPECT_TRUE(platform.files().Exists("CachedTexts/notes.json.rejected"));
  static_cast<void>(watched().TakeCalls());
  platform.http().Answer("https://promo.test/kite.png", HttpResponse::Reply(200, Picture(6)));
  platform.files().Plan(FileFault::Failure);
  ASSERT_TRUE(Await(kite.LoadAndCache({"kite", "https://promo.test/kite.png", 2}, None)));
  Settle();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("a planned fault")));
  EXPECT_EQ(SettingsStore::Current().GetInt("kite"), static_cast<int>(1 - (1u << 31)));

  std::ranges::copy(watched().TakeCalls(), std::back_inserter(calls));
  std::erase_if(calls, [](const WatchedFiles::Call& call) { return !call.path.starts_with("CachedTex"); });
  EXPECT_THAT(calls, testing::Not(testing::IsEmpty()));
  for (const WatchedFiles::Call& call : calls) EXPECT_FALSE(call.onFrameLoop) << call.path;
}

// A headless device waits for its worker before each frame, so that a script that reads or writes a cache plays the
// same however the worker's thread is scheduled: a slow job is done by the next frame, and never sooner.
TEST_F(DownloadTest, OnAHeadlessDeviceWhatTheWorkerWasGivenArrivesInTheNextFrame) {
  Task<Unit> slow = OffFrameLoop<Unit>([](IFileSystem&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Unit();
  });
  EXPECT_FALSE(slow.isDone());
  Step();
  EXPECT_TRUE(slow.isDone());
}

TEST_F(DownloadTest, ANewerLoadKeepsItsPictureWhenAnOlderOneWouldComeLater) {
  RegisterUi(types());
  types().AddComponents<AsyncImage>();
  Entity& view =
      Build(R"({"components": {"RectTransform": {}, "AsyncImage": {"_image": "Image", "_loadingImage": "Loading"}},
    "children": {"Image": {"components": {"RectTransform": {}, "Image": {}}},
                 "Loading": {"components": {"RectTransform": {}, "Image": {}}}}})");
  AsyncImage::Init image(view.RequireComponent<AsyncImage>());
  EXPECT_FALSE(view.Find("Image")->activeSelf());

  platform.http().Answer("https://promo.test/slow.png", HttpResponse::Reply(200, Picture(4)), 1);
  platform.http().Answer("https://promo.test/fast.png", HttpResponse::Reply(200, Picture(6)));
  image.LoadRemoteImage({"slow", "https://promo.test/slow.png", 1}, None);
  image.LoadRemoteImage({"fast", "https://promo.test/fast.png", 1}, LocalContent("other", 1, "missing.png"));
  Wait(2);
  ASSERT_TRUE(image.currentSprite().value());
  EXPECT_EQ((*image.currentSprite().value())->texture()->width(), 6);
  EXPECT_TRUE(view.Find("Image")->activeSelf());
  EXPECT_FALSE(view.Find("Loading")->activeSelf());
  EXPECT_FALSE(platform.files().Exists("CachedTextures/slow.png"));
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(HasSubstr("does not match remote id")));
}

}  // namespace
}  // namespace Brimvale
