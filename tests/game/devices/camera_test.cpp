/*
 * Taps a camera that prints photos and checks how many may exist, which one goes for the next, and
 * what a photo writes to its save. The constructor registers the photo's description, and
 * LoadCamera places a camera that spawns it. Photos are also spawned directly where a test needs
 * no printing. Handles are used to see whether a certain photo still exists, and the sounds played
 * tell a print from a refusal.
 */
#include "core/string_exts.h"
#include "engine/render/render_system.h"
#include "engine/system/json.h"
#include "game/devices/camera/photo_camera.h"
#include "game/devices/register.h"
#include "support/heap_in_use.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// The middle of the camera's box: it stands at (3, 0) and its collider is shifted up by 0.5.
constexpr Vector2 kCamera{3, 0.5f};

constexpr std::string_view kClickDraggable =
    R"({"_draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}}})";

class CameraTest : public TouchTest {
 protected:
  // The photo has two borders, so 0 and 1 are the valid border numbers. Its box is centred 0.4
  // above its origin, which is why taps on it aim at y = 0.4.
  CameraTest() {
    RegisterDevices(types());
    AddFile(AddressOf("photo").v, FormatText(R"({{"components": {{
      "BoxCollider": {{"size": [1, 0.8], "offset": [0, 0.4]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_interactableObject": {{"type": "PhotoCameraPhoto",
        "_sortingData": {{"_size": [1, 0.8, 0.1], "_centerOffset": [0, 0.4, 0]}},
        "_clickDraggable": {0}, "_photo": "Picture", "_borders": ["Plain", "Hearts"], "_snapTransform": ".",
        "_snapTriggerForwarder": "."}}}}}},
      "children": {{"Picture": {{"position": [0, 0.4], "components": {{"SpriteRenderer": {{}}}}}},
                   "Plain": {{"position": [0, 0.4]}}, "Hearts": {{"position": [0, 0.4]}}}}}})",
                                             kClickDraggable));
  }

  // The two sounds differ, so a test can tell what a tap did: click.wav comes before a print,
  // not_now.wav when the limit allows none. The lens draws at 400 by 292, the size of the pictures
  // made by hand further down.
  void LoadCamera() {
    Load({{"camera", FormatText(R"({{"position": [3, 0], "components": {{
      "BoxCollider": {{"offset": [0, 0.5]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_interactableObject": {{"type": "PhotoCamera", "_snapTransform": ".",
        "_sortingData": {{"_size": [1, 1, 0.1], "_centerOffset": [0, 0.5, 0]}},
        "_clickDraggable": {0}, "_spawnTransform": "Slot", "_actualCamera": "Lens", "_photoTemplate": "things/photo",
        "_beforePrintActions": [{{"type": "PlaySound", "_container": {{"_sound": "click.wav"}}, "_audioTransform": ".", "_isNonSkippable": false}}],
        "_atLimitActions": [{{"type": "PlaySound", "_container": {{"_sound": "not_now.wav"}}, "_audioTransform": "."}}]}}}}}},
      "children": {{"Slot": {{"position": [0, 1]}},
                   "Lens": {{"components": {{"Camera": {{"targetTexture": [400, 292], "orthographicSize": 2}}}}}}}}}})",
                                kClickDraggable)}});
  }

  // The wait lets the click and the print that follows it finish before the next tap.
  void Tap(Vector2 at) {
    Press(at);
    Lift();
    Wait(0.2f);
  }

  PhotoCameraInit& camera() const { return Deref(dynamic_cast<PhotoCameraInit*>(&Object("camera"))); }
};

TEST_F(CameraTest, KeepsFivePhotosAndLetsTheOldestGo) {
  LoadCamera();
  Tap(kCamera);
  ASSERT_THAT(Things("photo"), SizeIs(1));
  // A handle becomes false when its object is destroyed, where a plain reference would dangle.
  const Handle<ObjectInit> first(*Things("photo")[0]);
  // With the first one this makes five, the limit; the sixth tap then has to give up the first.
  for (int i = 0; i < 4; ++i) Tap(kCamera);
  EXPECT_THAT(Things("photo"), SizeIs(5));
  Tap(kCamera);
  EXPECT_THAT(Things("photo"), SizeIs(5));
  EXPECT_FALSE(first);
  EXPECT_EQ(camera().photoCount(), 5u);
}

