#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/interactable_object_holder.h"
#include "game/states/kinds/register.h"
#include "game/states/kinds/state_bases.h"

namespace Vozira {
namespace {

/// Shows the chosen sprite.
class ChangeSpriteState final : public LatchingState<AssetRef<Sprite>> {
 public:
  void Describe(Fields& fields) override {
    LatchingState::Describe(fields);
    fields.Add("_spriteRenderer", _spriteRenderer).Required();
  }

 private:
  void SetStateEnabled(const AssetRef<Sprite>& sprite, const StateContext&) override {
    _spriteRenderer->SetSprite(sprite);
  }

  Handle<SpriteRenderer> _spriteRenderer;
};

/// Draws with the chosen material.
class ChangeRendererMaterialState final : public ObjectState<AssetRef<Material>> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_renderer", _renderer).Required();
  }

 private:
  void SetStateEnabled(const AssetRef<Material>& material, const StateContext&) override {
    _renderer->SetMaterial(material);
  }

  Handle<Renderer> _renderer;
};

using Entities = std::vector<Handle<Entity>>;

/// Switches off the entities that it chose last, and switches on the chosen ones.
class EnableDisableState final : public LatchingState<Entities> {
  void SetStateEnabled(const Entities& chosen, const StateContext&) override {
    for (const Handle<Entity>& entity : std::exchange(_enabledObjects, chosen)) entity->SetActive(false);
    // What has just gone off may have led to a newer choice.
    for (const Handle<Entity>& entity : Entities(_enabledObjects)) entity->SetActive(true);
  }

  Entities _enabledObjects;
};

/// Keeps only the chosen one of its colliders on.
class ChangeColliderState final : public LatchingState<Handle<Collider>> {
 public:
  ChangeColliderState() : LatchingState("_needToChangeToDefault") {}

 private:
  void SetStateEnabled(const Handle<Collider>& chosen, const StateContext&) override {
    (_enabledCollider ? _enabledCollider : defaultState())->SetEnabled(false);
    chosen->SetEnabled(true);
    _enabledCollider = chosen;
  }

  Handle<Collider> _enabledCollider;
};

/// The shape of a box collider, in its own units.
struct ColliderBox {
  void Describe(Fields& fields) {
    fields.Add("_size", size);
    fields.Add("_offset", offset);
  }

  Vector2 size{0, 0};
  Vector2 offset{0, 0};
};

/// Gives a box collider the chosen shape.
class ChangeColliderSize final : public LatchingState<ColliderBox> {
 public:
  void Describe(Fields& fields) override {
    LatchingState::Describe(fields);
    fields.Add("_collider", _collider).Required();
  }

 private:
  void SetStateEnabled(const ColliderBox& box, const StateContext&) override {
    _collider->SetSize(box.size);
    _collider->SetOffset(box.offset);
  }

  Handle<BoxCollider> _collider;
};

/// The box that an object is to take up.
struct SortingBox {
  void Describe(Fields& fields) { fields.Add("_sortingData", sortingData); }

  SortingData sortingData;
};

/// Gives an object the chosen sorting data, which the next sort goes by.
class ChangeSortingData final : public LatchingState<SortingBox> {
 public:
  void Describe(Fields& fields) override {
    LatchingState::Describe(fields);
    fields.Add("_holder", _holder).Required();
  }

 private:
  void SetStateEnabled(const SortingBox& box, const StateContext&) override {
    _holder->interactableObject().SetSortingData(box.sortingData);
  }

  Handle<InteractableObjectHolder> _holder;
};

}  // namespace

void RegisterShapeStates(TypeRegistry& types) {
  types.Add<IObjectState, ChangeSpriteState, ChangeRendererMaterialState, EnableDisableState, ChangeColliderState,
            ChangeColliderSize, ChangeSortingData>();
}

}  // namespace Vozira
