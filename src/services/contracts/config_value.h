#pragma once

#include <functional>
#include <string>

#include "core/log.h"
#include "engine/async/task_bridges.h"
#include "reactive/future_bridges.h"

namespace Brimvale {

/// Names a value that must exist. A missing one is logged, and reads as zero.
struct RemoteConfigKey {
  const char* key;

  std::string ToString() const { return key; }
};

/// Names a value that may be absent.
struct RemoteConfigKeyOptional {
  const char* key;

  std::string ToString() const { return key; }
};

/// Reads the configuration values of one type.
template <class T>
class ConfigValue {
 public:
  using Read = std::function<Option<T>(const std::string& key)>;
  using ReadLater = std::function<Task<Option<T>>(const std::string& key)>;

  ConfigValue(Read getUnreliable, Read getLocal, ReadLater getRemote)
      : _getUnreliable(std::move(getUnreliable)), _getLocal(std::move(getLocal)), _getRemote(std::move(getRemote)) {}

  /// The fetched value if the fetch is done, and the default until then.
  T GetUnreliable(RemoteConfigKey key) const { return Require(_getUnreliable(key.key), "GetUnreliable", key); }
  Option<T> GetUnreliableOpt(RemoteConfigKeyOptional key) const { return _getUnreliable(key.key); }

  T GetLocal(RemoteConfigKey key) const { return Require(_getLocal(key.key), "GetLocal", key); }

  /// Waits for the fetch, which may never come.
  Task<T> GetRemote(RemoteConfigKey key) const { co_return Require(co_await _getRemote(key.key), "GetRemote", key); }
  Task<Option<T>> GetRemoteOpt(RemoteConfigKeyOptional key) const { return _getRemote(key.key); }

  /// What `GetUnreliable` gives now, and the fetched value once it is there.
  IRxVal<T> ToReactiveConfig(RemoteConfigKey key) const {
    T initialValue = GetUnreliable(key);
    return Until(ToFuture(GetRemote(key)), std::move(initialValue));
  }

  IRxVal<T> ToReactiveConfig(RemoteConfigKeyOptional key, T defaultValue) const {
    const auto orDefault = [defaultValue](const Option<T>& value) { return value.GetOrElse(defaultValue); };
    T initialValue = orDefault(GetUnreliableOpt(key));
    return Until(ToFuture(GetRemoteOpt(key)).Map(orDefault), std::move(initialValue));
  }

 private:
  static T Require(const Option<T>& value, const char* read, RemoteConfigKey key) {
    if (!value) Log::Error(FormatText("Fetching {0} for key={1}, but was not found.", read, key));
    return value.GetOrDefault();
  }

  static IRxVal<T> Until(const Future<T>& remote, T initialValue) {
    return ToRxVal(remote).Map([initialValue](const Option<T>& value) { return value.GetOrElse(initialValue); });
  }

  Read _getUnreliable;
  Read _getLocal;
  ReadLater _getRemote;
};

}  // namespace Brimvale
