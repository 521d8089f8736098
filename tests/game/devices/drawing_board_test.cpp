/*
 * Checks that the drawing board's picture on the screen and its file on the disk stay in step,
 * also when files are broken or writes fail. Tests put a picture in the file or paint straight
 * onto the board's texture, then load, save or lift a finger, and compare BoardColor with
 * SavedColor. Faults are planned on the test file system and must be healed before the file can be
 * used normally again. The last tests cover who paints, crayons or fingers, and when that makes
 * the board write.
 */
#include "game/devices/drawing/drawing_board.h"

#include "engine/render/image_codec.h"
#include "engine/render/render_system.h"
#include "game/devices/register.h"
#include "game/save/game_play_saving.h"
#include "platform/graphics/sdl_image_codec.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

class DrawingBoardTest : public TouchTest {
 protected:
  DrawingBoardTest() {
    RegisterDevices(types());
    // The pictures are real PNG data, both those the tests write and those they read back, so a
    // working codec must be in place before a board loads.
    Use<RenderSystem>().SetImageCodec(MakeSdlImageCodec());
    // The tip starts inactive, so that seeing it active shows that the board switched it on.
    AddThing("crayon", R"({"DrawingTool": {"_particleEmitter": "Tip"}})",
             R"({"children": {"Tip": {"active": false}}})");
    AddFile("brush.json", "{}");
  }

  void LoadBoard() {
    // The lens does not clear, so strokes already on the texture stay when the next frame is
    // drawn.
    Load({{"board", R"({"components": {"BoxCollider": {"size": [4.94, 3.09]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "board", "_interactableObject": {"type": "DrawingBoard",
        "_interactionZone": {"_zoneTypes": ["A"]}, "_forwarder": ".", "_meshRenderer": "Paper",
        "_drawingCamera": "Paper/Lens", "_paintEmitterForUserFinger": "brush.json"}}},
      "children": {"Paper": {"components": {"MeshRenderer": {"mesh": [4.94, 3.09]}},
        "children": {"Lens": {"components": {"Camera": {"clears": false}}}}}}})"}});
  }

  /// The finger brushes under the board that are painting now.
  int ActiveBrushes() const {
    // A lifted finger leaves its brush under the board, switched off, so inactive children are not
    // counted. "Paper" is part of the board itself.
    int count = 0;
    for (const Entity* child : Object("board").entity().children())
      count += child->name() != "Paper" && child->activeSelf();
    return count;
  }

  FaultyFileSystem& files() { return platform.files(); }
  DrawingBoardInit& board() const { return Deref(dynamic_cast<DrawingBoardInit*>(&Object("board"))); }
  // One pixel is enough, because the test pictures have a single colour throughout, also after
  // scaling.
  Color32 BoardColor() const { return board().drawingTexture().ReadPixels().At(10, 10); }
  Color32 SavedColor() { return DecodeImage(files().Read(GamePlaySaving::kDrawingBoardPath)).At(10, 10); }

  /// As a stroke would leave it.
  void Paint(Color32 color) {
    const_cast<RenderTexture&>(board().drawingTexture())
        .WritePixels(Pixmap(DrawingBoard::kWidth, DrawingBoard::kHeight, color), 0, 0);
  }

  // Written without alpha; such a picture reads back as opaque, which matches the 255 in kRed and
  // kBlue.
  static std::string Picture(Color32 color, int width = DrawingBoard::kWidth, int height = DrawingBoard::kHeight) {
    return EncodePng(Pixmap(width, height, color), PngChannels::Rgb);
  }
};

TEST_F(DrawingBoardTest, ShowsTheSavedPictureScaledToTheBoard) {
  files().Write(GamePlaySaving::kDrawingBoardPath, Picture(kRed, 100, 60));
  LoadBoard();
  EXPECT_EQ(BoardColor(), kRed);
  // Loading also writes the scaled picture back, so the file of 100 by 60 now has the size of the
  // board.
  const Pixmap saved = DecodeImage(files().Read(GamePlaySaving::kDrawingBoardPath));
  EXPECT_EQ(saved.width(), DrawingBoard::kWidth);
  EXPECT_EQ(saved.height(), DrawingBoard::kHeight);
  EXPECT_FALSE(files().Exists("DrawingBoard.png.tmp"));
}

TEST_F(DrawingBoardTest, AFileThatCannotBeReadGivesTheBlankBoardAndAnError) {
  // Loads a board with no file to learn what blank looks like, then unloads it so that the cases
  // below start anew.
  const Color32 blank = [&] {
    LoadBoard();
    const Color32 color = BoardColor();
    Unload();
    return color;
  }();
  ASSERT_NE(blank, kRed);
  const std::string picture = Picture(kRed);
  // One file is no picture at all; the other begins as a proper PNG and breaks off halfway.
  for (const std::string& bytes : {std::string("not a picture"), picture.substr(0, picture.size() / 2)}) {
    SCOPED_TRACE(bytes.size());
    files().Write(GamePlaySaving::kDrawingBoardPath, bytes);
    LoadBoard();
    EXPECT_EQ(BoardColor(), blank);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot be read")));
    Unload();
  }

  files().Write(GamePlaySaving::kDrawingBoardPath, picture);
  files().Plan(FileFault::Failure, 1);  // The read, after asking whether the file is there.
  LoadBoard();
  EXPECT_TRUE(files().Heal());
  EXPECT_EQ(BoardColor(), blank);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot be read")));
}

