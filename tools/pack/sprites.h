#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Pack {

using Json = nlohmann::ordered_json;

/// The longest side of a sprite, in pixels: with its padding it fills an atlas page.
inline constexpr int kMaxSpriteSide = 2040;

/// One named group of an SVG file, painted.
struct Sprite {
  std::string name;
  glm::ivec2 size;
  std::string png;
  Json properties;  ///< Its entry in the sheet, less its place in the atlas.
};

/// The file's sprites, in its order.
std::vector<Sprite> RenderSprites(const std::string& svg, const std::string& stylesheet);

/// The file's whole viewBox, as a PNG.
std::string RenderPicture(const std::string& svg, const std::string& stylesheet);

/// The form in which sprites are cached.
std::string EncodeSprites(const std::vector<Sprite>& sprites);
std::vector<Sprite> DecodeSprites(const std::string& bytes);

}  // namespace Pack
