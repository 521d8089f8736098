/*
 * Draws a SpriteFigure in a colour, and without blending where the sprite is solid and large
 * enough. Setters that change the figure's rectangle invalidate the bounds; colour and draw mode
 * do not affect it.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/fields.h"
#include "engine/render/draw_list.h"

namespace Engine {
namespace {

/// Below this many square units, the draw call that it takes to switch blending off costs more than it saves.
constexpr float kSmallestUnblendedArea = 8;

}  // namespace

void SpriteRenderer::Describe(Fields& fields) {
  Renderer::Describe(fields);
  _figure.Describe(fields);
  fields.Add("color", _color);
}

void SpriteRenderer::SetSprite(AssetRef<Sprite> sprite) {
  _figure.sprite = std::move(sprite);
  InvalidateBounds();
}

void SpriteRenderer::SetSize(Vector2 size) {
  // Clamping also keeps out `kOwnSize`: asking for -1 gives a length of 0, not the sprite's own.
  _figure.size = glm::max(size, 0.0f);
  InvalidateBounds();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  _figure.flipX = x;
  _figure.flipY = y;
  InvalidateBounds();
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!_figure.sprite || _color.a <= 0) return;
  DrawState state = drawState();
  state.texture = _figure.sprite->texture().get();
  if (CanSkipBlending(state)) state.blend = Blend::Opaque;
  list.Use(state);
  _figure.AddTo(list, transform().localToWorld(), _color);
}

bool SpriteRenderer::CanSkipBlending(const DrawState& state) const {
  // Needs a sprite, which Draw has checked. A material or overrides may bring transparency that
  // `opaque` does not cover.
  if (!_figure.sprite->opaque() || _color.a < 1 || state.material || state.overrides) return false;
  const Rect covered = WorldRect();
  // A turned sprite that is stretched as a whole gets a fading rim, which needs blending.
  return covered.width * covered.height >= kSmallestUnblendedArea &&
         PlanarTransform::Of(transform().localToWorld()).isUpright();
}

}  // namespace Engine
