/*
 * Gathers quads and triangles, already in clip space, into shared arrays of vertices, indices,
 * pages and values, cut into batches that Submit draws in order. Begin empties the arrays and sets
 * the view. Use sets the pipeline, tint and texture mapping for whatever is added next, and the
 * Add methods go through OpenBatch, which starts a batch only where the state really differs from
 * the last one. What is added between BeginLayer and EndLayer is drawn to a texture of its own,
 * which then goes onto the target as one quad.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/texture_page.h"

namespace Engine {
namespace {

constexpr Rect kClipSpace{-1, -1, 2, 2};
constexpr std::array<std::uint32_t, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

/// An override of that name and type, or else the material's value.
template <class T>
const T* FindValue(const DrawState& state, std::string_view name) {
  if (const T* value = state.overrides ? state.overrides->Find<T>(name) : nullptr) return value;
  return state.material ? state.material->properties().Find<T>(name) : nullptr;
}

template <class T>
const T& ValueOr(const DrawState& state, std::string_view name, const T& fallback) {
  const T* value = FindValue<T>(state, name);
  if constexpr (std::is_same_v<T, AssetRef<Texture>>) {
    // A texture may be set and yet be null; the fallback then takes its place, since callers
    // dereference the result.
    if (value && !*value) return fallback;
  }
  return value ? *value : fallback;
}

Vector4 AsSlot(Color color) { return color.ToVector(); }
Vector4 AsSlot(Vector4 vector) { return vector; }
Vector4 AsSlot(float number) { return {number, 0, 0, 0}; }
Vector4 AsSlot(int number) { return AsSlot(static_cast<float>(number)); }
Vector4 AsSlot(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
Vector4 AsSlot(const AssetRef<Texture>& texture) { return AsSlot(texture->pageUv()); }

// The corners go round the rectangle, which kQuadIndices counts on to split it along the diagonal
// from 0 to 2.
std::array<Vector2, 4> CornersOf(const Rect& rect, const PlanarTransform& transform) {
  const Vector2 first = transform({rect.x, rect.y});
  const Vector2 right = transform({rect.x + rect.width, rect.y});
  const Vector2 across = transform({rect.x + rect.width, rect.y + rect.height});
  return {first, right, across, transform({rect.x, rect.y + rect.height})};
}

template <class Range>
std::uint32_t SizeOf(const Range& range) {
  return static_cast<std::uint32_t>(range.size());
}

}  // namespace

bool AreTriangles(std::span<const std::uint32_t> indices, std::size_t vertexCount) {
  // An empty list passes, and is tested first because the maximum of nothing is undefined.
  return indices.size() % 3 == 0 && (indices.empty() || std::ranges::max(indices) < vertexCount);
}

void DrawList::Begin(const PlanarTransform& viewToClip, Vector2Int pixels) {
  _viewToClip = viewToClip;
  _pixels = pixels;
  _view = viewToClip.Inverse().Enclose(kClipSpace);
  // Clip space is two units high, hence the half. A view 10 units high on 1080 pixels has a y axis
  // of 0.2, which gives 0.2 * 1080 / 2 = 108 pixels per unit.
  _pixelsPerUnit = glm::length(viewToClip.yAxis * Vector2(pixels) / 2.0f);
  _vertices.clear();
  _indices.clear();
  _pages.clear();
  _values.clear();
  _batches.clear();
  // Without a shader, OpenBatch falls back to a default Use. Otherwise the first shape after Begin
  // could find no change of state and reach for the last of no batches.
  _pipeline = {};
}

void DrawList::Use(const DrawState& state) {
  const Material* material = state.material;
  Shader& shader = material ? material->shader() : *Shader::Default();
  const Texture& texture = state.texture ? *state.texture : *ValueOr(state, Shader::kMainTexture, Texture::White());

  // All is built anew but inLayer, which is carried over so that a Use within a layer stays in it.
  _pipeline = {.shader = &shader,
               .variant = {.repeat = state.repeat, .cutOut = state.stencil.write != Stencil::Write::None},
               .blend = state.blend.value_or(material ? material->blend() : Blend::Alpha),
               .stencil = state.stencil,
               .scissor = state.clip ? std::optional(ToPixels(*state.clip)) : std::nullopt,
               .inLayer = _pipeline.inLayer};
  _tint = ValueOr(state, Shader::kMainColor, Color::kWhite);

  const Rect& region = texture.pageUv();
  _uvScale = {region.width, region.height};
  _uvOffset = {region.x, region.y};
  if (material && state.repeat) {
    // The offset must be scaled by the region alone, so it comes before the change of scale. For a
    // region at x 0.5 of width 0.25, a material offset of 0.1 and a scale of 2, u = 1 becomes 1 *
    // 0.5 + 0.525 = 1.025.
    _uvOffset += material->mainTextureOffset() * _uvScale;
    _uvScale *= material->mainTextureScale();
  }

  // The main texture's page comes first; those of the shader's own properties follow in their
  // order.
  _usedPages.assign(1, &texture.page());
  _usedValues.clear();
  if (shader.ReadsValues(_pipeline.variant)) _usedValues.push_back(AsSlot(region));
  for (const ShaderProperty& property : shader.ownProperties()) {
    // The type of the default picks the type looked for, so a value of the same name but another
    // type is passed over.
    std::visit([&](const auto& fallback) { UseProperty(ValueOr(state, property.name, fallback)); },
               property.defaultValue);
  }
  _stateChanged = true;
}

void DrawList::UseProperty(const ShaderValue& value) {
  _usedValues.push_back(std::visit([](const auto& held) { return AsSlot(held); }, value));
  if (const auto* texture = std::get_if<AssetRef<Texture>>(&value)) _usedPages.push_back(&(*texture)->page());
}

PixelRect DrawList::ToPixels(const Rect& clip) const {
  const auto pixel = [&](Vector2 point) {
    // The clamp keeps the scissor within the target: on 800 pixels, a clip from -2 to 0 in clip
    // space becomes 0 to 400.
    return Vector2Int(glm::round(glm::clamp((point + 1.0f) / 2.0f, 0.0f, 1.0f) * Vector2(_pixels)));
  };
  // Written as a negation so that a NaN size ends here too, along with zero and negative ones.
  if (!(clip.width > 0 && clip.height > 0)) return {};
  // For a turned view this is the upright box around the clip, so the scissor may let through more
  // than the clip itself.
  const Rect area = _viewToClip.Enclose(clip);
  const Vector2Int low = pixel(area.min());
  const Vector2Int high = pixel(area.max());
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void DrawList::AddQuad(const std::array<Vector2, 4>& corners, const Rect& uv, Color color) {
  std::array<Vector2, 4> inClipSpace;
  std::ranges::transform(corners, inClipSpace.begin(), _viewToClip);
  AddQuadInClipSpace(inClipSpace, uv, color);
}

void DrawList::AddQuad(const Affine& toWorld, const Rect& rect, const Rect& uv, Color color) {
  AddQuadInClipSpace(CornersOf(rect, _viewToClip * PlanarTransform::Of(toWorld)), uv, color);
}

void DrawList::AddQuadInClipSpace(const std::array<Vector2, 4>& corners, const Rect& uv, Color color) {
  // The batch is opened before any index is added, because a new one takes the current end of the
  // indices as its start.
  OpenBatch().indices.count += SizeOf(kQuadIndices);
  for (const std::uint32_t index : kQuadIndices) _indices.push_back(SizeOf(_vertices) + index);
  const Color32 bytes = Color32::From(color * _tint);
  const Vector2 low = uv.min() * _uvScale + _uvOffset;
  const Vector2 high = uv.max() * _uvScale + _uvOffset;
  _vertices.push_back({corners[0], low, bytes});
  _vertices.push_back({corners[1], {high.x, low.y}, bytes});
  _vertices.push_back({corners[2], high, bytes});
  _vertices.push_back({corners[3], {low.x, high.y}, bytes});
}

void DrawList::AddTriangles(const Affine& toWorld, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices, Color tint) {
  if (indices.empty()) return;
  // Checked before a batch is opened, so that a bad mesh leaves the list as it was.
  if (!AreTriangles(indices, vertices.size())) throw ArgumentError("A triangle lacks a vertex.");
  OpenBatch().indices.count += SizeOf(indices);
  // Mesh indices start at 0, so they are moved past the vertices already here: after 8 of them,
  // index 2 becomes 10. The vertices must therefore be added afterwards.
  for (const std::uint32_t index : indices) _indices.push_back(SizeOf(_vertices) + index);
  const PlanarTransform toClip = _viewToClip * PlanarTransform::Of(toWorld);
  tint = tint * _tint;
  for (const Vertex& vertex : vertices) {
    _vertices.push_back(
        {toClip(vertex.position), vertex.uv * _uvScale + _uvOffset, Color32::From(vertex.color.ToColor() * tint)});
  }
}

void DrawList::BeginLayer() {
  if (_pipeline.inLayer) throw InvalidStateError("Layers do not nest.");
  // The layer's texture is kept from one use to the next and made anew only when the pixel size
  // changes.
  if (!_layer || Vector2Int(_layer->width(), _layer->height()) != _pixels) {
    const auto page = std::make_shared<TexturePage>(Pixmap(_pixels.x, _pixels.y), TextureUse::Target);
    _layer = std::make_unique<Texture>(page, page->area());
  }
  _pipeline.inLayer = true;
  _stateChanged = true;
}

void DrawList::EndLayer() {
  _pipeline.inLayer = false;
  _stateChanged = true;
  // A layer in which nothing was drawn needs no quad. An earlier layer is not mistaken for this
  // one, since its quad left a batch outside any layer at the end.
  if (_batches.empty() || !_batches.back().pipeline.inLayer) return;
  // This replaces the caller's state, so whatever is drawn after a layer needs a Use of its own.
  Use({.texture = _layer.get()});
  AddQuadInClipSpace(CornersOf(kClipSpace, {}), kWholeTexture, Color::kWhite);
}

DrawList::Batch& DrawList::OpenBatch() {
  if (!_pipeline.shader) Use({});
  // The comparison is with the last batch, not the last Use: going from state A to B and back to
  // A, with nothing drawn in B, continues the batch of A. The flag is cleared either way.
  if (std::exchange(_stateChanged, false) && (_batches.empty() || !Continues(_batches.back()))) {
    _batches.push_back({.pipeline = _pipeline,
                        .pages = {SizeOf(_pages), SizeOf(_usedPages)},
                        .values = {SizeOf(_values), SizeOf(_usedValues)},
                        .indices = {SizeOf(_indices), 0}});
    // Shared ownership keeps each page alive until the next Begin, even if its textures are
    // dropped before Submit.
    for (TexturePage* page : _usedPages) _pages.push_back(page->shared_from_this());
    _values.insert(_values.end(), _usedValues.begin(), _usedValues.end());
  }
  return _batches.back();
}

bool DrawList::Continues(const Batch& batch) const {
  // Pages are compared rather than textures, so textures on one page can share a batch, their
  // regions being worked into the vertices. Where a shader reads values, the region is one of them
  // and must match as well.
  return batch.pipeline == _pipeline && std::ranges::equal(batch.values.In(_values), _usedValues) &&
         std::ranges::equal(batch.pages.In(_pages), _usedPages, {}, &std::shared_ptr<TexturePage>::get);
}

bool DrawList::Shows(const TexturePage& page) const {
  return std::ranges::any_of(_pages, [&](const auto& shown) { return shown.get() == &page; });
}

int DrawList::Submit(const std::shared_ptr<IGraphicsDevice>& device, TexturePage* target,
                     std::optional<Color> background) {
  Bind(device, target);
  if (background) {
    // The colour is multiplied by its alpha: red at half alpha clears to (0.5, 0, 0, 0.5).
    device->ClearColor(
        {background->r * background->a, background->g * background->a, background->b * background->a, background->a});
  }
  if (std::ranges::any_of(_batches, [](const Batch& batch) { return batch.pipeline.stencil.bits != 0; })) {
    device->ClearStencil();
  }
  device->SetGeometry(_vertices, _indices);

  int drawCalls = 0;
  for (bool inLayer = false; const Batch& batch : _batches) {
    // The target changes only where batches enter or leave a layer. A layer starts out clear,
    // while the return to the target keeps what was drawn there before.
    if (std::exchange(inLayer, batch.pipeline.inLayer) != batch.pipeline.inLayer) {
      Bind(device, inLayer ? &_layer->page() : target);
      if (inLayer) {
        device->ClearColor(Color::kClear);
        device->ClearStencil();
      }
    }
    const auto isTarget = [&](const auto& page) { return page.get() == target; };
    // A batch that reads the target's own page is left out, since a texture cannot dependably be
    // read while it is drawn to.
    if (std::ranges::none_of(batch.pages.In(_pages), isTarget) && Draw(device, batch)) ++drawCalls;
  }
  return drawCalls;
}

void DrawList::Bind(const std::shared_ptr<IGraphicsDevice>& device, TexturePage* target) const {
  device->SetTarget(target ? target->UploadAsTarget(device) : IGraphicsDevice::kWindow, _pixels.x, _pixels.y);
}

bool DrawList::Draw(const std::shared_ptr<IGraphicsDevice>& device, const Batch& batch) {
  const Pipeline& pipeline = batch.pipeline;
  const DeviceId program = pipeline.shader->Program(device, pipeline.variant);
  // A shader that yields no program skips its batch, which then does not count as a draw call.
  if (!program) return false;
  // Refilled for each batch in the order of its pages, reusing the same memory.
  _textureIds.clear();
  for (const auto& page : batch.pages.In(_pages)) _textureIds.push_back(page->Upload(device));
  device->Draw({.program = program,
                .textures = _textureIds,
                .values = batch.values.In(_values),
                .blend = pipeline.blend,
                .stencil = pipeline.stencil,
                .scissor = pipeline.scissor,
                .firstIndex = batch.indices.first,
                .indexCount = batch.indices.count});
  return true;
}

}  // namespace Engine
