/*
 * Turns the pointer callbacks of an entity into streams, one for each kind of event, so that other
 * code can subscribe without writing a handler component.
 */
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "reactive/subject2.h"

namespace Engine {

/// Publishes the pointer events of its entity.
class EventTrigger final : public Component, public IHoverHandler, public IPressHandler, public IClickHandler {
 public:
  using Events = IRxObservable2<PointerEvent>;

  // Handed out as observables, not as subjects, since publishing is left to the handlers below.
  const Events& onEnter() const { return _onEnter; }
  const Events& onExit() const { return _onExit; }
  const Events& onDown() const { return _onDown; }
  const Events& onUp() const { return _onUp; }
  const Events& onClick() const { return _onClick; }

 private:
  // Private here, yet still callable through the handler interfaces, because access is checked
  // against the type used for the call.
  void OnPointerEnter(const PointerEvent& event) override { _onEnter.Push(event); }
  void OnPointerExit(const PointerEvent& event) override { _onExit.Push(event); }
  void OnPointerDown(const PointerEvent& event) override { _onDown.Push(event); }
  void OnPointerUp(const PointerEvent& event) override { _onUp.Push(event); }
  void OnPointerClick(const PointerEvent& event) override { _onClick.Push(event); }

  Subject2<PointerEvent> _onEnter;
  Subject2<PointerEvent> _onExit;
  Subject2<PointerEvent> _onDown;
  Subject2<PointerEvent> _onUp;
  Subject2<PointerEvent> _onClick;
};

}  // namespace Engine
