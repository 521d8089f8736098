// The steps that a garden plot goes through, and how far a tool has got with one.
#pragma once

#include "game/actions/triggered_actions.h"
#include "game/objects/markers.h"

namespace Engine {
class Animator;
}

namespace Vozira {

/// One look of a garden plot and the work that leads on from it. The steps are listed in data/markers/GardeningStep.
class GardeningStep final : public DataAssetMarkerType {
 public:
  /// The plot's animator has a bool of each name that its steps use.
  enum class AnimatorParameter {
    EmptyMound = 0,
    EmptyHole = 1,
    MoundWithSeed = 2,
    EmptyHoleToHoleWithSeed = 3,
    MoundWithSeedToHoleWithSeed = 4,
    WateringStage1 = 5,
    WateringStage2 = 6,
    WateringStage3 = 7,
    FullyGrown = 8,
  };

  void Describe(Fields& fields) override;

  AnimatorParameter animatorParameter() const { return _animatorParameter; }
  float duration() const { return _duration; }
  const TriggeredActionsWithTarget& actionsOnStart() const { return _actionsOnStart; }
  const TriggeredActionsWithTarget& actionsOnEnd() const { return _actionsOnEnd; }

 private:
  AnimatorParameter _animatorParameter = AnimatorParameter::EmptyMound;
  TriggeredActionsWithTarget _actionsOnStart;
  TriggeredActionsWithTarget _actionsOnEnd;
  float _duration = 1;  ///< Seconds of holding a tool in the plot.
};

/// A plot's own progress through one step.
class GardeningStepInit {
 public:
  GardeningStepInit(Marker<GardeningStep> step, ObjectInit& plot);

  const Marker<GardeningStep>& marker() const { return _step; }
  const GardeningStep& step() const { return *_step.operator->(); }
  /// Share of the step's duration that a tool has been held in the plot.
  float progress() const { return _progress; }

  /// Its actions run from then on.
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) { _commonArgs = &commonArgs; }
  /// Shows the step, or hides it, and runs its start or end actions at the plot. The progress starts again.
  void Toggle(Animator& animator, bool isOn, bool isImmediately);
  /// Adds a frame of work. True once the step is done; a step without a duration is never done by tools.
  bool TryAdvanceProgress(float seconds);
  void ResetStageProgress() { _progress = 0; }

 private:
  Marker<GardeningStep> _step;
  ObjectInit& _plot;
  const PostLoadInitCommonArgs* _commonArgs = nullptr;
  float _progress = 0;
};

}  // namespace Vozira
