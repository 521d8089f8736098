/*
 * Creates sounds from a template entity and resolves their names to clips. CreateAudioElement only
 * builds the entity and applies the parameters; the clip is looked up later, when the controller
 * calls GetAudioClip.
 */
#include "services/sound/sound_manager.h"

#include "engine/content/fields.h"
#include "services/assets/resources.h"

namespace Brimvale {

void CustomSound::Describe(Fields& fields) {
  fields.Add("m_SoundEnum", m_SoundEnum).NonEmpty();
  fields.Add("m_AudioClip", m_AudioClip);
  fields.Add("m_FileName", m_FileName);
}

void SoundManager::Describe(Fields& fields) {
  fields.Add("m_NullSounds", m_NullSounds);
  fields.Add("m_AudioControllerTemplate", m_AudioControllerTemplate).Required();
}

AudioElement SoundManager::CreateAudioElement(const std::string& path, Transform& destination,
                                              const std::vector<Audio_Parameter>& parameters) {
  Entity& sound =
      m_AudioControllerTemplate->Instantiate({.parent = &destination.entity(), .name = Some("Audio_" + path)});
  auto& controller = sound.RequireComponent<AudioController>();
  // Before the parameters, whose setters need the source that this call finds.
  controller.Construct(path);
  AudioElement element(controller);
  for (const Audio_Parameter& parameter : parameters) element.SetParameter(parameter);
  return element;
}

AssetRef<AudioClip> SoundManager::GetAudioClip(const std::string& type) const {
  // Searches from the back, so that a later entry overrides an earlier one of the same name.
  const auto entry = std::ranges::find(m_NullSounds.rbegin(), m_NullSounds.rend(), type, &CustomSound::m_SoundEnum);
  const bool hasEntry = entry != m_NullSounds.rend();
  if (hasEntry && entry->m_AudioClip) return entry->m_AudioClip;
  // An entry without a clip redirects to its file: the file name "Tap" loads "Audio/Tap.wav".
  // Without an entry the sound's own name is used.
  return LoadResource<AudioClip>("Audio/" + (hasEntry ? entry->m_FileName : type) + ".wav");
}

void PlayButtonClick(Transform& destination) {
  SoundManager::Instance()->CreateAudioElement("ButtonClick", destination);
}

}  // namespace Brimvale
