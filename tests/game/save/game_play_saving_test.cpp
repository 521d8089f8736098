/*
 * Saves, loads and deletes houses on a disk that fails on command, and checks that no fault costs
 * a house that had reached it. A test gives each house one name in both of its files, spoils the
 * files or plans a fault, and reads back the name that a load gives. A house whose save failed is
 * still what a load gives while the game runs, so what the disk itself holds shows after a restart
 * of the app's locals. Faults come from two layers: the platform's faulty file system strikes at a
 * counted operation, and the one beneath it refuses chosen paths until its sets are cleared.
 * Planned faults have to be healed before a test looks at what was kept.
 */
#include "game/save/game_play_saving.h"

#include "core/app_local.h"
#include "engine/system/folder_file_system.h"
#include "engine/system/settings_store.h"
#include "support/game_test.h"
#include "support/temporary_folder.h"

namespace Vozira {
namespace {

using namespace GamePlaySaving;
using testing::Contains;
using testing::ElementsAre;

/// Files in memory of which some cannot be read, as on a disk with a bad block, and some cannot be written, as files
/// that the user may not write.
class SomeUnreadable final : public IFileSystem {
 public:
  // Matched whole, unlike `unwritable`. Such a file still exists and is listed; only its bytes are
  // out of reach.
  std::set<std::string> unreadable;
  std::set<std::string> unwritable;  ///< Beginnings of paths.

  bool Exists(const DataPath& path) override { return _files.Exists(path); }
  std::string Read(const DataPath& path) override {
    if (unreadable.contains(path.text())) throw FileError("read", path.text(), "Input/output error");
    return _files.Read(path);
  }
  void Write(const DataPath& path, std::string_view bytes) override {
    // Matching by beginning lets one entry, such as `Save_Global.dat.rejected`, refuse the copies
    // of any number, `-1` as well as `-2`.
    if (std::ranges::any_of(unwritable, [&](const std::string& start) { return path.text().starts_with(start); })) {
      throw FileError("write", path.text(), "Permission denied");
    }
    _files.Write(path, bytes);
  }
  // Looks at neither set, so a file that cannot be read, or whose copy cannot be written, can
  // still be moved. The tests of houses moved aside rely on this.
  void Rename(const DataPath& from, const DataPath& to) override { _files.Rename(from, to); }
  void Remove(const DataPath& path) override { _files.Remove(path); }
  std::vector<std::string> List(std::string_view prefix) override { return _files.List(prefix); }

 private:
  MemoryFileSystem _files;
};

// The scene object's id is the one thing that tells these houses apart, so it serves as the name
// of the house.
SaveFile FileOf(const std::string& id) {
  const auto record = std::make_shared<EmptySceneObjectSaveData>();
  record->location = SceneLocation{{id}};
  return {{record}};
}

/// Both files bear the name, so that a mixed pair shows.
SaveFiles House(const std::string& name) { return {FileOf(name), FileOf(name)}; }

// The set merges equal ids: two files of `new` give `new`, while a main file of `new` beside a
// tray of `old` gives both names joined, which matches no name that a test expects.
std::string NameOf(const SaveFiles& house) {
  std::set<std::string> ids;
  for (const SaveDataPtr& record : house.all()) ids.insert(record->GetLocation().GetObjectId().text());
  return JoinText(ids);
}

class GamePlaySavingTest : public GameTest {
 protected:
  GamePlaySavingTest() : GameTest(std::make_unique<SomeUnreadable>()) {
    // The blank and the line break belong to the test: the number has to be read as 7 in spite of
    // them.
    AddFile("resources/SaveFileVersion.txt", " 7\n");
    AddFile("resources/default_house/room.json", R"({"things": [{"scene": "default"}]})");
  }

