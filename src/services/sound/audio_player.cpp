/*
 * Chooses a sound's name, draws its volume, pitch and delay, and has SoundManager create it. The
 * element is kept in m_AudioElement, through which Pause and the next cut reach the sound played
 * last.
 */
#include "services/sound/audio_player.h"

#include "engine/content/fields.h"
#include "services/sound/sound_manager.h"

namespace Brimvale {

void AudioPlayer::Describe(Fields& fields) {
  fields.Add("m_Audios", m_Audios);
  fields.Add("m_Order", m_Order);
  fields.Add("m_Volume", m_Volume);
  fields.Add("m_Pitch", m_Pitch);
  fields.Add("m_Delay", m_Delay);
  fields.Add("m_Distance", m_Distance);
  fields.Add("m_Loop", m_Loop);
  fields.Add("m_Gui", m_Gui);
  fields.Add("m_Music", m_Music);
  fields.Add("m_StartPauseStopTime", m_StartPauseStopTime);
  fields.Add("m_CutPrevAudio", m_CutPrevAudio);
}

Option<AudioElement> AudioPlayer::Play(Transform& destination) {
  if (m_Audios.empty()) return None;
  // Sequential order goes from the initial -1 to 0 and wraps around: three sounds give 0, 1, 2, 0.
  m_LastIndex = m_Order == AudioPlayerOrder::Sequential ? (m_LastIndex + 1) % GetCount() : Random::Range(0, GetCount());
  return Some(CreateAudioElement(At(m_Audios, m_LastIndex), destination));
}

AudioElement AudioPlayer::CreateAudioElement(const std::string& type, Transform& destination) {
  // Must precede the creation: the new sound becomes a child of the destination and would be
  // stopped too.
  if (m_CutPrevAudio) CutPreviousSounds(destination.entity());
  m_AudioElement = Some(SoundManager::Instance()->CreateAudioElement(type, destination, DrawParameters()));
  return *m_AudioElement;
}

void AudioPlayer::Pause(bool value) const {
  if (m_AudioElement) m_AudioElement->Pause(value);
}

std::vector<Audio_Parameter> AudioPlayer::DrawParameters() const {
  std::vector<Audio_Parameter> parameters{Audio_Volume{m_Volume.Random(), AudioVolumeType::Clip},
                                          Audio_Pitch{m_Pitch.Random()}, Audio_DistancePrm{m_Distance}};
  if (m_Loop) parameters.emplace_back(Audio_Loop{});
  if (m_Gui) parameters.emplace_back(Audio_Gui{});
  parameters.emplace_back(Audio_Delay{m_Delay.Random()});
  // Sounds that do not loop keep the default time of 0.3 seconds.
  if (m_Loop) parameters.emplace_back(Audio_PauseStopTime{m_StartPauseStopTime});
  if (m_Music) parameters.emplace_back(Audio_Music{});
  return parameters;
}

void AudioPlayer::CutPreviousSounds(const Entity& destination) const {
  // The last sound may belong to another destination, where the loop below would not find it. That
  // loop also stops sounds which other players started on this destination's direct children.
  if (m_AudioElement) m_AudioElement->Stop();
  for (const Entity* child : destination.children()) {
    for (AudioController* playing : child->GetComponents<AudioController>()) playing->Stop();
  }
}

}  // namespace Brimvale
