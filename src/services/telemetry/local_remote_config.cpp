/*
 * Serves configuration values as text, from a JSON object that is read over HTTP or from a file.
 * `Fetch` fills `_fetched`, `Activate` copies that to `_active`, and `GetValue` looks there before
 * it turns to `_defaults`. Fetched values therefore stay unseen until `Activate` runs.
 */
#include "services/telemetry/local_remote_config.h"

#include "core/log.h"
#include "engine/async/waits.h"
#include "engine/system/json.h"
#include "engine/system/platform.h"
#include "services/contracts/operator_settings.h"

namespace Brimvale {
namespace {

// Strings lose their quotes and other values become JSON text, so `true` and `"true"` both read as
// true in `ServiceValue::AsBool`.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : WriteJson(value); }

}  // namespace

Task<> LocalRemoteConfig::SetDefaults(OrderedMap<std::string, RemoteConfig::Value> defaults) {
  for (const auto& [key, value] : defaults) {
    _defaults[key] = std::visit([](const auto& held) { return TextOf(held); }, value);
  }
  co_return;
}

Task<> LocalRemoteConfig::Fetch() {
  const std::string source = _source.empty() ? OperatorSetting("remoteConfigSource") : _source;
  if (source.empty()) {
    Log::Info("Remote config has no source, so the defaults hold.");
    co_return;
  }
  const Json values = ParseJson(co_await ReadSource(source));
  if (!values.is_object()) throw Exception("The remote configuration is no JSON object.");
  // Cleared only after reading and parsing have succeeded, so a failed fetch keeps the earlier
  // values. Keys that the new object lacks disappear.
  _fetched.clear();
  for (const auto& [key, value] : values.items()) _fetched[key] = TextOf(value);
}

Task<std::string> LocalRemoteConfig::ReadSource(std::string source) const {
  Platform& platform = Platform::Current();
  if (!IsWebAddress(source)) co_return platform.files().Read(source);

  // Converts milliseconds to fractional seconds: 1500 ms is sent as 1.5.
  const std::chrono::duration<float> timeout = _settings.fetchTimeout;
  const auto transfer = platform.http().Send({.url = source, .timeoutSeconds = timeout.count()});
  while (!transfer->done()) co_await Yield();
  if (!transfer->response().ok()) throw Exception(transfer->response().error);
  co_return transfer->response().body;
}

Task<> LocalRemoteConfig::Activate() {
  _active = _fetched;
  co_return;
}

ServiceValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (const auto remote = _active.find(key); remote != _active.end()) return {remote->second, ValueSource::Remote};
  if (const auto local = _defaults.find(key); local != _defaults.end()) return {local->second, ValueSource::Default};
  return {};
}

}  // namespace Brimvale
