#pragma once

#include <memory>
#include <string>

#include "core/future.h"
#include "engine/async/task.h"

namespace Brimvale {

/// A store's in-app review. The store decides whether its dialog shows, and never tells the outcome.
class IStoreReview {
 public:
  /// How a request for the review flow ended.
  struct Reply {
    enum class Status { Ready, Unavailable, Failed };

    Status status = Status::Unavailable;
    std::string detail;  ///< What launches the flow, or the name of the error.
  };

  virtual ~IStoreReview() = default;
  /// None when the store did not even take the request.
  virtual Option<Future<Reply>> RequestReviewFlow() = 0;
  virtual void LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

/// Serves where the app did not come from a store.
class NoStoreReview final : public IStoreReview {
 public:
  Option<Future<Reply>> RequestReviewFlow() override;
  void LaunchReviewFlow(const std::string&) override {}
};

/// Asks for a review once.
class IPlatformRate {
 public:
  virtual ~IPlatformRate() = default;
  virtual Task<> TryReview() = 0;
};

/// Requests a store's review flow and launches it.
class AndroidRate final : public IPlatformRate {
 public:
  explicit AndroidRate(std::shared_ptr<IStoreReview> store) : _reviewManager(std::move(store)) {}
  Task<> TryReview() override { return Attempt(_reviewManager); }

 private:
  static Task<> Attempt(std::shared_ptr<IStoreReview> store);

  std::shared_ptr<IStoreReview> _reviewManager;
};

}  // namespace Brimvale
