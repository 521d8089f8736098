#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "game/tutorials/overlay_visuals.h"

namespace Vozira {

/// The dimming image of an overlay, which lets a touch through where its owner says.
class OverlayCutoutsImage final : public Image {
 public:
  bool HitTest(const ScreenPoint& point) const override {
    return Image::HitTest(point) && (!raycastCallback || raycastCallback(point.screen, point.camera));
  }

  /// False lets the touch through. None takes every touch.
  std::function<bool(Vector2 screenPoint, const Camera* camera)> raycastCallback;
};

/// Dims the screen but for round holes and capsules over what the child is to touch, which follow their points. A
/// touch inside a hole reaches what lies below; any other is taken by the overlay.
class OverlayCutouts final : public OverlayVisuals {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  /// A circle when both are the same point. `size` is the thickness in canvas units.
  void AddOverlay(const Point& p1, const Point& p2, float size) { AddShape(p1, p2, size); }
  void RemoveOverlay(const Point& p1, const Point& p2) { Remove(p1, p2); }
  /// The canvas that must be asked before the house is touched.
  const Handle<Canvas>& raycaster() const { return _raycaster; }

  /// Whether the overlay takes a touch at this canvas position.
  bool TakesTouchAt(Vector2 canvasPosition) const;

 private:
  bool Update(Shape& shape) const override;
  bool TakesTouch(Vector2 screenPoint) const;

  Handle<OverlayCutoutsImage> _overlayImage;
  Handle<Canvas> _raycaster;
};

/// Squared distance from `p` to the segment from `v` to `w`.
float SquaredDistanceToSegment(Vector2 p, Vector2 v, Vector2 w);

}  // namespace Vozira
