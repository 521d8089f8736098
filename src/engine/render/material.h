#pragma once

#include "engine/render/graphics_device.h"
#include "engine/render/property_block.h"
#include "engine/render/shader.h"

namespace Engine {

/// A shader with values for its properties. One that comes from content is shared by all who name it.
class Material : public Asset {
 public:
  /// No shader stands for the default one.
  static AssetRef<Material> Create(AssetRef<Shader> shader = {});
  AssetRef<Material> Clone() const;

  void Describe(Fields& fields) override;

  Shader& shader() const { return _shader ? *_shader : *Shader::Default(); }

  /// The values that differ from the shader's defaults.
  PropertyBlock& properties() { return _properties; }
  const PropertyBlock& properties() const { return _properties; }

  Color color() const;
  void SetColor(Color color) { _properties.Set(Shader::kMainColor, color); }

  /// What meshes and lines show. A sprite brings its own. None until it is set.
  AssetRef<Texture> mainTexture() const;
  void SetMainTexture(AssetRef<Texture> texture) { _properties.Set(Shader::kMainTexture, std::move(texture)); }
  /// Their texture coordinates are multiplied by the scale, and then the offset is added.
  Vector2 mainTextureScale() const { return _mainTextureScale; }
  void SetMainTextureScale(Vector2 scale) { _mainTextureScale = scale; }
  Vector2 mainTextureOffset() const { return _mainTextureOffset; }
  void SetMainTextureOffset(Vector2 offset) { _mainTextureOffset = offset; }

  Blend blend() const { return _blend; }
  void SetBlend(Blend blend) { _blend = blend; }

 private:
  AssetRef<Shader> _shader;
  PropertyBlock _properties;
  Vector2 _mainTextureScale{1, 1};
  Vector2 _mainTextureOffset{0, 0};
  Blend _blend = Blend::Alpha;
};

}  // namespace Engine
