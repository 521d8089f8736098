#pragma once

#include "core/option.h"
#include "engine/render/sprite.h"

namespace Engine {

class DrawList;
class Fields;
struct Affine;

/// A sprite as it is laid out around an entity's origin: what sprite renderers and sprite masks have in common.
struct SpriteFigure {
  void Describe(Fields& fields);

  SpriteDrawMode EffectiveDrawMode() const;
  Vector2 EffectiveSize() const;
  /// A flipped axis has a negative length.
  Rect LocalRect() const;
  /// Needs a sprite, and a list that uses its texture.
  void AddTo(DrawList& list, const Affine& toWorld, Color color) const;

  AssetRef<Sprite> sprite;
  Option<SpriteDrawMode> drawMode;  ///< None: the sprite's own.
  Vector2 size{kOwnSize, kOwnSize};
  bool flipX = false;
  bool flipY = false;

  /// In `size`, stands for the sprite's own length along that axis.
  static constexpr float kOwnSize = -1;
};

}  // namespace Engine
