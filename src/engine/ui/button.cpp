/*
 * Tints a graphic while the button is held and publishes clicks while it is interactable.
 */
#include "engine/ui/button.h"

#include "engine/content/fields.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Button::Describe(Fields& fields) {
  UiComponent::Describe(fields);
  fields.Add("interactable", _interactable);
  fields.Add("graphic", _graphic);
  fields.Add("pressedTint", _pressedTint);
}

void Button::OnDisable() {
  UiComponent::OnDisable();
  // A button disabled while held would otherwise keep its pressed tint.
  ShowPressed(false);
}

void Button::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) ShowPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (_interactable) _onClick.Push();
}

// Sets the tint and leaves the graphic's own colour alone. With no graphic assigned or on the
// entity, it does nothing.
void Button::ShowPressed(bool isPressed) {
  Graphic* graphic = _graphic ? _graphic.get() : entity().GetComponent<Graphic>();
  if (graphic) graphic->SetTint(isPressed ? _pressedTint : Color::kWhite);
}

}  // namespace Engine
