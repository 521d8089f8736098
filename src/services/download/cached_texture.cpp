#include "services/download/cached_texture.h"

#include <map>
#include <memory>

#include "core/app_local.h"
#include "core/log.h"
#include "engine/content/content.h"
#include "engine/render/image_codec.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "services/download/downloads.h"
#include "services/settings/pref_val.h"

namespace Brimvale {
namespace {

/// Every cached texture of the running app, by id.
using CachedTextures = std::map<std::string, std::unique_ptr<CachedTexture>, std::less<>>;

constexpr std::string_view kCacheFolder = "CachedTextures/";

Option<DataPath> CachePathOf(const std::string& imageId) {
  if (!IsPlainFileName(imageId)) return None;
  return DataPath(std::string(kCacheFolder) + imageId + ".png");
}

}  // namespace

CachedTexture& CachedTexture::GetOrCreate(const std::string& fileName) {
  std::unique_ptr<CachedTexture>& cached = AppLocal<CachedTextures>()[fileName];
  if (!cached) cached.reset(new CachedTexture(fileName));
  return *cached;
}

CachedTexture::CachedTexture(std::string imageId)
    : _imageId(std::move(imageId)), _cachePath(CachePathOf(_imageId)), _versionPref(PrefVal::UInt(_imageId, 0)) {}

bool CachedTexture::HasFile() const {
  if (!_cachePath) Log::Error(FormatText("The image id \"{}\" cannot name a file, so it has no picture.", _imageId));
  return _cachePath.isSome();
}

Task<Option<AssetRef<Texture>>> CachedTexture::TryLoadCurrentLocal(LocalContent localContent) {
  if (!HasFile()) co_return None;
  if (Option<AssetRef<Texture>> cached = co_await LoadFromCache()) co_return cached;
  co_return TryLoadFromResources(localContent.resourcePath);
}

Task<Option<AssetRef<Texture>>> CachedTexture::LoadAndCache(RemoteContent image,
                                                            Option<LocalContent> maybeLocalDefault) {
  if (!HasFile()) co_return None;
  if (Option<AssetRef<Texture>> cached = co_await TryLoadFromCache(image)) co_return cached;
  if (maybeLocalDefault && maybeLocalDefault->version == image.version) {
    co_return TryLoadFromResources(maybeLocalDefault->resourcePath);
  }
  co_return co_await TryLoadFromRemote(std::move(image));
}

// A file of another version is not read.
Task<Option<AssetRef<Texture>>> CachedTexture::TryLoadFromCache(RemoteContent image) {
  if (_versionPref.Get() != image.version) co_return None;
  co_return co_await LoadFromCache();
}

Task<Option<AssetRef<Texture>>> CachedTexture::LoadFromCache() {
  const DataPath path = *_cachePath;
  const CachedCopy copy = co_await ReadCachedCopy(path);
  if (!copy.isThere()) co_return None;
  Option<AssetRef<Texture>> picture = copy.bytes ? DecodePicture(*copy.bytes, path) : None;
  if (!picture) co_await SetAsideDamaged(path);  // Read once; the next download takes its place.
  co_return picture;
}

Task<Option<AssetRef<Texture>>> CachedTexture::TryLoadFromRemote(RemoteContent image) {
  const auto fail = [&](std::string_view error) {
    Log::Error(FormatText("Could not download {}. Error: {}.", image.url, error));
  };
  if (!IsWebAddress(image.url)) {
    fail("not an http or https address");
    co_return None;
  }
  const HttpResponse reply = co_await Download({.url = image.url});
  if (!reply.ok()) {
    fail(reply.error);
    co_return None;
  }
  try {
    const Pixmap picture = DecodeImage(reply.body);
    AssetRef<Texture> texture = Texture::Create(picture);
    Spawn(AppLifetime(), SaveToLocalCache(EncodePng(picture), image.version));
    co_return texture;
  } catch (const ImageError& failure) {
    fail(failure.what());
    co_return None;
  }
}

// The object lasts as long as the app, and so as long as the task.
Task<> CachedTexture::SaveToLocalCache(std::string png, std::uint32_t version) {
  try {
    co_await ReplaceFile(*_cachePath, std::move(png));
  } catch (const std::exception& failure) {
    Log::Exception(failure);  // The stored version stays, so the next load downloads again.
    co_return;
  }
  _versionPref.Set(version);
}

Option<AssetRef<Texture>> TryLoadFromResources(const std::string& path) {
  try {
    if (AssetRef<Texture> texture = Use<Content>().Load<Texture>(path)) return texture;
  } catch (const std::exception&) {
    // A missing or unfit picture is as good as none.
  }
  return None;
}

Option<AssetRef<Texture>> LoadPicture(const DataPath& path) {
  std::string bytes;
  try {
    bytes = Platform::Current().files().Read(path);
  } catch (const std::exception& failure) {
    Log::Exception(failure);
    return None;
  }
  return DecodePicture(bytes, path);
}

Option<AssetRef<Texture>> DecodePicture(const std::string& bytes, const DataPath& path) {
  try {
    return Texture::Create(DecodeImage(bytes));
  } catch (const ImageError&) {
    Log::Exception(ImageError("Cant load image " + path.text()));
  } catch (const std::exception& failure) {
    Log::Exception(failure);
  }
  return None;
}

}  // namespace Brimvale