  FaultyFileSystem& files() { return platform.files(); }
  // The cast is to a reference, so it throws if the fixture is ever given another file system,
  // instead of handing out a null.
  std::set<std::string>& unreadable() { return dynamic_cast<SomeUnreadable&>(files().inner()).unreadable; }
  std::set<std::string>& unwritable() { return dynamic_cast<SomeUnreadable&>(files().inner()).unwritable; }
  /// The files beginning with `start` that hold `bytes`.
  std::vector<std::string> Holding(const std::string& start, const std::string& bytes) {
    std::vector<std::string> holding;
    for (const std::string& path : files().List(start)) {
      // Reads through the same layers as the game, so a path that is still in `unreadable` makes
      // this throw. Clear the set first.
      if (files().Read(path) == bytes) holding.push_back(path);
    }
    return holding;
  }
  static std::string Loaded() { return NameOf(GamePlaySaving::Load()); }

  /// As the next start finds the disk: what the game kept in memory is gone, and the settings are read again.
  void Restart() {
    // The files live in the platform, which outlasts the reset, so what was written stays. The
    // platform is made current after the reset, for the fresh locals.
    ResetAppLocals();
    platform.MakeCurrent();
  }

  /// Calls `check` after `action` has been struck at each of its file operations in turn, in each way.
  void ForEachFault(const std::function<void()>& prepare, const std::function<void()>& action,
                    const std::function<void()>& check) {
    for (const FileFault fault : {FileFault::Failure, FileFault::KillDuring, FileFault::KillAfter}) {
      // Has no bound of its own: the number grows until the action ends before the planned
      // operation comes. An action of five operations is struck at 0 to 4 and runs unharmed at 5,
      // and that last run is checked too.
      for (int operation = 0;; ++operation) {
        SCOPED_TRACE(FormatText("{} at operation {}", fault, operation));
        Delete();
        prepare();
        files().Plan(fault, operation);
        action();
        // Ends the fault and tells whether it struck. It has to come before the restart, so that
        // `check` sees a sound disk.
        const bool hasStruck = files().Heal();
        Restart();
        check();
        // Errors are expected in a struck round, and taking them keeps them out of the next one.
        log.TakeErrors();
        if (!hasStruck) break;
      }
    }
  }

