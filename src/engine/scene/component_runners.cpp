/*
 * Runs an action on those components of an entity whose dynamic type is exactly the one given,
 * passing over its subclasses.
 */
#include "engine/scene/component_runners.h"

#include "core/log.h"

namespace Brimvale::Misc {

void Run(Handle<const Entity> entity, const std::function<void(Component&)>& action, const std::type_info& type) {
  if (!entity) return Log::Error("component == null on static run");
  Run<Component>(entity, [&](Component& component) {
    if (typeid(component) == type) action(component);
  });
}

}  // namespace Brimvale::Misc
