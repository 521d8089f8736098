#include "services/contracts/register.h"

#include "services/contracts/application_forwarders.h"
#include "services/contracts/local_config_values.h"
#include "services/contracts/rich_text_open_web_links.h"

namespace Brimvale {

void RegisterContracts(TypeRegistry& types) {
  types.AddComponents<OnApplicationPauseForwarder, OnApplicationFocusForwarder, OnApplicationQuitForwarder>();
  types.AddComponents<RichTextOpenWebLinks>();
  types.Add<ContentRule, RemoteConfig::DefaultsRule>();
}

}  // namespace Brimvale
