/*
 * Passes analytics events on to whoever has subscribed to its callback lists, and adds up the time
 * spent at places. LogEvent and LogAdImpressionEvent check that their list has a subscriber and
 * then raise it; without one the event is dropped with an error, so sinks must subscribe before
 * events come. The clocks live in `_timeSpentPlaces`, are started and stopped through
 * LogEventTimeSpent, and are reported when the app pauses.
 */
#include "services/contracts/analytics_binding.h"

#include "core/app_local.h"
#include "core/log.h"
#include "core/string_exts.h"
#include "engine/scene/runtime.h"
#include "services/contracts/application_forwarders.h"
#include "services/contracts/dev_console.h"

namespace Brimvale::Analytics {
namespace {

constexpr int kMaxNameLength = 40;

template <class... Args>
bool RequireSink(const CallbackList<Args...>& subscribers) {
  if (subscribers.count() == 0) Log::Error(AnalyticsBinding::NOT_INITIALIZED_ERROR);
  return subscribers.count() > 0;
}

}  // namespace

AnalyticsBinding& AnalyticsBinding::instance() { return AppLocal<AnalyticsBinding>(); }

std::string AnalyticsBinding::ValidateEventName(std::string_view name) {
  std::string cut = Truncate(name, kMaxNameLength);
  if (cut != name) {
    Log::Error(FormatText("Analytics event name length over {0}, truncating. eventName=[{1}].", kMaxNameLength, name));
  }
  return cut;
}

// The host entity sits in the persistent scene, and its tracker holds the three subscriptions,
// whose callbacks use `this`.
AnalyticsBinding::AnalyticsBinding() {
  Entity& host = Entity::Create("AnalyticsBinding OnApplicationQuitForwarder", Runtime::Current().persistentScene());
  const auto pauses = host.AddComponent<OnApplicationPauseForwarder>().onApplicationPauseChanged();
  const ITracker& tracker = host.tracker();
  tracker.Track(DevConsole::onSwipeSequenceComplete().Subscribe([this] { LogEvent("DevConsole_SwipeComplete"); }));
  tracker.Track(DevConsole::onPinComplete().Subscribe([this] { LogEvent("DevConsole_PinComplete"); }));
  tracker.Track(pauses.Subscribe([this](bool isPaused) {
    if (isPaused) ReportTimeSpent();
  }));
}

void AnalyticsBinding::LogEvent(std::string_view evt) {
  const std::string name = ValidateEventName(evt);
  if (!RequireSink(onEvent)) return;
  Log::Debug("Logging analytics event [" + name + "].");
  onEvent.Raise(name);
}

void AnalyticsBinding::LogEvent(std::string_view evt, const Parameters& parameters) {
  const std::string name = ValidateEventName(evt);
  if (!RequireSink(onEventWithParams)) return;
  Log::Debug("Logging analytics event [" + name + "], with params " + JoinText(parameters) + ".");
  onEventWithParams.Raise(name, parameters);
}

void AnalyticsBinding::LogAdImpressionEvent(const AdImpression& adImpression) {
  if (!RequireSink(onAdImpressionEvent)) return;
  Log::Debug(FormatText("Logging analytics event [ad_impression], with params {0}.", adImpression));
  onAdImpressionEvent.Raise(adImpression);
}

void AnalyticsBinding::LogEventTimeSpent(std::string_view place, bool isActive) {
  const std::string name = ValidateEventName(place);
  if (!RequireSink(onEvent)) return;
  Log::Debug(FormatText("{0} calculating time for time_spent analytics event at place [{1}].",
                        isActive ? "Starting" : "Stopping", name));
  isActive ? StartTiming(name) : StopTiming(name);
}

void AnalyticsBinding::StartTiming(const std::string& place) {
  TimeSpentData& clock = _timeSpentPlaces[place];
  // A second start keeps the first start time, so the time already running is not lost.
  if (!clock.activatedAt) clock.activatedAt = Time::realtime();
}

void AnalyticsBinding::StopTiming(const std::string& place) {
  TimeSpentData* clock = _timeSpentPlaces.Find(place);
  if (clock && clock->activatedAt) {
    // Take empties activatedAt, which marks the clock as stopped. Started at 10 and stopped at 25,
    // then started at 40 and stopped at 45, a place has 15 + 5 = 20 seconds.
    clock->totalTimeSpent += Time::realtime() - *clock->activatedAt.Take();
    return;
  }
  Log::Error(FormatText("Error stopping times spent event at [{0}], because {1}.", place,
                        clock ? "the place was not activated" : "there was no place registered"));
}

// Totals are not reset here, so each report covers the earlier stretches as well.
void AnalyticsBinding::ReportTimeSpent() {
  Parameters totals;
  for (const auto& [place, clock] : _timeSpentPlaces) {
    // Stopping first brings the running stretch into the total, which is read through the same
    // reference below. StopTiming looks places up and adds none, so the loop over the map stays
    // valid.
    if (clock.activatedAt) LogEventTimeSpent(place, false);
    totals.push_back({place, double{clock.totalTimeSpent}});
  }
  LogEvent("C_TimeSpent", totals);
}

}  // namespace Brimvale::Analytics
