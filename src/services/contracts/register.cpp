/*
 * Makes this module's components and its content rule known to the type registry.
 */
#include "services/contracts/register.h"

#include "services/contracts/application_forwarders.h"
#include "services/contracts/local_config_values.h"

namespace Brimvale {

void RegisterContracts(TypeRegistry& types) {
  types.AddComponents<OnApplicationPauseForwarder, OnApplicationFocusForwarder, OnApplicationQuitForwarder>();
  // Added under the base type ContentRule, the interface through which its checks are called.
  types.Add<ContentRule, RemoteConfig::DefaultsRule>();
}

}  // namespace Brimvale
