/*
 * Cuts sprites out of textures and finds them by content path. Both Create overloads end in the
 * constructor, which works out the world size and the texture coordinates once and throws for a
 * bad scale or border. Load wraps a whole image file or takes a sprite from a SpriteSheet.
 */
#include "engine/render/sprite.h"

#include "engine/content/content.h"
#include "engine/render/sprite_sheet.h"

namespace Engine {

AssetRef<Sprite> Sprite::Create(AssetRef<Texture> texture, const SpriteLayout& layout) {
  return MakeAsset<Sprite>(std::move(texture), layout);
}

AssetRef<Sprite> Sprite::Create(const AssetRef<Texture>& texture) {
  return Create(texture, {.rect = {0, 0, texture->width(), texture->height()}});
}

std::shared_ptr<Sprite> Sprite::Load(Content& content, std::string_view path) {
  if (Texture::IsImageFile(path)) {
    const AssetRef<Texture> texture = content.Load<Texture>(path);
    return texture ? Create(texture).shared() : nullptr;
  }
  // For "ui/menu#logo" the sheet is "ui/menu" and the name "logo"; without a mark, `substr` keeps
  // the whole path.
  const std::size_t mark = path.find('#');
  const AssetRef<SpriteSheet> sheet = content.Load<SpriteSheet>(path.substr(0, mark));
  if (!sheet) return nullptr;
  return (mark == path.npos ? sheet->first() : sheet->Find(path.substr(mark + 1))).shared();
}

Sprite::Sprite(AssetRef<Texture> texture, const SpriteLayout& layout)
    : _texture(std::move(texture)),
      _layout(layout),
      _size(Vector2(layout.rect.width, layout.rect.height) / layout.pixelsPerUnit),
      _uv(PixelRect{0, 0, _texture->width(), _texture->height()}.ShareOf(layout.rect)) {
  // Written with `!` so that NaN fails too.
  if (!(layout.pixelsPerUnit > 0)) throw ArgumentError("A sprite's pixels per unit must be above zero.");
  const SpriteBorder& border = layout.border;
  if (std::min({border.left, border.bottom, border.right, border.top}) < 0 ||
      border.left + border.right > static_cast<float>(layout.rect.width) ||
      border.bottom + border.top > static_cast<float>(layout.rect.height)) {
    throw ArgumentError("A sprite's border must fit inside it.");
  }
}

// A size of 2 by 1 with a centred pivot starts at -1, -0.5. A negative length starts on the other
// side of the pivot and runs back, which SpriteFigure uses for flipped bounds.
Rect Sprite::BoundsAt(Vector2 size) const {
  const Vector2 corner = -size * _layout.pivot;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace Engine
