/*
 * Keeps shader values in a short list searched by name, and fills it from content. While loading,
 * the block does not yet know its names, so `PropertyReader` takes them from the shader; otherwise
 * the block describes the values it holds.
 */
#include "engine/render/property_block.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/render/material.h"

namespace Engine {
namespace {

/// Reads a block whose fields are the properties of a shader.
struct PropertyReader {
  void Describe(Fields& fields) {
    for (const ShaderProperty& property : shader.properties()) {
      // The default fixes which type the variant holds, and so the type as which the field is
      // read. Fields not given are skipped, so the block never stores mere defaults.
      ShaderValue value = property.defaultValue;
      std::visit([&](auto& held) { fields.Add(property.name, held); }, value);
      if (!fields.IsGiven(property.name)) continue;
      if (!property.Allows(value)) {
        fields.Complain(property.name, fmt::format("must be from {} to {}", property.range.x, property.range.y));
      }
      block.Set(property.name, std::move(value));
    }
  }

  const Shader& shader;
  PropertyBlock& block;
};

}  // namespace

void PropertyBlock::DescribeAs(Fields& fields, std::string_view name, const Material* material) {
  if (!fields.isLoading()) {
    fields.Add(name, *this);
  } else if (fields.IsGiven(name)) {
    PropertyReader reader{material ? material->shader() : *Shader::Default(), *this};
    fields.Add(name, reader);
  }
}

void PropertyBlock::Describe(Fields& fields) {
  for (auto& [name, value] : _values) std::visit([&](auto& held) { fields.Add(name, held); }, value);
}

void PropertyBlock::Set(std::string_view name, ShaderValue value) {
  for (auto& [key, held] : _values) {
    if (key != name) continue;
    held = std::move(value);
    return;
  }
  // Appending may move the list, so pointers from an earlier `Find` do not outlast it.
  _values.emplace_back(name, std::move(value));
}

const ShaderValue* PropertyBlock::Find(std::string_view name) const {
  for (const auto& [key, held] : _values) {
    if (key == name) return &held;
  }
  return nullptr;
}

}  // namespace Engine
