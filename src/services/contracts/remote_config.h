// Values that can be changed without a new build: `RemoteConfig::instance().bool_().GetUnreliableOpt(kSomeKey)`.
#pragma once

#include <memory>

#include "services/contracts/config_value.h"
#include "services/contracts/local_config_values.h"

namespace Brimvale {

/// The readers of a configuration. They refer to it, so it is neither copied nor moved.
class IRemoteConfig {
 public:
  using Fetched = Option<std::shared_ptr<const IRemoteValues>>;

  IRemoteConfig(const IRemoteConfig&) = delete;
  IRemoteConfig& operator=(const IRemoteConfig&) = delete;

  const ConfigValue<std::string>& string_() const { return _string; }
  const ConfigValue<bool>& bool_() const { return _bool; }
  const ConfigValue<std::int64_t>& long_() const { return _long; }
  const RemoteConfig::LocalConfigValues& defaultValues() const { return _defaultValues; }

  /// Completes with None for a configuration without a remote side.
  Future<Fetched> remoteFetched() const { return _remoteFetched; }
  Future<> initialized() const { return _initialized; }

 protected:
  explicit IRemoteConfig(Future<Fetched> remoteFetched);
  ~IRemoteConfig() = default;

 private:
  template <class T>
  using Reading = Option<T> (IRemoteValues::*)(const std::string&) const;

  template <class T>
  ConfigValue<T> MakeReader(Reading<T> reading) const;
  template <class T>
  Task<Option<T>> ReadWhenFetched(Reading<T> reading, std::string key) const;
  const IRemoteValues& currentValues() const;

  RemoteConfig::LocalConfigValues _defaultValues;
  Future<Fetched> _remoteFetched;
  Future<> _initialized;
  ConfigValue<std::string> _string;
  ConfigValue<bool> _bool;
  ConfigValue<std::int64_t> _long;
};

namespace RemoteConfig {

/// Gives the defaults until the fetched values are handed over, and only those from then on.
struct ImplWithRemote final : IRemoteConfig {
  ImplWithRemote();
};

/// Gives the defaults for good.
struct ImplWithoutRemote final : IRemoteConfig {
  ImplWithoutRemote();
};

/// Where the fetch hands its values over, once.
namespace ImplInit {
void Init(std::shared_ptr<const IRemoteFetched> remoteFetched);
Future<std::shared_ptr<const IRemoteFetched>> instance();
}  // namespace ImplInit

/// Throws when the defaults cannot be loaded, and tries again at the next call.
const IRemoteConfig& instance();

}  // namespace RemoteConfig
}  // namespace Brimvale
