/*
 * Encodes a small archive, writes it whole or damaged to a temporary folder and opens it again.
 * Open replaces the same file each time, and ExpectRefused compares the whole message, path
 * included.
 */
#include "engine/content/archive.h"

#include "support/temporary_folder.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class ArchiveTest : public testing::Test {
 protected:
  std::shared_ptr<Archive> Open(const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the archive opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    return Archive::Open(file);
  }

  void ExpectRefused(const std::string& bytes, std::string_view reason) {
    EXPECT_THAT([&] { Open(bytes); }, testing::ThrowsMessage<ArchiveError>(testing::StrEq(
                                          fmt::format("Cannot use the content in `{}`: {}.", file.string(), reason))));
  }

  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "things";
  const std::string binary{"\0\xff\r\n", 4};
  // `ui-kit` and `uinta/c` begin like the folder `ui` without being in it, and `ui/deep/b` is
  // empty, which must differ from missing.
  const std::string whole = EncodeArchive({{"ui/a", binary}, {"ui/deep/b", ""}, {"ui-kit", "1"}, {"uinta/c", "22"}});
};

TEST_F(ArchiveTest, GivesBackItsFilesAndListsWholeFolders) {
  const auto archive = Open(whole);
  EXPECT_EQ(*archive->Read("uinta/c"), "22");
  EXPECT_EQ(*archive->Read("ui/a"), binary);
  EXPECT_EQ(*archive->Read("ui/deep/b"), "");
  EXPECT_FALSE(archive->Read("ui"));
  EXPECT_THAT(archive->List("ui"), ElementsAre("ui/a", "ui/deep/b"));
  EXPECT_EQ(archive->List("").size(), 4u);
}

TEST_F(ArchiveTest, RefusesWhatIsNotAWholeArchive) {
  constexpr size_t kSignatureBytes = 8;
  for (size_t size = kSignatureBytes; size < whole.size(); ++size) {
    ExpectRefused(whole.substr(0, size), "it is cut short");
  }
  // The signature is right, but the numbers read after it are huge and must still end in a plain
  // refusal.
  ExpectRefused(whole.substr(0, kSignatureBytes) + std::string(64, '\xff'), "it is cut short");
  ExpectRefused(whole + "x", "it is longer than its files");
  ExpectRefused("", "it is not a content archive");
  ExpectRefused("<html>Not found</html>", "it is not a content archive");
  EXPECT_THROW(Archive::Open(folder.path() / "absent"), ArchiveError);
  EXPECT_THROW(Archive::Open(folder.path()), ArchiveError);
}

TEST_F(ArchiveTest, ReportsAFileThatShrankAfterItWasOpened) {
  const auto archive = Open(whole);
  // The lost byte belongs to `uinta/c`; `ui/a` still reads, so a file's bytes are fetched at Read
  // and not at Open.
  std::filesystem::resize_file(file, whole.size() - 1);
  EXPECT_THROW(archive->Read("uinta/c"), ArchiveError);
  EXPECT_EQ(*archive->Read("ui/a"), binary);
}

}  // namespace
}  // namespace Engine
