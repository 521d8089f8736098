#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/tutorials/overlay_points.h"

namespace Vozira {

/// What cut-outs and arrows share: a hidden template cloned for each shape, which is laid between two points in every
/// late frame and goes with either point. The entity is active exactly while it shows shapes.
class OverlayVisuals : public Component {
 public:
  void Describe(Fields& fields) override { DescribeWithTemplate(fields, "_template"); }
  void OnCreate() override;
  void OnLateUpdate() override;

  /// Takes away the first shape between these very points; nothing if there is none.
  void Remove(const Point& p1, const Point& p2);
  std::size_t count() const { return _shapes.size(); }
  /// The clone that shows a shape, in the order they were added.
  Entity& visual(std::size_t index) const { return *_shapes.at(index).visual; }

 protected:
  struct Shape {
    Handle<Entity> visual;
    Point p1, p2;
    float size = 0;             ///< Thickness in canvas units; for an arrow, the template's.
    Vector2 p1ScreenPos{0, 0};  ///< Canvas positions after the last update.
    Vector2 p2ScreenPos{0, 0};
  };

  /// Its own fields, with the template under the name that says what it is a template of.
  void DescribeWithTemplate(Fields& fields, std::string_view templateField);
  /// The shape is placed at once.
  void AddShape(const Point& p1, const Point& p2, Option<float> size);
  /// Lays the visual between its ends. It is on the canvas only when it returns true.
  virtual bool Update(Shape& shape) const = 0;
  /// Stretches the visual from one canvas position to another, so that its round ends reach past them.
  static void Lay(Entity& visual, Vector2 from, Vector2 to);
  Vector2 CanvasPosition(const IPointData& point) const { return point.GetScreenPosition(camera(), *_canvas); }
  const Camera* camera() const;

  const std::vector<Shape>& shapes() const { return _shapes; }

 private:
  void ShowWhileAny();

  Handle<RectTransform> _template;
  Handle<Canvas> _canvas;
  Handle<Camera> _camera;
  std::vector<Shape> _shapes;
};

}  // namespace Vozira
