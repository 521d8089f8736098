/*
 * Parses manifests and compares the result as a whole; text that is no manifest gives an empty
 * Option.
 */
#include "engine/content/manifest.h"

namespace Engine {
namespace {

TEST(BundleManifest, ReadsEveryKey) {
  const Option<BundleManifest> manifest = BundleManifest::Parse(R"({
    "BundleInfos": [{"BundleName": "things", "m_HashString": "ab", "Dependencies": ["sounds"], "Size": 5000000000}],
    "BuildTarget": "Linux", "BuildTime": 638000000000000001, "RemoteURL": "far", "m_GlobalHash": "cd",
    "bundleLookup": {"_pairs": [{"_key": "things/cup.json", "_value": "things"}]}})");

  ASSERT_TRUE(manifest);
  using testing::ElementsAre, testing::FieldsAre, testing::Pair;
  // FieldsAre goes by the order of the members, not of the keys in the text. The size is beyond 32
  // bits, and the build time beyond the 2^53 up to which a double holds whole numbers exactly, so
  // its last digit tests the parsing.
  EXPECT_THAT(*manifest,
              FieldsAre(ElementsAre(FieldsAre("things", "ab", ElementsAre("sounds"), 5000000000)),
                        ElementsAre(Pair("things/cup.json", "things")), "Linux", 638000000000000001, "far", "cd"));
}

TEST(BundleManifest, TellsAnEmptyManifestFromWhatIsNone) {
  EXPECT_TRUE(BundleManifest::Parse("{}")->bundleLookup.empty());
  for (const char* text : {"", "{", "[]", "null", R"({"BundleInfos": 3})", R"({"BundleInfos": [{}]})",
                           R"({"bundleLookup": {"_pairs": [{"_key": 1, "_value": "a"}]}})"}) {
    EXPECT_FALSE(BundleManifest::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace Engine
