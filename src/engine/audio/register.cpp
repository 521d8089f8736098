/*
 * Makes audio sources known as components and the clip check as a content rule.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_rule.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterAudio(TypeRegistry& types) {
  types.AddComponents<AudioSource>();
  types.Add<ContentRule, ClipRule>();
}

}  // namespace Engine
