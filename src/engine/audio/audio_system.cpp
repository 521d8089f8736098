/*
 * Keeps a mixer in place, even if handed null, and advances the playing sources.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/game_time.h"

namespace Engine {

AudioSystem::AudioSystem() : _mixer(std::make_unique<NullMixer>()) { RunAt(Phase::TimeUpdate); }

void AudioSystem::SetMixer(std::unique_ptr<IMixer> mixer) {
  _mixer = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
}

void AudioSystem::Run(Phase) {
  // Loops over a copy, so a change to the list during Advance is harmless.
  for (const Handle<AudioSource>& source : std::vector(_playing)) source->Advance(Time::unscaledDeltaTime());
}

}  // namespace Engine
