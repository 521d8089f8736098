/*
 * Runs twice a frame: early on it finds the graphic under each touch and passes both to that
 * finger's pointer, and later it fits the canvases and rebuilds the layouts.
 */
#include "engine/ui/ui_system.h"

#include "core/errors.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

UiSystem::UiSystem() {
  RunAt(Phase::TimeUpdate);
  RunAt(Phase::Layout);
}

void UiSystem::Add(Canvas& canvas) {
  _canvases.push_back(&canvas);
  InvalidateCanvases();
}

Graphic* UiSystem::Raycast(Vector2 screenPoint) const {
  Graphic* front = nullptr;
  const Canvas* frontCanvas = nullptr;
  // Most canvases see the screen through one of a few cameras, and the point is worked out once for each.
  std::vector<ScreenPoint>& points = _screenPoints;
  points.clear();
  const auto pointFor = [&](const Camera* camera) -> const ScreenPoint& {
    const auto known = std::ranges::find(points, camera, &ScreenPoint::camera);
    return known != points.end() ? *known : points.emplace_back(screenPoint, camera);
  };
  for (Canvas* canvas : _canvases) {
    // Canvases behind the present hit are skipped untested. Where neither is in front, the later
    // one in the list wins if it is hit.
    if (frontCanvas && frontCanvas->IsInFrontOf(*canvas)) continue;
    if (!canvas->isActiveAndEnabled()) continue;
    if (Graphic* hit = canvas->Raycast(pointFor(canvas->eventCamera()))) {
      front = hit;
      frontCanvas = canvas;
    }
  }
  return front;
}

void UiSystem::Run(Phase phase) {
  if (phase == Phase::Layout) {
    // Canvases are fitted first, so the layouts are rebuilt with their new sizes. The index stays
    // valid even if the list grows meanwhile.
    for (std::size_t i = 0; i < _canvases.size(); ++i) _canvases[i]->Fit();
    _layouts.RebuildAll();
    return;
  }
  for (const Touch& touch : Use<Input>().touches())
    At(_pointers, touch.fingerId).Follow(touch, Raycast(touch.position));
}

}  // namespace Engine
