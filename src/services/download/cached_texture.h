#pragma once

#include <cstdint>
#include <string>

#include "core/option.h"
#include "engine/async/task.h"
#include "engine/render/texture.h"
#include "engine/system/file_system.h"
#include "services/settings/stored_value.h"

namespace Brimvale {

/// A picture on a server, in the version that it has there.
struct RemoteContent {
  std::string id;   ///< Names the cache file and the setting that holds its version.
  std::string url;  ///< An http or https address that serves a PNG or JPEG picture.
  std::uint32_t version = 0;

  bool operator==(const RemoteContent&) const = default;
};

/// A picture that came with the app, and the version on the server that it equals.
struct LocalContent {
  LocalContent(std::string id, std::uint32_t version, std::string resourcePath)
      : id(std::move(id)), resourcePath(std::move(resourcePath)), version(version) {}

  std::string id;
  std::string resourcePath;  ///< A picture of the packed content.
  std::uint32_t version;

  bool operator==(const LocalContent&) const = default;
};

/// The picture of one image id from the best source at hand: a cached copy of the wanted version, the packed picture
/// that equals it, or a download, which is then cached as PNG with its version. There is one per id for the running
/// app. An id that is no plain file name yields no picture at all. The cache file is read and written off the frame
/// loop; the picture arrives in a later frame.
class CachedTexture {
 public:
  static CachedTexture& GetOrCreate(const std::string& fileName);

  /// Whatever copy is on the device now, in any version: the cached one, else the packed one.
  Task<Option<AssetRef<Texture>>> TryLoadCurrentLocal(LocalContent localContent);
  /// The picture in `image.version`.
  Task<Option<AssetRef<Texture>>> LoadAndCache(RemoteContent image, Option<LocalContent> maybeLocalDefault);

  /// Where the cached copy lies in the data folder, if the id allows a file.
  const Option<DataPath>& cachePath() const { return _cachePath; }

 private:
  explicit CachedTexture(std::string imageId);

  Task<Option<AssetRef<Texture>>> TryLoadFromCache(RemoteContent image);
  Task<Option<AssetRef<Texture>>> LoadFromCache();
  Task<Option<AssetRef<Texture>>> TryLoadFromRemote(RemoteContent image);
  /// The version is kept once the file is whole.
  Task<> SaveToLocalCache(std::string png, std::uint32_t version);
  /// Logs the refusal of an id that cannot name a file.
  bool HasFile() const;

  std::string _imageId;
  Option<DataPath> _cachePath;
  IStoredValue<std::uint32_t> _versionPref;
};

/// A packed picture, or none without a word when there is no such picture.
Option<AssetRef<Texture>> TryLoadFromResources(const std::string& path);

/// The picture of a PNG or JPEG file, or none when it cannot be read or decoded, which is logged.
Option<AssetRef<Texture>> LoadPicture(const DataPath& path);

/// The picture in the bytes of that file, or none when they do not decode, which is logged.
Option<AssetRef<Texture>> DecodePicture(const std::string& bytes, const DataPath& path);

}  // namespace Brimvale
