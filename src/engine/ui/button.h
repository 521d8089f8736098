#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_component.h"
#include "reactive/subject2.h"

namespace Engine {

class Graphic;

/// A plain button, which darkens a graphic while it is held.
class Button : public UiComponent, public IPressHandler, public IClickHandler {
 public:
  void Describe(Fields& fields) override;
  void OnDisable() override;

  const IRxObservable2<>& onClick() const { return _onClick; }

  /// One that is not still catches touches, and does nothing with them.
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  void OnPointerDown(const PointerEvent&) override { ShowPressed(_interactable); }
  void OnPointerUp(const PointerEvent&) override { ShowPressed(false); }
  void OnPointerClick(const PointerEvent&) override;

 private:
  void ShowPressed(bool isPressed);

  bool _interactable = true;
  Handle<Graphic> _graphic;  ///< None: the entity's own.
  Color _pressedTint{0.82f, 0.82f, 0.82f};
  Subject2<> _onClick;
};

}  // namespace Engine
