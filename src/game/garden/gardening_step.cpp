/*
 * Shows or hides one step of a plot and measures the work done on it, as a share from 0 to 1.
 */
#include "game/garden/gardening_step.h"

#include "core/enum_names.h"
#include "engine/animation/animator.h"
#include "engine/content/fields.h"
#include "game/objects/object_init.h"

namespace Vozira {

void GardeningStep::Describe(Fields& fields) {
  fields.Add("_animatorParameter", _animatorParameter);
  fields.Add("_actionsOnStart", _actionsOnStart);
  fields.Add("_actionsOnEnd", _actionsOnEnd);
  fields.Add("_duration", _duration);
}

GardeningStepInit::GardeningStepInit(Marker<GardeningStep> step, ObjectInit& plot)
    : _step(std::move(step)), _plot(plot) {
  this->step().actionsOnStart().Initialize(plot);
  this->step().actionsOnEnd().Initialize(plot);
}

void GardeningStepInit::Toggle(Animator& animator, bool isOn, bool isImmediately) {
  animator.SetBool(EnumName(step().animatorParameter()), isOn);
  const TriggeredActionsWithTarget& actions = isOn ? step().actionsOnStart() : step().actionsOnEnd();
  if (_commonArgs) actions.Start(_plot.transform(), *_commonArgs, {.isImmediate = isImmediately});
  _progress = 0;
}

// With a duration of 4, a frame of 0.02 seconds adds 0.005, so about 200 frames finish the step.
// It then stays true until Toggle or ResetStageProgress clears the progress.
bool GardeningStepInit::TryAdvanceProgress(float seconds) {
  if (step().duration() > 0) _progress += seconds / step().duration();
  return _progress >= 1;
}

}  // namespace Vozira
