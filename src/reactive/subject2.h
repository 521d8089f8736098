#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "reactive/observable.h"

namespace Quillkit {

/// A stream whose owner pushes the events. Copies push into the same stream; hand it out as `IRxObservable2<T>`.
template <class T = Unit>
class Subject2 : public IRxObservable2<T> {
 public:
  Subject2() : IRxObservable2<T>(std::make_shared<StreamNode>()) {}

  /// Delivers at once, or after the running delivery if called from one of this stream's handlers. Each handler gets
  /// the same copy, whatever the others change.
  void Push(T value) const { this->node()->Submit(value); }  // NOLINT(performance-unnecessary-value-param)

  void Push() const
    requires std::same_as<T, Unit>
  {
    Push(Unit{});
  }

  std::string ToString() const { return "Subject2(" + std::to_string(this->subscriberCount()) + " subs)"; }
};

}  // namespace Quillkit
