// Once the house has loaded, no sound's first play reads its clip from the content files or decodes it: every clip of
// the bundles was loaded behind the loader, where a frame may take as long as it must. Nor does the first tap on a
// button of the services: their sounds come with the service.

#include <gmock/gmock.h>

#include "app/services.h"
#include "engine/content/content.h"
#include "services/assets/bundle_cache.h"
#include "services/sound/sound_manager.h"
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

TEST(FirstSoundsTest, NoSoundOfTheServicesIsReadFromContentWhenItIsFirstPlayed) {
  WholeHouse::ErrorLog errors;
  HeadlessApp app;
  app.Start();
  app.Wait(0.5);

  Content& content = Use<Content>();
  const auto clips = std::make_shared<CountedReads>();
  for (const std::string& address : content.List("resources/Audio")) {
    if (address.ends_with(".wav")) clips->Add(address, *content.Read(address));
  }
  content.Mount(clips);
  for (const char* name : {"ButtonClick", "KidLockAccept", "KidLockDenied"}) {
    SoundManager::Instance()->CreateAudioElement(name, Services::Instance()->transform());
    EXPECT_TRUE(SoundManager::Instance()->GetAudioClip(name)) << name;
  }
  app.Step();
  content.Unmount(*clips);
  EXPECT_THAT(clips->read, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
