/*
 * Finds files in the mounted sources and turns them into shared assets. Load looks in a cache,
 * then uses the kind's own loader or LoadDataAsset, which takes a parsed file from Document, picks
 * the member after a `#` and lets BuildAsset make and fill the object. Document stores a file only
 * after Extend has merged in what it extends. Paths on their way are kept in _pathsInProgress, so
 * a cycle ends in a ContentError instead of endless recursion.
 */
#include "engine/content/content.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/blueprint.h"
#include "engine/content/field_readers.h"
#include "engine/content/template.h"
#include "engine/scene/runtime.h"
#include "engine/system/json.h"

namespace Engine {
namespace {

constexpr std::string_view kJsonExtension = ".json";

std::string_view WithoutJsonExtension(std::string_view path) {
  if (path.ends_with(kJsonExtension)) path.remove_suffix(kJsonExtension.size());
  return path;
}

/// Marks a path as being loaded, to catch one that leads back to itself.
class InProgress {
 public:
  InProgress(std::vector<std::string>& paths, std::string path, std::string_view relation) : _paths(paths) {
    // A throw here leaves the list as it was, since the destructor does not run for an object that
    // was never finished.
    if (std::ranges::find(paths, path) != paths.end()) throw ContentError(fmt::format("{}: {} itself", path, relation));
    paths.push_back(std::move(path));
  }
  // Removes the last path, whichever it is, so these objects must end in the reverse order of
  // their making, as locals do.
  ~InProgress() { _paths.pop_back(); }

