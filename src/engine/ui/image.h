#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine {

/// From where an image that is not full is shown.
enum class FillMethod { FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };

/// A sprite in a rectangle, or without one a plain colour. If its rectangle is neither stretched nor given a size, it
/// starts at the sprite's own size.
class Image : public Graphic, public ILayoutElement {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  const AssetRef<Sprite>& sprite() const { return _sprite; }
  void SetSprite(AssetRef<Sprite> sprite);

  /// Whether a sprite that is drawn whole keeps its proportions inside the rectangle.
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  /// The share that is shown, kept between 0 and 1.
  float fillAmount() const { return Clamp01(_fillAmount); }
  void SetFillAmount(float amount) { _fillAmount = amount; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }

  /// The sprite's size in the units of the canvas; zero without one.
  Vector2 nativeSize() const;
  /// Gives the rectangle that size, and gathers its anchors in their middle. Nothing happens without a sprite.
  void SetNativeSize();

  LayoutSize Measure(UiAxis axis) override;
  int layoutPriority() const override { return kGraphicLayoutPriority; }
  void Draw(DrawList& list, const GraphicPaint& paint) const override;

 private:
  SpriteDrawMode drawMode() const;
  float ArtScale() const;
  /// Canvas units to one pixel of the sprite.
  float UnitsPerPixel(float artScale) const;
  Rect DrawnRect() const;
  /// What a straight fill shows, in shares of the whole.
  Rect FilledShares() const;
  void DrawRadialFill(DrawList& list, const GraphicPaint& paint, const Rect& area, const Rect& uv) const;

  AssetRef<Sprite> _sprite;
  Option<SpriteDrawMode> _drawMode;  ///< None: as the sprite is meant to be drawn.
  float _spriteScale = 1;            ///< Of its own size, its border and its tiles.
  bool _preserveAspect = false;
  FillMethod _fillMethod = FillMethod::FromLeft;
  float _fillAmount = 1;
};

}  // namespace Engine
