/*
 * Formats analytics values as readable text, and gives callers the AnalyticsBinding through its
 * IAnalytics interface.
 */
#include "services/contracts/analytics.h"

#include <fmt/format.h>

#include "core/match.h"
#include "core/text.h"
#include "services/contracts/analytics_binding.h"

namespace Brimvale::Analytics {

std::string Parameter::ToString() const {
  // The type held decides the form: text stays as it is, the whole number 2 gives `2`, and the
  // fraction 2.5 gives `2.50`.
  const std::string value = Match(
      parameterValue, [](const std::string& text) { return text; }, [](std::int64_t whole) { return ToText(whole); },
      [](double fraction) { return fmt::format("{:.2f}", fraction); });
  return FormatText("[{0} -> {1}]", parameterName, value);
}

std::string AdImpression::ToString() const {
  return FormatText("[adPlatform={}, adSource={}, adFormat={},adUnitName={}, currency={}, value={}]", adPlatform,
                    adSource, adFormat, adUnitName, currency, value);
}

IAnalytics& instance() { return AnalyticsBinding::instance(); }

}  // namespace Brimvale::Analytics
