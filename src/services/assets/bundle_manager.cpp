/*
 * Finds the bundle of an address and loads templates and scenes from the mounted bundles.
 * Initialize mounts them and wraps the resulting lookup, which copies of Initialized share.
 * AddressesIn and WithSubAssets choose addresses, and LoadEach turns them into assets and drops
 * those of another kind.
 */
#include "services/assets/bundle_manager.h"

#include "core/log.h"
#include "engine/content/template.h"
#include "engine/scene/runtime.h"
#include "engine/system/json.h"
#include "services/assets/local_bundles.h"

namespace Brimvale::BundleManager {

Task<Option<Initialized>> Initialized::Initialize() {
  const auto bundles = co_await LocalBundles::Mount();
  co_return bundles ? Some(Initialized(bundles)) : None;
}

Option<std::string> Initialized::GetBundleNameForAsset(std::string_view address) const {
  // The lookup goes by whole files, so the part from # on is cut off: file#name is looked up as
  // file. Without a #, find gives npos and substr keeps the entire address.
  return _bundleLookup->BundleOf(address.substr(0, address.find('#')));
}

std::string Initialized::GetBundleNameForAssetOrThrow(std::string_view address) const {
  if (const Option<std::string> name = GetBundleNameForAsset(address)) return *name;
  // The number at the end is how many addresses are known, which tells an empty lookup from a
  // single wrong address.
  throw Exception(FormatText("Could not find bundle name for {0}. {1}", address, GetAllAssetGuids().size()));
}

Task<> Initialized::PreLoadBundle(std::string bundleName) const {
  // Goes on after the error, but AddressesIn is empty for such a bundle, so the loop has nothing
  // to do.
  if (!_bundleLookup->IsLoaded(bundleName)) Log::Error("Bundle preload failed, bundle " + bundleName + " not found");
  const std::vector<std::string> addresses = AddressesIn(bundleName);
  for (const std::string& address : addresses) {
    // Yields only after an address that held a template. Files of another kind are passed over
    // within the same frame.
    if (!LoadEach<Template>({address}).empty()) co_await Yield();
  }
}

Handle<Scene> Initialized::LoadScene(std::string_view bundleName, std::string_view sceneName,
                                     LoadSceneMode mode) const {
  if (!_bundleLookup->IsLoaded(bundleName)) {
    Log::Error("Bundle you requested could not be found");
    return {};
  }
  Runtime& runtime = Runtime::Current();
  // Keeps what follows the last slash, so levels/Town becomes scenes/Town. Without a slash, rfind
  // gives npos, npos + 1 wraps to 0 and the whole name stays.
  Scene& loaded = Engine::LoadScene(FormatText("scenes/{}", sceneName.substr(sceneName.rfind('/') + 1)));
  for (Scene* other : runtime.scenes()) {
    // The others go only once the new scene is loaded. The persistent scene is spared, as it holds
    // objects that outlast scene changes, such as the ad network's pause handler.
    if (mode == LoadSceneMode::Single && other != &loaded && other != &runtime.persistentScene()) other->Unload();
  }
  return loaded;
}

Task<Handle<Scene>> Initialized::LoadSceneAsync(std::string bundleName, std::string sceneName,
                                                LoadSceneMode mode) const {
  // Keeps a copy in the coroutine, since the object it was called on may be gone after the yield.
  const Initialized self = *this;
  co_await Yield();
  co_return self.LoadScene(bundleName, sceneName, mode);
}

std::vector<std::string> Initialized::AddressesIn(std::string_view bundleName) const {
  if (!_bundleLookup->IsLoaded(bundleName)) return {};
  std::vector<std::string> addresses = GetAllAssetGuids();
  // The dereference relies on the lookup naming a bundle for each address that it lists itself.
  std::erase_if(addresses, [&](const std::string& address) { return *GetBundleNameForAsset(address) != bundleName; });
  return addresses;
}

std::vector<std::string> Initialized::WithSubAssets(std::string_view bundleName, std::string_view assetName) const {
  // An address that no bundle has gives None, which differs from any name, so it ends here too.
  if (GetBundleNameForAsset(assetName) != std::string(bundleName)) return {};
  const Json* document = Use<Content>().Document(assetName);
  // A file without an assets member is one asset, and is answered by its own address.
  if (!document || !document->contains("assets")) return {std::string(assetName)};
  std::vector<std::string> addresses;
  // For a file a.json whose assets are x and y this gives a.json#x and a.json#y, the form that
  // Load takes.
  for (const auto& member : document->at("assets").items())
    addresses.push_back(FormatText("{}#{}", assetName, member.key()));
  return addresses;
}

}  // namespace Brimvale::BundleManager
