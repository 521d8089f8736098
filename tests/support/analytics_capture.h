#pragma once

#include <string>
#include <vector>

#include "services/contracts/analytics_binding.h"

namespace Brimvale {

/// The analytics sink of a test. Make it after the runtime, and do not let the runtime log events once it has gone.
struct AnalyticsCapture {
  AnalyticsCapture() {
    auto& binding = Analytics::AnalyticsBinding::instance();
    binding.onEvent.Add([this](const std::string& name) { events.push_back(name); });
    binding.onEventWithParams.Add([this](const std::string& name, const Analytics::Parameters& parameters) {
      events.push_back(name + " " + JoinText(parameters, " "));
    });
  }
  AnalyticsCapture(const AnalyticsCapture&) = delete;

  /// As in "drag [item -> Cup]".
  std::vector<std::string> events;
};

}  // namespace Brimvale
