#pragma once

#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "services/sound/audio_parameters.h"

namespace Brimvale {

/// A volume that moves to its target in whole steps, so that it arrives exactly. It starts at full.
class AudioIntervalMover {
 public:
  static constexpr int kMax = 100000;

  void Set(float value);
  /// Jumps there.
  void SetInitial(float value);
  void SetTime(float seconds) { m_Time = seconds; }
  /// False when it was there already.
  bool Move(float seconds);

  float Get() const { return static_cast<float>(m_Cur) / kMax; }
  int GetInt() const { return m_Cur; }
  int GetTarget() const { return m_Target; }

 private:
  int m_Cur = kMax;
  int m_Target = kMax;
  float m_Time = kDefaultAudioFadeSeconds;  ///< For the whole range.
};

/// Plays one named sound through the source beside it, and destroys its entity when the sound is over.
class AudioController final : public Component {
 public:
  /// Call it before anything else: the entity may be inactive, so no hook can be relied on.
  void Construct(std::string audioName);
  void Apply(const Audio_Parameter& parameter);

  /// The layer fades there.
  void SetVolume(float volume, AudioVolumeType type);
  void SetVolumeInterpolationTime(float seconds, AudioVolumeType type) { layer(type).mover.SetTime(seconds); }
  void SetStopPauseInterpolationTime(float seconds) { m_PauseStopVolumeMover.SetTime(seconds); }
  void SetPitch(float pitch) { m_Source->SetPitch(std::max(pitch, 0.f)); }
  void SetLoop(bool loop) { m_Source->SetLoop(loop); }
  void SetDelay(float seconds) { m_Delay = seconds; }
  void SetGui(bool isGui) { m_NoDistance = isGui; }
  void SetMusic(bool isMusic) { m_Music = isMusic; }
  void SetDistancePrm(float distance);
  void SetDistanceMethod(AudioControllerDistanceMethod method);

  bool IsLoop() const { return m_Source->loop(); }
  bool isMusic() const { return m_Music; }
  /// Seconds; 0 until the clip is loaded.
  float GetLength() const { return isLoaded() ? m_Source->clip()->length() : 0; }

  /// Fades out and ends.
  void Stop();
  /// A paused sound goes on silently.
  void Pause(bool isPaused);
  /// Starts it now, whatever is left of its delay.
  void Precache();

  void OnUpdate() override;

 private:
  struct Layer {
    float volume = 1;
    AudioIntervalMover mover;
  };

  Layer& layer(AudioVolumeType type) { return _layers[static_cast<std::size_t>(type)]; }
  bool isLoaded() const { return m_Source->clip() != nullptr; }
  void LoadClip();
  float DistanceFactor() const;
  void JumpToDistanceFactor() { layer(AudioVolumeType::Distance).mover.SetInitial(DistanceFactor()); }
  void ApplyVolume();
  void SelfDestroy();

  std::string m_AudioName;
  Handle<AudioSource> m_Source;
  float m_Delay = 0;
  bool m_Stoping = false;
  bool m_Pausing = false;
  std::array<Layer, 3> _layers;
  AudioIntervalMover m_PauseStopVolumeMover;
  float m_DistancePrm = kDefaultAudioDistance;
  AudioControllerDistanceMethod m_DistanceMethod = [](Vector3, float) { return 1.f; };
  bool m_NoDistance = false;
  bool m_Music = false;
};

}  // namespace Brimvale
