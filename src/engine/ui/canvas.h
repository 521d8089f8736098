#pragma once

#include <cstdint>

#include "engine/render/overlay.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic_tree.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

/// Where a canvas is.
enum class CanvasMode {
  Overlay,  ///< Fills the screen, over all cameras. Its world units are screen pixels.
  Camera,   ///< Fills the view of its camera, which alone draws it. An overlay until it has one.
  World,    ///< Stands among the sprites, with the size, place and scale that it is given.
};

/// Draws the graphics at and below its entity, later siblings in front, and finds the one under a finger.
/// A canvas below another is independent of it; among canvases, the higher sorting order is in front.
class Canvas final : public Renderer, private IOverlay {
 public:
  static constexpr float kDefaultArtScale = 100;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

  CanvasMode mode() const { return _mode; }
  void SetMode(CanvasMode mode);
  /// Null until it is given one.
  Camera* camera() const { return _camera.get(); }
  void SetCamera(Camera* camera);
  bool isOverlay() const { return _mode == CanvasMode::Overlay || (_mode == CanvasMode::Camera && !_camera); }
  /// The camera through which screen points reach it: none for an overlay, else its own, else the main one.
  Camera* eventCamera() const;

  RectTransform& rectTransform() const { return RectTransform::Of(entity()); }
  /// Its units to one world unit of a sprite. By default they are the units in which the art is drawn.
  float artScale() const { return _artScale; }

  /// The frontmost graphic that a touch at this screen point hits; null if there is none or the canvas is off.
  Graphic* Raycast(Vector2 screenPoint);
  /// The same for a point already worked out through `eventCamera`, which canvases that share a camera share.
  Graphic* Raycast(const ScreenPoint& point);
  /// Whether it is drawn over `other`.
  bool IsInFrontOf(const Canvas& other) const;

  /// Follows the screen and the camera. It runs before every layout.
  void Fit();

  bool IsSeenBy(const Camera& camera) const override;
  void Draw(DrawList& list) override { tree().Draw(list, _artScale); }

 private:
  /// Graphics may lie anywhere outside the canvas's own rectangle.
  Rect WorldRect() const override { return kEverywhere; }
  int overlayOrder() const override { return sortingOrder(); }
  void DrawOverlay(DrawList& list) override;

  const GraphicTree& tree();
  void Fill(Vector3 worldCenter, Vector2 worldSize, float angle);

  CanvasMode _mode = CanvasMode::Overlay;
  Handle<Camera> _camera;
  float _planeDistance = 5;  ///< In front of its camera.
  /// On a screen of any shape, it is scaled to be as large as this along one axis and no smaller along the other.
  Vector2 _referenceSize{1333, 1000};
  float _artScale = kDefaultArtScale;

  GraphicTree _tree;
  std::uint64_t _treeVersion = 0;
};

}  // namespace Engine
