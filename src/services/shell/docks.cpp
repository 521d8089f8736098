/*
 * Shows and hides pieces of the interface when a refresh calls SetVisible. The plain kinds just
 * flip a button, a collider or an image. The moving kinds keep one order: touch goes off before
 * the way out and comes back in the action that runs on arrival. That action holds a Handle to its
 * dock and tests it first, since the dock may be gone by then. GuiScaleButton stands apart: it
 * scales its first child on press and release.
 */
#include "services/shell/docks.h"

#include "engine/content/fields.h"
#include "engine/system/platform.h"
#include "toolkit/tween/tween_adaptive.h"

namespace Brimvale {
namespace {

constexpr int kFramesBeforeSlide = 2;
constexpr float kSlideTimeUnit = 0.05f;
constexpr float kSlideSmoothOut = 0.03f;
constexpr float kSlideSmoothIn = 6;
// Goes to the slide as its delay, so it belongs to the chain that also carries the move.
constexpr float kSecondsBeforeColliderReturns = 0.6f;
constexpr float kPressedScale = 0.8f;
constexpr float kPressSeconds = 0.1f;

}  // namespace

void DockSlide::Describe(Fields& fields) {
  fields.Add("m_Transform", m_Transform).Required();
  fields.Add("m_Hidden", m_Hidden);
  fields.Add("m_Visible", m_Visible);
  fields.Add("m_Time", m_Time);
}

void DockSlide::Start(Vector3 target, std::function<void()> onArrival, float delaySeconds) const {
  // The transform is dereferenced untested, so it must be set before the first slide.
  TweenAdaptive& chain = TweenAdaptive::Begin(*m_Transform).DelayUpdateFrames(kFramesBeforeSlide).Delay(delaySeconds);
  chain.New<LocalPositionTA>().Set(target, m_Time * kSlideTimeUnit).SmoothOut(kSlideSmoothOut).SmoothIn(kSlideSmoothIn);
  chain.FinishMethod(std::move(onArrival)).Go();
}

void GuiButtonBaseDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_Button", m_Button);
}

void GuiButtonBaseDock::SetVisible(bool visible) {
  if (m_Button) m_Button->SetInteractable(visible);
}

void GuiButtonBasedTweenDock::Describe(Fields& fields) {
  GuiButtonBaseDock::Describe(fields);
  _slide.Describe(fields);
}

void GuiButtonBasedTweenDock::SetVisible(bool visible) {
  // Off at once, so the button cannot be pressed on its way out. When showing, it stays as it was
  // until the slide lands.
  if (!visible) GuiButtonBaseDock::SetVisible(false);
  _slide.Start(_slide.place(visible), [self = Handle(this), visible] {
    // The qualified name reaches the base version. A plain SetVisible is virtual and would start
    // another slide at the end of this one.
    if (self) self->GuiButtonBaseDock::SetVisible(visible);
  });
}

void GuiColliderBasedDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_Collider", m_Collider);
}

void GuiColliderBasedDock::SetVisible(bool visible) {
  if (m_Collider) m_Collider->SetEnabled(visible);
}

void GuiPhysicsBasedTweenDock::Describe(Fields& fields) {
  GuiColliderBasedDock::Describe(fields);
  _slide.Describe(fields);
}

void GuiPhysicsBasedTweenDock::SetVisible(bool visible) {
  if (!visible) GuiColliderBasedDock::SetVisible(false);
  const auto finish = [self = Handle(this), visible] {
    if (self) self->OnFinish(visible);
  };
  // Only showing gets the 0.6 seconds; hiding passes 0.
  _slide.Start(_slide.place(visible), finish, visible ? kSecondsBeforeColliderReturns : 0);
}

// Called after a slide in either direction, so an override can act on both. Hiding needs nothing
// here, because SetVisible switched the collider off before the slide began.
void GuiPhysicsBasedTweenDock::OnFinish(bool visible) {
  if (visible) GuiColliderBasedDock::SetVisible(true);
}

void GuiImageBasedDock::Describe(Fields& fields) {
  GuiFilterElementBase::Describe(fields);
  fields.Add("m_PhysicsImage", m_PhysicsImage);
}

void GuiImageBasedDock::SetVisible(bool visible) {
  if (m_PhysicsImage) m_PhysicsImage->SetTouchTarget(visible);
}

void GuiImageBasedMovingDock::StartHidden() {
  JumpToHidden();
  SetExtraActive(false);
}

void GuiImageBasedMovingDock::SetVisible(bool visible) {
  if (visible) {
    // On before the move in, and off only after the move out, so the extra entity is active during
    // both.
    SetExtraActive(true);
  } else {
    GuiImageBasedDock::SetVisible(false);
  }
  MoveTo(visible, [self = Handle(this), visible] {
    if (!self) return;
    self->GuiImageBasedDock::SetVisible(visible);
    if (!visible) self->SetExtraActive(false);
  });
}

void GuiImageBasedMovingDock::SetExtraActive(bool active) const {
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
  // Long side over short side, so turning the screen does not change it. At 1080 by 1920 the ratio
  // is 1.778, which lies 0.444 of the way through the default range.
  const float length = _minMaxAspectRatio.InverseLerp(std::max(screen.x, screen.y) / std::min(screen.x, screen.y));
  // For that 0.444 the popup scale is 1.156. The screen is upright, so the multiplier 1.033
  // applies as well and gives about 1.194; on its side it would stay at 1.156.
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
  // The old tween has to go first, or two of them would write the position.
  _move.Kill();
  _move = TweenRange(lifetime(), _transform->anchoredPosition(), Vector2(visible ? _visible : _hidden), _duration,
                     [this](Vector2 position) { _transform->SetAnchoredPosition(position); });
  _move.SetEase(Ease::InOutQuad).OnComplete(std::move(onArrival));
}

void GuiScaleButton::OnDisable() {
  Button::OnDisable();
  // A finger that is still down will never be heard of again.
  if (Entity& face = entity().child(0); auto* chain = face.GetComponent<TweenAdaptive>()) {
    // Stopping alone would leave the child at whatever size it had reached.
    chain->Stop();
    face.transform().SetLocalScale(Vector3(1));
  }
}

void GuiScaleButton::OnPointerDown(const PointerEvent& event) {
  Button::OnPointerDown(event);
  ScaleUp(kPressedScale);
}

void GuiScaleButton::OnPointerUp(const PointerEvent& event) {
  Button::OnPointerUp(event);
  ScaleUp(1);
}

void GuiScaleButton::ScaleUp(float target) {
  // The target is absolute, not a factor on the present size, so quick repeated presses cannot
  // shrink the child step by step.
  TweenAdaptive::Begin(entity().child(0)).New<LocalScaleTA>().Set(Vector3(target), kPressSeconds).Next().Go();
}

}  // namespace Brimvale
