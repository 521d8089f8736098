#pragma once

#include "game/objects/forwarders.h"
#include "game/states/toggle_clickable.h"

namespace Vozira {

/// A property that keeps a toggle inside it.
class IHasToggle : public virtual IProperty {
 public:
  virtual ToggleClickable& toggle() = 0;
};

/// Lets content point at an object's toggle: the one inside a toggle that can also be dragged, else the one inside
/// another property, else the object's own.
class ToggleClickableForwarder final : public CustomInteractableObjectForwarder<ToggleClickable> {
 private:
  ToggleClickable* FindProperty(const CustomInteractable& object) const override;
};

}  // namespace Vozira
