#pragma once

#include "engine/scene/handle.h"

namespace Brimvale {

/// The store's review prompt, and what it wants to hear of.
class IRateAndReview {
 public:
  virtual void TryReview() = 0;
  virtual void OnAdWatched() = 0;
  virtual void OnSpecificPlayerActions() = 0;
  virtual void TryReviewWithDelay() = 0;

 protected:
  ~IRateAndReview() = default;
};

/// Stands by for a build without a review prompt.
class RateAndReviewNoOp final : public IRateAndReview {
 public:
  void TryReview() override {}
  void OnAdWatched() override {}
  void OnSpecificPlayerActions() override {}
  void TryReviewWithDelay() override {}
};

namespace RateAndReview {

/// Lasts as long as the app. It forwards to the bound service, and does nothing while there is none.
IRateAndReview& instance();
/// The service calls this when it is created.
void Bind(Handle<IRateAndReview> service);

}  // namespace RateAndReview
}  // namespace Brimvale