// What the child has put away is hers: the camera takes back the oldest photo that lies about, and with none about it
// takes no more, and says "not now" at every tap, rather than nothing.
TEST_F(CameraTest, TakesBackTheOldestPhotoThatLiesAboutAndNoneThatIsPutAway) {
  LoadCamera();
  for (int i = 0; i < 5; ++i) Tap(kCamera);
  ASSERT_THAT(Things("photo"), SizeIs(5));
  std::vector<Handle<ObjectInit>> photos;
  for (ObjectInit* photo : Things("photo")) photos.emplace_back(*photo);
  // Sets the place that marks a thing as stored in a tab, without dragging it there.
  const auto putAway = [](ObjectInit& photo) {
    photo.maybeSpecialLocationRx().Set(ItemPositionRuntime(LocationInTab{}));
  };
  putAway(*photos[0]);
  putAway(*photos[1]);
  // Photos 0 and 1 are put away, so the oldest that can go is photo 2. One goes and one comes,
  // which leaves five.
  Tap(kCamera);
  EXPECT_TRUE(photos[0] && photos[1]) << "a photo put away went";
  EXPECT_FALSE(photos[2]);
  EXPECT_THAT(Things("photo"), SizeIs(5));

  for (ObjectInit* photo : Things("photo")) putAway(*photo);
  // Drops the clicks of the earlier prints, so that the list below holds just the sounds of the
  // taps that follow.
  audio.played.clear();
  Tap(kCamera);
  Tap(kCamera);
  EXPECT_THAT(Things("photo"), SizeIs(5));
  EXPECT_EQ(camera().photoCount(), 5u);
  EXPECT_THAT(audio.played, ElementsAre("not_now.wav", "not_now.wav"));

  // One taken out of the tray lies about again, and goes for the next.
  photos = {};
  // Collected again, because one photo went and a new one came since the first list.
  for (ObjectInit* photo : Things("photo")) photos.emplace_back(*photo);
  photos[3]->maybeSpecialLocationRx().Set(None);
  Tap(kCamera);
  EXPECT_FALSE(photos[3]);
  // The list was not cleared in between: two refusals, then the print that became possible again.
  EXPECT_THAT(audio.played, ElementsAre("not_now.wav", "not_now.wav", "click.wav"));
}

TEST_F(CameraTest, APhotoThatGrowsAndShrinksIsBackInItsFrame) {
  LoadCamera();
  auto& photo = dynamic_cast<PhotoCameraPhotoInit&>(SpawnThing("photo", {-3, 0, 0}));
  photo.SetPhoto(Pixmap(400, 292, {255, 0, 0, 255}));
  const Transform& picture = photo.entity().Find("Picture")->transform();
  // A copy, since the transform it comes from is about to move.
  const Vector3 rest = picture.localPosition();
  // The photo's middle: it stands at (-3, 0) and its box is 0.4 higher.
  Tap({-3, 0.4f});
  ASSERT_TRUE(photo.isEnlarged());
  EXPECT_GT(picture.localScale().x, 1);
  Tap({-3, 0.4f});
  Wait(0.1f);
  EXPECT_FALSE(photo.isEnlarged());
  // Exact equality: repeated growing and shrinking must not let the picture drift out of its
  // frame.
  EXPECT_EQ(picture.localPosition(), rest);
  EXPECT_EQ(picture.localScale(), Vector3(1));
}

TEST_F(CameraTest, ForgetsAPhotoThatIsDestroyedElsewhere) {
  LoadCamera();
  Tap(kCamera);
  Tap(kCamera);
  // Goes past the camera, which must learn of it by itself; otherwise the lost photo would still
  // count towards the limit and be named in the save.
  Spawning::Destroy(*Things("photo")[0]);
  Wait(0.1f);
  EXPECT_EQ(camera().photoCount(), 1u);
  EXPECT_THAT(camera().CreateSaveData()->As<PhotoCameraSaveData>().inits, SizeIs(1));
}

