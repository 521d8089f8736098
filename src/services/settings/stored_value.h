#pragma once

#include <memory>
#include <string>

#include "core/log.h"
#include "core/log_topic.h"
#include "engine/system/settings_store.h"
#include "reactive/rx_ref.h"

namespace Brimvale {

/// One kind of slot in the settings store: int, float or text. A write is saved at once.
template <class S>
struct PrefStorage {
  static Option<S> Get(const std::string& key);
  static void Set(const std::string& key, S value);
};

namespace StoredValueDetail {

/// A key of the store, read and written as a T.
template <class T>
class ISetting {
 public:
  virtual ~ISetting() = default;

  virtual T Get() const = 0;
  /// False when nothing was written.
  virtual bool Set(const T& value) const = 0;
};

template <class T, class Serializer>
class Setting final : public ISetting<T> {
  using Storage = PrefStorage<decltype(std::declval<Serializer>().Write(std::declval<T>()))>;

 public:
  Setting(std::string key, T defaultValue, Serializer rw)
      : _key(std::move(key)), _defaultValue(std::move(defaultValue)), _rw(std::move(rw)) {}

  T Get() const override {
    const auto stored = Storage::Get(_key);
    if (!stored) return _defaultValue;
    if (const Option<T> parsed = _rw.Read(*stored)) return *parsed;
    // A value that does not read is the fault of the settings' file.
    const Log::ScopedTopic topic(SettingsStore::kFileName);
    Log::Error(FormatText("Error parsing: key={0}, result={1}. Falling back to default value.", _key, *stored));
    return _defaultValue;
  }

  bool Set(const T& value) const override {
    if (AreEqual(Get(), value)) return false;
    try {
      Storage::Set(_key, _rw.Write(value));
      return true;
    } catch (const ArgumentError& refusal) {
      Log::Error(FormatText("Error writing: key={0}, {1}. Keeping the stored value.", _key, refusal.what()));
      return false;
    }
  }

 private:
  std::string _key;
  T _defaultValue;
  Serializer _rw;
};

/// A cell that changes only when the store has.
template <class T>
class Cell final : public CellNode<T> {
 public:
  explicit Cell(std::shared_ptr<const ISetting<T>> setting)
      : CellNode<T>(setting->Get(), DefaultEq<T>{}), _setting(std::move(setting)) {}

  void Set(T value) override {
    if (_setting->Set(value)) CellNode<T>::Set(std::move(value));
  }

 private:
  std::shared_ptr<const ISetting<T>> _setting;
};

}  // namespace StoredValueDetail

/// A per-device setting, as `PrefVal` makes it. Every `Get` goes to the store and every change reaches the disk at
/// once, so neither belongs in a frame's work: subscribe instead. Copies are the same setting.
template <class T>
class IStoredValue {
 public:
  template <class Serializer>
  IStoredValue(std::string key, T defaultValue, Serializer rw)
      : _setting(std::make_shared<StoredValueDetail::Setting<T, Serializer>>(std::move(key), std::move(defaultValue),
                                                                             std::move(rw))) {}

  T Get() const { return _setting->Get(); }
  T value() const { return Get(); }

  /// A value equal to the present one, or to the default for an absent key, is not written.
  void Set(T value) const {
    if (*_maybeRxRef) return rxRef().Set(std::move(value));
    _setting->Set(value);
  }

  /// The setting as a reactive cell. It does not hear of writes through another setting of the same key.
  IRxRef<T> rxRef() const {
    if (!*_maybeRxRef) *_maybeRxRef = IRxRef<T>(std::make_shared<StoredValueDetail::Cell<T>>(_setting));
    return **_maybeRxRef;
  }
  operator IRxRef<T>() const { return rxRef(); }

  Subscription Subscribe(const ITracker& tracker, auto onEvent) const { return rxRef().Subscribe(tracker, onEvent); }
  Subscription SubscribeWithoutEmit(const ITracker& tracker, auto onEvent) const {
    return rxRef().SubscribeWithoutEmit(tracker, onEvent);
  }

 private:
  std::shared_ptr<const StoredValueDetail::ISetting<T>> _setting;
  std::shared_ptr<Option<IRxRef<T>>> _maybeRxRef = std::make_shared<Option<IRxRef<T>>>();
};

}  // namespace Brimvale
