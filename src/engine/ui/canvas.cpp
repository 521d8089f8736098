/*
 * Fits a canvas to the screen or its camera, ranks it against other canvases, and passes drawing
 * and touches to its graphic tree. Fit picks the target area and Fill turns it into size, scale
 * and place. The tree is collected again on its next use once the UI system's canvas version has
 * changed.
 */
#include "engine/ui/canvas.h"

#include <tuple>

#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/system/platform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void Canvas::Describe(Fields& fields) {
  Renderer::Describe(fields);
  fields.Add("mode", _mode);
  fields.Add("camera", _camera);
  fields.Add("planeDistance", _planeDistance);
  fields.Add("referenceSize", _referenceSize)
      .Must([](Vector2 size) { return size.x > 0 && size.y > 0; }, "have an area");
  fields.Add("artScale", _artScale).Positive();
  if (fields.isLoading()) rectTransform();
}

void Canvas::OnEnable() {
  Renderer::OnEnable();
  // Registered in every mode; DrawOverlay checks the mode on each call, so switching needs no new
  // registration.
  Use<RenderSystem>().AddOverlay(*this);
  Use<UiSystem>().Add(*this);
  rectTransform();
  Fit();
}

void Canvas::OnDisable() {
  Use<UiSystem>().Remove(*this);
  Use<RenderSystem>().RemoveOverlay(*this);
  Renderer::OnDisable();
}

void Canvas::OnParentChanged() { Use<UiSystem>().InvalidateCanvases(); }

void Canvas::SetMode(CanvasMode mode) {
  _mode = mode;
  InvalidateBounds();
  Fit();
}

void Canvas::SetCamera(Camera* camera) {
  _camera = camera;
  Fit();
}

Camera* Canvas::eventCamera() const {
  if (isOverlay()) return nullptr;
  return _camera ? _camera.get() : Camera::Main();
}

Graphic* Canvas::Raycast(Vector2 screenPoint) {
  if (!isActiveAndEnabled()) return nullptr;
  return Raycast(ScreenPoint(screenPoint, eventCamera()));
}

Graphic* Canvas::Raycast(const ScreenPoint& point) {
  if (!isActiveAndEnabled() || (!isOverlay() && !point.camera)) return nullptr;
  return tree().Raycast(point);
}

// Compares from left to right: overlays first, then camera depth, sorting order, the smaller world
// z, and the serial. Two overlays of equal sorting order tie, and neither is in front.
bool Canvas::IsInFrontOf(const Canvas& other) const {
  const auto rank = [](const Canvas& canvas) {
    const Camera* through = canvas.eventCamera();
    return std::tuple(canvas.isOverlay(), through ? through->depth() : 0, canvas.sortingOrder(),
                      canvas.isOverlay() ? 0 : -canvas.WorldZ(), canvas.isOverlay() ? 0 : canvas.serial());
  };
  return rank(*this) > rank(other);
}

void Canvas::Fit() {
  if (isOverlay()) {
    const Vector2 screen(Platform::Current().screen().size());
    // A Camera canvas without a camera took the branch above, so `_camera` is set here. A World
    // canvas matches neither and keeps its place.
    Fill({screen / 2.f, 0}, screen, 0);
  } else if (_mode == CanvasMode::Camera) {
    const Transform& eye = _camera->transform();
    Fill(eye.position() + Vector3(0, 0, _planeDistance), _camera->viewSize(), eye.angle());
  }
}

void Canvas::Fill(Vector3 worldCenter, Vector2 worldSize, float angle) {
  // The smaller ratio makes the reference area fit whole. A 1920 by 1080 screen with a reference
  // of 1333 by 1000 gives min(1.44, 1.08) = 1.08, and so a size of about 1778 by 1000.
  const float scale = std::min(worldSize.x / _referenceSize.x, worldSize.y / _referenceSize.y);
  const Vector2 inherited = transform().parent() ? Vector2(transform().parent()->worldScale()) : Vector2(1);
  // An empty area or a parent scaled to zero would lead to a division by zero, so the last fit
  // stays.
  if (!(scale > 0) || inherited.x == 0 || inherited.y == 0) return;
  RectTransform& own = rectTransform();
  if (const Vector2 size = worldSize / scale; own.sizeDelta() != size) {
    own.SetAnchor(Anchor::Center);
    own.SetSizeDelta(size);
  }
  // The parent's scale is divided out, so that the world scale comes to `scale`.
  transform().SetLocalScale({scale / inherited, 1});
  transform().SetAngle(angle);
  transform().SetPosition(worldCenter);
}

bool Canvas::IsSeenBy(const Camera& camera) const {
  if (_mode == CanvasMode::World) return Renderer::IsSeenBy(camera);
  // False for an overlay, which is drawn through DrawOverlay instead.
  return _mode == CanvasMode::Camera && _camera == &camera;
}

void Canvas::DrawOverlay(DrawList& list) {
  if (isOverlay()) Draw(list);
}

const GraphicTree& Canvas::tree() {
  const std::uint64_t version = Use<UiSystem>().canvasVersion();
  if (std::exchange(_treeVersion, version) != version) _tree.Collect(entity());
  return _tree;
}

}  // namespace Engine
