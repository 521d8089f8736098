#pragma once

#include <string>
#include <vector>

#include "engine/content/template.h"
#include "services/sound/audio_element.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// Gives a sound's name a clip, or else the name of another file.
struct CustomSound {
  void Describe(Fields& fields);

  std::string m_SoundEnum;
  AssetRef<AudioClip> m_AudioClip;
  std::string m_FileName;
};

/// Plays the short sounds of the interface by name. The house has an audio manager of its own.
class SoundManager final : public InstanceSceneBehaviour<SoundManager> {
 public:
  void Describe(Fields& fields) override;

  /// The sound is a child of `destination`, and starts at its first update. An unknown name is silent.
  AudioElement CreateAudioElement(const std::string& path, Transform& destination,
                                  const std::vector<Audio_Parameter>& parameters = {});
  /// From the last entry of that name, or else from "resources/Audio/". Null when there is none.
  AssetRef<AudioClip> GetAudioClip(const std::string& type) const;

 private:
  std::vector<CustomSound> m_NullSounds;
  AssetRef<Template> m_AudioControllerTemplate;
};

/// The click of the services' buttons. Give a destination that stays active until it has been heard.
void PlayButtonClick(Transform& destination);

}  // namespace Brimvale
