/*
 * Turns a state's choice into playback. One kind hands a container picked at random to a tracker;
 * the other drives up to three tracks of its own from a boolean. Both use the context's immediate
 * flag to keep short sounds out of a restore, while loops still start.
 */
#include "core/lists.h"
#include "game/states/kinds/register.h"
#include "game/states/kinds/state_bases.h"
#include "game/world/audio_tracker_behavior.h"
#include "game/world/lazy_sound.h"

namespace Vozira {
namespace {

/// Sounds to pick one from. None means silence.
struct SoundChoice {
  void Describe(Fields& fields) {
    fields.Add("_playRandomContainer", playRandomContainer);
    fields.Add("_loop", loop);
  }

  std::vector<AssetRef<AudioContainer>> playRandomContainer;
  bool loop = false;
};

/// Plays the chosen sound on a channel. Only a loop is started by a restore.
class AudioTrackerBehaviourState final : public ObjectState<SoundChoice> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_tracker", _tracker).Required();
  }

 private:
  void SetStateEnabled(const SoundChoice& choice, const StateContext& context) override {
    // The test for an empty list also guards the random pick below. When applied immediately, a
    // choice without a loop stops the tracker instead of leaving its earlier sound on.
    if (choice.playRandomContainer.empty() || (context.isImmediately && !choice.loop)) {
      _tracker->Stop();
    } else {
      // Drawn anew on each call, so a retest with the same outcome may pick another container.
      _tracker->Play(*RandomItem(choice.playRandomContainer), context.object.audio(), choice.loop);
    }
  }

  Handle<AudioTrackerBehavior> _tracker;
};

/// Loops one sound while true, and marks the start and the finish with two others. Each is optional.
class PlayAudioState final : public ObjectState<bool> {
 public:
  void Describe(Fields& fields) override {
    ObjectState::Describe(fields);
    fields.Add("_startAudioContainer", _startAudioContainer);
    fields.Add("_stayAudioContainer", _stayAudioContainer);
    fields.Add("_finishAudioContainer", _finishAudioContainer);
  }

  // Must run before the first test, which already uses these sounds, and after the references have
  // been read.
  void Initialize(ObjectInit& object) override {
    _start = LazySound(object.audio(), object.transform(), _startAudioContainer);
    _stay = LazySound(object.audio(), object.transform(), _stayAudioContainer);
    _finish = LazySound(object.audio(), object.transform(), _finishAudioContainer);
  }

 private:
  void SetStateEnabled(const bool& isOn, const StateContext& context) override {
    // Comes before the early return, so that a restore to true starts the loop. A sound without a
    // track is skipped.
    if (IAudioTrackControl* stay = _stay.track()) isOn ? stay->PlayLoop() : stay->StopAudio();
    if (context.isImmediately) return;
    // The two are opposites: switching on plays the start and cuts off a finish that is still
    // sounding, and switching off does the reverse.
    PlayOrStop(_start, isOn);
    PlayOrStop(_finish, !isOn);
  }

  static void PlayOrStop(LazySound& sound, bool plays) {
    if (IAudioTrackControl* track = sound.track()) plays ? track->PlayOnce() : track->StopAudio();
  }

  AssetRef<AudioContainer> _startAudioContainer;
  AssetRef<AudioContainer> _stayAudioContainer;
  AssetRef<AudioContainer> _finishAudioContainer;
  LazySound _start;
  LazySound _stay;
  LazySound _finish;
};

}  // namespace

void RegisterSoundStates(TypeRegistry& types) { types.Add<IObjectState, AudioTrackerBehaviourState, PlayAudioState>(); }

}  // namespace Vozira
