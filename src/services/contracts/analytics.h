#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/namespaces.h"

namespace Brimvale {

class IAnalytics;

/// Where every module reports its events:
///
///     Analytics::instance().LogEvent(Analytics::ANALYTICS_EVENT_DRAG, {{Analytics::ANALYTICS_CODE_ITEM, name()}});
namespace Analytics {

inline constexpr const char* ANALYTICS_EVENT_DRAG = "drag";
inline constexpr const char* ANALYTICS_EVENT_SNAPPED = "snap";
inline constexpr const char* ANALYTICS_EVENT_CLICK = "click";
inline constexpr const char* ANALYTICS_EVENT_HANDHELD = "handheld";
inline constexpr const char* ANALYTICS_CODE_CHARACTER = "character";
inline constexpr const char* ANALYTICS_CODE_ITEM = "item";
inline constexpr const char* ANALYTICS_CODE_SNAPPER = "snapper";
inline constexpr const char* ANALYTICS_CODE_HOLDER = "holder";

/// A named text, whole number or fraction that goes with an event.
struct Parameter {
  std::string parameterName;
  std::variant<std::string, std::int64_t, double> parameterValue;

  bool operator==(const Parameter&) const = default;
  std::string ToString() const;
};

using Parameters = std::vector<Parameter>;

/// One showing of an ad, and what it earned.
struct AdImpression {
  std::string adPlatform;
  std::string adSource;  ///< The network that served it.
  std::string adFormat;
  std::string adUnitName;
  std::string currency;
  double value = 0;

  bool operator==(const AdImpression&) const = default;
  std::string ToString() const;
};

IAnalytics& instance();

}  // namespace Analytics

/// Takes analytics events. Names are cut to 40 characters.
class IAnalytics {
 public:
  virtual void LogEvent(std::string_view evt) = 0;
  virtual void LogEvent(std::string_view evt, const Analytics::Parameters& parameters) = 0;
  /// Starts or stops the clock of a place. The totals are reported at every pause.
  virtual void LogEventTimeSpent(std::string_view place, bool isActive) = 0;
  virtual void LogAdImpressionEvent(const Analytics::AdImpression& adImpression) = 0;

 protected:
  ~IAnalytics() = default;
};

}  // namespace Brimvale
