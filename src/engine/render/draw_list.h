#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/math.h"
#include "engine/render/graphics_device.h"
#include "engine/render/planar_transform.h"
#include "engine/render/shader.h"

namespace Engine {

class Material;

/// All of a texture, in texture coordinates.
inline constexpr Rect kWholeTexture{0, 0, 1, 1};

/// Whether the indices come in threes and each names a vertex.
bool AreTriangles(std::span<const std::uint32_t> indices, std::size_t vertexCount);

/// How triangles are drawn. What it points at must last until the frame has been drawn.
struct DrawState {
  const Texture* texture = nullptr;          ///< None: the material's main texture, or else plain white.
  const Material* material = nullptr;        ///< None: the texture times the vertex colour.
  const PropertyBlock* overrides = nullptr;  ///< Values that replace the material's.
  std::optional<Rect> clip;                  ///< Nothing is drawn outside it. In the same space as `DrawList::view`.
  Stencil stencil;
  std::optional<Blend> blend;  ///< None: the material's.
  bool repeat = false;         ///< Texture coordinates outside 0..1 wrap around.
};

/// Collects what one camera or overlay draws, back to front, and merges neighbours of equal state into one draw call.
///
/// Texture coordinates run from (0, 0) at the texture's lower-left corner to (1, 1), wherever it lies in an atlas.
class DrawList {
 public:
  /// What can be seen: in world units for a camera, in screen pixels for an overlay.
  const Rect& view() const { return _view; }
  /// Target pixels to one unit of `view`.
  float pixelsPerUnit() const { return _pixelsPerUnit; }

  /// Sets the state of the triangles that follow. Repeating a state costs no draw call.
  void Use(const DrawState& state);

  /// Corners go lower left, lower right, upper right, upper left.
  void AddQuad(const std::array<Vector2, 4>& corners, const Rect& uv, Color color);
  void AddQuad(const Affine& toWorld, const Rect& rect, const Rect& uv, Color color);
  /// Throws `ArgumentError` for an index without a vertex.
  void AddTriangles(const Affine& toWorld, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                    Color tint = Color::kWhite);

  /// What is added between these two is drawn apart and then laid over the rest, so that `Blend::Erase` punches
  /// smooth holes into it alone. Layers do not nest, and stencil masks do not reach into them.
  void BeginLayer();
  void EndLayer();

  /// Empties the list for a target of `pixels`, on which `viewToClip` spreads the view from -1 to 1.
  void Begin(const PlanarTransform& viewToClip, Vector2Int pixels);
  bool empty() const { return _batches.empty(); }
  bool Shows(const TexturePage& page) const;
  /// Draws it all, after clearing to `background` if there is one, and answers the number of draw calls. A null target
  /// is the window. What would show the target on itself is left out.
  int Submit(const std::shared_ptr<IGraphicsDevice>& device, TexturePage* target, std::optional<Color> background);

 private:
  /// The part of a state that ends a draw call when it changes, besides its pages and values.
  struct Pipeline {
    Shader* shader = nullptr;
    ShaderVariant variant;
    Blend blend = Blend::Alpha;
    Stencil stencil;
    std::optional<PixelRect> scissor;
    bool inLayer = false;

    bool operator==(const Pipeline&) const = default;
  };

  /// A run of elements in one of the list's arrays.
  struct Slice {
    std::uint32_t first = 0;
    std::uint32_t count = 0;

    template <class T>
    std::span<const T> In(const std::vector<T>& array) const {
      return std::span(array).subspan(first, count);
    }
  };

  /// One draw call.
  struct Batch {
    Pipeline pipeline;
    Slice pages;
    Slice values;
    Slice indices;
  };

  void UseProperty(const ShaderValue& value);
  PixelRect ToPixels(const Rect& clip) const;
  void AddQuadInClipSpace(const std::array<Vector2, 4>& corners, const Rect& uv, Color color);
  /// The batch that takes triangles in the current state.
  Batch& OpenBatch();
  bool Continues(const Batch& batch) const;
  void Bind(const std::shared_ptr<IGraphicsDevice>& device, TexturePage* target) const;
  bool Draw(const std::shared_ptr<IGraphicsDevice>& device, const Batch& batch);

  PlanarTransform _viewToClip;
  Vector2Int _pixels{1, 1};
  Rect _view;
  float _pixelsPerUnit = 1;
  std::unique_ptr<Texture> _layer;

  Pipeline _pipeline;
  std::vector<TexturePage*> _usedPages;
  std::vector<Vector4> _usedValues;
  Vector2 _uvScale{1, 1};
  Vector2 _uvOffset{0, 0};
  Color _tint = Color::kWhite;
  bool _stateChanged = true;

  std::vector<Vertex> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<std::shared_ptr<TexturePage>> _pages;
  std::vector<Vector4> _values;
  std::vector<Batch> _batches;
  std::vector<DeviceId> _textureIds;
};

}  // namespace Engine
