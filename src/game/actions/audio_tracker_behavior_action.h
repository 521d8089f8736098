// Actions that start and stop the one sound of an AudioTrackerBehavior. A run lasts as long as that channel plays, so a
// loop holds up its list unless it is skippable.
#pragma once

#include "engine/content/validation.h"
#include "game/actions/triggered_action.h"
#include "game/world/audio_tracker_behavior.h"

namespace Vozira {

/// What to do to a channel, and with which sounds.
class AudioChannelCommand {
 public:
  enum class Action { PlayLoop = 0, PlayOnce = 1, Stop = 2 };

  void Describe(Fields& fields);
  /// An immediate run still starts and stops loops.
  Task<> Run(AudioTrackerBehavior& channel, const ActionRun& run) const;
  /// A loop lasts until something stops it, so it must not hold up its list.
  std::vector<CustomError> Validate(bool isWaitedFor) const;

 private:
  Action _action = Action::PlayLoop;
  std::vector<AssetRef<AudioContainer>> _audioContainers;  ///< One of them is drawn.
};

/// Drives a channel that content names.
class AudioTrackerBehaviorAction final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override { return _command.Validate(isNonSkippable()); }
  const Entity* ObjectForLogging() const override { return EntityOf(_trackerBehavior); }

 private:
  Task<> PlayAction(ActionRun run) override { return _command.Run(*_trackerBehavior, run); }

  Handle<AudioTrackerBehavior> _trackerBehavior;
  AudioChannelCommand _command;
};

/// Drives the target's own channel, which it adds at first need.
class AudioTrackerBehaviorActionAt final : public TriggeredActionWithTarget, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override { return _command.Validate(isNonSkippable()); }

 private:
  Task<> PlayAction(ActionRun run) override;

  AudioChannelCommand _command;
};

}  // namespace Vozira
