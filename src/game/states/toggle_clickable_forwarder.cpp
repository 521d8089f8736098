/*
 * Asks the object for three kinds of property in turn and takes the first one found; what the last
 * lookup gives is returned as it is.
 */
#include "game/states/toggle_clickable_forwarder.h"

#include "game/objects/custom_interactable.h"
#include "game/states/click_draggable.h"

namespace Vozira {

ToggleClickable* ToggleClickableForwarder::FindProperty(const CustomInteractable& object) const {
  if (auto* draggable = object.GetProperty<ToggleClickDraggable>()) return &draggable->toggle();
  if (auto* owner = object.GetProperty<IHasToggle>()) return &owner->toggle();
  return object.GetProperty<ToggleClickable>();
}

}  // namespace Vozira
