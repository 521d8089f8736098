/*
 * Waits until the Cloud SDK is usable, then sets the defaults, fetches and activates the remote
 * config, and gives RemoteConfig a reader for the values. Each step has to succeed before the next
 * begins; after a failure Fetch ends without setting the status to Fetched. Separately, a
 * developer console button checks on demand that the server supplies a fitting value for each
 * default key.
 */
#include "services/telemetry/init_remote_config.h"

#include "core/log.h"
#include "core/match.h"
#include "services/contracts/dev_console.h"
#include "services/contracts/remote_config.h"
#include "services/telemetry/analytics_manager.h"
#include "services/telemetry/mask_secrets.h"

namespace Brimvale {
namespace {

IRemoteConfigSdk& Service() { return *TelemetryVendors::Current().remoteConfig; }

/// Asks the service anew for every value.
class Fetched final : public IRemoteFetched {
 public:
  Option<std::string> GetString(const std::string& key) const override { return Read(key, &ServiceValue::text); }
  Option<bool> GetBool(const std::string& key) const override { return Read(key, &ServiceValue::AsBool); }
  Option<std::int64_t> GetLong(const std::string& key) const override { return Read(key, &ServiceValue::AsLong); }

 private:
  // The reading is a pointer to a member of ServiceValue, either a field such as text or a method
  // such as AsBool. std::invoke handles both, and the result type follows from it.
  template <class Reading>
  static Option<ResultOf<Reading, const ServiceValue&>> Read(const std::string& key, Reading reading) {
    try {
      const ServiceValue value = Service().GetValue(key);
      // Values from any source but Static are accepted here, whereas CheckRemoteValue insists on
      // Remote.
      if (value.source != ValueSource::Static) return std::invoke(reading, value);
    } catch (const std::exception&) {
      // A value that does not convert counts as missing.
    }
    return None;
  }
};

/// False when the step failed, which is logged at `level`.
Task<bool> Attempt(Task<> step, const char* failure, LogT level) {
  // Turns an exception into false, so that the caller can end its sequence with a plain test.
  try {
    co_await step;
    co_return true;
  } catch (const std::exception& cause) {
    // The cause is logged at debug level whatever `level` is, which applies only to the fixed
    // text.
    Log::Debug(DescribeException(cause));
    Log::Write(failure, level);
    co_return false;
  }
}

Task<bool> FetchAndActivate() {
  // Starts from the current settings, so that only the fetch interval changes.
  IRemoteConfigSdk::Settings settings = Service().settings();
  settings.minimumFetchInterval = std::chrono::minutes(InitRemoteConfig::REFRESH_CACHE_AFTER_MINUTES);
  Service().SetSettings(settings);

  Log::Debug("Irc set defaults");
  Task<> setDefaults = Service().SetDefaults(RemoteConfig::instance().defaultValues().values());
  // Logged only at debug level, yet a failure here ends the sequence before anything is fetched.
  if (!co_await Attempt(std::move(setDefaults), "Remote config default faulted while SetDefaultAsync", LogT::Debug)) {
    co_return false;
  }
  Log::Debug("Irc fetch");
  if (!co_await Attempt(Service().Fetch(), "Remote config fetch faulted while FetchAsync", LogT::Error))
    co_return false;
  Log::Debug("Irc activate");
  co_return co_await Attempt(Service().Activate(), "Remote config activate faulted while ActivateAsync", LogT::Error);
}

/// Throws unless the server defines the key, with a value of its default's kind.
void CheckRemoteValue(const std::string& key, const RemoteConfig::Value& localDefault) {
  const ServiceValue value = Service().GetValue(key);
  if (value.source != ValueSource::Remote) {
    // The local config passes through MaskAppKey because this message ends up in the log and on
    // the console.
    throw Exception(FormatText("Config for {0} was not found in the remote, source={1}, config={2}", key, value.source,
                               MaskAppKey(RemoteConfig::RemoteConfigData::LoadRemoteConfigLocalJson())));
  }
  // The default's kind chooses the conversion, and the conversion is the test: for an integer
  // default, AsLong throws if the remote text is no number. A string needs no conversion.
  const std::string reading = Match(
      localDefault, [&](bool) { return FormatText("bool({0})", value.AsBool()); },
      [&](std::int64_t) { return FormatText("long({0})", value.AsLong()); },
      [&](const std::string&) { return FormatText("string({0})", MaskAppKey(value.text)); });
  Log::Debug(FormatText("Remote [{0}]: {1}.", key, reading));
}

std::vector<std::string> CheckRemoteValues() {
  std::vector<std::string> errors;
  const auto defaults = RemoteConfig::LocalConfigValues::LoadDefaultConfig();
  for (const auto& [key, localDefault] : defaults.values()) {
    // Caught for each key, so that one report names all the keys that failed.
    try {
      CheckRemoteValue(key, localDefault);
    } catch (const std::exception& failure) {
      errors.push_back(FormatText("Exception while getting key {0}: {1}.", key, failure.what()));
    }
  }
  return errors;
}

void RunQualityControlTest() {
  DevConsole& console = DevConsole::Instance();
  std::vector<std::string> errors;
  // Without a completed fetch the values are not checked at all, and the missing fetch is the only
  // error reported.
  if (RemoteConfig::instance().remoteFetched().isCompleted()) {
    errors = CheckRemoteValues();
  } else {
    errors = {"Remote config not yet fetched. Check internet connection."};
    console.ShowMessage("Try again!", "Remote config is not fetched yet, please check internet and try again!",
                        MessageStyle::Error);
  }
  if (errors.empty())
    return console.ShowMessage("Correct", "Remote config parsed successfully.", MessageStyle::Success);
  const std::string report = "Errors while parsing remote config.: " + JoinText(errors);
  Log::Error(report);
  console.ShowMessage("Contact developer!", report, MessageStyle::Error);
}

}  // namespace

void InitRemoteConfig::OnStart() {
  FetchInstanceSceneBehaviour::OnStart();
  // Made at the start and not after the fetch, so the check can also be run while there is no
  // config yet.
  DevConsole::Instance().CreateButton("Validate RemoteConfig has all values.", DevConsole::QUALITY_CONTROL,
                                      RunQualityControlTest);
}

// Yields a frame at a time, so neither wait blocks the app. The first has no time limit: as long
// as the dependency check has not succeeded, nothing is fetched.
Routine InitRemoteConfig::Fetch() {
  while (!AnalyticsManager::Instance() || !AnalyticsManager::Instance()->CloudInitialized()) co_yield kNextFrame;
  Task<bool> fetch = FetchAndActivate();
  while (!fetch.isDone()) co_yield kNextFrame;
  if (!fetch.TakeResult()) co_return;

  Log::Debug("Irc activation done");
  // Installed before the status changes, so that whoever sees Fetched can already read the values.
  RemoteConfig::ImplInit::Init(std::make_shared<Fetched>());
  m_Status = FetchType::Fetched;
}

void InitRemoteConfig::OnFetched() {
  Log::Debug("Irc run inits");
  FetchInstanceSceneBehaviour::OnFetched();
}

}  // namespace Brimvale
