#pragma once

#include <optional>

#include "engine/render/planar_transform.h"
#include "engine/render/render_texture.h"
#include "engine/scene/entity.h"

namespace Engine {

/// An orthographic camera that looks along +z. It follows its transform's position and turn about z, not its scale.
///
/// Viewport points run from (0, 0) at the lower left to (1, 1), and screen points are pixels from the lower left. The z
/// of both is the distance in front of the camera.
class Camera : public Component {
 public:
  /// The culling mask, as a type with a written form of its own.
  struct Layers {
    LayerMask mask = kAllLayers;
  };

  /// The latest enabled camera that is marked as main; null if there is none.
  static Camera* Main();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChanged() override { _right.reset(); }

  bool isMain() const { return _isMain; }
  void SetMain(bool isMain) { _isMain = isMain; }

  /// Half the height of the view, in world units.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float size) { _orthographicSize = size; }
  float nearClipPlane() const { return _nearClipPlane; }
  float farClipPlane() const { return _farClipPlane; }

  LayerMask cullingMask() const { return _layers.mask; }
  void SetCullingMask(LayerMask mask) { _layers.mask = mask; }
  /// Cameras of greater depth draw later.
  int depth() const { return _depth; }
  void SetDepth(int depth) { _depth = depth; }

  /// A camera that does not clear draws over what the cameras before it drew, or over its texture's last picture.
  bool clears() const { return _clears; }
  void SetClears(bool clears) { _clears = clears; }
  Color backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color color) { _backgroundColor = color; }

  /// None for a camera that draws to the screen.
  const AssetRef<RenderTexture>& targetTexture() const { return _targetTexture; }
  void SetTargetTexture(AssetRef<RenderTexture> texture) { _targetTexture = std::move(texture); }

  /// Of its texture, or else of the screen.
  Vector2Int pixelSize() const;
  float aspect() const;
  /// In world units.
  Vector2 viewSize() const { return Vector2(aspect(), 1) * (2 * _orthographicSize); }
  /// The upright world rectangle around what it sees.
  Rect viewRect() const { return viewportToWorld().Enclose({0, 0, 1, 1}); }
  PlanarTransform viewportToWorld() const;

  Vector3 ViewportToWorldPoint(Vector3 point) const;
  Vector3 WorldToViewportPoint(Vector3 point) const;
  Vector3 ViewportToScreenPoint(Vector3 point) const { return point * Vector3(pixelSize(), 1); }
  Vector3 ScreenToViewportPoint(Vector3 point) const { return point / Vector3(pixelSize(), 1); }
  Vector3 ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }
  Vector3 WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
  /// The point on the near plane, where a touch's ray starts.
  Vector3 ScreenPointToRayOrigin(Vector2 point) const { return ScreenToWorldPoint({point, _nearClipPlane}); }

  /// Whether a thing on that layer and at that world z can show at all.
  bool Sees(int layer, float z) const;

 private:
  float _orthographicSize = 5;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000;
  Layers _layers;
  int _depth = 0;
  bool _isMain = false;
  bool _clears = true;
  Color _backgroundColor = Color::kBlack;
  AssetRef<RenderTexture> _targetTexture;
  /// Its right in the world, found through the turns of all that carries it: kept, while it is enabled, until it moves.
  mutable std::optional<Vector2> _right;

  Vector2 Right() const;
};

}  // namespace Engine
