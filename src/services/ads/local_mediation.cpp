/*
 * Answers the mediation calls without any vendor: initialization succeeds and loads fail, each
 * reported a frame after the call.
 */
#include "services/ads/local_mediation.h"

#include "core/log.h"
#include "services/contracts/dev_console.h"
#include "toolkit/async/async.h"

namespace Brimvale {
namespace {

constexpr const char* kNoVendor = "No ad vendor is linked, so mediation never has an ad.";

}  // namespace

void LocalMediation::ValidateIntegration() { Log::Info(kNoVendor); }

void LocalMediation::LaunchTestSuite() {
  DevConsole::Instance().ShowMessage("Mediation", kNoVendor, MessageStyle::Default);
}

void LocalMediation::Initialize(const Option<std::string>&, const std::vector<AdType>&) {
  // Waiting a frame lets a caller that subscribes right after Initialize still hear the event. The
  // lambda holds its own copy of the event, not this object.
  ASync::NextFrame([done = initialized] { done.Push(); });
}

void LocalMediation::Load(AdType format) {
  ASync::NextFrame([failed = events(format).loadFailed] { failed.Push({.description = "no fill"}); });
}

}  // namespace Brimvale
