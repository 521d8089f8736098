#include "engine/render/material.h"

#include "engine/content/fields.h"

namespace Engine {

AssetRef<Material> Material::Create(AssetRef<Shader> shader) {
  AssetRef<Material> material = MakeAsset<Material>();
  material->_shader = std::move(shader);
  return material;
}

AssetRef<Material> Material::Clone() const { return MakeAsset<Material>(*this); }

void Material::Describe(Fields& fields) {
  fields.Add("shader", _shader);
  _properties.DescribeAs(fields, "properties", this);
  fields.Add("mainTextureScale", _mainTextureScale);
  fields.Add("mainTextureOffset", _mainTextureOffset);
  fields.Add("blend", _blend);
}

Color Material::color() const {
  const Color* color = _properties.Find<Color>(Shader::kMainColor);
  return color ? *color : Color::kWhite;
}

AssetRef<Texture> Material::mainTexture() const {
  const auto* texture = _properties.Find<AssetRef<Texture>>(Shader::kMainTexture);
  return texture ? *texture : nullptr;
}

}  // namespace Engine
