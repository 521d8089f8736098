/*
 * Builds textures that cameras draw into, and reads them back. A read first has the clearing
 * cameras of this texture draw, then copies the pixels, and last lets the device close, which must
 * not come sooner.
 */
#include "engine/render/render_texture.h"

#include "engine/render/render_system.h"
#include "engine/render/texture_page.h"

namespace Engine {

AssetRef<RenderTexture> RenderTexture::Create(int width, int height) {
  return std::make_shared<RenderTexture>(width, height);
}

RenderTexture::RenderTexture(int width, int height)
    : Texture(std::make_shared<TexturePage>(Pixmap(width, height), TextureUse::Target), {0, 0, width, height}) {}

Pixmap RenderTexture::ReadPixels() const {
  RenderSystem& render = Use<RenderSystem>();
  render.RefreshTextures([this](const RenderTexture& texture) { return &texture == this; });
  Pixmap picture = Texture::ReadPixels();
  render.CloseDeviceAfterRead();
  return picture;
}

}  // namespace Engine
