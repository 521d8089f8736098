/*
 * Makes textures from raw pixels, image files and sprites, each of them a rectangle on a
 * `TexturePage`, which holds or fetches the pixels. Reads and writes go to that page, shifted by
 * the rectangle's corner. Loading an image file only measures it: the bytes are kept and decoded
 * when the page is drawn or read.
 */
#include "engine/render/texture.h"

#include <fmt/format.h>

#include "core/app_local.h"
#include "engine/content/content.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_page.h"

namespace Engine {
namespace {

/// The textures that stand in where none is given.
struct PlainTextures {
  AssetRef<Texture> white = Texture::Create({1, 1, {255, 255, 255, 255}});
  AssetRef<Texture> black = Texture::Create({1, 1, {0, 0, 0, 255}});
};

std::shared_ptr<Texture> LoadFile(Content& content, std::string_view path) {
  Option<std::string> bytes = content.Read(path);
  if (bytes.isNone()) return nullptr;
  try {
    // The size must be taken before the next statement moves the bytes into the decoder.
    const PixelRect size = MeasureImage(*bytes);
    auto decode = [bytes = std::move(*bytes)](int rows, const BandSink& take) {
      DecodeImageInBands(bytes, rows, take);
    };
    return std::make_shared<Texture>(std::make_shared<TexturePage>(size.width, size.height, std::move(decode)), size);
  } catch (const ImageError& error) {
    throw ContentError(fmt::format("{}: {}", path, error.what()));
  }
}

}  // namespace

AssetRef<Texture> Texture::Create(Pixmap picture) {
  const PixelRect area = picture.area();
  return MakeAsset<Texture>(std::make_shared<TexturePage>(std::move(picture), TextureUse::Art), area);
}

std::shared_ptr<Texture> Texture::Load(Content& content, std::string_view path) {
  if (IsImageFile(path)) return LoadFile(content, path);
  const AssetRef<Sprite> sprite = content.Load<Sprite>(path);
  return sprite ? sprite->texture().shared() : nullptr;
}

const AssetRef<Texture>& Texture::White() { return AppLocal<PlainTextures>().white; }

const AssetRef<Texture>& Texture::Black() { return AppLocal<PlainTextures>().black; }

// `_pageUv` is worked out from the member `_page`, since the parameter has been moved from;
// `_page` must therefore stay declared before it.
Texture::Texture(std::shared_ptr<TexturePage> page, const PixelRect& region)
    : _page(std::move(page)), _region(region), _pageUv(_page->area().ShareOf(region)) {}

Pixmap Texture::ReadPixels() const { return _page->Read(_region); }

// On a region whose corner is (100, 40), a patch for (2, 3) lands at (102, 43) of the page.
void Texture::WritePixels(const Pixmap& patch, int x, int y) { _page->Write(patch, _region.x + x, _region.y + y); }

}  // namespace Engine
