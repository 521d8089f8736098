/*
 * Declares the one call that registers the audio types.
 */
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterAudio(TypeRegistry& types);

}  // namespace Engine
