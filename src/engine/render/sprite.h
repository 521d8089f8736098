#pragma once

#include "engine/content/asset.h"
#include "engine/render/texture.h"

namespace Engine {

/// How a sprite fills a rectangle of another size.
enum class SpriteDrawMode {
  Simple,  ///< Stretched as a whole.
  Sliced,  ///< The corners keep their size; the edges and the middle stretch.
  Tiled,   ///< The corners keep their size; the edges and the middle repeat, from the lower left.
};

/// The widths of a sprite's frame, in pixels.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  bool operator==(const SpriteBorder&) const = default;
};

/// How a sprite is cut from its texture.
struct SpriteLayout {
  PixelRect rect;
  Vector2 pivot{0.5f, 0.5f};  ///< As a share of the rectangle, from its lower-left corner.
  float pixelsPerUnit = 100;
  SpriteBorder border;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;  ///< How it is meant to be drawn.
  bool opaque = false;                               ///< No pixel lets anything through.
  Vector2 drawnAt;                                   ///< Where the pivot lies in the drawing, in world units.
};

/// A picture with a size and a pivot in the world. In content it is named "folder/file#group" after its drawing.
class Sprite : public Asset {
 public:
  /// Throws `ArgumentError` if the rectangle leaves the texture, the border does not fit or the scale is not
  /// positive.
  static AssetRef<Sprite> Create(AssetRef<Texture> texture, const SpriteLayout& layout);
  /// The whole texture, with its pivot in the middle.
  static AssetRef<Sprite> Create(const AssetRef<Texture>& texture);
  static std::shared_ptr<Sprite> Load(Content& content, std::string_view path);

  Sprite(AssetRef<Texture> texture, const SpriteLayout& layout);

  /// For a sprite from content, exactly its own picture.
  const AssetRef<Texture>& texture() const { return _texture; }
  const PixelRect& rect() const { return _layout.rect; }
  Vector2 pivot() const { return _layout.pivot; }
  float pixelsPerUnit() const { return _layout.pixelsPerUnit; }
  const SpriteBorder& border() const { return _layout.border; }
  SpriteDrawMode drawMode() const { return _layout.drawMode; }
  bool opaque() const { return _layout.opaque; }
  Vector2 drawnAt() const { return _layout.drawnAt; }

  /// In world units.
  Vector2 size() const { return _size; }
  /// What it covers at its own size, around its pivot.
  Rect bounds() const { return BoundsAt(_size); }
  Rect BoundsAt(Vector2 size) const;
  /// `rect` in texture coordinates.
  const Rect& uv() const { return _uv; }

 private:
  AssetRef<Texture> _texture;
  SpriteLayout _layout;
  Vector2 _size;
  Rect _uv;
};

}  // namespace Engine
