#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/handle.h"

namespace Engine {

class Fields;

/// Something that is loaded once by its path and then shared. A data asset is JSON and declares its fields. Any other
/// kind has `static std::shared_ptr<T> Load(Content&, std::string_view path)`, which gives null for a missing file.
/// A data asset that holds run state says `static constexpr bool kPerScene = true`, and each scene gets its own.
class Asset {
 public:
  virtual ~Asset() = default;

  /// As it was asked for, without ".json". Empty for an asset that was made in code or written in place.
  const std::string& path() const { return _path; }
  /// The last step of the path: "Cup" for "data/snap_types#Cup", "pop" for "sounds/pop.wav".
  const std::string& name() const { return _name; }
  void SetPath(std::string_view path);

  virtual void Describe(Fields&) {}

 private:
  std::string _path;
  std::string _name;
};

/// A shared reference to an asset, equal only to one to the same asset. Using an empty one throws.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  AssetRef(std::shared_ptr<U> asset) : _asset(std::move(asset)) {}

  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  AssetRef(const AssetRef<U>& other) : _asset(other.shared()) {}

  T* get() const { return _asset.get(); }
  const std::shared_ptr<T>& shared() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }
  T& operator*() const { return *operator->(); }

  T* operator->() const {
    if (!_asset) ThrowBadHandle(false);
    return _asset.get();
  }

  bool operator==(const AssetRef&) const = default;

 private:
  std::shared_ptr<T> _asset;
};

/// An asset made in code.
template <class T, class... Args>
AssetRef<T> MakeAsset(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

class Content;

/// Any file, as it is. Its path includes the extension.
struct TextAsset final : Asset {
  static std::shared_ptr<TextAsset> Load(Content& content, std::string_view path);

  std::string text;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::AssetRef<T>> {
  std::size_t operator()(const Engine::AssetRef<T>& asset) const { return std::hash<T*>()(asset.get()); }
};
