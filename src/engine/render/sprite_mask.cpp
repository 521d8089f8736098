/*
 * Marks the shape of a sprite in the stencil; without a sprite it marks nothing.
 */
#include "engine/render/sprite_mask.h"

#include <limits>

#include "engine/render/draw_list.h"

namespace Engine {

// Masks are drawn before anything that could heed them.
SpriteMask::SpriteMask() { SetSortingOrder(std::numeric_limits<int>::min()); }

void SpriteMask::SetSprite(AssetRef<Sprite> sprite) {
  _figure.sprite = std::move(sprite);
  // WorldRect depends on the sprite's size and pivot, so bounds from the old sprite no longer
  // hold.
  InvalidateBounds();
}

void SpriteMask::Draw(DrawList& list) {
  if (!_figure.sprite) return;
  list.Use({.texture = _figure.sprite->texture().get(), .stencil = Stencil::MarkSpriteMask()});
  _figure.AddTo(list, transform().localToWorld(), Color::kWhite);
}

}  // namespace Engine
