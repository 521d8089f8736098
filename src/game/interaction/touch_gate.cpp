/*
 * Decides whether a touch at a screen point is kept from the house, by running work, a popup or a
 * canvas graphic.
 */
#include "game/interaction/touch_gate.h"

#include "core/log.h"
#include "core/text.h"
#include "engine/ui/canvas.h"

namespace Vozira {

bool TouchGate::IsOverUI(Vector2 screenPoint) const {
  // Tested for being set first, since calling an empty std::function throws.
  if (isPopupShown && isPopupShown()) return true;
  return std::ranges::any_of(graphicRaycasters, [screenPoint](const Handle<Canvas>& canvas) {
    return canvas && canvas->Raycast(screenPoint);
  });
}

bool TouchGate::RefusesNewTouch(Vector2 screenPoint) const {
  const SharedSet<std::string> operations = asyncOperationInProgress.value();
  if (operations.empty()) return IsOverUI(screenPoint);
  Log::Info("TryTouchObject ignored, async operations in progress: " + JoinText(operations, ", "));
  return true;
}

}  // namespace Vozira