  // Leaves the disk as a save does that was killed between its two renames: the main file is
  // already the new one, while the tray's new file still waits under `.new` beside the old tray.
  void SaveUntilTheMainFileIsRenamed(const std::string& name) {
    files().Write(kGlobalSavePath, FileOf(name).WriteToJson());
    files().Write("Save_CharacterSelection.dat.new", FileOf(name).WriteToJson());
  }
};

TEST_F(GamePlaySavingTest, AFirstStartGivesTheDefaultHouseAndASaveFlushesItsVersions) {
  EXPECT_EQ(Loaded(), "default");
  Save(House("mine"));
  EXPECT_EQ(Loaded(), "mine");
  // The exact list also shows that no `.new` file is left over.
  EXPECT_THAT(files().List("Save_"), ElementsAre("Save_CharacterSelection.dat", "Save_Global.dat"));

  // A second store reads the file itself. The current store would give the numbers from memory
  // even if they had never been flushed.
  const SettingsStore onDisk(files());
  EXPECT_EQ(onDisk.GetInt("SaveAssetFileVersion"), 7);
  EXPECT_EQ(onDisk.GetInt("SaveCodeFileVersion"), 1);
}

TEST_F(GamePlaySavingTest, AFaultAtAnyFileOperationLeavesTheWholeOldHouseOrTheWholeNewOne) {
  std::set<std::string> outcomes;
  ForEachFault([] { Save(House("old")); }, [] { Save(House("new")); }, [&] { outcomes.insert(Loaded()); });
  // Both names have to turn up: early faults leave the old house and late ones the new. A mixed
  // pair would add a third outcome.
  EXPECT_THAT(outcomes, ElementsAre("new", "old"));
}

/// Whatever a write of a save meets, the child goes on with the house as she left it, and a later start on a sound disk
/// shows the newest house that reached it: a house is on the disk only with the versions that it is of.
TEST_F(GamePlaySavingTest, AWriteThatFailsKeepsTheHouseInMemoryAndCostsNoSavedHouse) {
  const struct {
    const char* name;
    bool isFirstSave;
  } starts[] = {{"first save", true}, {"later save", false}};
  for (const auto& [start, isFirstSave] : starts) {
    for (const FileFault fault : {FileFault::Failure, FileFault::Full, FileFault::ReadOnly, FileFault::KillDuring}) {
      for (int write = 0;; ++write) {
        SCOPED_TRACE(FormatText("{}, {} at write {}", start, fault, write));
        Delete();
        // Delete keeps the settings, so the versions of the round before have to be removed by
        // hand, or a first save would find versions already stored.
        SettingsStore::Current().DeleteKey("SaveAssetFileVersion");
        SettingsStore::Current().DeleteKey("SaveCodeFileVersion");
        std::string newest = "default";
        if (!isFirstSave) {
          ASSERT_TRUE(Save(House("old")));
          newest = "old";
        }
        Restart();
        files().PlanWrite(fault, "", write);
        // Two saves, since a fault such as a full disk may last until it is healed, and another
        // may strike one write and let the second save through.
        for (const char* house : {"new", "newer"}) {
          // Moves on only when Save says that the house is on the disk. If `new` fails and `newer`
          // succeeds, the restart has to show `newer`; if both fail, it has to show what was there
          // before.
          if (Save(House(house))) newest = house;
          EXPECT_EQ(Loaded(), house) << "the game goes on with the house that it could not save";
        }
        const bool hasStruck = files().Heal();
        std::vector<std::string> errors = log.TakeErrors();
        // adjacent_find compares neighbours only, so equal errors have to be brought together
        // first.
        std::ranges::sort(errors);
        EXPECT_EQ(std::ranges::adjacent_find(errors), errors.end()) << "told once: " << JoinText(errors);
        // A write that fails must not make the game take its own sound files for broken ones.
        EXPECT_THAT(files().List("Save_Global.dat.rejected"), testing::IsEmpty());
        Restart();
        EXPECT_EQ(Loaded(), newest);
        if (!hasStruck) break;
      }
    }
  }
}

TEST_F(GamePlaySavingTest, AHouseSetAsideStaysWhereItIsUntilItsCopyOrANewOneIsOnTheDisk) {
  for (const FileFault fault : {FileFault::Full, FileFault::ReadOnly}) {
    SCOPED_TRACE(FormatText("{}", fault));
    Delete();
    Save(House("mine"));
    // One bad record in the tray's file rejects the pair: the main file is sound, yet it is set
    // aside as well, because a house is made of both.
    files().Write(kCharacterSelectionSavePath, R"({"saveDatas":[{"t":99}]})");
    const std::string main = files().Read(kGlobalSavePath);
    const std::string tray = files().Read(kCharacterSelectionSavePath);
    // Planned after the files have been spoiled and read, so that it meets the copying aside and
    // the next save, not the preparation.
    files().PlanWrite(fault, "");
    EXPECT_EQ(Loaded(), "default");
    Save(House("next"));
    EXPECT_EQ(Loaded(), "next");
    EXPECT_EQ(files().Read(kGlobalSavePath), main);
    EXPECT_EQ(files().Read(kCharacterSelectionSavePath), tray);
    // Neither a half-written copy nor a `.new` file may be left by the refused writes.
    EXPECT_THAT(files().List("Save_"), ElementsAre(kCharacterSelectionSavePath, kGlobalSavePath));

    files().Heal();
    // With the disk sound again the same save first puts the rejected pair under number 1 and then
    // takes its place.
    Save(House("next"));
    EXPECT_EQ(files().Read("Save_Global.dat.rejected-1"), main);
    EXPECT_EQ(files().Read("Save_CharacterSelection.dat.rejected-1"), tray);
    Restart();
    EXPECT_EQ(Loaded(), "next");
    log.TakeErrors();
  }
}

TEST_F(GamePlaySavingTest, AHouseThatCannotBeReadIsToldAndMovedAsideAsItIsForTheNewOne) {
  Save(House("mine"));
  const std::string main = files().Read(kGlobalSavePath);
  unreadable().insert(kGlobalSavePath);
  EXPECT_EQ(Loaded(), "default");
  // The second load fails in the same way, but the player is not told again.
  EXPECT_EQ(Loaded(), "default");
  ASSERT_EQ(platform.told().size(), 1) << "once";
  EXPECT_THAT(platform.told().front(), testing::HasSubstr("Cannot read `Save_Global.dat`: Input/output error"));
  EXPECT_TRUE(Save(House("next"))) << "it may be sound, and only the disk wrong, so it is moved, not read";
  // Comes before the search below, which reads the files, and would otherwise throw at a file
  // still listed here.
  unreadable().clear();
  EXPECT_EQ(Loaded(), "next");
  EXPECT_THAT(Holding("Save_Global.dat", main), ElementsAre("Save_Global.dat.rejected-1"));
  Restart();
  EXPECT_EQ(Loaded(), "next");
  EXPECT_THAT(files().List("Save_"), testing::Not(Contains(testing::EndsWith(".new"))));
  log.TakeErrors();
}

/// Files of other versions go under a number before the versions of the new house are stored, by a move where no copy
/// of them can be written, so that they are never lost, whatever cannot be written.
TEST_F(GamePlaySavingTest, ASaveUnderNewVersionsKeepsTheOldHouseWhenNeitherItsCopyNorTheVersionsCanBeWritten) {
  // Each set blocks one step of the save: the copies of the old house, the storing of the new
  // versions, or both.
  const std::pair<const char*, std::set<std::string>> cases[] = {
      {"no copy", {"Save_Global.dat.rejected", "Save_CharacterSelection.dat.rejected"}},
      {"no versions", {SettingsStore::kFileName}},
      {"neither", {"Save_Global.dat.rejected", "Save_CharacterSelection.dat.rejected", SettingsStore::kFileName}},
  };
  for (const auto& [name, unwritableFiles] : cases) {
    SCOPED_TRACE(name);
    Delete();
    // The round before left 8 here, so the old house has to be saved under 7 again.
    AddFile("resources/SaveFileVersion.txt", "7");
    ASSERT_TRUE(Save(House("old")));
    const std::string old = files().Read(kGlobalSavePath);
    // The old files stay as they are, but they were stored under 7 and the game now asks for 8, so
    // the load gives the default house.
    AddFile("resources/SaveFileVersion.txt", "8");
    Restart();
    unwritable() = unwritableFiles;
    EXPECT_EQ(Loaded(), "default");
    const bool isSaved = Save(House("new"));
    // A copy that cannot be written does not stop the save, since the old files can be moved
    // instead. Versions that cannot be written do, since the new house would stand beside the
    // wrong ones.
    EXPECT_EQ(isSaved, !unwritableFiles.contains(SettingsStore::kFileName));
    EXPECT_EQ(Loaded(), "new");
    unwritable().clear();
    Restart();
    // The prefix covers the main name and the numbered copies, so the old house may be under
    // either, but under exactly one.
    EXPECT_THAT(Holding("Save_Global.dat", old), testing::SizeIs(1)) << "the old house is kept";
    EXPECT_EQ(Loaded(), isSaved ? "new" : "default");
    ASSERT_TRUE(Save(House("newer")));
    Restart();
    EXPECT_EQ(Loaded(), "newer");
    // The later save must neither overwrite the old house nor put it aside a second time.
    EXPECT_THAT(Holding("Save_Global.dat", old), testing::SizeIs(1));
    log.TakeErrors();
  }
}

// Bases are built in the order in which they are listed, before any member. As the first base, the
// folder exists when the path is handed to GameTest, and it is removed after GameTest is gone; as
// a member it would come too late.
struct InATemporaryFolder {
  TemporaryFolder folder;
};

/// On a real disk, where more can stand in a file's place than a file.
class GamePlaySavingInAFolderTest : protected InATemporaryFolder, public GameTest {
 protected:
  GamePlaySavingInAFolderTest() : GameTest(std::make_unique<FolderFileSystem>(folder.path())) {
    AddFile("resources/default_house/room.json", R"({"things": [{"scene": "default"}]})");
  }
};

TEST_F(GamePlaySavingInAFolderTest, AFolderInTheSavesPlaceIsToldAndKeptAsItIsAsideForTheNewHouse) {
  Save(House("mine"));
  const std::filesystem::path main = folder.path() / kGlobalSavePath;
  // The file has to go first, since a folder cannot be created under a name that a file holds.
  std::filesystem::remove(main);
  std::filesystem::create_directory(main);
  EXPECT_EQ(NameOf(GamePlaySaving::Load()), "default");
  ASSERT_EQ(platform.told().size(), 1);
  EXPECT_THAT(platform.told().front(), testing::HasSubstr(folder.path().string()));
  EXPECT_THAT(platform.told().front(), testing::HasSubstr("`Save_Global.dat`"));
  // A folder cannot be read or overwritten as a file, but it can be renamed, and that frees the
  // name.
  EXPECT_TRUE(Save(House("next")));
  ResetAppLocals();
  platform.MakeCurrent();
  EXPECT_EQ(NameOf(GamePlaySaving::Load()), "next");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "Save_Global.dat.rejected-1"));
  log.TakeErrors();
}

