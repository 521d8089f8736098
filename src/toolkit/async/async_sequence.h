// Working through a list without doing it all in one frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/future.h"
#include "engine/async/routine.h"
#include "reactive/rx_ref.h"

namespace Quillkit::ASync {

/// Runs `asyncAction` on each item from index `from` on, each after the result of the one before was set on `rxRef`.
template <class A, class B, class F>
void InAsyncSeq(std::shared_ptr<const std::vector<A>> items, IRxRef<Option<B>> rxRef, F asyncAction,
                std::size_t from = 0) {
  if (from >= items->size()) return;
  const Future<B> step = asyncAction((*items)[from]);
  step.Subscribe([=](const B& result) {
    rxRef.Set(Some(result));
    InAsyncSeq(items, rxRef, asyncAction, from + 1);
  });
}

/// Runs `asyncAction` on the items strictly one after the other. The value is the latest result.
template <class A, class F, class B = typename MappedType<F, A>::value_type>
IRxVal<Option<B>> InAsyncSeq(std::vector<A> items, F asyncAction) {
  const RxRef<Option<B>> latest;
  InAsyncSeq<A, B>(std::make_shared<const std::vector<A>>(std::move(items)), latest, std::move(asyncAction));
  return latest;
}

/// The body that calls `onA(item, index)` for each item, and spreads the calls over about `n` waits.
template <class Collection, class F>
Routine OverNYieldInstructions(Collection collection, int n, F onA, YieldInstruction instruction = kNextFrame) {
  const int chunkSize = n > 0 ? std::max(1, static_cast<int>(std::ssize(collection)) / n) : 1;
  for (int index = 0; const auto& item : collection) {
    onA(item, index);
    if (index++ % chunkSize == 0) co_yield instruction;
  }
}

}  // namespace Quillkit::ASync
