#pragma once

#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "game/tutorials/item_filter.h"
#include "game/tutorials/locations_storage.h"
#include "game/tutorials/tutorial_location.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Vozira {

/// A world point's place on a canvas, in its units from its lower left corner. Without a camera, the main one.
Vector2 WorldToCanvas(const Canvas& canvas, Vector3 worldPosition, const Camera* camera);

/// A point of the screen, in pixels from its lower left, on a canvas in its units from its lower left corner.
Vector2 ScreenToCanvas(const Canvas& canvas, Vector2 screenPoint);

/// The camera through which a canvas of a tutorial sees the world: the given one, or else the canvas's own. A canvas
/// that a camera is to draw, and that has none yet, takes that of the canvas around it.
const Camera* ViewOf(Canvas& canvas, const Handle<Camera>& camera);

/// A place that an overlay follows, on the canvas. Overlays tell their points apart by identity.
class IPointData {
 public:
  virtual ~IPointData() = default;

  virtual bool isValid() const = 0;
  virtual Vector2 GetScreenPosition(const Camera* camera, const Canvas& canvas) const = 0;
  /// How far short of the point an arrow ends, in canvas units.
  float offsetTowardsOtherPoint = 0;
};

using Point = std::shared_ptr<const IPointData>;

/// A transform's place, moved by an offset in world units.
class WorldSpacePoint final : public IPointData {
 public:
  WorldSpacePoint() = default;
  WorldSpacePoint(Transform& transform, Vector3 offset, float gap);

  bool isValid() const override { return !!transform; }
  Vector2 GetScreenPosition(const Camera* camera, const Canvas& canvas) const override;

  Handle<Transform> transform;
  Vector3 offset{0, 0, 0};
};

/// A UI element's own place, at its pivot, carried over onto the overlay's canvas.
class ScreenSpacePoint final : public IPointData {
 public:
  bool isValid() const override { return !!rect; }
  Vector2 GetScreenPosition(const Camera* camera, const Canvas& canvas) const override;

  Handle<RectTransform> rect;
  Vector3 offset{0, 0, 0};  ///< In units of the canvas that shows the point; its depth plays no part.
};

/// The middle of a UI element on any canvas, such as a button of the HUD, carried over onto the overlay's canvas.
class UiElementPoint final : public IPointData {
 public:
  bool isValid() const override { return !!rect; }
  Vector2 GetScreenPosition(const Camera* camera, const Canvas& canvas) const override;

  Handle<RectTransform> rect;
  Vector2 offset{0, 0};  ///< In units of the canvas that shows the point.
};

/// Names the points of an overlay: fixed ones, or the objects that a step found or a filter names.
class PointLocation {
 public:
  virtual ~PointLocation() = default;

  virtual void Describe(Fields&) {}
  /// Whether it can only be found in a game scene.
  virtual bool requiresToBeInGame() const = 0;
  /// Appends the points. `game` is null outside a game scene.
  virtual void Resolve(const InGameInits* game, const LocationsStorage& storage, std::vector<Point>& points) const = 0;
};

/// The objects of one of the step's slots, at the middle of each.
class ObjectIdentifierData final : public PointLocation {
 public:
  void Describe(Fields& fields) override;
  bool requiresToBeInGame() const override { return true; }
  void Resolve(const InGameInits* game, const LocationsStorage& storage, std::vector<Point>& points) const override;

  ObjectIdentifier identifier() const { return _identifier; }
  Vector3 offset() const { return _offset; }

 private:
  ObjectIdentifier _identifier = ObjectIdentifier::Object1;
  Vector3 _offset{0, 0, 0};
  float _offsetTowardsOtherPoint = 0;
};

/// One fixed point on a transform.
class WorldSpacePointData final : public PointLocation {
 public:
  void Describe(Fields& fields) override;
  bool requiresToBeInGame() const override { return false; }
  void Resolve(const InGameInits*, const LocationsStorage&, std::vector<Point>& points) const override {
    points.push_back(_point);
  }
  const std::shared_ptr<WorldSpacePoint>& point() const { return _point; }

 private:
  std::shared_ptr<WorldSpacePoint> _point = std::make_shared<WorldSpacePoint>();
};

/// One point on a UI element.
class ScreenSpaceRectData final : public PointLocation {
 public:
  void Describe(Fields& fields) override;
  bool requiresToBeInGame() const override { return false; }
  void Resolve(const InGameInits*, const LocationsStorage&, std::vector<Point>& points) const override {
    points.push_back(_point);
  }
  const std::shared_ptr<ScreenSpacePoint>& point() const { return _point; }

 private:
  std::shared_ptr<ScreenSpacePoint> _point = std::make_shared<ScreenSpacePoint>();
};

/// One point on a UI element, wherever its canvas is.
class UiElementData final : public PointLocation {
 public:
  void Describe(Fields& fields) override;
  bool requiresToBeInGame() const override { return false; }
  void Resolve(const InGameInits*, const LocationsStorage&, std::vector<Point>& points) const override {
    points.push_back(_point);
  }
  const std::shared_ptr<UiElementPoint>& point() const { return _point; }

 private:
  std::shared_ptr<UiElementPoint> _point = std::make_shared<UiElementPoint>();
};

/// Every object of the house that the filter names, at the middle of each.
class ItemFilterData final : public PointLocation {
 public:
  void Describe(Fields& fields) override;
  bool requiresToBeInGame() const override { return true; }
  void Resolve(const InGameInits* game, const LocationsStorage& storage, std::vector<Point>& points) const override;

  const ItemFilter& itemFilter() const { return _itemFilter; }

 private:
  ItemFilter _itemFilter;
  Vector3 _offset{0, 0, 0};
  float _offsetTowardsOtherPoint = 0;
};

/// Pairs the first points with the second ones, reusing the second from their start; none when either is empty.
std::vector<std::pair<Point, Point>> PairPoints(const std::vector<Point>& first, const std::vector<Point>& second);

}  // namespace Vozira
