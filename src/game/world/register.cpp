#include "game/world/register.h"

#include "game/world/audio.h"

namespace Vozira {

void RegisterWorld(TypeRegistry& types) { types.AddAssets<AudioContainer>(); }

}  // namespace Vozira
