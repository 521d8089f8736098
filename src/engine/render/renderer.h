#pragma once

#include <array>

#include "core/intrusive_list.h"
#include "engine/render/culling_grid.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Engine {

class Camera;
class DrawList;
struct DrawState;

/// Whether a renderer heeds the sprite masks in view.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// A component that cameras draw: back to front by sorting order, then by world z, then by age.
///
/// A subclass that overrides one of the hooks below calls this class's too.
class Renderer : public Component, public ListNode<Renderer> {
 public:
  using MarkedKind = Renderer;
  static constexpr std::uint8_t kMark = 2;

  static constexpr int kMaterialSlots = 2;
  /// The `WorldRect` of what is never culled.
  static constexpr Rect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};

  void Describe(Fields& fields) override;
  void OnEnable() override { InvalidateBounds(); }
  void OnDisable() override;
  void OnTransformChanged() override { InvalidateBounds(); }
  void OnFieldsChanged() override { InvalidateBounds(); }

  /// How many material slots it draws with.
  virtual int materialCount() const { return 1; }
  /// What it draws with; a change shows on every renderer that shares it. One that was given none has its own.
  Material& sharedMaterial(int slot = 0);
  /// Its own copy of that, made at the first call.
  Material& material(int slot = 0);
  /// None draws the plain texture.
  void SetMaterial(AssetRef<Material> material, int slot = 0);

  /// Values that replace its materials' for this renderer alone.
  PropertyBlock& overrides() { return _overrides; }
  const PropertyBlock& overrides() const { return _overrides; }

  SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
  void SetMaskInteraction(SpriteMaskInteraction interaction) { _maskInteraction = interaction; }

  /// Higher is in front, whatever the z.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);

  /// What it covers in the world, also while it is switched off.
  Bounds bounds() const;

  /// By default, when the camera's mask has its layer and it lies between the clip planes.
  virtual bool IsSeenBy(const Camera& camera) const;
  /// Called only while it is in view. It must leave the scene as it is.
  virtual void Draw(DrawList& list) = 0;

 protected:
  Renderer() { AddMark(kMark); }

  virtual Rect WorldRect() const = 0;
  virtual float WorldZ() const;
  /// Call it when one of the two above changed, unless the transform moved. It is free until the next draw.
  void InvalidateBounds();
  /// The world rectangle around one in its own space.
  Rect ToWorld(const Rect& local) const;
  /// Its material, overrides and mask interaction, for `DrawList::Use`.
  DrawState drawState(int slot = 0) const;
  void DescribeSecondMaterial(Fields& fields);

 private:
  friend class RenderSystem;

  /// A material, and whether this renderer made it for itself.
  struct MaterialSlot {
    AssetRef<Material> material;
    bool isOwn = false;
  };

  std::array<MaterialSlot, kMaterialSlots> _materials;
  PropertyBlock _overrides;
  SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
  int _sortingOrder = 0;
  CullingGrid::Place _place;
};

}  // namespace Engine
