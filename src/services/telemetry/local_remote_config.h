#pragma once

#include <map>
#include <string>

#include "services/telemetry/vendors.h"

namespace Brimvale {

/// Fetches a flat JSON object from the setting "remoteConfigSource": a web address, or a file in the data folder.
/// With no source there are no remote values, and every key keeps its default.
class LocalRemoteConfig final : public IRemoteConfigSdk {
 public:
  /// From `source` rather than the setting, where it is given.
  explicit LocalRemoteConfig(std::string source = {}) : _source(std::move(source)) {}

  Settings settings() const override { return _settings; }
  void SetSettings(Settings settings) override { _settings = settings; }
  Task<> SetDefaults(OrderedMap<std::string, RemoteConfig::Value> defaults) override;
  Task<> Fetch() override;
  Task<> Activate() override;
  ServiceValue GetValue(const std::string& key) const override;

 private:
  using Texts = std::map<std::string, std::string>;

  Task<std::string> ReadSource(std::string source) const;

  std::string _source;
  Settings _settings;
  Texts _defaults;
  Texts _fetched;
  Texts _active;
};

}  // namespace Brimvale
