/*
 * Holds an action back until analytics is up, checking again after each yield for as long as the
 * lifetime lasts.
 */
#include "services/promo/analytics_when_ready.h"

#include "engine/async/waits.h"
#include "services/telemetry/analytics_manager.h"

namespace Brimvale {
namespace {

bool IsAnalyticsUsable() {
  const Handle<AnalyticsManager> sink = AnalyticsManager::Instance();
  return sink && sink->CloudInitialized();
}

Task<> SendWhenUsable(std::function<void()> send) {
  while (!IsAnalyticsUsable()) co_await Yield();
  send();
}

}  // namespace

void WhenAnalyticsUsable(Lifetime& lifetime, std::function<void()> send) {
  // When analytics is already up, `send` runs before this call returns.
  if (IsAnalyticsUsable()) return send();
  Spawn(lifetime, SendWhenUsable(std::move(send)));
}

}  // namespace Brimvale
