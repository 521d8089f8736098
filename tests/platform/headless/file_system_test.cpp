/*
 * Holds the file systems to one contract, in memory and on disk, and checks the errors and paths
 * around them. CheckContract runs the same steps on either kind, each step building on the files
 * that the last one left. The later tests wrap the memory kind in a FaultyFileSystem, which is
 * told beforehand which operation goes wrong, and Heal() ends the trouble so that the test can
 * read what survived.
 */
#include <gmock/gmock.h>

#include "core/text.h"
#include "engine/system/folder_file_system.h"
#include "platform/headless/headless_platform.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

/// Tests trust the files in memory, so they must behave as those on a disk.
void CheckContract(IFileSystem& files) {
  EXPECT_FALSE(files.Exists("a/b/c.dat"));
  EXPECT_THROW(files.Read("a/b/c.dat"), FileError);
  EXPECT_THROW(files.Rename("missing", "other"), FileError);
  // Removing what is not there is no error, unlike reading or renaming it.
  files.Remove("missing");

  // A null, a byte that is not UTF-8 and a line end would each show a file treated as text; the
  // 200,000 more make it too long for one small buffer.
  const std::string bytes = "\0\xFF\r\n"s + std::string(200'000, 'x');
  files.Write("a/b/c.dat", bytes);
  EXPECT_EQ(files.Read("a/b/c.dat"), bytes);
  EXPECT_TRUE(files.Exists("a/b"));
  // A shorter write must leave nothing of the longer content behind.
  files.Write("a/b/c.dat", "short");
  files.Replace("ab", "old");
  // The argument is a prefix of the path and not a folder, so `ab` is listed as well.
  EXPECT_THAT(files.List("a"), ElementsAre("a/b/c.dat", "ab"));

  // Renaming replaces the file already there, and the folders that this leaves empty are gone too.
  files.Rename("a/b/c.dat", "ab");
  EXPECT_EQ(files.Read("ab"), "short");
  EXPECT_FALSE(files.Exists("a"));

  files.Write("a/d", "");
  // Removing a folder takes its contents with it.
  files.Remove("a");
  EXPECT_THAT(files.List(""), ElementsAre("ab"));
}

TEST(FileSystem, InMemory) {
  MemoryFileSystem files;
  CheckContract(files);
}

TEST(FileSystem, InAFolder) {
  const TemporaryFolder folder;
  FolderFileSystem files(folder.path() / "not/yet/there/");
  CheckContract(files);
}

TEST(FileSystem, AFolderThatCannotBeMadeSaysWhatStandsInItsWay) {
  const TemporaryFolder folder;
  FolderFileSystem(folder.path()).Write("house", "");
  const std::string file = (folder.path() / "house").string();
  const std::string drive = (folder.path() / "unplugged/games").string();
  const std::string link = (folder.path() / "link").string();
  // Nothing is ever made at the target, so the link leads nowhere, like one to a drive that is not
  // plugged in.
  std::filesystem::create_symlink(drive, link);
  const std::pair<std::string, std::string> cases[] = {
      {link,
       fmt::format("Cannot write to the data folder `{}`: it is a link to `{}`, which is not there", link, drive)},
      {link + "/house", fmt::format("Cannot write to the data folder `{}/house`: `{}` is a link to `{}`, which is not "
                                    "there",
                                    link, link, drive)},
      {file, fmt::format("Cannot write to the data folder `{}`: it is a file, not a folder", file)},
      {file + "/below/it",
       fmt::format("Cannot write to the data folder `{}/below/it`: `{}` is a file, not a folder", file, file)},
      {"/dev/null/house", "Cannot write to the data folder `/dev/null/house`: `/dev/null` is not a folder"},
  };
  for (const auto& [path, message] : cases) {
    try {
      // The constructor itself must throw, before anything is written.
      FolderFileSystem{path};
      ADD_FAILURE() << path;
    } catch (const FileError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(FileSystem, APathCannotLeaveTheDataFolder) {
  // The suffix on the literals matters for the last one, which would otherwise end at its null
  // byte and be a valid path.
  for (const std::string& path : {""s, "/etc/x"s, "../x"s, "a/../../x"s, "a/"s, "."s, "a\\b"s, "a\0b"s}) {
    EXPECT_THROW(DataPath{path}, FileError) << path;
  }
  // Two dots are refused as a whole part of a path, not at the start of a longer name.
  EXPECT_NO_THROW(DataPath("MoreApps/1.2/..png"));
}

TEST(FileSystem, ReplaceLeavesTheOldFileOrTheNewWhateverGoesWrong) {
  for (const FileFault fault : {FileFault::Failure, FileFault::KillDuring, FileFault::KillAfter}) {
    // Strikes the first operation inside Replace, then the second and so on, with fresh files each
    // time, until the fault finds nothing left to strike.
    for (int operation = 0;; ++operation) {
      FaultyFileSystem files(std::make_unique<MemoryFileSystem>());
      files.Write("save", "old house");
      files.Plan(fault, operation);
      std::string expected = "new house";
      try {
        files.Replace("save", expected);
      } catch (const FileError&) {
        // An error must mean that the old content is still whole, and a normal return that the new
        // one is in place.
        expected = "old house";
      }
      const bool struck = files.Heal();
      EXPECT_EQ(files.Read("save"), expected);
      if (!struck) break;
    }
  }
}

TEST(FaultyFileSystem, AFailureTearsOneWriteAndAKillStopsAllThatFollow) {
  FaultyFileSystem files(std::make_unique<MemoryFileSystem>());
  files.Plan(FileFault::Failure);
  EXPECT_THROW(files.Write("a", "1234"), FileError);
  // The struck write leaves the first half of its four bytes.
  EXPECT_EQ(files.Read("a"), "12");

  files.Plan(FileFault::KillAfter);
  // This write is the one struck, yet it completes; the kill shows only in the operations after
  // it.
  files.Write("a", "whole");
  EXPECT_THROW(files.Write("a", "later"), FileError);
  EXPECT_THROW(files.Remove("a"), FileError);
  EXPECT_TRUE(files.Heal());
  EXPECT_EQ(files.Read("a"), "whole");
}

TEST(FaultyFileSystem, AFullDiskTearsEveryWriteFromItsFirstAndAReadOnlyOneChangesNothing) {
  const struct {
    FileFault fault;
    const char* written;  ///< What a refused write of "1234" leaves.
    bool changes;         ///< Whether renames and removals still pass.
  } cases[] = {{FileFault::Full, "12", true}, {FileFault::ReadOnly, "new", false}};
  for (const auto& [fault, written, changes] : cases) {
    SCOPED_TRACE(FormatText("{}", fault));
    FaultyFileSystem files(std::make_unique<MemoryFileSystem>());
    for (const char* path : {"a", "b", "c"}) files.Write(path, "old");
    // Writes to `b` count from zero, so its first one passes and its second is struck.
    files.PlanWrite(fault, "b", 1);
    files.Write("a", "new");
    files.Write("b", "new");
    EXPECT_THROW(files.Write("b", "1234"), FileError);
    // Writes to `a` passed before the fault struck, but from then on it holds for the other paths
    // too.
    EXPECT_THROW(files.Write("a", "1234"), FileError) << "the whole disk";
    EXPECT_EQ(files.Read("a"), written);
    EXPECT_EQ(files.Read("b"), written);
    if (changes) {
      files.Rename("c", "d");
      files.Remove("d");
    } else {
      EXPECT_THROW(files.Rename("c", "d"), FileError);
      EXPECT_THROW(files.Remove("c"), FileError);
    }
    EXPECT_TRUE(files.Heal());
    files.Write("a", "healed");
    EXPECT_EQ(files.Read("a"), "healed");
  }
}

}  // namespace
}  // namespace Engine
