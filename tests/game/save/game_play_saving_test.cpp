#include "game/save/game_play_saving.h"

#include "engine/system/settings_store.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using namespace GamePlaySaving;
using testing::Contains;
using testing::ElementsAre;

SaveFile FileOf(const std::string& id) {
  const auto record = std::make_shared<EmptySceneObjectSaveData>();
  record->location = SceneLocation{{id}};
  return {{record}};
}

/// Both files bear the name, so that a mixed pair shows.
SaveFiles House(const std::string& name) { return {FileOf(name), FileOf(name)}; }

std::string NameOf(const SaveFiles& house) {
  std::set<std::string> ids;
  for (const SaveDataPtr& record : house.all()) ids.insert(record->GetLocation().GetObjectId().text());
  return JoinText(ids);
}

class GamePlaySavingTest : public GameTest {
 protected:
  GamePlaySavingTest() {
    AddFile("resources/SaveFileVersion.txt", " 7\n");
    AddFile("resources/default_house/room.json", R"({"things": [{"scene": "default"}]})");
  }

  FaultyFileSystem& files() { return platform.files(); }
  static std::string Loaded() { return NameOf(GamePlaySaving::Load()); }

  /// Calls `check` after `action` has been struck at each of its file operations in turn, in each way.
  void ForEachFault(const std::function<void()>& prepare, const std::function<void()>& action,
                    const std::function<void()>& check) {
    for (const FileFault fault : {FileFault::Failure, FileFault::KillDuring, FileFault::KillAfter}) {
      for (int operation = 0;; ++operation) {
        SCOPED_TRACE(FormatText("{} at operation {}", fault, operation));
        Delete();
        prepare();
        files().Plan(fault, operation);
        action();
        const bool hasStruck = files().Heal();
        check();
        log.TakeErrors();
        if (!hasStruck) break;
      }
    }
  }

  void SaveUntilTheMainFileIsRenamed(const std::string& name) {
    files().Write(kGlobalSavePath, FileOf(name).WriteToJson());
    files().Write("Save_CharacterSelection.dat.new", FileOf(name).WriteToJson());
  }
};

TEST_F(GamePlaySavingTest, AFirstStartGivesTheDefaultHouseAndASaveFlushesItsVersions) {
  EXPECT_EQ(Loaded(), "default");
  Save(House("mine"));
  EXPECT_EQ(Loaded(), "mine");
  EXPECT_THAT(files().List("Save_"), ElementsAre("Save_CharacterSelection.dat", "Save_Global.dat"));

  const SettingsStore onDisk(files());
  EXPECT_EQ(onDisk.GetInt("SaveAssetFileVersion"), 7);
  EXPECT_EQ(onDisk.GetInt("SaveCodeFileVersion"), 1);
}

TEST_F(GamePlaySavingTest, AFaultAtAnyFileOperationLeavesTheWholeOldHouseOrTheWholeNewOne) {
  std::set<std::string> outcomes;
  ForEachFault([] { Save(House("old")); }, [] { Save(House("new")); }, [&] { outcomes.insert(Loaded()); });
  EXPECT_THAT(outcomes, ElementsAre("new", "old"));
}

TEST_F(GamePlaySavingTest, AHalfCommittedHouseSurvivesAFaultInTheNextSaveOrLoad) {
  const auto prepare = [&] {
    Save(House("older"));
    SaveUntilTheMainFileIsRenamed("old");
  };
  std::set<std::string> outcomes;
  ForEachFault(prepare, [] { Save(House("new")); }, [&] { outcomes.insert(Loaded()); });
  EXPECT_THAT(outcomes, ElementsAre("new", "old"));
  ForEachFault(prepare, Loaded, [] { EXPECT_EQ(Loaded(), "old"); });
}

TEST_F(GamePlaySavingTest, AnUnfinishedSaveNeverComesToLifeWhileItIsDiscarded) {
  const auto prepare = [&] {
    Save(House("old"));
    files().Write("Save_Global.dat.new", FileOf("new").WriteToJson());
    files().Write("Save_CharacterSelection.dat.new", "{\"save");
  };
  ForEachFault(prepare, Loaded, [] { EXPECT_EQ(Loaded(), "old"); });
}

