// What stands behind the handles of reactive values.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/option.h"
#include "reactive/rx_version.h"
#include "reactive/stream_node.h"

namespace Quillkit {

/// Says whether the value held (first) and a new one (second) count as equal.
template <class T>
using RxComparer = std::function<bool(const T&, const T&)>;

/// The part of a reactive value that does not depend on its type: a stream of changes, and their count.
class VersionedNode : public StreamNode {
 public:
  enum class Kind { Cell, Derived, Constant };

  /// Subscribes, and then calls the subscriber with the current value.
  Subscription Subscribe(const ITracker& tracker, const std::shared_ptr<Subscriber>& subscriber) final;
  Subscription SubscribeWithoutEmit(const ITracker& tracker, const std::shared_ptr<Subscriber>& subscriber);

  RxVersion version() {
    Pull();
    return _version;
  }

  std::string Describe(const std::string& valueText) const;

 protected:
  VersionedNode(Kind kind, Source source);

  /// With subscribers a value is kept up to date by its source; without, by those who read it.
  void Pull() {
    if (subscriberCount() == 0) Recompute();
  }

  void CountChange() { ++_version; }

 private:
  virtual void Recompute() {}
  virtual void SendCurrentValue(Subscriber& subscriber) = 0;

  RxVersion _version;
  Kind _kind;
};

/// A reactive value of T. As it stands it is a constant; subclasses change it.
template <class T>
class ValueNode : public VersionedNode {
 public:
  explicit ValueNode(T value, Kind kind = Kind::Constant, RxComparer<T> comparer = nullptr, Source source = nullptr)
      : VersionedNode(kind, std::move(source)), _value(std::move(value)), _comparer(std::move(comparer)) {}

  T value() {
    Pull();
    return _value;
  }

  const T& lastKnownValue() const { return _value; }

 protected:
  /// Stores and counts `value` if it is a change, and says whether it was.
  bool CompareAndSet(const T& value) {
    if (_comparer(_value, value)) return false;
    _value = value;
    CountChange();
    return true;
  }

 private:
  void SendCurrentValue(Subscriber& subscriber) final {
    const T copy = value();  // The handler may well change the value.
    subscriber.Receive(&copy);
  }

  T _value;
  RxComparer<T> _comparer;
};

/// A value that can be written. Override `Set` for a cell that does more, such as storing its value.
template <class T>
class CellNode : public ValueNode<T> {
 public:
  CellNode(T value, RxComparer<T> comparer)
      : ValueNode<T>(std::move(value), VersionedNode::Kind::Cell, std::move(comparer)) {}

  /// Delivers its own copy, which no handler can change under the others.
  virtual void Set(T value) {  // NOLINT(performance-unnecessary-value-param)
    if (this->CompareAndSet(value)) this->Submit(value);
  }
};

/// Gives a derived value its current value when it is read without subscribers, or nothing if it has not changed.
template <class T>
using RxRecompute = std::function<Option<T>()>;

/// A value that is pushed by its source while it has subscribers, and recomputed on reading while it has none.
template <class T>
class DerivedNode final : public ValueNode<T> {
 public:
  DerivedNode(T initialValue, RxRecompute<T> recompute, StreamNode::Source source, RxComparer<T> comparer)
      : ValueNode<T>(std::move(initialValue), VersionedNode::Kind::Derived, std::move(comparer), std::move(source)),
        _recompute(std::move(recompute)) {}

 private:
  bool Accept(const void* event) override { return this->CompareAndSet(*static_cast<const T*>(event)); }

  void Recompute() override {
    if (const Option<T> fresh = _recompute()) this->CompareAndSet(*fresh);
  }

  RxRecompute<T> _recompute;
};

}  // namespace Quillkit
