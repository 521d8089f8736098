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
  /// How many times a source has begun to play, also while the app is paused or silent: a test hears a touch by it.
  std::size_t soundsBegun() const { return _soundsBegun; }

  void Run(Phase phase) override;

 private:
  friend class AudioSource;

  std::unique_ptr<IMixer> _mixer;
  std::vector<Handle<AudioSource>> _playing;
  VoiceId _lastVoice = 0;
  std::size_t _soundsBegun = 0;
};

}  // namespace Engine
