/*
 * Carries one review request from asking the store to launching its dialog, and logs how each step
 * ended.
 */
#include "services/parents/store_rate.h"

#include "core/log.h"
#include "engine/async/waits.h"

namespace Brimvale {
namespace {

std::string Line(const std::string& message) { return "AndroidRate: " + message + "."; }

}  // namespace

// The default reply has the status `Unavailable` and is already complete, so `Attempt` does not
// wait and ends with a log line.
Option<Future<IStoreReview::Reply>> NoStoreReview::RequestReviewFlow() {
  const Promise<Reply> reply;
  reply.Complete(Reply{});
  return Some(reply.future());
}

// Being static and taking the pointer by value, the task keeps the store alive even if the
// `AndroidRate` goes while it waits.
Task<> AndroidRate::Attempt(std::shared_ptr<IStoreReview> store) {
  using enum IStoreReview::Reply::Status;
  Log::Info(Line("try make request."));
  const auto request = store->RequestReviewFlow();
  if (!request) co_return Log::Error(Line("requestFlowOperation is null."));
  while (!request->isCompleted()) co_await Yield();

  const IStoreReview::Reply reply = *request->CurrentValue();
  if (reply.status == Unavailable) co_return Log::Info(Line("there is no store"));
  if (reply.status == Failed) co_return Log::Error(Line("requestFlowOperation error: " + reply.detail));
  // Only a `Ready` reply gets here, so `detail` is what launches the flow and not an error's name.
  store->LaunchReviewFlow(reply.detail);
  Log::Debug(Line("success."));
}

}  // namespace Brimvale
