/*
 * Keeps a pointer to the running app's platform in app-local storage, without owning it, and opens
 * addresses through it. MakeCurrent has to come before Current.
 */
#include "engine/system/platform.h"

#include <fmt/format.h>

#include "core/app_local.h"
#include "core/errors.h"
#include "core/log.h"

namespace Engine {
namespace {

/// Which platform the running app is on.
struct CurrentPlatform {
  Platform* platform = nullptr;
};

}  // namespace

Platform& Platform::Current() {
  const CurrentPlatform* current = FindAppLocal<CurrentPlatform>();
  if (!current) throw InvalidStateError("The app has no platform.");
  return *current->platform;
}

void Platform::MakeCurrent() { AppLocal<CurrentPlatform>().platform = this; }

std::string_view Platform::appVersion() { return ZIBO_VERSION; }

bool Platform::OpenAddress(const std::string& address) {
  // The scheme is tested first, so Launch is not reached with any other; a refusal and a failed
  // launch are logged alike.
  const bool opened = (IsWebAddress(address) || HasScheme(address, "mailto")) && Launch(address);
  if (!opened) Log::Error(fmt::format("Platform: cannot open address=`{}`", address));
  return opened;
}

}  // namespace Engine
