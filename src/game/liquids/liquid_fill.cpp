/*
 * Turns a container's liquid state into what is seen: shader values, the pose of a clip, or sprite
 * colours. Each SetState writes the whole picture from the state it gets and remembers nothing, so
 * it can be called again at any time. The surface angle is the exception, as it comes separately
 * through UpdateRotation.
 */
#include "game/liquids/liquid_fill.h"

#include "engine/animation/clip_player.h"
#include "engine/content/fields.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/objects/markers.h"

namespace Vozira {
namespace {

/// What a floater of that name looks like: its picture and the tint it is drawn in.
struct FloaterLook {
  AssetRef<Texture> texture = Texture::Black();
  Color tint = Color::kWhite;
};

// Falls back to a black texture with a white tint when there is no floater, no settings, no kind
// of that name, or no sprite for it.
FloaterLook LookOf(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) {
  if (!state.floater || !floaters) return {};
  const FloatersInLiquidType* kind = floaters->Find(state.floater->floaterName);
  if (!kind || !kind->sprite()) return {};
  return {.texture = kind->sprite()->texture(), .tint = kind->textureTint()};
}

}  // namespace

void ShaderLiquidFill::Describe(Fields& fields) { fields.Add("_spriteRenderer", _spriteRenderer).Required(); }

void ShaderLiquidFill::SetState(const LiquidState& state, const FloatersInLiquidTypeSettings*) {
  PropertyBlock& values = _spriteRenderer->overrides();
  values.Set("_Color", state.liquids.topColor());
  values.Set("_Cutoff", state.liquids.fillAmount());
}

void AnimationLiquidFill::Describe(Fields& fields) {
  fields.Add("_fillAnimation", _fillAnimation).Required();
  fields.Add("_spritesToColor", _spritesToColor);
}

void AnimationLiquidFill::SetState(const LiquidState& state, const FloatersInLiquidTypeSettings*) {
  for (const Handle<SpriteRenderer>& sprite : _spritesToColor) sprite->SetColor(state.liquids.topColor());
  ClipPlayer& player = *_fillAnimation;
  // The player runs only while its time is set, and stops within the same call, so the clip
  // doesn't move on. A fill of 0.5 holds the pose halfway through it.
  player.Play();
  player.SetNormalizedTime(state.liquids.fillAmount());
  player.Stop();
}

void ShaderLiquidFillV2::Describe(Fields& fields) {
  fields.Add("_spritesToColorWithTopColor", _spritesToColorWithTopColor);
  fields.Add("_spritesToColorWithShader", _spritesToColorWithShader);
}

void ShaderLiquidFillV2::SetState(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) {
  const LiquidsState& liquids = state.liquids;
  const FloaterLook floater = LookOf(state, floaters);
  for (const Handle<SpriteRenderer>& sprite : _spritesToColorWithShader) {
    PropertyBlock& values = sprite->overrides();
    values.Set("_Color1", liquids.color1ForShader());
    values.Set("_Color2", liquids.color2ForShader());
    values.Set("_Color3", liquids.color3ForShader());
    values.Set("_ColorFloaters", floater.tint);
    values.Set("_Fill1", liquids.fill1ForShader());
    // This is the total height of the drinks, not the share of the second layer alone.
    values.Set("_Fill2", liquids.fillAmount());
    values.Set("_FillFloaters", state.fillFloatersForShader());
    // Set even without a floater, so that the black texture replaces the picture of one that is
    // gone.
    values.Set("_OverlayTex", floater.texture);
  }
  for (const Handle<SpriteRenderer>& sprite : _spritesToColorWithTopColor) sprite->SetColor(liquids.topColor());
}

// SetState leaves "_Rot" alone, so a change of contents during a swing doesn't disturb the angle.
void ShaderLiquidFillV2::UpdateRotation(float rotationRadians) {
  for (const Handle<SpriteRenderer>& sprite : _spritesToColorWithShader)
    sprite->overrides().Set("_Rot", rotationRadians);
}

}  // namespace Vozira
