/*
 * Installs a small bundle and its manifest in a temporary folder, initialises BundleCache from
 * them and loads templates, assets, clips and scenes by address. Initialize replaces the files,
 * resets the shared cache and runs frames until its future has a value. Failures come back as
 * empty options together with a logged error, so the tests check both. The manifest decides which
 * bundle an address belongs to, while the archive decides whether the content is really there.
 */
#include "services/assets/bundle_cache.h"

#include <gmock/gmock.h>

#include "engine/content/archive_format.h"
#include "engine/system/folder_file_system.h"
#include "support/platform_test.h"
#include "support/silent_wave.h"
#include "support/temporary_folder.h"

namespace Brimvale {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

struct Cup : Component {};
// Registered nowhere and absent from the bundle, so asking for it tests a known address that lacks
// the wanted component.
struct Plate : Component {};
struct Recipe : Asset {};

// "things/gone.json" is listed here but left out of the archive, to tell a missing entry from an
// unknown address. The scene is listed by its bare name, "House", not by its path in the archive.
constexpr const char* kManifest = R"({"BundleInfos": [{"BundleName": "things"}], "bundleLookup": {"_pairs": [
    {"_key": "things/cup.json", "_value": "things"}, {"_key": "things/gone.json", "_value": "things"},
    {"_key": "things/recipes.json", "_value": "things"}, {"_key": "things/pop.wav", "_value": "things"},
    {"_key": "House", "_value": "things"}]}})";

class BundleCacheTest : public PlatformTest {
 protected:
  // The content folder is the temporary one, so files written by Initialize are the ones the cache
  // reads. Cup and Recipe are registered so that the names in the JSON can be resolved.
  BundleCacheTest() {
    types().AddComponents<Cup>();
    types().AddAssets<Recipe>();
    platform.SetContentFolder(folder.path());
  }

  Option<BundleCache> Initialize(Option<std::string> manifest, const std::string& things) {
    FolderFileSystem files(folder.path() / kBundlesFolder);
    // None removes the file instead of skipping the write, so a manifest from an earlier case
    // can't be picked up.
    manifest ? files.Write(kManifestFile, *manifest) : files.Remove(kManifestFile);
    files.Write("things", things);
    BundleCache::Reset();
    BundleCache::StartInitialize();
    // The second start must be harmless while the first is running. The installation test would
    // notice a repeated run, because it expects exactly one error per case.
    BundleCache::StartInitialize();
    Step(3);
    // The outer option says whether the future is complete, the inner one whether there is a
    // cache. Initialisation must be over after the three frames, or there is no value here to
    // take.
    return *BundleCache::bundleCacheFtr().CurrentValue();
  }

  TemporaryFolder folder;
  const std::string bundle =
      EncodeArchive({{"things/cup.json", R"({"components": {"Cup": {}}})"},
                     {"things/recipes.json", R"({"type": "Recipe", "assets": {"A": {}, "B": {}}})"},
                     {"things/pop.wav", SilentWave(0.1)},
                     {"scenes/House.json", "{}"}});
};

TEST_F(BundleCacheTest, EveryBadInstallationGivesOneErrorAndNoCache) {
  // In order: no manifest, an empty one, one without a lookup, an archive cut in half, and a file
  // that is no archive at all. Each must stop at its own stage, with one error and no follow-up
  // ones.
  const struct {
    Option<std::string> manifest;
    std::string things;
    const char* error;
  } cases[] = {{None, bundle, "Failed getting local manifest: Request failed."},
               {"", bundle, "Failed getting local manifest: Manifest parsing failed."},
               {R"({"BundleInfos": [{"BundleName": "things"}]})", bundle, "Local manifest is empty."},
               {kManifest, bundle.substr(0, bundle.size() / 2), "Could not do local initialize:NetworkError"},
               {kManifest, "a letter to grandma", "Cannot use the content in"}};
  for (const auto& [manifest, things, error] : cases) {
    EXPECT_FALSE(Initialize(manifest, things)) << error;
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(error)));
  }
}

