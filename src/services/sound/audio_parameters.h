// The ways to adjust one played sound.
#pragma once

#include <functional>
#include <variant>

#include "core/math.h"

namespace Brimvale {

/// The layers whose volumes are multiplied.
enum class AudioVolumeType { Clip, Master, Distance };

/// From a sound's world position and its distance parameter to a volume.
using AudioControllerDistanceMethod = std::function<float(Vector3, float)>;

inline constexpr float kDefaultAudioDistance = 12;
inline constexpr float kDefaultAudioFadeSeconds = 0.3f;

struct Audio_Pitch {
  float Value;
};
struct Audio_Volume {
  float Value;
  AudioVolumeType VolumeType;
};
/// Seconds that pausing and stopping take.
struct Audio_PauseStopTime {
  float Value;
};
/// Seconds that the layer takes over its whole range.
struct Audio_VolumeTime {
  float Value;
  AudioVolumeType VolumeType;
};
struct Audio_Loop {
  bool Value = true;
};
/// Seconds before it starts.
struct Audio_Delay {
  float Value;
};
/// Distance does not soften it.
struct Audio_Gui {
  bool Value = true;
};
struct Audio_Music {
  bool Value = true;
};
struct Audio_DistancePrm {
  float Value;
};
struct Audio_DistanceMethod {
  AudioControllerDistanceMethod m_Method;
};

using Audio_Parameter = std::variant<Audio_Pitch, Audio_Volume, Audio_PauseStopTime, Audio_VolumeTime, Audio_Loop,
                                     Audio_Delay, Audio_Gui, Audio_Music, Audio_DistancePrm, Audio_DistanceMethod>;

}  // namespace Brimvale