 private:
  std::vector<std::string>& _paths;
};

/// Objects merge member by member. Anything else replaces, as does an object of another type or another template.
void Override(Json& base, const Json& changes) {
  // A base without a type merges with a change that names one. A base of type `A` with `x` under a
  // change to type `B` loses its `x`.
  const bool merges = base.is_object() && changes.is_object() && !changes.contains("extends") &&
                      (!changes.contains("type") || changes["type"] == base.value("type", changes["type"]));
  if (!merges) {
    base = changes;
    return;
  }
  // A key that the base lacks is created as null, which is no object, so the change replaces it.
  for (const auto& [key, change] : changes.items()) Override(base[key], change);
}

/// One asset of a file that holds several; None when it has no such member.
Option<Json> MemberAsset(const Json& document, std::string_view name) {
  const auto assets = document.find("assets");
  if (assets == document.end() || !assets->contains(name)) return None;
  // The members beside `assets` are defaults for each asset: `size` 1 in the file and `size` 2 in
  // `Cup` give 2, and an asset that is silent about it gets 1. One that names another type gets
  // none of them.
  Json asset = document;
  asset.erase("assets");
  Override(asset, assets->at(name));
  return Some(std::move(asset));
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (auto line : std::views::split(text, '\n')) lines.emplace_back(line.begin(), line.end());
  return lines;
}

}  // namespace

Json ParseContentFile(std::string_view text, std::string_view file) {
  try {
    return ParseJson(text, JsonComments::Allow);
  } catch (const JsonError& error) {
    throw ContentError(fmt::format("{}: {}", file, error.what()));
  }
}

void Content::Mount(std::shared_ptr<const IContentSource> source) {
  // The newest source goes in front, so its files hide those of the same path in older ones.
  _sources.insert(_sources.begin(), std::move(source));
}

void Content::Unmount(const IContentSource& source) {
  std::erase_if(_sources, [&](const auto& each) { return each.get() == &source; });
}

bool Content::Exists(std::string_view path) const {
  return std::ranges::any_of(_sources, [&](const auto& source) { return source->Contains(path); });
}

Option<std::string> Content::Read(std::string_view path) const {
  for (const auto& source : _sources) {
    if (source->Contains(path)) return source->Read(path);
  }
  return None;
}

std::vector<std::string> Content::List(std::string_view folder) const {
  std::vector<std::string> paths;
  for (const auto& source : _sources) std::ranges::move(source->List(folder), std::back_inserter(paths));
  // Sorted first, because unique only drops equal neighbours. A path that several sources hold is
  // listed once.
  std::ranges::sort(paths);
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

void Content::FreeUpMemory() {
  // A count of one means that only the cache still holds the asset.
  const auto isUnused = [](const Assets::value_type& entry) { return entry.second.use_count() == 1; };
  // Freeing one asset can leave those that it referred to unused.
  for (std::size_t freed = 1; freed > 0;) {
    // If A alone holds B and B is looked at first, A goes in this pass and B in the next. The loop
    // ends with a pass that frees nothing. Templates and the assets of a scene are not freed here.
    freed = std::erase_if(_dataAssets, isUnused);
    for (auto& [type, assets] : _assetsByType) {
      if (type != typeid(Template)) freed += std::erase_if(assets, isUnused);
    }
  }
}

void Content::ThrowMissing(std::string_view path, const std::type_info& type) {
  throw ContentError(fmt::format("There is no {} `{}`.", ShortTypeName(type), path));
}

std::shared_ptr<Asset> Content::Load(std::string_view path, const AssetKind& kind, Scene* scene) {
  // Lets `data/a` and `data/a.json` share one cache entry. A text asset keeps its extension, as it
  // is read by its exact path.
  if (*kind.type != typeid(TextAsset)) path = WithoutJsonExtension(path);
  Assets& cache = CacheFor(kind, scene);
  auto found = cache.find(path);
  if (found == cache.end()) {
    std::shared_ptr<Asset> asset = kind.load ? kind.load(*this, path) : LoadDataAsset(path, kind, scene, false);
    // A missing file is not remembered, so it is found if a source that has it is mounted later.
    if (!asset) return nullptr;
    if (asset->path().empty()) asset->SetPath(path);
    found = cache.emplace(path, std::move(asset)).first;
  }
  // Data assets of different kinds share a cache, so the entry may have been loaded as another
  // kind than the one asked for now.
  if (!kind.accepts(*found->second)) throw ContentError(fmt::format("`{}` is no {}", path, ShortTypeName(*kind.type)));
  return found->second;
}

Content::Assets& Content::CacheFor(const AssetKind& kind, Scene* scene) {
  if (kind.load) return _assetsByType[*kind.type];
  if (!kind.isPerScene) return _dataAssets;
  if (!scene) scene = &Runtime::Current().activeScene();
  const auto [place, isNew] = _assetsByScene.try_emplace(scene);
  // Tracked once, when the entry is new. If the entry outlived its scene, a later scene at the
  // same address would be given the old assets.
  if (isNew) scene->lifetime().tracker().Track([this, scene] { _assetsByScene.erase(scene); });
  return place->second;
}

std::shared_ptr<Asset> Content::LoadDataAsset(std::string_view path, const AssetKind& kind, Scene* scene,
                                              bool validates) {
  const std::size_t mark = path.find('#');
  const std::string_view stem = WithoutJsonExtension(path.substr(0, mark));
  const Json* document = Document(stem);
  if (!document) return nullptr;
  const std::string_view name = mark == path.npos ? "" : path.substr(mark + 1);
  Option<Json> json = name.empty() ? Option<Json>(Some(*document)) : MemberAsset(*document, name);
  if (json.isNone()) return nullptr;
  // These steer the loader and are no fields of the asset. The JSON is a copy, so the stored
  // document keeps them.
  for (const char* key : {"extends", "abstract"}) json->erase(key);

  // The asset reaches the cache only after it is built, so a reference back to it would start
  // loading it again. This stops that with an error.
  const InProgress loading(_pathsInProgress, std::string(path), "refers to");
  const std::string file = fmt::format("{}{}", stem, kJsonExtension);
  LoadContext context{.file = file, .scene = scene, .validates = validates};
  std::shared_ptr<Asset> asset = BuildAsset(FieldValue(*json, context, name), kind, path);
  context.ThrowErrors();
  return asset;
}

std::shared_ptr<Asset> Content::BuildAsset(const FieldValue& value, const AssetKind& kind, std::string_view path) {
  std::shared_ptr<Asset> asset;
  // The file's `type` decides which class is made, and it must fit the kind asked for. Without one
  // the kind makes its own default, if it can.
  if (value.Has("type")) {
    asset = _types.Make<Asset>(KindOf(value));
    if (!asset) FailUnknownKind(value, typeid(Asset));
    if (!kind.accepts(*asset)) value.Fail(fmt::format("expected a {}", ShortTypeName(*kind.type)));
  } else {
    if (!kind.make) value.Fail("`type` is missing");
    asset = kind.make();
  }
  asset->SetPath(path);
  LoadFields(value, *asset, "type");
  return asset;
}

const Json* Content::Document(std::string_view path) {
  const std::string file = fmt::format("{}{}", WithoutJsonExtension(path), kJsonExtension);
  if (const auto known = _documents.find(file); known != _documents.end()) return known->second.get();
  const Option<std::string> text = Read(file);
  if (text.isNone()) return nullptr;

  // Follows the lookup, so a finished file can be extended any number of times. If `a` extends `b`
  // and `b` extends `a`, the second request for `a.json` finds it here and throws.
  const InProgress parsing(_pathsInProgress, file, "extends");
  Json document = ParseContentFile(*text, file);
  if (!document.is_object()) throw ContentError(fmt::format("{}: expected an object", file));
  // Documents are held by pointer, so the address given out stays valid while others are added.
  return _documents.emplace(file, std::make_shared<const Json>(Extend(std::move(document), file))).first->second.get();
}

Json Content::Extend(Json node, std::string_view file) {
  if (const auto children = node.find("children"); children != node.end() && children->is_object()) {
    for (Json& child : *children) {
      // A child given as a string is short for an object that only extends that template.
      if (child.is_string()) child = Json{{"extends", child}};
      child = Extend(std::move(child), file);
    }
  }
  if (!node.contains("extends")) return node;

  const Json basePath = node["extends"];
  const Json* base = basePath.is_string() ? Document(basePath.get<std::string>()) : nullptr;
  if (!base) throw ContentError(fmt::format("{}: there is no {} to extend", file, basePath.dump()));
  Json merged = *base;
  // These belong to the base alone. The node can still bring its own, since it is merged in
  // afterwards.
  for (const char* key : {"abstract", "name"}) merged.erase(key);
  // Has to go before the merge, as Override would otherwise replace the whole base with the node.
  node.erase("extends");
  Override(merged, node);
  // Put back as a mark: when this node is a child in a file that extends another, Override
  // replaces the inherited child with it instead of mixing two templates.
  merged["extends"] = basePath;
  return merged;
}

std::vector<std::string> Content::Check(std::string_view path) {
  std::vector<std::string> errors;
  // Each check catches its own errors, so one bad asset does not hide those after it. An error of
  // several lines becomes several entries.
  const auto attempt = [&](const auto& check) {
    try {
      check();
    } catch (const ContentError& error) {
      std::ranges::move(Lines(error.what()), std::back_inserter(errors));
    } catch (const std::exception& error) {
      errors.push_back(fmt::format("{}: {}", path, error.what()));
    }
  };
  const auto checkAsset = [&](std::string_view asset) {
    // Goes past Load and its cache, so the asset is built anew with validation even if it is
    // already loaded.
    attempt([&] { LoadDataAsset(asset, AssetKind::Of<Asset>(), nullptr, true); });
  };

  attempt([&] {
    const Json* document = Document(path);
    if (!document) ThrowMissing(path, typeid(Asset));
    // An abstract file has been parsed and extended by now, and is not built by itself.
    if (document->contains("abstract")) return;
    const std::string_view stem = WithoutJsonExtension(path);
    if (document->contains("assets")) {
      for (const auto& member : document->at("assets").items()) checkAsset(fmt::format("{}#{}", stem, member.key()));
    } else if (document->contains("type")) {
      checkAsset(stem);
    } else {
      Require<Template>(path)->Inspect([](Entity&) {});
    }
  });
  return errors;
}

}  // namespace Engine
