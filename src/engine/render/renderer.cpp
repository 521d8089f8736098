/*
 * Holds what drawable components share: materials, overrides, mask interaction and order. Changes
 * to place or order only queue the renderer, and `RenderSystem` asks for its rectangle and z when
 * it next records a camera.
 */
#include "engine/render/renderer.h"

#include "core/errors.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace Engine {

void Renderer::Describe(Fields& fields) {
  fields.Add("material", _materials[0].material);
  // The material has to be read first, since its shader decides which overrides exist.
  _overrides.DescribeAs(fields, "overrides", _materials[0].material.get());
  fields.Add("maskInteraction", _maskInteraction);
  fields.Add("sortingOrder", _sortingOrder);
}

void Renderer::DescribeSecondMaterial(Fields& fields) { fields.Add("secondMaterial", _materials[1].material); }

void Renderer::OnDisable() {
  // Leaves both the queue and the grid, so that neither goes on pointing at a renderer that is
  // off.
  Unlink();
  CullingGrid::Remove(_place);
}

Material& Renderer::sharedMaterial(int slot) {
  const AssetRef<Material>& assigned = At(_materials, slot).material;
  return assigned ? *assigned : material(slot);
}

Material& Renderer::material(int slot) {
  MaterialSlot& held = At(_materials, slot);
  // The flag is set and its old value tested in one step: the first call clones the shared
  // material or creates one, and later calls return that same one.
  if (!std::exchange(held.isOwn, true)) held.material = held.material ? held.material->Clone() : Material::Create();
  return *held.material;
}

// Replacing the whole slot also resets `isOwn`, so the next `material()` clones the new one.
void Renderer::SetMaterial(AssetRef<Material> material, int slot) { At(_materials, slot) = {std::move(material)}; }

void Renderer::SetSortingOrder(int order) {
  _sortingOrder = order;
  InvalidateBounds();
}

Bounds Renderer::bounds() const {
  const Rect rect = WorldRect();
  return {{rect.center(), WorldZ()}, {rect.size(), 0}};
}

bool Renderer::IsSeenBy(const Camera& camera) const { return camera.Sees(entity().layer(), WorldZ()); }

float Renderer::WorldZ() const { return transform().position().z; }

void Renderer::InvalidateBounds() {
  // However often it changes between draws, it is queued once. One that is switched off is
  // skipped, and `OnEnable` queues it later.
  if (isActiveAndEnabled() && !isLinked()) Use<RenderSystem>()._changed.PushBack(*this);
}

Rect Renderer::ToWorld(const Rect& local) const {
  return PlanarTransform::Of(transform().localToWorld()).Enclose(local);
}

DrawState Renderer::drawState(int slot) const {
  DrawState state{.material = _materials[slot].material.get(), .overrides = _overrides.empty() ? nullptr : &_overrides};
  if (_maskInteraction == SpriteMaskInteraction::VisibleInsideMask) state.stencil = Stencil::InsideSpriteMask();
  if (_maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) state.stencil = Stencil::OutsideSpriteMask();
  return state;
}

}  // namespace Engine
