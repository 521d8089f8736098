/*
 * Binds the audio settings for the whole game as one optional field.
 */
#include "game/flow/global_settings.h"

#include "engine/content/fields.h"

namespace Vozira {

void GlobalSettings::Describe(Fields& fields) { fields.Add("_audioSettings", _audioSettings); }

}  // namespace Vozira
