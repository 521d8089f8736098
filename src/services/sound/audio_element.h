#pragma once

#include <vector>

#include "engine/scene/entity.h"
#include "services/sound/audio_controller.h"

namespace Brimvale {

/// A caller's hold on one played sound. Once the sound is over, every call does nothing.
class AudioElement {
 public:
  explicit AudioElement(AudioController& controller) : m_Audio(controller) {}

  void SetParameter(Audio_Parameter parameter);
  void Stop() const;
  void Pause(bool isPaused) const;
  bool IsFinished() const { return !m_Audio || m_Audio->entity().isDoomed(); }
  /// Starts the sound now. Null if it is over.
  AudioController* PrecacheController() const;

  /// Those of one kind, in the order in which they were set.
  template <class Kind>
  std::vector<Kind> GetParameters() const {
    std::vector<Kind> found;
    if (IsFinished()) return found;
    for (const Audio_Parameter& parameter : m_Parameters) {
      if (const Kind* match = std::get_if<Kind>(&parameter)) found.push_back(*match);
    }
    return found;
  }

 private:
  Handle<AudioController> m_Audio;
  std::vector<Audio_Parameter> m_Parameters;
};

}  // namespace Brimvale
