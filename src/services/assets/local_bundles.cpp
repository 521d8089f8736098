/*
 * Mounts the archives that the manifest in the app's content folder lists, and then answers
 * lookups from that manifest alone. Mount reads the manifest, opens every listed archive and only
 * then hands them to Content, so a bad name or a failed open stops it before anything is mounted.
 * The result is kept in an app-local MountedBundles, which serves later calls and the console's
 * read-out. Failures are logged, told to the player through the platform, and end as null.
 */
#include "services/assets/local_bundles.h"

#include <fstream>
#include <ranges>
#include <sstream>

#include "core/log_time_scope.h"
#include "core/string_exts.h"
#include "engine/content/archive.h"
#include "engine/content/template.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "engine/ui/text.h"
#include "services/contracts/dev_console.h"

namespace Brimvale {
namespace {

namespace fs = std::filesystem;

/// What the app has mounted, and the console's read-out of it.
class MountedBundles {
 public:
  // The callback holds this object's address, so the object must stay in place for as long as the
  // button can be pressed.
  MountedBundles() {
    DevConsole::Instance().CreateButton("Show Bundle Debug UI", DevConsole::QUALITY_CONTROL,
                                        [this] { ToggleOverlay(); });
  }

  std::shared_ptr<const LocalBundles> bundles;

 private:
  void ToggleOverlay() {
    if (_overlay) return _overlay->DestroyNow();
    _overlay = Instantiate("ui/shell/read_out", {.scene = &Runtime::Current().persistentScene()});
    _overlay->GetComponentInChildren<Text>()->SetText(Summary());
  }

  std::string Summary() const {
    if (!bundles) return "No bundle is loaded.";
    std::string lines;
    for (const auto& bundle : bundles->manifest().bundles) {
      lines += FormatText("{}: {} bytes, {}\n", bundle.name, bundle.size, bundle.hash);
    }
    return lines;
  }

  Handle<Entity> _overlay;
};

// A file that cannot be opened gives empty text, which still goes to Parse; the stream's state
// only picks which message is logged when parsing fails.
Option<BundleManifest> ReadManifest(const fs::path& folder) {
  const std::ifstream file(folder / kManifestFile, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  Option<BundleManifest> manifest = BundleManifest::Parse(text.str());
  if (!manifest) {
    Log::Error(FormatText("Failed getting local manifest: {}.", file ? "Manifest parsing failed" : "Request failed"));
  } else if (manifest->bundleLookup.empty()) {
    Log::Error("Local manifest is empty.");
    return None;
  }
  return manifest;
}

// Both parameters are taken by value because the coroutine suspends: references could dangle
// before it resumes.
Task<std::vector<std::shared_ptr<Archive>>> OpenBundles(fs::path folder, std::vector<BundleManifest::Bundle> bundles) {
  std::vector<std::shared_ptr<Archive>> archives;
  for (const BundleManifest::Bundle& bundle : bundles) {
    co_await Yield();
    // Must come before the join below, since joining an absolute path replaces the folder and `..`
    // climbs out of it.
    if (!IsPlainFileName(bundle.name)) throw ArchiveError("`" + bundle.name + "` is no name for a bundle.");
    archives.push_back(Archive::Open(folder / bundle.name));
    Log::Debug(FormatText("Local bundle Loaded - Name : {0}, Hash : {1}", bundle.name, bundle.hash));
  }
  co_return archives;
}

}  // namespace

Task<std::shared_ptr<const LocalBundles>> LocalBundles::Mount() {
  MountedBundles& mounted = AppLocal<MountedBundles>();
  if (mounted.bundles) co_return mounted.bundles;
  co_await Yield();

  const fs::path folder = fs::path(Platform::Current().contentFolder()) / kBundlesFolder;
  // Without its bundles the game has no rooms, and the menu would lead nowhere.
  const auto tell = [&](std::string_view what) {
    Platform::Current().Tell(
        FormatText("The game is not whole: {}. Its rooms cannot be shown until the game is installed again.", what));
  };
  const Option<BundleManifest> manifest = ReadManifest(folder);
  if (!manifest) {
    tell(FormatText("`{}` has no list of the rooms that it can read", folder.string()));
    co_return nullptr;
  }

  const LogTimeScope timing("BundleManager.InitializeLocalBundles");
  Log::Debug("LocalURL : " + folder.string());
  try {
    const auto archives = co_await OpenBundles(folder, manifest->bundles);
    for (const auto& archive : archives) Use<Content>().Mount(archive);
  } catch (const ArchiveError& failure) {
    Log::Error("Could not do local initialize:NetworkError", "bundle", failure.what());
    std::string_view what = failure.what();
    // The sentence in `tell` supplies its own full stop, so "`x/y` is no name for a bundle." goes
    // in without its last character.
    if (what.ends_with('.')) what.remove_suffix(1);
    tell(what);
    co_return nullptr;
  }
  Log::Debug("Initialize Success \nRemote URL : " + manifest->remoteUrl + " \nLocal URL : " + folder.string());
  // Only success is stored, so after a failure the next call tries again from the start.
  co_return mounted.bundles = std::make_shared<LocalBundles>(*manifest);
}

Option<std::string> LocalBundles::BundleOf(std::string_view address) const {
  const auto found = _manifest.bundleLookup.find(address);
  return found != _manifest.bundleLookup.end() ? Some(found->second) : None;
}

std::vector<std::string> LocalBundles::Addresses() const {
  const auto addresses = std::views::keys(_manifest.bundleLookup);
  return {addresses.begin(), addresses.end()};
}

bool LocalBundles::IsLoaded(std::string_view bundleName) const {
  // Looks in the manifest, not in Content. For the object that Mount returns the two agree, as it
  // is made after the last listed archive has been mounted.
  return std::ranges::count(_manifest.bundles, bundleName, &BundleManifest::Bundle::name) > 0;
}

}  // namespace Brimvale
