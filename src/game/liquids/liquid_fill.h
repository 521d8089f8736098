// How a liquid container shows what it holds.
#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "game/liquids/liquid_state.h"

namespace Engine {
class ClipPlayer;
class Fields;
class SpriteRenderer;
}  // namespace Engine

namespace Vozira {

class FloatersInLiquidTypeSettings;

/// Draws a container's contents. Content picks one kind for each container.
class ILiquidFill {
 public:
  virtual ~ILiquidFill() = default;

  virtual void Describe(Fields&) {}
  /// `floaters` may be null; what floats is then drawn as nothing.
  virtual void SetState(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) = 0;
};

/// Shows nothing.
class EmptyLiquidFill final : public ILiquidFill {
 public:
  void SetState(const LiquidState&, const FloatersInLiquidTypeSettings*) override {}
};

/// One colour up to the fill height, on a sprite drawn with "Unlit/SpriteFill".
class ShaderLiquidFill final : public ILiquidFill {
 public:
  void Describe(Fields& fields) override;
  void SetState(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) override;

 private:
  Handle<SpriteRenderer> _spriteRenderer;
};

/// The pose of a clip that runs from empty to full, held at the fill height, and the top colour on some sprites. The
/// clip never plays by itself.
class AnimationLiquidFill final : public ILiquidFill {
 public:
  void Describe(Fields& fields) override;
  void SetState(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) override;

 private:
  Handle<ClipPlayer> _fillAnimation;  ///< Its default clip is the one that fills.
  std::vector<Handle<SpriteRenderer>> _spritesToColor;
};

/// Up to three layers with what floats in them, on sprites drawn with "ZiboGame/LiquidContainer", and the top colour on
/// others. The surface stays level as the glass tilts, through "_Rot".
class ShaderLiquidFillV2 final : public ILiquidFill {
 public:
  void Describe(Fields& fields) override;
  void SetState(const LiquidState& state, const FloatersInLiquidTypeSettings* floaters) override;
  /// The angle of the liquid's surface against the sprite, in radians.
  void UpdateRotation(float rotationRadians);

  const std::vector<Handle<SpriteRenderer>>& spritesToColorWithShader() const { return _spritesToColorWithShader; }

 private:
  std::vector<Handle<SpriteRenderer>> _spritesToColorWithTopColor;
  std::vector<Handle<SpriteRenderer>> _spritesToColorWithShader;
};

}  // namespace Vozira
