/*
 * Lists the fields of a sound's settings and draws a pitch between its two limits, anew on every
 * call.
 */
#include "game/world/audio_container.h"

#include "core/random.h"
#include "engine/content/fields.h"

namespace Vozira {

void AudioContainer::Describe(Fields& fields) {
  fields.Add("_sound", _sound);
  fields.Add("_volume", _volume);
  fields.Add("_minPitch", _minPitch);
  fields.Add("_maxPitch", _maxPitch);
  fields.Add("_rangeSettings", _rangeSettings);
}

float AudioContainer::pitch() const { return Random::Range(_minPitch, _maxPitch); }

}  // namespace Vozira
