/*
 * Passes analytics events to the Cloud SDK and, once that is usable, the log to its crash
 * reporting. OnCreate subscribes to the binding, while OnStart begins the dependency check whose
 * result decides whether events are accepted. An event that comes before the check has succeeded
 * is reported as an error and dropped, not queued.
 */
#include "services/telemetry/analytics_manager.h"

#include "core/log.h"
#include "core/string_exts.h"
#include "services/contracts/analytics_binding.h"

namespace Brimvale {
namespace {

constexpr int kMaxEventNameLength = 99;

// Pairs of strings and not of chars, since an accented letter takes more than one byte in UTF-8.
// The last pair removes spaces.
constexpr std::pair<std::string_view, std::string_view> kNameReplacements[] = {
    {"ą", "a"}, {"č", "c"}, {"ę", "e"}, {"ė", "e"}, {"į", "i"}, {"š", "s"}, {"ų", "u"},
    {"ū", "u"}, {"ž", "z"}, {"Ą", "A"}, {"Č", "C"}, {"Ę", "E"}, {"Ė", "E"}, {"Į", "I"},
    {"Š", "S"}, {"Ų", "U"}, {"Ū", "U"}, {"Ž", "Z"}, {" ", ""}};

ICloudSdk& Cloud() { return *TelemetryVendors::Current().cloud; }

}  // namespace

std::string AnalyticsManager::FixText(std::string_view name) {
  // Cutting first is enough, as no replacement is longer than what it replaces. "Žalias namas"
  // becomes "Zaliasnamas".
  std::string fixed = Truncate(name, kMaxEventNameLength);
  for (const auto& [letter, plain] : kNameReplacements) {
    // The search resumes at the place just changed, so the second of two adjacent spaces is found
    // as well.
    for (auto at = fixed.find(letter); at != fixed.npos; at = fixed.find(letter, at)) {
      fixed.replace(at, letter.size(), plain);
    }
  }
  return fixed;
}

std::string AnalyticsManager::CrashReportMessage(std::string_view text) {
  return FormatText("{} {}", MESSAGE_PREFIX, text);
}

template <class Event, class Listener>
void AnalyticsManager::Listen(Event& event, Listener listener) {
  // The event is captured by reference, so it must outlive the tracker's clean-up.
  tracker().Track([&event, token = event.Add(std::move(listener))] { event.Remove(token); });
}

void AnalyticsManager::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  auto& binding = Analytics::AnalyticsBinding::instance();
  Listen(binding.onEvent, [this](const std::string& name) { LogEvent(name, nullptr); });
  Listen(binding.onEventWithParams, [this](const std::string& name, const auto& values) { LogEvent(name, &values); });
  Listen(binding.onAdImpressionEvent, [this](const auto& impression) { LogAdImpressionEvent(impression); });
}

void AnalyticsManager::OnStart() {
  Log::Info("Starting Cloud initialization.");
  Spawn(lifetime(), CheckDependencies());
}

void AnalyticsManager::OnPause(bool isPaused) {
  // A paused app may end without a further hook, so what is pending is sent now.
  if (isPaused) Cloud().Flush();
}

void AnalyticsManager::OnQuit() { Cloud().Flush(); }

Task<> AnalyticsManager::CheckDependencies() {
  // If the check throws, the status keeps its initial UnavailableOther, so the error branch below
  // runs and includes this text.
  std::string failure;
  try {
    m_DependencyStatus = co_await Cloud().CheckDependencies();
  } catch (const std::exception& exception) {
    failure = FormatText("Exception: {0}", exception);
  }
  Log::Info(FormatText("Cloud dependency status: {0}.", m_DependencyStatus));
  if (CloudInitialized()) {
    OnCloudInitialized();
  } else {
    Log::Error(FormatText("Could not resolve all Cloud dependencies: {0}. {1}", m_DependencyStatus, failure));
  }
}

// The log is subscribed to only here, so lines written before this point do not reach crash
// reporting.
void AnalyticsManager::OnCloudInitialized() {
  Log::Info("Cloud initialized successfully.");
  const auto logLine = [](const std::string& line) { Cloud().LogLine(CrashReportMessage(line)); };
  Listen(Log::infoEvent(), logLine);
  Listen(Log::warningEvent(), logLine);
  Listen(Log::exceptionEvent(), [](const std::exception& logged) {
    // The description becomes the cause, nested in an exception that carries only the prefix.
    Cloud().RecordNonFatal(Exception(MESSAGE_PREFIX, std::make_exception_ptr(Exception(DescribeException(logged)))));
  });
  // Errors are recorded as non-fatal reports of their own, unlike the info and warning lines
  // above.
  Listen(Log::errorEvent(),
         [](const std::string& line) { Cloud().RecordNonFatal(Exception(CrashReportMessage(line))); });
  Listen(Log::setCustomKeyEvent(), [](const Log::CustomKey& entry) { Cloud().SetCustomKey(entry.key, entry.value); });
}

bool AnalyticsManager::AcceptsEvent(std::string_view name) const {
  if (CloudInitialized()) return true;
  Log::Error(FormatText("Trying to log event {0}, but Cloud is not initialized. Cloud state = {1}.", name,
                        m_DependencyStatus));
  return false;
}

void AnalyticsManager::LogEvent(const std::string& name, const Analytics::Parameters* parameters) {
  if (!AcceptsEvent(name)) return;
  const std::string fixed = FixText(name);
  // Only for the debug line. The vendor gets the parameters themselves, and only the name is
  // altered.
  const std::string details = parameters ? FormatText(" Params: [{0}].", JoinText(*parameters)) : "";
  Log::Debug(FormatText("Logging analytics event to Cloud: [{0}].{1}", fixed, details));
  Cloud().LogEvent(fixed, parameters ? *parameters : Analytics::Parameters());
}

void AnalyticsManager::LogAdImpressionEvent(const Analytics::AdImpression& impression) {
  // This fixed name is short and plain already, so it skips FixText.
  if (!AcceptsEvent("ad_impression")) return;
  Cloud().LogEvent("ad_impression", {{"ad_platform", impression.adPlatform},
                                     {"ad_source", impression.adSource},
                                     {"ad_format", impression.adFormat},
                                     {"ad_unit_name", impression.adUnitName},
                                     {"currency", impression.currency},
                                     {"value", impression.value}});
  Log::Debug(FormatText("Logging analytics event to Cloud: [ad_impression]. Params: [{0}].", impression));
}

}  // namespace Brimvale
