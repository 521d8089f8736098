/*
 * Builds a running object that creates an audio track from the container, the place and the
 * optional range settings, and loops it at once.
 */
#include "game/toys/ambient_sound.h"

#include "engine/content/fields.h"

namespace Vozira {

void AmbientSound::Describe(Fields& fields) {
  InteractableObjectBase::Describe(fields);
  fields.Add("_ambientAudio", _ambientAudio).Required();
  fields.Add("_audioTransform", _audioTransform).Required();
  fields.Add("_rangeSettings", _rangeSettings);
}

std::unique_ptr<ObjectInit> AmbientSound::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<AmbientSoundInit>(*this, args);
}

AmbientSoundInit::AmbientSoundInit(const AmbientSound& sound, const ObjectInitArgs& args)
    : ObjectInit(args),
      _track(
          audio().CreateAudio(*sound._audioTransform, *sound._ambientAudio, {.rangeSettings = sound._rangeSettings})) {
  // Without a track the object still exists, only silent.
  if (_track) _track->PlayLoop();
}

}  // namespace Vozira
