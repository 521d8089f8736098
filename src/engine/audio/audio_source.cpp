/*
 * Tracks a source's position in its clip separately from the mixer voice that makes it heard. Play
 * lists the source with the AudioSystem and starts a voice unless the app is paused; Advance moves
 * the position and loops or ends the clip. Setting changes pass through ApplySettings, which
 * limits them before they reach the voice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/content/fields.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

constexpr float kMaxPitch = 8;

/// A value that is not a number counts as 0, which is silent, centred and still.
float Limit(float value, float least, float most) { return std::isnan(value) ? 0 : std::clamp(value, least, most); }

}  // namespace

void AudioSource::Describe(Fields& fields) {
  fields.Add("clip", _clip);
  fields.Add("volume", _settings.volume);
  fields.Add("pan", _settings.pan);
  fields.Add("pitch", _settings.pitch);
  fields.Add("loop", _settings.loop);
  fields.Add("playOnCreation", _playOnCreation);
}

void AudioSource::SetClip(AssetRef<AudioClip> clip) {
  if (clip == _clip) return;
  // Also resets the position, so the new clip starts from its beginning.
  Stop();
  _clip = std::move(clip);
}

void AudioSource::Change(auto VoiceSettings::* setting, auto value) {
  if (std::exchange(_settings.*setting, value) != value) ApplySettings();
}

void AudioSource::SetVolume(float volume) { Change(&VoiceSettings::volume, volume); }
void AudioSource::SetPan(float pan) { Change(&VoiceSettings::pan, pan); }
void AudioSource::SetPitch(float pitch) { Change(&VoiceSettings::pitch, pitch); }
void AudioSource::SetLoop(bool loop) { Change(&VoiceSettings::loop, loop); }

void AudioSource::Play() {
  if (!_clip || !isActiveAndEnabled()) return;
  // Playing again restarts the clip, whereas after Pause the flag is already false and the
  // position is kept.
  if (_isPlaying) Stop();
  _isPlaying = true;
  AudioSystem& audio = Use<AudioSystem>();
  audio._playing.push_back(this);
  ++audio._soundsBegun;
  // While the app is paused the source only counts as playing; OnPause starts its voice later.
  if (!Runtime::Current().isPaused()) StartVoice();
}

void AudioSource::Pause() {
  if (!std::exchange(_isPlaying, false)) return;
  std::erase(Use<AudioSystem>()._playing, this);
  StopVoice();
}

void AudioSource::Stop() {
  Pause();
  _seconds = 0;
}

void AudioSource::OnEnable() {
  ApplySettings();
  if (_playOnCreation) Play();
}

void AudioSource::OnPause(bool isPaused) {
  // Stopping first means a repeated resume never leaves two voices for one source.
  StopVoice();
  if (_isPlaying && !isPaused) StartVoice();
}

void AudioSource::Advance(float seconds) {
  // At pitch 2, half a second of game time moves one second into the clip.
  _seconds += seconds * _settings.pitch;
  if (_clip && _seconds < _clip->length()) return;
  if (_clip && _settings.loop) {
    // Keeps the overshoot: 2.3 seconds into a clip of 2 becomes 0.3.
    _seconds = std::fmod(_seconds, _clip->length());
    return;
  }
  // The device lags behind our clock, so the voice is left to play its last moments.
  _voice = None;
  Stop();
}

void AudioSource::ApplySettings() {
  _settings.volume = Limit(_settings.volume, 0, 1);
  _settings.pan = Limit(_settings.pan, -1, 1);
  _settings.pitch = Limit(_settings.pitch, 0, kMaxPitch);
  if (_voice) Use<AudioSystem>()._mixer->Change(*_voice, _settings);
}

void AudioSource::StartVoice() {
  AudioSystem& audio = Use<AudioSystem>();
  // Each start takes a new id, so a resumed source does not reuse that of its stopped voice.
  _voice = ++audio._lastVoice;
  audio._mixer->Start(*_voice, *_clip, _seconds, _settings);
}

void AudioSource::StopVoice() {
  if (const Option<VoiceId> voice = _voice.Take()) Use<AudioSystem>()._mixer->Stop(*voice);
}

}  // namespace Engine
