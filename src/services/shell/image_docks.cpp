/*
 * Turns an image's touches on and off with its key, and moves some of those images out of the way.
 * GuiImageBasedMovingDock fixes the order of the steps, while its subclasses supply only the jump
 * and the move through JumpToHidden and MoveTo.
 */
#include "services/shell/image_docks.h"

#include "engine/content/fields.h"
#include "engine/system/platform.h"

namespace Brimvale {

void GuiImageBasedDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_PhysicsImage", m_PhysicsImage);
}

void GuiImageBasedDock::SetVisible(bool visible) {
  // The setter takes the opposite sense: a visible dock is not withheld.
  if (m_PhysicsImage) m_PhysicsImage->SetWithheld(!visible);
}

void GuiImageBasedMovingDock::StartHidden() {
  JumpToHidden();
  SetExtraActive(false);
}

void GuiImageBasedMovingDock::SetVisible(bool visible) {
  if (visible) {
    SetExtraActive(true);
  } else {
    // Touches stop before the move out begins; on the way in they wait for the arrival action
    // below.
    GuiImageBasedDock::SetVisible(false);
  }
  MoveTo(visible, [self = Handle(this), visible] {
    if (!self) return;
    // Calls the base version by name, since the virtual one would begin another move.
    self->GuiImageBasedDock::SetVisible(visible);
    if (!visible) self->SetExtraActive(false);
  });
}

void GuiImageBasedMovingDock::SetExtraActive(bool active) const {
  // Without both the flag and the transform, the extra entity is left as it is.
  if (_disableTransformIfHidden && _disableTransform) _disableTransform->entity().SetActive(active);
}

void GuiImageBasedTweenDock::Describe(Fields& fields) {
  GuiImageBasedDock::Describe(fields);
  _slide.Describe(fields);
  fields.Add("m_DisableTransformIfHidden", _disableTransformIfHidden);
  fields.Add("m_DisableTransform", _disableTransform);
}

void GuiImageBasedTweenDock::MoveTo(bool visible, std::function<void()> onArrival) {
  _slide.Start(_slide.place(visible), std::move(onArrival));
}

void GuiImageBasedTweenDockWithResize::Describe(Fields& fields) {
  GuiImageBasedTweenDock::Describe(fields);
  fields.Add("_minMaxPopupScale", _minMaxPopupScale);
  fields.Add("_verticalMultiplier", _verticalMultiplier);
  fields.Add("_transformToScale", _transformToScale).Required();
  fields.Add("_minMaxAspectRatio", _minMaxAspectRatio);
}

void GuiImageBasedTweenDockWithResize::OnCreate() {
  const Vector2 screen(Platform::Current().screen().size());
  // A screen of 2400 by 1080 has the ratio 2.222, which is 0.889 of the default range and gives a
  // scale of 1.311. The second factor is 1 there, because the screen is wider than high.
  const float length = _minMaxAspectRatio.InverseLerp(std::max(screen.x, screen.y) / std::min(screen.x, screen.y));
  const float scale = _minMaxPopupScale.Lerp(length) * (screen.x < screen.y ? _verticalMultiplier.Lerp(length) : 1);
  _transformToScale->transform().SetLocalScale({scale, scale, 1});
}

void GuiImageBasedAnchoredPositionDock::Describe(Fields& fields) {
  GuiImageBasedDock::Describe(fields);
  fields.Add("_transform", _transform).Required();
  fields.Add("_disableTransformIfHidden", _disableTransformIfHidden);
  fields.Add("_disableTransform", _disableTransform);
  fields.Add("_hidden", _hidden);
  fields.Add("_visible", _visible);
  fields.Add("_duration", _duration);
}

void GuiImageBasedAnchoredPositionDock::MoveTo(bool visible, std::function<void()> onArrival) {
  _move.Kill();
  // Starts from the present position, so a dock turned back halfway does not jump. It still takes
  // the full duration for the shorter way.
  _move = TweenRange(lifetime(), _transform->anchoredPosition(), Vector2(visible ? _visible : _hidden), _duration,
                     [this](Vector2 position) { _transform->SetAnchoredPosition(position); });
  _move.SetEase(Ease::InOutQuad).OnComplete(std::move(onArrival));
}

}  // namespace Brimvale
