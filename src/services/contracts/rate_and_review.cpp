#include "services/contracts/rate_and_review.h"

#include "core/app_local.h"

namespace Brimvale {
namespace {

/// Spares the callers from knowing the service, or whether it lives.
class RateAndReviewOp final : public IRateAndReview {
 public:
  void Bind(Handle<IRateAndReview> service) { _service = service; }

  void TryReview() override { target().TryReview(); }
  void OnAdWatched() override { target().OnAdWatched(); }
  void OnSpecificPlayerActions() override { target().OnSpecificPlayerActions(); }
  void TryReviewWithDelay() override { target().TryReviewWithDelay(); }

 private:
  // Decided anew at each call, because the handle turns empty when the service goes away.
  IRateAndReview& target() { return _service ? *_service : _standBy; }

  Handle<IRateAndReview> _service;
  RateAndReviewNoOp _standBy;
};

}  // namespace

IRateAndReview& RateAndReview::instance() { return AppLocal<RateAndReviewOp>(); }

// A later call replaces the service bound before.
void RateAndReview::Bind(Handle<IRateAndReview> service) { AppLocal<RateAndReviewOp>().Bind(service); }

}  // namespace Brimvale
