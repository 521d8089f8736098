#pragma once

#include <string>

#include "pack/sound_recipe.h"

namespace Pack {

/// The recipe as a WAV file of one 16-bit channel.
std::string RenderSound(const SoundRecipe& recipe);

}  // namespace Pack
