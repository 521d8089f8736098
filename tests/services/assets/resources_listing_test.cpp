/*
 * Builds a listing of the files below a folder, saves it as JSON and loads it back to find a
 * file's folder by its name. The first test makes the full round trip through a temporary folder
 * and the engine's content; the second feeds it a missing and a malformed listing.
 */
#include "services/assets/resources_listing.h"

#include "engine/system/folder_file_system.h"
#include "support/engine_test.h"
#include "support/temporary_folder.h"

namespace Brimvale {
namespace {

struct Pictures final : ResourcesListingManagerBase<Pictures> {
  Pictures() : ResourcesListingManagerBase("Art", "List.json") {}
};

using ResourcesListingTest = EngineTest;

TEST_F(ResourcesListingTest, ASavedListingIsAsciiAndFindsEveryName) {
  const TemporaryFolder folder;
  FolderFileSystem files(folder.path());
  // Six files give three entries. The two sun.json files share one, with the path "sky"; List.json
  // is skipped as the listing's own name, and a.txt doesn't match the pattern.
  for (const char* path :
       {"top.json", "sun.json", "sky/sun.json", "sky/far/месяц.json", "sky/List.json", "sky/a.txt"}) {
    files.Write(std::string("art/") + path, "");
  }
  Pictures builder;
  builder.BuildList(folder.path() / "art", "*.json");
  builder.Save(folder.path());

  const std::string saved = files.Read("resources/Art/List.json");
  EXPECT_EQ(saved, R"({"Values":[{"Name":"sun.json","Path":"sky"},{"Name":"top.json","Path":""},)"
                   R"({"Name":"\u043c\u0435\u0441\u044f\u0446.json","Path":"sky/far"}]})");
  AddFile("resources/Art/List.json", saved);
  Entity::Create("Pictures").AddComponent<Pictures>();
  EXPECT_EQ(Pictures::Instance()->GetPath("месяц.json"), "sky/far");
  // An unlisted name gives an empty path, the same answer as for a file at the top such as
  // top.json.
  EXPECT_EQ(Pictures::Instance()->GetPath("a.txt"), "");
}

TEST_F(ResourcesListingTest, AMissingOrInvalidListingIsLoggedAndListsNothing) {
  Pictures& pictures = Entity::Create("Pictures").AddComponent<Pictures>();
  // Written only after the component was added, so the first error is for the missing file and the
  // second for this one. The stray 3 discards the whole listing, including its valid entry.
  AddFile("resources/Art/List.json", R"({"Values": [{"Name": "sun.png", "Path": "sky"}, 3]})");
  pictures.Load();
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(pictures.GetPath("sun.png"), "");
}

}  // namespace
}  // namespace Brimvale
