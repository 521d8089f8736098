#pragma once

#include "core/option.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace Engine {

/// Plays one clip at a time; an entity may have several. It keeps its own time, so it starts and ends at the same
/// frames whether or not anything can be heard. Disabling it, or deactivating its entity, stops it.
class AudioSource : public Component {
 public:
  void Describe(Fields& fields) override;

  const AssetRef<AudioClip>& clip() const { return _clip; }
  /// Another clip stops the one that plays.
  void SetClip(AssetRef<AudioClip> clip);

  // These take effect at once, within the ranges of VoiceSettings.
  float volume() const { return _settings.volume; }
  void SetVolume(float volume);
  float pan() const { return _settings.pan; }
  void SetPan(float pan);
  float pitch() const { return _settings.pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _settings.loop; }
  void SetLoop(bool loop);

  /// Whether it plays each time that it becomes active and enabled. True unless set.
  bool playOnCreation() const { return _playOnCreation; }
  void SetPlayOnCreation(bool play) { _playOnCreation = play; }

  /// Goes on after a `Pause`, and otherwise starts from the beginning. Does nothing without a clip, or unless active
  /// and enabled.
  void Play();
  void Pause();
  void Stop();

  /// True from `Play` until the clip ends, is paused or is stopped.
  bool isPlaying() const { return _isPlaying; }
  /// Seconds into the clip.
  float time() const { return static_cast<float>(_seconds); }

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnPause(bool isPaused) override;
  void OnFieldsChanged() override { ApplySettings(); }

 private:
  friend class AudioSystem;

  void Advance(float seconds);
  void Change(auto VoiceSettings::* setting, auto value);
  void ApplySettings();
  void StartVoice();
  void StopVoice();

  AssetRef<AudioClip> _clip;
  VoiceSettings _settings;
  bool _playOnCreation = true;

  bool _isPlaying = false;
  double _seconds = 0;
  Option<VoiceId> _voice;  ///< None while the app is paused, though the source still plays.
};

}  // namespace Engine
