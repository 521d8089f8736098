#include "services/contracts/interstitials.h"

#include "core/app_local.h"

namespace Brimvale {
namespace {

/// Gives the event a type of its own, by which the app keeps it.
struct CrossPromoOpened : CallbackList<> {};

}  // namespace

Option<CanShow> AsCanShow(const IInterstitialResult& result) {
  const CanShow* canShow = std::get_if<CanShow>(&result);
  return canShow ? Some(*canShow) : None;
}

CallbackList<>& onCrossPromoOpened() { return AppLocal<CrossPromoOpened>(); }

}  // namespace Brimvale
