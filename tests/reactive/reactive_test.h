#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "core/app_local.h"
#include "reactive/rx_ref.h"
#include "reactive/subject2.h"
#include "support/log_capture.h"

namespace Quillkit {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;

/// What one subscriber has received.
template <class T>
struct Recording {
  std::shared_ptr<std::vector<T>> received = std::make_shared<std::vector<T>>();
  Subscription subscription;

  /// What came since the last call.
  std::vector<T> Take() const { return std::exchange(*received, {}); }
};

/// Has a tracker that is disposed after the test, and fails a test that leaves an error in the log.
class ReactiveTest : public testing::Test, protected LogCapture {
 protected:
  ~ReactiveTest() override {
    tracker.Dispose();
    ResetAppLocals();
    EXPECT_THAT(errors(), IsEmpty());
  }

  template <class T>
  Recording<T> Record(const IRxObservable2<T>& stream) {
    Recording<T> recording;
    recording.subscription = stream.Subscribe(tracker, [to = recording.received](const T& v) { to->push_back(v); });
    return recording;
  }

  void Push(std::initializer_list<int> values) {
    for (const int value : values) source.Push(value);
  }

  static int TimesTen(int value) { return value * 10; }
  static void Fail() { throw std::runtime_error("broken"); }

  DisposableTracker tracker;
  const ITracker& untracked = NoOpDisposableTracker::instance();
  Subject2<int> source;
};

}  // namespace Quillkit
