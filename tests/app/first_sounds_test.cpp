// Once the house has loaded, no sound's first play reads its clip from the content files or decodes it: every clip of
// the bundles was loaded behind the loader, where a frame may take as long as it must.

#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "services/assets/bundle_cache.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// The same files as another source, and the paths read of them.
class CountedReads final : public IContentSource {
 public:
  void Add(std::string path, std::string bytes) { _files.Add(std::move(path), std::move(bytes)); }

  bool Contains(std::string_view path) const override { return _files.Contains(path); }
  Option<std::string> Read(std::string_view path) const override {
    read.emplace_back(path);
    return _files.Read(path);
  }
  std::vector<std::string> List(std::string_view folder) const override { return _files.List(folder); }

  mutable std::vector<std::string> read;

 private:
  MemorySource _files;
};

TEST(FirstSoundsTest, NoSoundOfTheBundlesIsReadFromContentOnceTheHouseHasLoaded) {
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, "1024x768", 0);

  Content& content = Use<Content>();
  const BundleCache cache = **BundleCache::bundleCacheFtr().CurrentValue();
  const auto clips = std::make_shared<CountedReads>();
  std::vector<std::string> sounds;
  for (const std::string& address : cache.bundleManager().GetAllAssetGuids()) {
    if (!address.ends_with(".wav")) continue;
    clips->Add(address, *content.Read(address));
    sounds.push_back(address);
  }
  ASSERT_THAT(sounds, testing::Not(testing::IsEmpty()));

  content.Mount(clips);
  for (const std::string& sound : sounds) EXPECT_TRUE(cache.LoadAudioClip({sound})) << sound;
  content.Unmount(*clips);
  EXPECT_THAT(clips->read, testing::IsEmpty()) << "of " << sounds.size() << " sounds";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
