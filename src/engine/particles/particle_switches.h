#pragma once

#include "engine/particles/particle_system.h"

namespace Brimvale::Misc {

/// Switches the emission of the system and of those on its direct children. A child without one is skipped.
void EnableEmission(ParticleSystem& particle, bool value);

inline void EnableRenderer(ParticleSystem& particle, bool value) { particle.SetVisible(value); }
inline bool IsEnabledRenderer(const ParticleSystem& particle) { return particle.isVisible(); }
inline void EmitionRateOverTime(ParticleSystem& particle, float value) { particle.settings().rateOverTime = value; }
inline void SetStartSize(ParticleSystem& particle, float min, float max) { particle.settings().startSize = {min, max}; }

inline Color GetStartColor(const ParticleSystem& particle) { return particle.settings().startColor.color; }
inline void SetStartColor(ParticleSystem& particle, Color color) { particle.settings().startColor = color; }
// These two leave the colour's mode as it is.
inline void SetStartColorMin(ParticleSystem& particle, Color color) { particle.settings().startColor.colorMin = color; }
inline void SetStartColorMax(ParticleSystem& particle, Color color) { particle.settings().startColor.colorMax = color; }

}  // namespace Brimvale::Misc
