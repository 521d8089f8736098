/*
 * Forwards a caller's requests to the controller for as long as its sound lasts.
 */
#include "services/sound/audio_element.h"

namespace Brimvale {

void AudioElement::SetParameter(Audio_Parameter parameter) {
  if (!IsFinished()) m_Audio->Apply(m_Parameters.emplace_back(std::move(parameter)));
}

void AudioElement::Stop() const {
  if (!IsFinished()) m_Audio->Stop();
}

void AudioElement::Pause(bool isPaused) const {
  if (!IsFinished()) m_Audio->Pause(isPaused);
}

AudioController* AudioElement::PrecacheController() const {
  if (!IsFinished()) m_Audio->Precache();
  // Asked again, because Precache destroys the sound when it finds no clip.
  return IsFinished() ? nullptr : m_Audio.get();
}

}  // namespace Brimvale
