#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "reactive/rx_val.h"

namespace Quillkit {

/// A reactive value that can be written: a shared handle to any `CellNode`. A default one is unset.
template <class T>
class IRxRef : public IRxVal<T> {
 public:
  IRxRef() = default;
  explicit IRxRef(std::shared_ptr<CellNode<T>> node) : IRxVal<T>(std::move(node)) {}

  /// A change is stored and counted, and then delivered. An equal value changes nothing.
  void Set(T value) const { static_cast<CellNode<T>&>(*this->node()).Set(std::move(value)); }

  IRxVal<T> AsVal() const { return *this; }
};

/// Makes a new cell. Copies are the same cell; hand it out as `IRxVal<T>`.
///
///     RxRef<bool> _isOpenRx{false};
template <class T>
class RxRef : public IRxRef<T> {
 public:
  RxRef()
    requires std::default_initializable<T>
      : RxRef(T{}) {}

  explicit RxRef(T initialValue, std::type_identity_t<RxComparer<T>> comparer = DefaultEq<T>{})
      : IRxRef<T>(std::make_shared<CellNode<T>>(std::move(initialValue), std::move(comparer))) {}
};

}  // namespace Quillkit
