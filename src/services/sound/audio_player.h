#pragma once

#include <string>
#include <vector>

#include "core/min_max.h"
#include "services/sound/audio_element.h"

namespace Brimvale {

enum class AudioPlayerOrder { Random, Sequential };

/// A field of content that plays one of several named sounds, a little different each time.
class AudioPlayer {
 public:
  AudioPlayer() = default;
  explicit AudioPlayer(std::string sound) : m_Audios{std::move(sound)} {}

  void Describe(Fields& fields);

  /// None when it has no sounds.
  Option<AudioElement> Play(Transform& destination);
  AudioElement CreateAudioElement(const std::string& type, Transform& destination);
  /// Concerns the sound that it played last.
  void Pause(bool value) const;

  int GetCount() const { return static_cast<int>(m_Audios.size()); }
  /// Of the sound played last; -1 before the first.
  int GetIndex() const { return m_LastIndex; }
  float distance() const { return m_Distance; }

 private:
  std::vector<Audio_Parameter> DrawParameters() const;
  void CutPreviousSounds(const Entity& destination) const;

  std::vector<std::string> m_Audios;
  AudioPlayerOrder m_Order = AudioPlayerOrder::Random;
  MinMaxFloat m_Volume{1, 1};
  MinMaxFloat m_Pitch{1, 1};
  MinMaxFloat m_Delay{0, 0};
  float m_Distance = kDefaultAudioDistance;
  bool m_Loop = false;
  bool m_Gui = false;
  bool m_Music = false;
  float m_StartPauseStopTime = kDefaultAudioFadeSeconds;
  bool m_CutPrevAudio = false;

  int m_LastIndex = -1;
  Option<AudioElement> m_AudioElement;
};

}  // namespace Brimvale
