/*
 * Tests how a push behaves when its subscribers change things while it runs. The subscribers are
 * fixed when a push begins, and calls go in order of subscription. Disposal therefore takes effect
 * from the next push.
 */
#include "core/subject.h"

#include <gmock/gmock.h>

#include "core/errors.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

TEST(Subject, APushReachesThoseWhoWereThereWhenItBegan) {
  const Subject<int> subject;
  std::vector<int> leaving;
  std::vector<int> joining;
  Disposable handle;
  subject.Subscribe([&](int value) {
    if (value != 1) return;
    handle.Dispose();
    subject.Subscribe([&](int later) { joining.push_back(later); });
  });
  handle = subject.Subscribe([&](int value) { leaving.push_back(value); });
  subject.Push(1);
  subject.Push(2);
  // The handle was disposed before its turn, yet 1 still arrived.
  EXPECT_THAT(leaving, ElementsAre(1));
  EXPECT_THAT(joining, ElementsAre(2));
}

TEST(Subject, NestsPushesAndCatchesNothing) {
  const Subject<int> subject;
  std::vector<int> seen;
  subject.Subscribe([&](int value) {
    // The inner push finishes before the mapped subscriber sees 1, so -2 comes first. For 3, the
    // exception ends the push before that subscriber.
    if (value == 1) subject.Push(2);
    if (value == 3) throw Exception("no");
  });
  subject.Map(std::negate()).Subscribe([&](int value) { seen.push_back(value); });
  EXPECT_THROW(subject.Push(3), Exception);
  subject.Push(1);
  EXPECT_THAT(seen, ElementsAre(-2, -1));
}

TEST(Subject, MayBeDestroyedByItsOwnSubscriber) {
  auto subject = std::make_unique<Subject<>>();
  int calls = 0;
  // Destroys the subject in mid-push; the second subscriber must still be called.
  subject->Subscribe([&] { subject.reset(); });
  const Disposable handle = subject->Subscribe([&] { ++calls; });
  subject->Push();
  handle.Dispose();
  EXPECT_EQ(calls, 1);
}

TEST(DisposableAction, RunsUntilItHasSucceededOnce) {
  int runs = 0;
  const Disposable handle = DisposableAction([&] {
    if (++runs == 1) throw Exception("no");
    // Disposing from within must not start the action again. The first, failed run did not use it
    // up.
    handle.Dispose();
  });
  EXPECT_THROW(handle.Dispose(), Exception);
  handle.Dispose();
  handle.Dispose();
  EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace Brimvale
