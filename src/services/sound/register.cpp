/*
 * Makes the sound components known to the type registry.
 */
#include "services/sound/register.h"

#include "services/sound/sound_manager.h"

namespace Brimvale {

void RegisterSound(TypeRegistry& types) { types.AddComponents<SoundManager, AudioController>(); }

}  // namespace Brimvale
