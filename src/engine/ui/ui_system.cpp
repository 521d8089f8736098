#include "engine/ui/ui_system.h"

#include "core/errors.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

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
  for (Canvas* canvas : _canvases) {
    if (frontCanvas && frontCanvas->IsInFrontOf(*canvas)) continue;
    if (Graphic* hit = canvas->Raycast(screenPoint)) {
      front = hit;
      frontCanvas = canvas;
    }
  }
  return front;
}

void UiSystem::Run(Phase phase) {
  if (phase == Phase::Layout) {
    for (std::size_t i = 0; i < _canvases.size(); ++i) _canvases[i]->Fit();
    _layouts.RebuildAll();
    return;
  }
  for (const Touch& touch : Use<Input>().touches())
    At(_pointers, touch.fingerId).Follow(touch, Raycast(touch.position));
}

}  // namespace Engine
