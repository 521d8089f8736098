/*
 * Moves a transform to a local position and then runs an action. An owner picks the target with
 * place() and hands it to Start, which builds one tween chain of wait, move and action and changes
 * no field.
 */
#include "services/shell/dock_slide.h"

#include "engine/content/fields.h"
#include "toolkit/tween/tween_adaptive.h"

namespace Brimvale {
namespace {

constexpr int kFramesBeforeSlide = 2;
constexpr float kSlideTimeUnit = 0.05f;
constexpr float kSlideSmoothOut = 0.03f;
constexpr float kSlideSmoothIn = 6;

}  // namespace

void DockSlide::Describe(Fields& fields) {
  fields.Add("m_Transform", m_Transform).Required();
  fields.Add("m_Hidden", m_Hidden);
  fields.Add("m_Visible", m_Visible);
  fields.Add("m_Time", m_Time);
}

void DockSlide::Start(Vector3 target, std::function<void()> onArrival, float delaySeconds) const {
  TweenAdaptive& chain = TweenAdaptive::Begin(*m_Transform).DelayUpdateFrames(kFramesBeforeSlide).Delay(delaySeconds);
  // An m_Time of 1 gives the move 0.05, and 4 gives it 0.2.
  chain.New<LocalPositionTA>().Set(target, m_Time * kSlideTimeUnit).SmoothOut(kSlideSmoothOut).SmoothIn(kSlideSmoothIn);
  chain.FinishMethod(std::move(onArrival)).Go();
}

}  // namespace Brimvale
