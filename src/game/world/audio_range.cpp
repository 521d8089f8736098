/*
 * Binds the two range settings to their content fields; both the distance and the multiplier are
 * marked as positive.
 */
#include "game/world/audio_range.h"

#include "engine/content/fields.h"

namespace Vozira {

void AudioRangeDistance::Describe(Fields& fields) {
  fields.Add("_distanceFromCenter", distanceFromCenter).Positive();
  fields.Add("_overrideFadeOutDistance", overrideFadeOutDistance);
}

void AudioRangeMultiplier::Describe(Fields& fields) {
  fields.Add("_distanceMultiplier", distanceMultiplier).Positive();
}

}  // namespace Vozira
