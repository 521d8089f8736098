// Actions that change at once how an object is hit, sorted or drawn. None of it is saved.
#pragma once

#include <string>
#include <vector>

#include "engine/content/validation.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/actions/triggered_action.h"
#include "game/objects/interactable_object_holder.h"

namespace Vozira {

/// Gives a box collider a new size and offset.
class ChangeBoxCollider2DSize final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_collider); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<BoxCollider> _collider;
  Vector2 _size{0, 0};
  Vector2 _offset{0, 0};
};

/// Gives an object a new extent, which counts from its next sort on.
class ChangeSortingData final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_holder); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<InteractableObjectHolder> _holder;
  SortingData _sortingData;
};

/// Gives a renderer another material.
class ChangeMaterial final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_renderer); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Renderer> _renderer;
  AssetRef<Material> _material;  ///< None draws the plain texture.
};

/// Sets a shader property for one renderer, and leaves the material that it shares as it is.
class ChangeMaterialBlockProperty final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_renderer); }
  std::vector<CustomError> Validate() const override;

 private:
  Task<> PlayAction(ActionRun run) override;
  ShaderValue ValueFor(ShaderPropertyType type) const;

  Handle<Renderer> _renderer;
  std::string _propertyName;
  Vector4 _vector4Value{0, 0, 0, 0};  ///< For every kind but a texture. A single number is its x.
  AssetRef<Texture> _textureValue;
  // Shorter ways to write `_vector4Value`.
  Option<Color> _colorValue;
  Option<float> _floatValue;
};

}  // namespace Vozira
