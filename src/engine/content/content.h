#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_error.h"
#include "engine/content/content_source.h"
#include "engine/content/type_registry.h"
#include "engine/scene/system.h"
#include "engine/system/json_fwd.h"

namespace Engine {

class FieldValue;

template <class T>
concept HasOwnLoader = requires(Content& content, std::string_view path) { T::Load(content, path); };

/// What the loader needs to know of an asset type.
struct AssetKind {
  const std::type_info* type = nullptr;
  bool (*accepts)(Asset&) = nullptr;
  std::shared_ptr<Asset> (*load)(Content&, std::string_view) = nullptr;  ///< Null for a data asset.
  std::shared_ptr<Asset> (*make)() = nullptr;                            ///< For a data asset that names no type.
  bool isPerScene = false;

  template <class T>
  static AssetKind Of() {
    AssetKind kind{&typeid(T), [](Asset& asset) { return !!dynamic_cast<T*>(&asset); }};
    if constexpr (HasOwnLoader<T>) {
      kind.load = [](Content& content, std::string_view at) -> std::shared_ptr<Asset> { return T::Load(content, at); };
    } else if constexpr (std::is_default_constructible_v<T> && !std::same_as<T, Asset>) {
      kind.make = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
    }
    if constexpr (requires { T::kPerScene; }) kind.isPerScene = T::kPerScene;
    return kind;
  }
};

/// The files of the mounted sources, and the assets made from them. Reach it with `Use<Content>()`.
///
/// A data asset is a file {"type": "Kind", …fields}, named by its path with or without ".json". One file can hold
/// several under "assets", named "path#name", for which its other members are the defaults.
class Content final : public System {
 public:
  TypeRegistry& types() { return _types; }

  /// A later source hides files of the same path in earlier ones.
  void Mount(std::shared_ptr<const IContentSource> source);
  /// What was loaded from it stays.
  void Unmount(const IContentSource& source);

  bool Exists(std::string_view path) const;
  Option<std::string> Read(std::string_view path) const;
  /// Every file in the folder and below it, sorted.
  std::vector<std::string> List(std::string_view folder) const;

  /// Loads once and then shares. Empty when the file is missing; throws ContentError when it is wrong.
  template <class T>
  AssetRef<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(path, AssetKind::Of<T>(), nullptr));
  }

  /// Like Load, but a missing file is a ContentError too.
  template <class T>
  AssetRef<T> Require(std::string_view path) {
    AssetRef<T> asset = Load<T>(path);
    if (!asset) ThrowMissing(path, typeid(T));
    return asset;
  }

  /// Frees the assets that nothing refers to any more. Templates stay, since their instances point into them.
  void FreeUpMemory();

  /// Every mistake in a scene, template or data asset, including what its objects' own `Validate` reports.
  /// No hook runs. A file that says "abstract": true is only checked as part of those that extend it.
  std::vector<std::string> Check(std::string_view path);

  // For the loader.

  std::shared_ptr<Asset> Load(std::string_view path, const AssetKind& kind, Scene* scene);
  std::shared_ptr<Asset> BuildAsset(const FieldValue& value, const AssetKind& kind, std::string_view path = {});
  /// A JSON file with everything that it extends merged in; null when it is missing.
  const Json* Document(std::string_view path);

 private:
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };
  template <class T>
  using ByPath = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
  using Assets = ByPath<std::shared_ptr<Asset>>;

  [[noreturn]] static void ThrowMissing(std::string_view path, const std::type_info& type);
  Assets& CacheFor(const AssetKind& kind, Scene* scene);
  std::shared_ptr<Asset> LoadDataAsset(std::string_view path, const AssetKind& kind, Scene* scene, bool validates);
  Json Extend(Json node, std::string_view file);

  TypeRegistry _types;
  std::vector<std::shared_ptr<const IContentSource>> _sources;
  ByPath<std::shared_ptr<const Json>> _documents;
  Assets _dataAssets;
  std::map<std::type_index, Assets> _assetsByType;
  std::map<const Scene*, Assets> _assetsByScene;
  std::vector<std::string> _pathsInProgress;
};

}  // namespace Engine
