#pragma once

#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/scene/handle.h"
#include "engine/scene/system.h"

namespace Engine {

class AudioSource;

/// Owns the mixer, and moves the playing sources through their clips on the app's own clock.
class AudioSystem : public System {
 public:
  AudioSystem();

  /// Sounds that start from now on go to this mixer. Null, as at the start, is silence.
  void SetMixer(std::unique_ptr<IMixer> mixer);

  /// In the order in which they started.
  const std::vector<Handle<AudioSource>>& playing() const { return _playing; }

  void Run(Phase phase) override;

 private:
  friend class AudioSource;

  std::unique_ptr<IMixer> _mixer;
  std::vector<Handle<AudioSource>> _playing;
  VoiceId _lastVoice = 0;
};

}  // namespace Engine
