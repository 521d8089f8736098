#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/math.h"
#include "engine/render/texture.h"

namespace Engine {

class Fields;
class Material;

/// The value of a shader property. A range is a float.
using ShaderValue = std::variant<Color, Vector4, float, int, AssetRef<Texture>>;

/// Values for shader properties, by name: a material's own, or what one renderer puts in their place.
class PropertyBlock {
 public:
  /// Declares the block as the field `name`, in which content gives values for the properties of the material's shader.
  void DescribeAs(Fields& fields, std::string_view name, const Material* material);
  /// The values that it holds, for animation.
  void Describe(Fields& fields);

  /// Neither the name nor a range's limits are checked; a value that the shader has no use for is ignored.
  void Set(std::string_view name, ShaderValue value);

  const ShaderValue* Find(std::string_view name) const;
  /// Null unless it holds a `T` of that name.
  template <class T>
  const T* Find(std::string_view name) const {
    return std::get_if<T>(Find(name));
  }

  bool empty() const { return _values.empty(); }

 private:
  std::vector<std::pair<std::string, ShaderValue>> _values;
};

}  // namespace Engine
