// Actions that play one sound, and last until it has ended. An immediate run is silent.
#pragma once

#include <memory>
#include <vector>

#include "game/actions/triggered_action.h"
#include "game/world/audio_container.h"
#include "game/world/audio_track.h"

namespace Vozira {

/// Plays at a transform that content names. Its track, and so its pitch, is made once and kept.
class PlaySound final : public TriggeredAction {
 public:
  static constexpr bool kPlainListOnly = true;

  void Describe(Fields& fields) override;
  const Asset* AssetForLogging() const override { return _container.get(); }

 private:
  Task<> PlayAction(ActionRun run) override;

  AssetRef<AudioContainer> _container;
  Handle<Transform> _audioTransform;
  Option<std::shared_ptr<IAudioTrackControl>> _audioTracker;  ///< Holds null when no track could be made.
};

/// The one sound that an action has at a time.
class ActionVoice {
 public:
  /// Cuts off the sound before, also in an immediate run. At a transform the new one follows it.
  Task<> Play(AssetRef<AudioContainer> container, ActionTarget place, ActionRun run);

 private:
  void Silence();

  std::shared_ptr<IAudioTrackControl> _track;
  Handle<Entity> _anchor;  ///< Carries a sound that plays at a point.
};

/// Plays at the run's target.
class PlaySoundAt final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;
  const Asset* AssetForLogging() const override { return _container.get(); }

 private:
  Task<> PlayAction(ActionRun run) override { return _voice.Play(_container, *run.target, run); }

  AssetRef<AudioContainer> _container;
  bool _copyPositionOnly = false;  ///< Has no effect: this action always follows a transform.
  ActionVoice _voice;
};

/// Plays one of several sounds at the run's target.
class PlayRandomSoundAt final : public TriggeredActionWithTarget {
 public:
  void Describe(Fields& fields) override;

 private:
  Task<> PlayAction(ActionRun run) override;

  std::vector<AssetRef<AudioContainer>> _containers;
  bool _copyPositionOnly = false;  ///< The sound stays where the target stood.
  ActionVoice _voice;
};

/// Plays where a transform stands at the start of the run.
class PlaySoundAtPosition final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_copyPositionFrom); }

 private:
  Task<> PlayAction(ActionRun run) override { return _voice.Play(_container, _copyPositionFrom->position(), run); }

  Handle<Transform> _copyPositionFrom;
  AssetRef<AudioContainer> _container;
  ActionVoice _voice;
};

/// Plays one of several sounds where a transform stands at the start of the run.
class PlayRandomSoundAtPosition final : public TriggeredAction {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_copyPositionFrom); }

 private:
  Task<> PlayAction(ActionRun run) override;

  Handle<Transform> _copyPositionFrom;
  std::vector<AssetRef<AudioContainer>> _containers;
  ActionVoice _voice;
};

}  // namespace Vozira
