/*
 * Shows a list of shapes, each a clone of one template stretched between two points. AddShape
 * makes a clone, places it at once and wakes the entity; OnLateUpdate then places it anew or drops
 * it when a point turns invalid. Where a shape lies is left to Update in the derived class, and
 * Lay does the stretching. After a removal ShowWhileAny switches the entity off if the list is
 * empty.
 */
#include "game/tutorials/overlay_visuals.h"

#include <cmath>

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Vozira {

void OverlayVisuals::DescribeWithTemplate(Fields& fields, std::string_view templateField) {
  fields.Add(templateField, _template).Required();
  fields.Add("_canvas", _canvas).Required();
  fields.Add("_camera", _camera);
}

const Camera* OverlayVisuals::camera() const { return ViewOf(*_canvas, _camera); }

void OverlayVisuals::OnCreate() { _template->entity().SetActive(false); }

void OverlayVisuals::OnLateUpdate() {
  // The index moves on only when nothing was erased, since after an erase the next shape has slid
  // into this place.
  for (std::size_t i = 0; i < _shapes.size();) {
    Shape& shape = _shapes[i];
    if (!shape.p1->isValid() || !shape.p2->isValid()) {
      if (shape.visual) shape.visual->Destroy();
      _shapes.erase(_shapes.begin() + static_cast<std::ptrdiff_t>(i));
      ShowWhileAny();
      continue;
    }
    shape.visual->SetActive(Update(shape));
    ++i;
  }
}

void OverlayVisuals::Remove(const Point& p1, const Point& p2) {
  const auto found =
      std::ranges::find_if(_shapes, [&](const Shape& shape) { return shape.p1 == p1 && shape.p2 == p2; });
  if (found == _shapes.end()) return;
  if (found->visual) found->visual->Destroy();
  _shapes.erase(found);
  ShowWhileAny();
}

void OverlayVisuals::AddShape(const Point& p1, const Point& p2, Option<float> size) {
  Entity& visual = Clone(_template->entity(), {.parent = _template->entity().parent(), .active = true});
  RectTransform& rect = RectTransform::Of(visual);
  if (size) rect.SetSizeDelta({*size, *size});
  // Without a given size the clone keeps the template's, so the thickness is read back from the
  // rectangle.
  _shapes.push_back({.visual = Handle(visual), .p1 = p1, .p2 = p2, .size = rect.sizeDelta().y});
  entity().SetActive(true);
  visual.SetActive(Update(_shapes.back()));
}

void OverlayVisuals::Lay(Entity& visual, Vector2 from, Vector2 to) {
  RectTransform& rect = RectTransform::Of(visual);
  const float thickness = rect.sizeDelta().y;
  const Vector2 along = to - from;
  // From (0, 0) to (30, 40) with thickness 10 the length is 50, so the visual becomes 60 by 10,
  // centred on (15, 20) and turned by about 53 degrees.
  rect.SetSizeDelta({glm::length(along) + thickness, thickness});
  rect.SetAnchoredPosition((from + to) * 0.5f);
  visual.transform().SetLocalAngle(std::atan2(along.y, along.x) * kRadToDeg);
}

void OverlayVisuals::ShowWhileAny() { entity().SetActive(!_shapes.empty()); }

}  // namespace Vozira