TEST_F(CameraTest, ASavedPhotoThatCannotBeShownKeepsItsTextAndABorder) {
  LoadCamera();
  // The first text is not base64 at all; the second passes as base64 but holds no picture. Both
  // must end the same way.
  for (const std::string text : {"not base64!", "AAAA"}) {
    SCOPED_TRACE(text);
    ObjectInit& photo = SpawnThing("photo", {-3, 0, 0});
    auto record = std::make_shared<PhotoSaveData>();
    record->baseSaveData = photo.CreateBaseSaveData();
    record->textureString = text;
    // Out of range, as the photo has two borders; it falls back to 0.
    record->borderNumber = 7;
    photo.SetStateFromSave(*record, RestoreContext{.commonArgs = commonArgs(), .getSaveData = {}});
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("the saved picture cannot be shown"), HasSubstr("border 7 is not one of its 2")));
    const SaveDataPtr saved = photo.CreateSaveData();
    // The text is written back unchanged although it could not be shown, so loading and saving
    // does not wipe the saved picture.
    EXPECT_EQ(saved->As<PhotoSaveData>().textureString, text);
    EXPECT_EQ(saved->As<PhotoSaveData>().borderNumber, 0);
  }
}

TEST_F(CameraTest, ASavedPhotoThatIsNotAPhotoIsSaidAndLeftAlone) {
  AddThing("cup", DraggableWith());
  LoadCamera();
  const Handle<ObjectInit> cup(SpawnThing("cup", {-3, 0, 0}));
  auto record = std::make_shared<PhotoCameraSaveData>();
  record->baseSaveData = camera().CreateBaseSaveData();
  // Points the camera's list of photos at a cup.
  record->inits = {cup->GetObjectId()};
  camera().SetStateFromSave(*record, RestoreContext{.commonArgs = commonArgs(), .getSaveData = {}});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("is not a photo")));
  EXPECT_EQ(camera().photoCount(), 0u);

  // Five prints fit beside the cup. Had it been counted, the fifth would have pushed out the
  // oldest entry, the cup.
  for (int i = 0; i < 5; ++i) Tap(kCamera);
  EXPECT_TRUE(cup) << "the limit counts only photos, and the oldest to go is one";
  EXPECT_THAT(Things("photo"), SizeIs(5));
}

/// Keeps the last picture that it was asked to write as a JPEG.
struct KeepingCodec final : IImageCodec {
  Pixmap Decode(std::string_view) override { return {}; }
  std::string EncodePng(const Pixmap&, PngChannels) override { return {}; }
  // Returns a fixed text, so the expected save can be written down, and keeps the pixels for
  // comparison.
  std::string EncodeJpeg(const Pixmap& picture, int) override {
    written = picture;
    return "jpeg";
  }

  Pixmap written;
};

// Five of them lie about the house at once, each as large as the camera's picture.
TEST_F(CameraTest, APhotoHoldsItsPictureOnceAndSavesIt) {
  LoadCamera();
  auto& photo = dynamic_cast<PhotoCameraPhotoInit&>(SpawnThing("photo", {-3, 0, 0}));
  auto codec = std::make_unique<KeepingCodec>();
  // Taken before the codec is handed over: moving the unique_ptr passes on ownership but leaves
  // the object where it is.
  const KeepingCodec& written = *codec;
  Use<RenderSystem>().SetImageCodec(std::move(codec));
  Pixmap picture(400, 292, {255, 0, 0, 255});
  // One blue pixel in the far corner makes a flipped or cut picture differ from the original.
  picture.At(399, 291) = {0, 0, 255, 255};
  const std::size_t bytes = picture.pixels().size_bytes();

  const std::size_t before = HeapInUse();
  // Passes a copy, because the original is needed for the comparison at the end.
  photo.SetPhoto(Pixmap(picture));
  // Half a picture is left for overhead; a second whole copy would reach twice the bytes and fail.
  EXPECT_LT(HeapInUse() - before, bytes * 3 / 2);

  // The picture goes through the codec first and its output is then turned into base64.
  EXPECT_EQ(photo.CreateSaveData()->As<PhotoSaveData>().textureString, EncodeBase64("jpeg"));
  EXPECT_EQ(written.written, picture);
}

TEST_F(CameraTest, APhotoWithoutAPictureSavesNone) {
  LoadCamera();
  EXPECT_EQ(SpawnThing("photo", {-3, 0, 0}).CreateSaveData()->As<PhotoSaveData>().textureString, "");
}

}  // namespace
}  // namespace Vozira
