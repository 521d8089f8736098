#pragma once

#include <cstdint>

#include "core/namespaces.h"

namespace Engine {

class AudioClip;

/// Names one playing of a clip. Never used twice.
using VoiceId = std::uint64_t;

/// What can change while a clip plays.
struct VoiceSettings {
  float volume = 1;  ///< From 0 to 1.
  float pan = 0;     ///< From -1, left, to 1, right.
  float pitch = 1;   ///< A factor of speed: 2 is an octave up and half as long.
  bool loop = false;

  bool operator==(const VoiceSettings&) const = default;
};

/// Makes clips heard. The game never asks it anything, so it plays the same with any mixer or none. A voice ends by
/// itself with its clip; calls for one that has ended are ignored.
class IMixer {
 public:
  virtual ~IMixer() = default;

  /// The clip need not outlive the call.
  virtual void Start(VoiceId voice, const AudioClip& clip, double fromSeconds, const VoiceSettings& settings) = 0;
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
};

/// The mixer of an app without a sound device.
class NullMixer final : public IMixer {
 public:
  void Start(VoiceId, const AudioClip&, double, const VoiceSettings&) override {}
  void Change(VoiceId, const VoiceSettings&) override {}
  void Stop(VoiceId) override {}
};

}  // namespace Engine
