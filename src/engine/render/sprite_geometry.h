#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace Engine {

/// Adds the quads with which `sprite` fills `rect`, after the list has been told to use the sprite's texture.
/// `unitsPerPixel` sizes the border and the tiles; a border that does not fit shrinks.
void AddSprite(DrawList& list, const Sprite& sprite, SpriteDrawMode mode, const Affine& toWorld, const Rect& rect,
               float unitsPerPixel, Color color);

}  // namespace Engine
