// Copying and comparing the colour setting that the particle actions hold.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_values.h"

namespace Vozira::TriggeredActionExts {

/// Only the fields that its mode uses. A RandomColor setting becomes its plain colour.
ParticleColor DeepCopy(const ParticleColor& setting);

/// A line such as "colorMin: a -> b" for each used field that differs, or one line when the modes do.
std::vector<std::string> GetDiff(const ParticleColor& a, const ParticleColor& b);

}  // namespace Vozira::TriggeredActionExts
