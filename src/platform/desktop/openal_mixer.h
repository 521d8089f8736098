#pragma once

#include <memory>

#include "engine/audio/mixer.h"

namespace Engine {

/// Plays through the system's sound device. Null when there is none, which is no error.
std::unique_ptr<IMixer> MakeOpenAlMixer();

}  // namespace Engine
