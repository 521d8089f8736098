/*
 * Declares the registration of tweening components, needing only a forward-declared registry.
 */
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterTweening(TypeRegistry& types);

}  // namespace Engine
