/*
 * Runs one sound from its delay to its destruction. Apply turns a parameter into a setter call;
 * OnUpdate counts the delay down, loads the clip, moves the volumes and ends the sound once the
 * source has stopped. The volume heard is the product of the pause/stop mover and the layers, so
 * one of them at zero silences it. Construct must come first, because it finds the source that the
 * others use.
 */
#include "services/sound/audio_controller.h"

#include "core/match.h"
#include "engine/scene/game_time.h"
#include "services/sound/sound_manager.h"

namespace Brimvale {
namespace {

/// Whatever the float, also NaN, the cast is sound.
int TruncateToRange(float units) {
  // NaN fails the comparison and gives 0. The cap is applied before the cast, since casting a
  // float too large for an int is undefined.
  return units > 0 ? static_cast<int>(std::min(units, float{AudioIntervalMover::kMax})) : 0;
}

}  // namespace

// Adding 0.5 before the cut rounds to the nearest step: 0.3 becomes 30000.
void AudioIntervalMover::Set(float value) { m_Target = TruncateToRange(value * kMax + 0.5f); }

void AudioIntervalMover::SetInitial(float value) {
  Set(value);
  m_Cur = m_Target;
}

bool AudioIntervalMover::Move(float seconds) {
  if (m_Cur == m_Target) return false;
  // With a time of 0.5 seconds, a frame of 0.25 seconds moves 50000 steps. At least 1 step is
  // taken, so that tiny frames still arrive; a time of 0 jumps.
  const int step = m_Time > 0 ? std::max(TruncateToRange(kMax * seconds / m_Time), 1) : kMax;
  m_Cur += std::clamp(m_Target - m_Cur, -step, step);
  return true;
}

void AudioController::Construct(std::string audioName) {
  m_AudioName = std::move(audioName);
  m_Source = entity().RequireComponent<AudioSource>();
  // With no clip, isLoaded() is false until LoadClip has found one.
  m_Source->SetClip(nullptr);
}

void AudioController::Apply(const Audio_Parameter& parameter) {
  Match(
      parameter, [&](const Audio_Pitch& pitch) { SetPitch(pitch.Value); },
      [&](const Audio_Volume& volume) { SetVolume(volume.Value, volume.VolumeType); },
      [&](const Audio_PauseStopTime& time) { SetStopPauseInterpolationTime(time.Value); },
      [&](const Audio_VolumeTime& time) { SetVolumeInterpolationTime(time.Value, time.VolumeType); },
      [&](const Audio_Loop& loop) { SetLoop(loop.Value); }, [&](const Audio_Delay& delay) { SetDelay(delay.Value); },
      [&](const Audio_Gui& gui) { SetGui(gui.Value); }, [&](const Audio_Music& music) { SetMusic(music.Value); },
      [&](const Audio_DistancePrm& distance) { SetDistancePrm(distance.Value); },
      [&](const Audio_DistanceMethod& method) { SetDistanceMethod(method.m_Method); });
}

void AudioController::SetVolume(float volume, AudioVolumeType type) {
  Layer& changed = layer(type);
  // The volume is stored beside the mover because LoadClip starts the mover from it, without a
  // fade.
  changed.volume = Clamp01(volume);
  changed.mover.Set(changed.volume);
  ApplyVolume();
}

void AudioController::SetDistancePrm(float distance) {
  m_DistancePrm = distance;
  JumpToDistanceFactor();
}

void AudioController::SetDistanceMethod(AudioControllerDistanceMethod method) {
  m_DistanceMethod = std::move(method);
  JumpToDistanceFactor();
}

void AudioController::Stop() {
  m_PauseStopVolumeMover.Set(0);
  m_Stoping = true;
  // Already silent or not yet started, it has nothing to fade. Otherwise OnUpdate destroys it when
  // the mover reaches 0.
  if (m_PauseStopVolumeMover.GetInt() == 0 || !isLoaded()) SelfDestroy();
}

void AudioController::Pause(bool isPaused) {
  if (m_Stoping) return;
  m_Pausing = isPaused;
  const float volume = isPaused ? 0 : 1;
  if (isLoaded()) return m_PauseStopVolumeMover.Set(volume);
  m_PauseStopVolumeMover.SetInitial(volume);
}

void AudioController::Precache() {
  // A sound paused before its start is not loaded until it is resumed.
  if (!isLoaded() && !m_Stoping && !m_Pausing) LoadClip();
}

void AudioController::OnUpdate() {
  const float seconds = Time::deltaTime();
  if (!isLoaded() && m_Delay > 0) {
    m_Delay -= seconds;
    return;
  }
  Precache();
  if (!isLoaded()) return;

  m_PauseStopVolumeMover.Move(seconds);
  if (m_Stoping && m_PauseStopVolumeMover.GetInt() == 0) return SelfDestroy();

  // Evaluated at each update, so the volume follows a sound that changes its position.
  if (m_DistanceMethod) layer(AudioVolumeType::Distance).mover.Set(DistanceFactor());
  for (Layer& each : _layers) each.mover.Move(seconds);
  ApplyVolume();
  if (!m_Source->isPlaying() && !m_Pausing) SelfDestroy();
}

void AudioController::LoadClip() {
  m_Source->SetClip(SoundManager::Instance()->GetAudioClip(m_AudioName));
  if (!isLoaded()) return SelfDestroy();

  // A loop fades in from silence over the pause/stop time; other sounds start at full.
  m_PauseStopVolumeMover.SetInitial(IsLoop() ? 0 : 1);
  m_PauseStopVolumeMover.Set(1);
  for (Layer& each : _layers) each.mover.SetInitial(each.volume);
  // Must follow the loop above, which also resets the Distance layer's mover.
  JumpToDistanceFactor();
  ApplyVolume();
  m_Source->Play();
}

float AudioController::DistanceFactor() const {
  return m_DistanceMethod && !m_NoDistance ? m_DistanceMethod(transform().position(), m_DistancePrm) : 1;
}

void AudioController::ApplyVolume() {
  float volume = m_PauseStopVolumeMover.Get();
  for (const Layer& each : _layers) volume *= each.mover.Get();
  m_Source->SetVolume(volume);
}

void AudioController::SelfDestroy() {
  // Makes later calls of Pause and Precache do nothing.
  m_Stoping = true;
  entity().Destroy();
}

}  // namespace Brimvale
