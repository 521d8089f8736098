#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/graphics_device.h"
#include "engine/render/property_block.h"

namespace Engine {

/// The kinds of shader property.
enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

/// A named value that a material or a renderer can hand to a shader.
struct ShaderProperty {
  /// False for a value outside a `Range`.
  bool Allows(const ShaderValue& value) const;

  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  ShaderValue defaultValue;
  Vector2 range{0, 1};  ///< The least and the greatest value of a `Range`.
};

/// The ways in which the engine builds one shader.
struct ShaderVariant {
  bool repeat = false;  ///< The main texture wraps around.
  bool cutOut = false;  ///< What is less than half opaque is left out, for stencil masks.

  bool operator==(const ShaderVariant&) const = default;
};

/// A GLSL function `vec4 Shade()` with the properties that it declares. docs/rendering.md gives the format.
class Shader : public Asset {
 public:
  /// Every shader begins with these two properties. `MainColor()` is their product with the vertex colour.
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kMainColor = "_Color";

  /// The shader of whatever names none.
  static const AssetRef<Shader>& Default();
  static std::shared_ptr<Shader> Load(Content& content, std::string_view path);

  /// Throws `ArgumentError` for a faulty declaration. The GLSL itself is compiled at the first draw.
  explicit Shader(std::string source);

  /// The name that it declares.
  const std::string& title() const { return _title; }
  std::span<const ShaderProperty> properties() const { return _properties; }
  /// Those after the two that every shader has.
  std::span<const ShaderProperty> ownProperties() const { return properties().subspan(2); }
  const ShaderProperty* FindProperty(std::string_view name) const;

  /// Whether its program reads `uValues`: the main texture's place on its page, then one value per own property.
  bool ReadsValues(ShaderVariant variant) const { return variant.repeat || _readsValues; }
  /// Zero if it does not compile, which is logged once.
  DeviceId Program(const std::shared_ptr<IGraphicsDevice>& device, ShaderVariant variant);

 private:
  void Declare(const std::string& line);
  std::string FragmentSource(ShaderVariant variant, std::vector<std::string>& samplers) const;

  std::string _source;
  std::string _title;
  std::vector<ShaderProperty> _properties;
  bool _readsValues = false;
  bool _broken = false;
  std::array<std::array<DeviceObject, 2>, 2> _programs;  ///< By `repeat`, then by `cutOut`.
};

}  // namespace Engine
