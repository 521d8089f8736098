#pragma once

#include "core/callback_list.h"
#include "core/ordered_map.h"
#include "services/contracts/analytics.h"

namespace Brimvale::Analytics {

/// Checks event names, keeps the time spent in each place, and passes events on to the sink that has subscribed. An
/// event without a sink is an error, and is lost.
class AnalyticsBinding final : public IAnalytics {
 public:
  static constexpr const char* NOT_INITIALIZED_ERROR = "AnalyticsManager is not initialized yet. Failed to send event!";

  static AnalyticsBinding& instance();
  /// Logs a name that is too long, and cuts it.
  static std::string ValidateEventName(std::string_view name);

  AnalyticsBinding();

  void LogEvent(std::string_view evt) override;
  void LogEvent(std::string_view evt, const Parameters& parameters) override;
  void LogEventTimeSpent(std::string_view place, bool isActive) override;
  void LogAdImpressionEvent(const AdImpression& adImpression) override;

  CallbackList<const std::string&> onEvent;
  CallbackList<const std::string&, const Parameters&> onEventWithParams;
  CallbackList<const AdImpression&> onAdImpressionEvent;

 private:
  /// The clock of one place, in real seconds.
  struct TimeSpentData {
    float totalTimeSpent = 0;
    Option<float> activatedAt;
  };

  void StartTiming(const std::string& place);
  void StopTiming(const std::string& place);
  void ReportTimeSpent();

  OrderedMap<std::string, TimeSpentData> _timeSpentPlaces;
};

}  // namespace Brimvale::Analytics
