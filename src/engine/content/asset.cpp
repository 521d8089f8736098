/*
 * Derives an asset's name from its path, and loads a file as plain text.
 */
#include "engine/content/asset.h"

#include "engine/content/content.h"

namespace Engine {

void Asset::SetPath(std::string_view path) {
  _path = path;
  // With neither mark, npos + 1 wraps to 0 and the whole path remains.
  const std::string_view step = path.substr(path.find_last_of("/#") + 1);
  _name = path.find('#') == path.npos ? step.substr(0, step.rfind('.')) : step;
}

std::shared_ptr<TextAsset> TextAsset::Load(Content& content, std::string_view path) {
  Option<std::string> bytes = content.Read(path);
  if (bytes.isNone()) return nullptr;
  auto asset = std::make_shared<TextAsset>();
  asset->text = std::move(*bytes);
  return asset;
}

}  // namespace Engine
