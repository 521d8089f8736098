/*
 * Changes how an object looks or is hit: a box collider's shape, sorting data, a material, or one
 * shader property of one renderer. Each action applies its stored values in one go and finishes at
 * once. The last is the involved one: `Describe` folds its different value fields into one vector,
 * and `ValueFor` turns that into the type the shader declares.
 */
#include "game/actions/look_actions.h"

#include "core/log.h"
#include "engine/content/fields.h"

namespace Vozira {

void ChangeBoxCollider2DSize::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_collider", _collider).Required();
  fields.Add("_size", _size);
  fields.Add("_offset", _offset);
}

Task<> ChangeBoxCollider2DSize::PlayAction(ActionRun) {
  _collider->SetSize(_size);
  _collider->SetOffset(_offset);
  return {};
}

void ChangeSortingData::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_holder", _holder).Required();
  fields.Add("_sortingData", _sortingData).Required();
}

Task<> ChangeSortingData::PlayAction(ActionRun) {
  _holder->interactableObject().SetSortingData(_sortingData);
  return {};
}

void ChangeMaterial::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_renderer", _renderer).Required();
  fields.Add("_material", _material);
}

Task<> ChangeMaterial::PlayAction(ActionRun) {
  _renderer->SetMaterial(_material);
  return {};
}

void ChangeMaterialBlockProperty::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_renderer", _renderer).Required();
  fields.Add("_propertyName", _propertyName);
  fields.Add("_vector4Value", _vector4Value);
  fields.Add("_textureValue", _textureValue);
  fields.Add("colorValue", _colorValue);
  fields.Add("floatValue", _floatValue);
  // Colour and float are other ways to fill the same vector, so they must be folded in after all
  // fields are bound. A `floatValue` of 0.5 gives (0.5, 0, 0, 0), and it wins over a colour when
  // both are set.
  if (_colorValue) _vector4Value = {_colorValue->r, _colorValue->g, _colorValue->b, _colorValue->a};
  if (_floatValue) _vector4Value = {*_floatValue, 0, 0, 0};
}

std::vector<CustomError> ChangeMaterialBlockProperty::Validate() const {
  try {
    const ShaderProperty* property = _renderer->sharedMaterial().shader().FindProperty(_propertyName);
    // The main texture is refused here even if the shader has it, with the same message as an
    // unknown name.
    if (!property || _propertyName == Shader::kMainTexture) {
      return {CustomErrorWithRef(FormatText("No such shader property `{}`", _propertyName), _renderer->entity())};
    }
    // Only a texture can be found missing. The other types read the vector, which has a value
    // whether or not content sets one.
    if (property->type == ShaderPropertyType::Texture && !_textureValue) return {{"_textureValue is required"}};
    return {};
  } catch (const std::exception& failure) {
    return {{FormatText("Error while validating shader property `{}`: {}", _propertyName, failure.what())}};
  }
}

Task<> ChangeMaterialBlockProperty::PlayAction(ActionRun) {
  const Shader& shader = _renderer->sharedMaterial().shader();
  if (const ShaderProperty* property = shader.FindProperty(_propertyName)) {
    // The value goes into this renderer's overrides. The shared material is only read, for its
    // shader, so other renderers that use it keep their look.
    _renderer->overrides().Set(_propertyName, ValueFor(property->type));
  } else {
    Log::Error(FormatText("No such shader property `{}` in `{}`", _propertyName, shader.title()));
  }
  return {};
}

// Color and Vector use all four components, Float, Range and Int only x, and Texture ignores the
// vector.
ShaderValue ChangeMaterialBlockProperty::ValueFor(ShaderPropertyType type) const {
  const Vector4& value = _vector4Value;
  switch (type) {
    case ShaderPropertyType::Color: return Color{value.x, value.y, value.z, value.w};
    case ShaderPropertyType::Vector: return value;
    case ShaderPropertyType::Float:
    case ShaderPropertyType::Range: return value.x;
    case ShaderPropertyType::Texture: return _textureValue;
    // Truncating first rounds towards zero: 2.7 gives 2 and -1.5 gives -1, where flooring alone
    // would give -2.
    case ShaderPropertyType::Int: return FloorToInt(std::trunc(value.x));
  }
  // Reached only by a type outside the cases above; a new property type needs a case of its own.
  throw ExhaustiveMatchError(type);
}

}  // namespace Vozira
