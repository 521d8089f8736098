// Operators that derive one reactive value from a list of them. The list must keep its length: see source_list.h.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/shared_list.h"
#include "core/slot_list.h"
#include "reactive/rx_val.h"
#include "reactive/seen_versions.h"
#include "reactive/source_list.h"

namespace Quillkit::RxValOps {
namespace Detail {

/// The value of `compute()`. While it is subscribed, each push gives it `onPush(source, pushed, markSeen)` instead.
/// A push that fails before `markSeen()` is made up for by the next read without subscribers.
template <class Sources, class Compute, class OnPush, class B = MappedType<Compute>>
IRxVal<B> DeriveFromList(std::shared_ptr<const Sources> sources, Compute compute, OnPush onPush) {
  const auto seen = std::make_shared<SeenVersions>(*sources);
  const auto hasChanged = [=] { return seen->CheckForAnyVersionChange(*sources); };
  const auto attach = [=](const Emit<B>& emit) {
    std::vector<Subscription> subscriptions;
    for (std::size_t place = 0; place < sources->size(); ++place) {
      const auto source = (*sources)[place];
      subscriptions.push_back(source.SubscribeWithoutEmit(NoOpDisposableTracker::instance(), [=](const auto& pushed) {
        emit(onPush(source, pushed, [&] { seen->Note(place, source.version()); }));
      }));
    }
    return JoinSubscriptions(std::move(subscriptions));
  };
  return RxVal::Create<B>(compute(), RxVal::RecomputeValue::FromCompute(hasChanged, compute), attach);
}

/// Which sources of `AnyThat` match, and which of their values is the answer.
template <class A>
class MatchTable {
 public:
  explicit MatchTable(std::function<bool(const A&)> predicate) : _predicate(std::move(predicate)) {}

  template <class Sources>
  Option<A> Rebuild(const Sources& sources) {
    _matches.Clear();
    for (const IRxVal<A>& source : sources) {
      if (const A value = source.value(); _predicate(value)) Put(source, value);
    }
    return _answer = FirstMatch();
  }

  /// A full answer changes only when some source stops matching.
  Option<A> Update(const IRxVal<A>& source, const A& value) {
    if (_predicate(value)) {
      Put(source, value);
      if (!_answer) _answer = Some(value);
    } else {
      if (const auto slot = SlotOf(source)) _matches.RemoveAt(*slot);
      if (_answer) _answer = FirstMatch();
    }
    return _answer;
  }

 private:
  using Match = std::pair<IRxVal<A>, A>;

  Option<std::size_t> SlotOf(const IRxVal<A>& source) const {
    return _matches.FindSlot([&](const Match& match) { return match.first == source; });
  }

  void Put(const IRxVal<A>& source, const A& value) {
    if (const auto slot = SlotOf(source)) {
      _matches.Find(*slot)->second = value;
    } else {
      _matches.Add({source, value});
    }
  }

  Option<A> FirstMatch() const {
    for (const Match& match : _matches.items()) return Some(match.second);
    return None;
  }

  std::function<bool(const A&)> _predicate;
  SlotList<Match> _matches;
  Option<A> _answer;
};

}  // namespace Detail

/// The value that is always `traverseFn(values)`. The function gets the reactive values, and reads those it needs.
template <class List, class F>
auto Traverse(List values, F traverseFn) {
  const auto sources = HoldSources(std::move(values));
  const auto compute = [sources, fn = std::make_shared<F>(std::move(traverseFn))] { return (*fn)(*sources); };
  return Detail::DeriveFromList(sources, compute, [compute](auto&, auto&, const auto& markSeen) {
    markSeen();
    return compute();
  });
}

/// The values folded from the left, beginning with `zero`.
template <class List, class F, class A = SourceValue<List>>
IRxVal<A> JoinAll(List rxValues, std::type_identity_t<A> zero, F join) {
  return Traverse(std::move(rxValues), [zero = std::move(zero), join = std::move(join)](const auto& sources) mutable {
    A folded = zero;
    for (const auto& source : sources) folded = join(std::move(folded), source.value());
    return folded;
  });
}

/// The list of the values. Each new list counts as a change.
template <class List, class A = SourceValue<List>>
IRxVal<SharedList<A>> JoinAll(List rxValues) {
  return Traverse(std::move(rxValues), [](const auto& sources) {
    std::vector<A> values;
    for (const auto& source : sources) values.push_back(source.value());
    return SharedList<A>(std::move(values));
  });
}

/// The list of the contents of those values that are full. Each new list counts as a change.
template <class List, class A = typename SourceValue<List>::value_type>
IRxVal<SharedList<A>> JoinAllOptions(List rxValues) {
  return Traverse(std::move(rxValues), [](const auto& sources) {
    std::vector<A> values;
    for (const auto& source : sources) {
      if (const Option<A> value = source.value()) values.push_back(*value);
    }
    return SharedList<A>(std::move(values));
  });
}

/// A value that satisfies `predicate`, if any does. `onComputeInvoke` is told of each search through the whole list.
template <class List, class F, class A = SourceValue<List>>
IRxVal<Option<A>> AnyThat(List vals, F predicate, std::function<void()> onComputeInvoke = nullptr) {
  const auto sources = HoldSources(std::move(vals));
  const auto table = std::make_shared<Detail::MatchTable<A>>(std::move(predicate));
  const auto search = [=] {
    if (onComputeInvoke) onComputeInvoke();
    return table->Rebuild(*sources);
  };
  return Detail::DeriveFromList(sources, search,
                                [table](const IRxVal<A>& source, const A& value, const auto& markSeen) {
                                  const Option<A> answer = table->Update(source, value);
                                  markSeen();
                                  return answer;
                                });
}

/// Whether `toBool` gives `searchFor` for any of the values.
template <class List, std::predicate<const SourceValue<List>&> F>
IRxVal<bool> AnyOf(List vals, F toBool, bool searchFor = true) {
  const auto matches = [=](const SourceValue<List>& value) mutable { return std::invoke(toBool, value) == searchFor; };
  return AnyThat(std::move(vals), matches).Map([](const auto& match) { return match.isSome(); });
}

/// Whether any of the flags is `searchFor`.
template <class List>
  requires std::same_as<SourceValue<List>, bool>
IRxVal<bool> AnyOf(List vals, bool searchFor = true) {
  return AnyOf(std::move(vals), std::identity{}, searchFor);
}

/// Whether any of the values equals `searchFor`.
template <class List, class Eq = DefaultEq<SourceValue<List>>>
  requires(!std::same_as<SourceValue<List>, bool>)
IRxVal<bool> AnyOf(List vals, SourceValue<List> searchFor, Eq eq = {}) {
  return AnyOf(std::move(vals), [=](const SourceValue<List>& value) { return eq(value, searchFor); });
}

}  // namespace Quillkit::RxValOps
