/*
 * Declares the registration of animation types, needing only a forward-declared `TypeRegistry`.
 */
#pragma once

namespace Engine {

class TypeRegistry;

void RegisterAnimation(TypeRegistry& types);

}  // namespace Engine