// The next save or load has to finish the interrupted one first. `older` must not come back, as
// half of it is already overwritten, and a fault while finishing must leave a state that can be
// finished again.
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

// A tray's `.new` file without a main one is also how a half-committed save looks. A discard
// struck between its two removals must therefore not leave files that pass for a save to be
// finished.
TEST_F(GamePlaySavingTest, AnUnfinishedSaveNeverComesToLifeWhileItIsDiscarded) {
  const auto prepare = [&] {
    Save(House("old"));
    files().Write("Save_Global.dat.new", FileOf("new").WriteToJson());
    // Cut off in the middle, so the pair is not complete although the main file's text is whole.
    files().Write("Save_CharacterSelection.dat.new", "{\"save");
  };
  ForEachFault(prepare, Loaded, [] { EXPECT_EQ(Loaded(), "old"); });
}

TEST_F(GamePlaySavingTest, RejectedFilesOutliveTheNextSaveAndAreKeptOnce) {
  // Four ways to lose a house: text that breaks off, a record of unknown type, a file without its
  // partner, and sound files whose stored version is 6 where 7 is asked for.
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
    // Read after the spoiling, since the copy has to hold the bytes as they were found.
    const std::string bytes = files().Read(kGlobalSavePath);
    EXPECT_EQ(Loaded(), "default");
    // Loading the same rejected files again must not make a second copy.
    EXPECT_EQ(Loaded(), "default");
    Save(House("next"));
    EXPECT_THAT(files().List("Save_Global.dat."), ElementsAre("Save_Global.dat.rejected-1"));
    EXPECT_EQ(files().Read("Save_Global.dat.rejected-1"), bytes);
  }
  EXPECT_THAT(log.TakeErrors(), Contains("GamePlaySaving: Exception when loading save, loading default."));
}

