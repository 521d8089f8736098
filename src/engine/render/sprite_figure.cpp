/*
 * Settles draw mode, size and flips against the sprite's own values, once for the bounds and once
 * for drawing, and both must cover the same place.
 */
#include "engine/render/sprite_figure.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_geometry.h"

namespace Engine {

void SpriteFigure::Describe(Fields& fields) {
  fields.Add("sprite", sprite);
  fields.Add("drawMode", drawMode);
  fields.Add("size", size);
  fields.Add("flipX", flipX);
  fields.Add("flipY", flipY);
}

SpriteDrawMode SpriteFigure::EffectiveDrawMode() const {
  return drawMode.GetOrElse(sprite ? sprite->drawMode() : SpriteDrawMode::Simple);
}

Vector2 SpriteFigure::EffectiveSize() const {
  const Vector2 own = sprite ? sprite->size() : Vector2(0);
  // Only exactly -1 means the sprite's own length: with an own size of 2 by 1, a `size` of -1, -2
  // becomes 2, 0.
  return {size.x == kOwnSize ? own.x : std::max(size.x, 0.0f), size.y == kOwnSize ? own.y : std::max(size.y, 0.0f)};
}

Rect SpriteFigure::LocalRect() const {
  if (!sprite) return {};
  return sprite->BoundsAt(EffectiveSize() * Vector2(flipX ? -1 : 1, flipY ? -1 : 1));
}

void SpriteFigure::AddTo(DrawList& list, const Affine& toWorld, Color color) const {
  // Mirrored through the frame, so that tiles and borders mirror too.
  Affine frame = toWorld;
  if (flipX) frame.x = -frame.x;
  if (flipY) frame.y = -frame.y;
  // The rectangle keeps positive lengths here, since sliced and tiled drawing skips any other; the
  // flipped frame then puts it where LocalRect says.
  AddSprite(list, *sprite, EffectiveDrawMode(), frame, sprite->BoundsAt(EffectiveSize()), 1 / sprite->pixelsPerUnit(),
            color);
}

}  // namespace Engine
