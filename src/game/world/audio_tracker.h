#pragma once

#include <memory>

#include "game/world/audio_container.h"
#include "game/world/audio_track.h"

namespace Vozira {

class AudioManager;

/// A sound of the game scene. While it plays, its manager keeps it alive and updates it.
class AudioTracker final : public IAudioTrackControl, public std::enable_shared_from_this<AudioTracker> {
 public:
  AudioTracker(AudioManager& manager, AudioSource& source, bool ownsSource, float maxVolume,
               std::shared_ptr<const IAudioRangeSettings> rangeSettings);

  void PlayOnce() override { Play(false); }
  void PlayLoop() override { Play(true); }
  void ResumeAudio();
  void PauseAudio() override;
  void StopAudio() override;
  Task<> WaitUntilSilent() override;
  void Dispose() override;

  /// A loop whose entity has been switched off waits for it to come back, and counts as going on.
  bool isGoingOn() const { return _isGoingOn && _source; }
  void Update();

 private:
  void Play(bool loop);
  void UpdateVolume() const;

  Handle<AudioManager> _manager;
  Handle<AudioSource> _source;
  bool _ownsSource;
  float _maxVolume;
  std::shared_ptr<const IAudioRangeSettings> _rangeSettings;
  bool _isGoingOn = false;
};

}  // namespace Vozira
