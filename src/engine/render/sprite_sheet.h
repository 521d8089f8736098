#pragma once

#include <vector>

#include "engine/render/sprite.h"

namespace Engine {

/// The sprites of one drawing, as the packer left them in "folder/file.sheet". Its path has no extension.
class SpriteSheet : public Asset {
 public:
  /// Reads no atlas page.
  static std::shared_ptr<SpriteSheet> Load(Content& content, std::string_view path);

  /// In the order of the drawing.
  const std::vector<AssetRef<Sprite>>& sprites() const { return _sprites; }
  /// Both are empty when there is no such sprite.
  AssetRef<Sprite> first() const { return _sprites.empty() ? nullptr : _sprites.front(); }
  AssetRef<Sprite> Find(std::string_view name) const;

 private:
  std::vector<AssetRef<Sprite>> _sprites;
};

}  // namespace Engine