TEST_F(BundleCacheTest, LoadsByAddressAndSaysWhatWentWrong) {
  const BundleCache cache = *Initialize(kManifest, bundle);
  EXPECT_TRUE(cache.Load<Cup>({"things/cup.json"}));
  EXPECT_TRUE(cache.LoadAudioClip({"things/pop.wav"}));
  // The part after '#' picks one asset out of a file with several. The same file without it yields
  // both A and B through LoadWithSubAssets.
  EXPECT_TRUE(cache.LoadDataAsset<Recipe>(TemplateAddress{"things/recipes.json#A"}));
  EXPECT_EQ(cache.bundleManager().LoadAll<Template>("things").size(), 1u);
  EXPECT_EQ(cache.bundleManager().LoadWithSubAssets<Recipe>("things", "things/recipes.json").size(), 2u);
  // The false argument keeps an unknown address quiet, so the log is still empty on the next line.
  EXPECT_FALSE(cache.Load<Cup>({"things/unknown.json"}, false));
  EXPECT_TRUE(log.errors().empty());

  // The same argument doesn't silence this one: the address is known, but its template has no
  // Plate, and that is logged as a failed load.
  EXPECT_FALSE(cache.Load<Plate>({"things/cup.json"}, false));
  EXPECT_FALSE(cache.Load<Cup>({"things/unknown.json"}));
  EXPECT_FALSE(cache.Load<Cup>({"things/gone.json"}));
  EXPECT_FALSE(cache.LoadAudioClip({"things/gone.json"}));
  EXPECT_THAT(log.errors(), ElementsAre("Failed loading asset from address: TemplateAddress(things/cup.json) .",
                                        AllOf(StartsWith("Exception when loading asset: TemplateAddress("),
                                              HasSubstr("Could not find bundle name for things/unknown.json. 5")),
                                        StartsWith("Exception when loading asset: "),
                                        StartsWith("Failed loading asset audioClip from address: ")));
}

TEST_F(BundleCacheTest, LoadsEveryClipAheadAndLeavesAFaultyOneToSayWhatIsWrongWhenItIsPlayed) {
  const std::string withAFaultyClip = EncodeArchive({{"things/cup.json", R"({"components": {"Cup": {}}})"},
                                                     {"things/pop.wav", SilentWave(0.1)},
                                                     {"things/hum.wav", "a letter to grandma"}});
  const BundleCache cache = *Initialize(R"({"BundleInfos": [{"BundleName": "things"}], "bundleLookup": {"_pairs": [
      {"_key": "things/cup.json", "_value": "things"}, {"_key": "things/pop.wav", "_value": "things"},
      {"_key": "things/hum.wav", "_value": "things"}]}})",
                                        withAFaultyClip);
  const std::vector<AssetRef<AudioClip>> clips = cache.LoadAllAudioClips();
  // The faulty clip is left out of the result without an error. Two clips are listed, one comes
  // back; the error appears only when the faulty one is asked for by address further down.
  EXPECT_TRUE(log.errors().empty());
  ASSERT_EQ(clips.size(), 1u);
  // Gives unused content a chance to go, so that the comparison below shows the preloaded clip
  // survived and was not read again as a second asset.
  Use<Content>().FreeUpMemory();
  const Option<AssetRef<AudioClip>> pop = cache.LoadAudioClip({"things/pop.wav"});
  ASSERT_TRUE(pop);
  EXPECT_EQ(*pop, clips[0]) << "kept loaded, and shared";

  EXPECT_FALSE(cache.LoadAudioClip({"things/hum.wav"}));
  EXPECT_THAT(log.errors(), ElementsAre(AllOf(StartsWith("Failed loading asset audioClip from address: "),
                                              HasSubstr("things/hum.wav: it is not a whole WAV file"))));
}

TEST_F(BundleCacheTest, ASceneJoinsTheLoadedOnesAFrameLater) {
  const Handle<Scene> first = runtime.CreateScene("First");
  // Held by value, since the cache it is taken from is a temporary that ends with this statement.
  const BundleManager::Initialized manager = Initialize(kManifest, bundle)->bundleManager();
  auto house = manager.LoadSceneAsync(manager.GetBundleNameForAssetOrThrow("House"), "House", LoadSceneMode::Additive);
  // The scene is ready one frame after the request. Additive mode must leave the first scene
  // alive, which its handle confirms.
  Step();
  EXPECT_EQ(house.TakeResult()->name(), "House");
  EXPECT_TRUE(first);

  EXPECT_FALSE(manager.LoadScene("attic", "House", LoadSceneMode::Additive));
  EXPECT_THAT(log.errors(), ElementsAre("Bundle you requested could not be found"));
}

/// A platformless app fails inside the initialisation.
using BundleCacheWithoutPlatformTest = EngineTest;

TEST_F(BundleCacheWithoutPlatformTest, AnExceptionStillCompletesTheFuture) {
  BundleCache::StartInitialize();
  Step(2);
  // The first dereference needs a completed future and the negation an empty cache. Code waiting
  // on the future is therefore released even when initialisation throws.
  EXPECT_FALSE(*BundleCache::bundleCacheFtr().CurrentValue());
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
}  // namespace Brimvale
