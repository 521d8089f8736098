/*
 * Ties a component to its entity's rectangle and reports its coming and going. Enabling and
 * disabling both invalidate the canvases and the layout, while a new parent invalidates only the
 * canvases here.
 */
#include "engine/ui/ui_component.h"

#include "engine/content/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"

namespace Engine {

void UiComponent::Describe(Fields& fields) {
  if (fields.isLoading()) rectTransform();
}

void UiComponent::OnEnable() {
  rectTransform();
  Use<UiSystem>().InvalidateCanvases();
  InvalidateLayout();
}

void UiComponent::OnDisable() {
  Use<UiSystem>().InvalidateCanvases();
  InvalidateLayout();
}

void UiComponent::OnParentChanged() { Use<UiSystem>().InvalidateCanvases(); }

RectTransform& UiComponent::rectTransform() const {
  // Found or added on first use, then remembered.
  if (!_rectTransform) _rectTransform = RectTransform::Of(entity());
  return *_rectTransform;
}

Canvas* UiComponent::canvas() const { return entity().GetComponentInParent<Canvas>(Inactive::Include); }

void UiComponent::InvalidateLayout() const { MarkLayoutDirty(entity()); }

}  // namespace Engine
