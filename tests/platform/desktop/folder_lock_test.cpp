/*
 * Takes the lock on temporary folders from the same process, from a forked child and in places
 * where it cannot be made. It checks who is refused, with which error, and that the lock is free
 * again once its holder is destroyed or killed.
 */
#include "platform/desktop/folder_lock.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/system/file_system.h"
#include "support/temporary_folder.h"

namespace Engine {
namespace {

TEST(FolderLock, KeepsASecondCopyOutAndUnchangedUntilTheFirstLetsGo) {
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / FolderLock::kFileName;
  // Optional, so that reset() can let go of the lock in the middle of the test.
  auto first = std::make_optional<FolderLock>(folder.path());
  const auto written = std::filesystem::last_write_time(file);
  try {
    FolderLock second(folder.path());
    ADD_FAILURE() << "The folder was taken twice.";
  } catch (const FolderInUseError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr(folder.path().string()));
  }
  // The refused attempt must neither write to the lock file nor leave another one beside it.
  EXPECT_EQ(std::filesystem::last_write_time(file), written);
  EXPECT_EQ(std::ranges::distance(std::filesystem::directory_iterator(folder.path())), 1);
  first.reset();
  EXPECT_NO_THROW(FolderLock{folder.path()});
}

TEST(FolderLock, AProcessThatIsKilledLetsGoOfItsFolder) {
  const TemporaryFolder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const FolderLock lock(folder.path());
    (void)!write(ready[1], "1", 1);
    pause();
    _exit(EXIT_SUCCESS);
  }
  char said = 0;
  // Blocks until the child has written its byte, which it does only after it holds the lock.
  ASSERT_EQ(read(ready[0], &said, 1), 1);
  EXPECT_THROW(FolderLock{folder.path()}, FolderInUseError);
  // SIGKILL runs no destructor, so the lock must end with the process; waitpid makes sure that it
  // has.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_NO_THROW(FolderLock{folder.path()});
  close(ready[0]);
  close(ready[1]);
}

TEST(FolderLock, AFolderThatCannotHoldTheLockIsAFileErrorThatNamesWhatIsInTheWay) {
  EXPECT_THROW(FolderLock{"/proc/no such folder"}, FileError);
  const TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / FolderLock::kFileName;
  std::filesystem::create_directory(file);
  try {
    FolderLock lock(folder.path());
    ADD_FAILURE() << "A folder was taken for the lock.";
  } catch (const FileError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format("`{}` is a folder, not a file", file.string())));
  }
}

}  // namespace
}  // namespace Engine