TEST_F(GamePlaySavingTest, ALaterRejectionKeepsTheEarlierCopyAndDeleteRemovesAll) {
  // The save in each round puts a sound house in place again, so the second text is a new
  // rejection and gets its own number.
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
  // The copies and the picture go with the house, and the settings stay.
  EXPECT_THAT(files().List(""), ElementsAre(SettingsStore::kFileName));
  EXPECT_EQ(Loaded(), "default");
}

TEST_F(GamePlaySavingTest, OnlyTheNewestThreeCopiesOfHousesAndPicturesAreKept) {
  // Numbers go on rising and are not used again: when copies 4 and 5 are made, 1 and 2 are
  // dropped. The tray gets the same numbers, since it is set aside along with the main file.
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
    // Copies the picture instead of moving it, so the file is still there for the board to write
    // over.
    KeepRejected(kDrawingBoardPath);
  }
  EXPECT_EQ(files().Read(kDrawingBoardPath), "second") << "until the board writes over it";
  EXPECT_EQ(files().Read("DrawingBoard.png.rejected-1"), "first");
  EXPECT_EQ(files().Read("DrawingBoard.png.rejected-2"), "second");

  Delete();
  EXPECT_THAT(files().List("DrawingBoard"), testing::IsEmpty());
}

TEST_F(GamePlaySavingTest, AVersionThatIsNoNumberCountsAsZero) {
  // Must not be read as 7, although it begins with that digit.
  AddFile("resources/SaveFileVersion.txt", "7b");
  EXPECT_EQ(requiredAssetsSaveFileVersion(), 0);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("GamePlaySaving: SaveFileVersion is not a number. Text=`7b`"));
}

}  // namespace
}  // namespace Vozira
