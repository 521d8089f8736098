/*
 * Starts or stops sound on a channel and holds the list while that channel plays. Both actions
 * hand their work to one `AudioChannelCommand`; they differ only in where the channel comes from,
 * a field or a named child of the target.
 */
#include "game/actions/audio_tracker_behavior_action.h"

#include "core/lists.h"
#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/actions/action_rules.h"

namespace Vozira {
namespace {

constexpr std::string_view kChannelName = "AudioTrackerBehaviorActionAt";

// Only direct children count, and both the component and the name must match. The child made on
// the first run is found by later ones, so a Stop at the same target reaches the loop that an
// earlier action began there.
AudioTrackerBehavior& ChannelOf(Entity& root) {
  for (const Entity* child : root.children()) {
    auto* channel = child->GetComponent<AudioTrackerBehavior>();
    if (channel && child->name() == kChannelName) return *channel;
  }
  return root.CreateChild(std::string(kChannelName)).AddComponent<AudioTrackerBehavior>();
}

}  // namespace

void AudioChannelCommand::Describe(Fields& fields) {
  fields.Add("_action", _action);
  auto containers = fields.Add("_audioContainers", _audioContainers);
  // Stop draws no sound, so it alone may have an empty list. `_action` has to be bound before this
  // test reads it.
  if (_action != Action::Stop) containers.NonEmpty();
}

Task<> AudioChannelCommand::Run(AudioTrackerBehavior& channel, const ActionRun& run) const {
  // A one-off sound is dropped in an immediate run, and the channel is left as it was: a loop
  // already on it plays on.
  if (_action == Action::PlayOnce && run.isImmediate) return {};
  if (_action == Action::Stop) {
    channel.Stop();
  } else {
    channel.Play(*RandomItem(_audioContainers), run.commonArgs.audioManager, _action == Action::PlayLoop);
  }
  if (!channel.isPlaying()) return {};
  // The wait holds a handle, so it also ends when the channel is destroyed.
  return WaitWhile([channel = Handle(channel)] { return channel && channel->isPlaying(); });
}

std::vector<CustomError> AudioChannelCommand::Validate(bool isWaitedFor) const {
  return ActionRules::CheckEnds(isWaitedFor, _action == Action::PlayLoop);
}

void AudioTrackerBehaviorAction::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  fields.Add("_trackerBehavior", _trackerBehavior).Required();
  _command.Describe(fields);
}

void AudioTrackerBehaviorActionAt::Describe(Fields& fields) {
  TriggeredActionWithTarget::Describe(fields);
  _command.Describe(fields);
}

Task<> AudioTrackerBehaviorActionAt::PlayAction(ActionRun run) {
  if (run.target->isTransform()) return _command.Run(ChannelOf(run.target->transform()->entity()), run);
  Log::Error("Root transform is not set");
  return {};
}

}  // namespace Vozira
