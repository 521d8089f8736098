/*
 * Shrinks the button's first child to 0.8 on press and restores it on release. The button needs an
 * EventTrigger on its own entity and at least one child.
 */
#include "services/shell/gui_scale_button.h"

#include "engine/ui/event_trigger.h"
#include "toolkit/tween/tween_adaptive.h"

namespace Brimvale {
namespace {

constexpr float kPressedScale = 0.8f;
constexpr float kPressSeconds = 0.1f;

}  // namespace

void GuiScaleButton::OnDisable() {
  Button::OnDisable();
  // A finger that is still down will never be heard of again.
  if (Entity& face = entity().child(0); auto* chain = face.GetComponent<TweenAdaptive>()) {
    // The chain is stopped before the scale is set, or it could go on and overwrite the 1.
    chain->Stop();
    face.transform().SetLocalScale(Vector3(1));
  }
}

void GuiScaleButton::OnStart() {
  Button::OnStart();
  const EventTrigger& trigger = entity().RequireComponent<EventTrigger>();
  trigger.onDown().Subscribe(tracker(), [this](const PointerEvent&) { ScaleUp(kPressedScale); });
  trigger.onUp().Subscribe(tracker(), [this](const PointerEvent&) { ScaleUp(1); });
}

void GuiScaleButton::ScaleUp(float target) {
  TweenAdaptive::Begin(entity().child(0)).New<LocalScaleTA>().Set(Vector3(target), kPressSeconds).Next().Go();
}

}  // namespace Brimvale
