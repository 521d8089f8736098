#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite_figure.h"

namespace Engine {

/// Draws a sprite, with its pivot at the entity's origin.
class SpriteRenderer : public Renderer {
 public:
  void Describe(Fields& fields) override;
  void Draw(DrawList& list) override;

  /// None draws nothing.
  const AssetRef<Sprite>& sprite() const { return _figure.sprite; }
  void SetSprite(AssetRef<Sprite> sprite);

  /// Multiplies the sprite's colours.
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  void ChangeAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

  /// Until it is set, the one that the sprite was drawn for.
  SpriteDrawMode drawMode() const { return _figure.EffectiveDrawMode(); }
  void SetDrawMode(SpriteDrawMode mode) { _figure.drawMode = mode; }

  /// The drawn size in local units; until it is set, the sprite's own. A negative length is drawn as 0.
  Vector2 size() const { return _figure.EffectiveSize(); }
  void SetSize(Vector2 size);

  bool flipX() const { return _figure.flipX; }
  bool flipY() const { return _figure.flipY; }
  void SetFlip(bool x, bool y);

 protected:
  Rect WorldRect() const override { return ToWorld(_figure.LocalRect()); }

 private:
  bool CanSkipBlending(const DrawState& state) const;

  SpriteFigure _figure;
  Color _color = Color::kWhite;
};

}  // namespace Engine