TEST_F(DrawingBoardTest, AFailedWriteIsLoggedAndTheNextSaveWritesAgain) {
  files().Plan(FileFault::Failure, 1);  // The first write, after asking whether a picture is there.
  LoadBoard();
  EXPECT_TRUE(files().Heal());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("could not be written")));

  // The failed write at loading must not count as done, or this save could be skipped.
  Paint(kRed);
  board().CreateSaveData();
  EXPECT_EQ(SavedColor(), kRed);

  Paint(kBlue);
  // Strikes the very next file operation, which is the write of the blue picture.
  files().Plan(FileFault::Failure);
  board().CreateSaveData();
  // Healed before SavedColor, which reads through the same file system.
  EXPECT_TRUE(files().Heal());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("could not be written")));
  EXPECT_EQ(SavedColor(), kRed) << "a failed write leaves the last picture whole";

  // The blue picture exists only in memory now. A new board must take it from there before the
  // file, and loading writes it, so that the disk catches up.
  LoadBoard();
  EXPECT_EQ(BoardColor(), kBlue) << "the picture that could not be written, not the older one on the disk";
  EXPECT_EQ(SavedColor(), kBlue);
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(DrawingBoardTest, APictureThatCannotBeWrittenIsWhatTheBoardShowsAgainUntilItIsWritten) {
  files().Write(GamePlaySaving::kDrawingBoardPath, Picture(kBlue));
  for (const FileFault fault : {FileFault::Full, FileFault::ReadOnly}) {
    SCOPED_TRACE(FormatText("{}", fault));
    LoadBoard();
    Paint(kRed);
    // Unlike a single failure, this fault lasts: both saves below fail, and so does whatever the
    // new board tries to write before Heal.
    files().PlanWrite(fault, "");
    board().CreateSaveData();
    board().CreateSaveData();
    // Both saves fail, but the same trouble is reported one time and not at each save.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("could not be written"))) << "once";
    Unload();
    LoadBoard();
    EXPECT_EQ(BoardColor(), kRed) << "not the older picture on the disk";
    EXPECT_EQ(SavedColor(), kBlue);
    EXPECT_TRUE(files().Heal());
    board().CreateSaveData();
    EXPECT_EQ(SavedColor(), kRed);
    // Puts blue back on the disk, which is where the next fault expects to start.
    Paint(kBlue);
    board().CreateSaveData();
    Unload();
  }
}

TEST_F(DrawingBoardTest, ASaveOfTheHouseWritesThePictureOnlyWhenItIsNotTheOneWritten) {
  LoadBoard();
  // Taken after loading, because a board that finds no picture writes its blank one.
  const int written = files().writeCount();
  board().CreateSaveData();
  EXPECT_EQ(files().writeCount(), written) << "nothing was painted";

  Paint(kRed);
  files().Plan(FileFault::Failure);
  board().CreateSaveData();
  EXPECT_TRUE(files().Heal());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("could not be written")));
  // Nothing was painted since the failed save, yet this one writes: the board compares with the
  // last picture that reached the disk, not with the last one it tried.
  board().CreateSaveData();
  EXPECT_EQ(SavedColor(), kRed) << "the picture that failed is written at the next save";
  const int afterRed = files().writeCount();
  board().CreateSaveData();
  EXPECT_EQ(files().writeCount(), afterRed);
}

TEST_F(DrawingBoardTest, ASaveOfTheHouseWritesThePictureWhileACrayonIsOnTheBoard) {
  LoadBoard();
  ObjectInit& crayon = SpawnThing("crayon", {0, 0, 0});
  // The zone calls are made directly, in the order in which a dragged crayon would cause them:
  // enter, stay, leave.
  board().OnEnterInteractionZone(crayon);
  EXPECT_TRUE(crayon.entity().Find("Tip")->activeSelf());
  Paint(kRed);
  board().OnStayInteractionZone(crayon);
  EXPECT_NE(SavedColor(), kRed) << "painting goes on";

  // A save must not wait for the end of the stroke, or a game closed in the middle of it would
  // lose the picture.
  board().CreateSaveData();
  EXPECT_EQ(SavedColor(), kRed);

  Paint(kBlue);
  board().OnLeaveInteractionZone(crayon);
  EXPECT_FALSE(crayon.entity().Find("Tip")->activeSelf());
  EXPECT_EQ(SavedColor(), kBlue) << "painting stopped";
}

TEST_F(DrawingBoardTest, FingersPaintWithABrushEachAndThePictureIsKeptWhenTheLastIsLifted) {
  LoadBoard();
  Press({-1, 0}, 0);
  Press({1, 0}, 1);
  EXPECT_EQ(board().fingersCount(), 2);
  EXPECT_EQ(ActiveBrushes(), 2);
  Paint(kRed);

  // The file is written when the count of fingers falls from 1 to 0, so lifting the first of two
  // leaves it as it was.
  Lift(0);
  EXPECT_EQ(ActiveBrushes(), 1);
  EXPECT_NE(SavedColor(), kRed) << "a finger still paints";
  Lift(1);
  EXPECT_EQ(board().fingersCount(), 0);
  EXPECT_EQ(ActiveBrushes(), 0);
  EXPECT_EQ(SavedColor(), kRed);

  Press({0, 0});
  EXPECT_EQ(ActiveBrushes(), 1) << "a brush is used again";
  Lift();
  // Blocked before the press, so the board must refuse the new finger from the start.
  Object("board").DisableInteractions("test");
  Press({0, 0});
  EXPECT_EQ(board().fingersCount(), 0) << "a blocked board takes no paint";
  Lift();
}

}  // namespace
}  // namespace Vozira
