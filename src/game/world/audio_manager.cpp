/*
 * Makes the sounds of a game scene and works out how each is heard from its place in the camera's
 * view. Initialize must come before CreateAudio, which needs the cache. Sounds given to
 * AddToUpdateLoop are updated once per late update until they are no longer going on.
 */
#include "game/world/audio_manager.h"

#include "core/sequences.h"
#include "engine/audio/audio_source.h"
#include "engine/content/fields.h"
#include "engine/render/camera.h"
#include "game/world/audio_range.h"
#include "game/world/audio_tracker.h"
#include "game/world/game_camera.h"

namespace Vozira {
namespace {

/// From the middle of the view to an edge, as a share of its width.
constexpr float kEdge = 0.5f;

}  // namespace

void AudioTrackerSettings::Describe(Fields& fields) {
  fields.Add("_audioPan", audioPan);
  fields.Add("_audioVolume", audioVolume);
  fields.Add("_offScreenDistance", offScreenDistance);
}

void AudioManager::Describe(Fields& fields) { fields.Add("_settings", _settings); }

void AudioManager::Initialize(BundleCache cache, IGameCamera& cameraController) {
  _cache = std::move(cache);
  _camera = cameraController.MainCamera();
  _clips = _cache->LoadAllAudioClips();
}

void AudioManager::OnLateUpdate() {
  for (const auto& sound : _currentlyPlayingAudio) {
    sound->Update();
    // A count of one means that only this list still holds the sound, so nobody could play it
    // again. This must happen before the erase below, which lets go of that last reference.
    if (!sound->isGoingOn() && sound.use_count() == 1) sound->Dispose();
  }
  std::erase_if(_currentlyPlayingAudio, [](const auto& sound) { return !sound->isGoingOn(); });
}

std::shared_ptr<IAudioTrackControl> AudioManager::CreateAudio(Transform& target, const AudioContainer& container,
                                                              const AudioOverrides& overrides) {
  // Loaded first, so that a missing clip leaves the target without a useless source.
  const Option<AssetRef<AudioClip>> clip = _cache->LoadAudioClip(container.sound().address());
  if (!clip) return nullptr;
  const bool addsSource = overrides.existingSource == nullptr;
  AudioSource& source = addsSource ? target.entity().AddComponent<AudioSource>() : *overrides.existingSource;
  source.SetPlayOnCreation(false);
  source.SetClip(*clip);
  source.SetPitch(container.pitch());
  return std::make_shared<AudioTracker>(*this, source, addsSource, container.volume(),
                                        overrides.rangeSettings ? overrides.rangeSettings : container.rangeSettings());
}

Hearing AudioManager::Hear(Vector2 position, const IAudioRangeSettings* range) const {
  // Without a camera, or above or below the view, the result is a default Hearing; only sideways
  // distance fades.
  if (!_camera) return {};
  const Rect view = _camera->viewRect();
  if (position.y < view.yMin() || position.y > view.yMax()) return {};

  float width = view.width;
  float fadeDistance = _settings.offScreenDistance;
  if (const auto* stretched = dynamic_cast<const AudioRangeMultiplier*>(range)) {
    width *= stretched->distanceMultiplier;
  } else if (const auto* fixed = dynamic_cast<const AudioRangeDistance*>(range)) {
    width = 2 * fixed->distanceFromCenter;
    // The distance over which it fades is in world units as well, measured in the same widths as its place, so that
    // it carries as far on a narrow screen as on a wide one.
    if (fixed->overrideFadeOutDistance) fadeDistance = *fixed->overrideFadeOutDistance / width;
  }

  // Places are shares of the width, 0 being the middle. In a view 20 wide, a source 5 to the right
  // has offset 0.25 and beyondEdge -0.25, so volume is taken at 0.5 and pan at 0.75 of their
  // ranges.
  const float offset = (position.x - view.center().x) / width;
  const float beyondEdge = std::abs(offset) - kEdge;
  const float pan = _settings.audioPan.Lerp(offset + kEdge);
  if (beyondEdge <= 0) return {_settings.audioVolume.Lerp(-beyondEdge / kEdge), pan};
  // Fades from the minimum volume to silence: 0.1 beyond the edge with a fadeDistance of 0.2 gives
  // half the minimum. A fadeDistance of zero never reaches the division.
  return {beyondEdge < fadeDistance ? _settings.audioVolume.min * (1 - beyondEdge / fadeDistance) : 0, pan};
}

void AudioManager::AddToUpdateLoop(std::shared_ptr<AudioTracker> sound) {
  // A sound already listed is not added twice, which would update it twice a frame.
  if (!ContainsItem(_currentlyPlayingAudio, sound)) _currentlyPlayingAudio.push_back(std::move(sound));
}

}  // namespace Vozira
