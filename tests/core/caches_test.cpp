/*
 * Exercises cached values, deferred initialisation and pooled buffers, using call counters and
 * buffer addresses to show when work or memory is reused.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/lazy_initializer.h"
#include "core/memo.h"
#include "core/pool.h"

namespace Brimvale {
namespace {

TEST(Memo, ComputesEachKeyOnceEvenWhenItRecurses) {
  int calls = 0;
  Memo<int, int> fibonacci([&](int n) {
    ++calls;
    return n < 2 ? n : fibonacci[n - 1] + fibonacci[n - 2];
  });
  EXPECT_EQ(fibonacci[30], 832040);
  // Keys 0 to 30 are computed once apiece, which makes 31 calls.
  EXPECT_EQ(calls, 31);
  fibonacci.Clear();
  fibonacci[1];
  EXPECT_EQ(calls, 32);
}

TEST(LazyInitializer, RunsOnceEvenIfItFailsOrReadsItself) {
  LazyInitializer<int> failing([]() -> int { throw Exception("no"); });
  EXPECT_THROW(failing.value(), Exception);
  // The failed run is not repeated; later reads give the default.
  EXPECT_EQ(failing.value(), 0);
  EXPECT_THROW(failing.DeepCopy().value(), Exception);

  LazyInitializer<int> reentered([&] { return reentered.value() + 1; });
  // The inner read sees the default 0, so the result is 0 + 1.
  EXPECT_EQ(reentered.value(), 1);
  EXPECT_EQ(reentered.value(), 1);
}

TEST(Pool, LendsTheSameRoomAgainEmptied) {
  const int* room = nullptr;
  {
    auto stack = StackPool<int>::Get();
    stack->push_back(1);
    room = stack->data();
  }
  auto again = StackPool<int>::Get();
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->data(), room);
  // The first buffer is still on loan here.
  EXPECT_NE(StackPool<int>::Get()->data(), room);
}

}  // namespace
}  // namespace Brimvale
