#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite_figure.h"

namespace Engine {

/// An unseen shape, inside or outside which renderers with a mask interaction show. It is where its sprite is at least
/// half opaque. All masks in view add up, whatever their z.
class SpriteMask : public Renderer {
 public:
  SpriteMask();

  void Describe(Fields& fields) override { _figure.Describe(fields); }
  void Draw(DrawList& list) override;

  const AssetRef<Sprite>& sprite() const { return _figure.sprite; }
  void SetSprite(AssetRef<Sprite> sprite);

 protected:
  Rect WorldRect() const override { return ToWorld(_figure.LocalRect()); }

 private:
  SpriteFigure _figure;
};

}  // namespace Engine
