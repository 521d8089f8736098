/*
 * Runs the settings store on an in-memory file system that can be told to fail. Setters write to
 * the file themselves, so a second store opened on the same files shows what really reached the
 * disk. The captured log shows which problems were reported, and taking the errors empties it for
 * the next check.
 */
#include "engine/system/settings_store.h"

#include <gmock/gmock.h>

#include <climits>

#include "platform/headless/headless_platform.h"
#include "support/log_capture.h"

namespace Engine {
namespace {

using testing::SizeIs;

class SettingsStoreTest : public testing::Test {
 protected:
  FaultyFileSystem files{std::make_unique<MemoryFileSystem>()};
  LogCapture log;
};

TEST_F(SettingsStoreTest, EveryKindComesBackExactlyUnderAnyKey) {
  // The length of 7 counts the three bytes of the Japanese letter and takes in the final NUL,
  // which a plain literal would drop.
  const std::string oddKey("\"オ/\n\0", 7);
  const std::string picture(3 << 20, 'A');
  SettingsStore store(files);
  store.SetInt("", INT_MIN);
  store.SetFloat("whole", 2);
  store.SetFloat("third", 1.f / 3);
  store.SetFloat("endless", -INFINITY);
  store.SetString(oddKey, picture);
  store.SetInt("gone", 1);
  store.DeleteKey("gone");
  ASSERT_TRUE(store.Save());

  const SettingsStore loaded(files);
  EXPECT_EQ(loaded.GetInt(""), INT_MIN);
  EXPECT_EQ(loaded.GetFloat("whole"), 2);
  // A whole float is still a float after loading, so asking for an int gives the default.
  EXPECT_EQ(loaded.GetInt("whole", -1), -1);
  EXPECT_EQ(loaded.GetFloat("third"), 1.f / 3);
  EXPECT_EQ(loaded.GetFloat("endless"), -INFINITY);
  // Compared outside the matcher so that a failure does not print three megabytes.
  EXPECT_TRUE(loaded.GetString(oddKey) == picture);
  EXPECT_FALSE(loaded.HasKey("gone"));
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndIsMadeUpFor) {
  SettingsStore store(files);
  store.SetInt("n", 0);
  store.Save();
  // Neither an equal value nor a Save without changes writes anything, so the count stays at one.
  store.SetInt("n", 0);
  store.Save();
  EXPECT_EQ(files.writeCount(), 1);

  files.Plan(FileFault::Failure);
  // The planned fault strikes the write inside SetInt. The file keeps 0, while the store remembers
  // that 2 is unsaved, so the later Save has something to write.
  store.SetInt("n", 2);
  EXPECT_THAT(log.TakeErrors(), SizeIs(1));
  EXPECT_EQ(SettingsStore(files).GetInt("n", -1), 0);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(files).GetInt("n"), 2);
}

// No test step calls Save here; the setters and DeleteKey alone must reach the file.
TEST_F(SettingsStoreTest, EachChangeIsOnTheDiskAtOnce) {
  SettingsStore store(files);
  store.SetInt("shown", 1);
  store.SetString("version", "7");
  EXPECT_EQ(SettingsStore(files).GetInt("shown"), 1);
  EXPECT_EQ(SettingsStore(files).GetString("version"), "7");
  store.DeleteKey("shown");
  EXPECT_FALSE(SettingsStore(files).HasKey("shown"));
}

TEST_F(SettingsStoreTest, ACountBelowZeroIsSaidOnceAndCountsAsZero) {
  SettingsStore store(files);
  store.SetInt("runs", 5);
  store.SetInt("damaged", -3);
  EXPECT_EQ(store.GetCount("absent"), 0);
  EXPECT_EQ(store.GetCount("runs"), 5);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());

  EXPECT_EQ(store.GetCount("damaged"), 0);
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre(testing::AllOf(testing::HasSubstr("Settings.json"), testing::HasSubstr("`damaged`"),
                                                  testing::HasSubstr("-3"))));
  // A new store on the same files stays silent too, so the report is not repeated for each
  // instance.
  EXPECT_EQ(SettingsStore(files).GetCount("damaged"), 0);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(SettingsStoreTest, EachUnreadableStoreIsLoggedAndTheNewestThreeAreKept) {
  // Empty, cut short, not an object, a null value, and 2 to the power of 32, which no int holds.
  // One bad entry condemns the whole file: in the fourth text even the sound a is not loaded.
  const std::vector<std::string> damaged = {"", R"({"a": 1, "b)", "[]", R"({"a": 1, "b": null})",
                                            R"({"a": 4294967296})"};
  for (const std::string& text : damaged) {
    files.Write(SettingsStore::kFileName, text);
    SettingsStore store(files);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    store.SetInt("new", 1);
    store.Save();
  }
  std::vector<std::string> kept;
  for (const std::string& path : files.List("Settings.json.unreadable")) kept.push_back(files.Read(path));
  // Five files were set aside under rising numbers, so 3, 4 and 5 remain, with their contents
  // untouched.
  EXPECT_EQ(kept, std::vector(damaged.end() - 3, damaged.end()));
  EXPECT_TRUE(files.Exists("Settings.json.unreadable-5"));
}

TEST_F(SettingsStoreTest, AStoreThatCouldNotEvenBeMovedIsNotOverwrittenLater) {
  files.Write(SettingsStore::kFileName, R"({"a": 1})");
  // The fault is planned before the store is built, so it hits the attempt to move the unreadable
  // file away. Once the files are healed, the next write has to move the old file first, or its
  // contents would be lost.
  files.Plan(FileFault::KillDuring);
  SettingsStore store(files);
  files.Heal();
  store.SetInt("b", 2);
  store.Save();
  EXPECT_EQ(files.Read("Settings.json.unreadable-1"), R"({"a": 1})");
}

}  // namespace
}  // namespace Engine