TEST_F(GamePlaySavingTest, RejectedFilesOutliveTheNextSaveAndAreKeptOnce) {
  const std::pair<std::string, std::function<void()>> cases[] = {
      {"truncated", [&] { files().Write(kGlobalSavePath, "{\"saveDatas\":[{\"t\""); }},
      {"bad record", [&] { files().Write(kCharacterSelectionSavePath, R"({"saveDatas":[{"t":99}]})"); }},
      {"lone file", [&] { files().Remove(kCharacterSelectionSavePath); }},
      {"other version", [&] { SettingsStore::Current().SetInt("SaveAssetFileVersion", 6); }},
  };
  for (const auto& [name, spoil] : cases) {
    SCOPED_TRACE(name);
    Delete();
    Save(House("mine"));
    spoil();
    const std::string bytes = files().Read(kGlobalSavePath);
    EXPECT_EQ(Loaded(), "default");
    EXPECT_EQ(Loaded(), "default");
    Save(House("next"));
    EXPECT_THAT(files().List("Save_Global.dat."), ElementsAre("Save_Global.dat.rejected-1"));
    EXPECT_EQ(files().Read("Save_Global.dat.rejected-1"), bytes);
  }
  EXPECT_THAT(log.TakeErrors(), Contains("GamePlaySaving: Exception when loading save, loading default."));
}

TEST_F(GamePlaySavingTest, ALaterRejectionKeepsTheEarlierCopyAndDeleteRemovesAll) {
  for (const char* bytes : {"first", "second"}) {
    Save(House("mine"));
    files().Write(kGlobalSavePath, bytes);
    Loaded();
  }
  log.TakeErrors();
  EXPECT_EQ(files().Read("Save_Global.dat.rejected-1"), "first");
  EXPECT_EQ(files().Read("Save_Global.dat.rejected-2"), "second");

  files().Write("DrawingBoard.png", "picture");
  Delete();
  EXPECT_THAT(files().List(""), ElementsAre(SettingsStore::kFileName));
  EXPECT_EQ(Loaded(), "default");
}

TEST_F(GamePlaySavingTest, OnlyTheNewestThreeCopiesOfHousesAndPicturesAreKept) {
  for (const char* bytes : {"1", "2", "3", "4", "5"}) {
    Save(House("mine"));
    files().Write(kGlobalSavePath, bytes);
    Loaded();
    files().Write(kDrawingBoardPath, bytes);
    KeepRejected(kDrawingBoardPath);
  }
  log.TakeErrors();
  // The house that the game has not saved over yet is kept however often it fails to load.
  Loaded();
  Loaded();
  log.TakeErrors();
  for (const std::string name : {"Save_Global.dat", "Save_CharacterSelection.dat", "DrawingBoard.png"}) {
    EXPECT_THAT(files().List(name + ".rejected"),
                ElementsAre(name + ".rejected-3", name + ".rejected-4", name + ".rejected-5"));
  }
  EXPECT_EQ(files().Read("Save_Global.dat.rejected-5"), "5");
  EXPECT_EQ(files().Read("Save_Global.dat.rejected-3"), "3");
  EXPECT_EQ(files().Read("DrawingBoard.png.rejected-4"), "4");
}

TEST_F(GamePlaySavingTest, APictureThatCannotBeUsedIsKeptBesideTheEarlierOnesAndDeleteRemovesThem) {
  for (const char* bytes : {"first", "second"}) {
    files().Write(kDrawingBoardPath, bytes);
    KeepRejected(kDrawingBoardPath);
  }
  EXPECT_FALSE(files().Exists(kDrawingBoardPath));
  EXPECT_EQ(files().Read("DrawingBoard.png.rejected-1"), "first");
  EXPECT_EQ(files().Read("DrawingBoard.png.rejected-2"), "second");

  Delete();
  EXPECT_THAT(files().List("DrawingBoard"), testing::IsEmpty());
}

TEST_F(GamePlaySavingTest, AVersionThatIsNoNumberCountsAsZero) {
  AddFile("resources/SaveFileVersion.txt", "7b");
  EXPECT_EQ(requiredAssetsSaveFileVersion(), 0);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("GamePlaySaving: SaveFileVersion is not a number. Text=`7b`"));
}

}  // namespace
}  // namespace Vozira
