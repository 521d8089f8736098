#pragma once

#include <string>
#include <string_view>

#include "services/telemetry/vendors.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// The sink of the analytics binding. Once the vendor is usable it passes on the events, and the log to crash
/// reporting.
class AnalyticsManager final : public InstanceSceneBehaviour<AnalyticsManager> {
 public:
  static constexpr const char* MESSAGE_PREFIX = "BV:";

  /// An event's name as the vendor takes it: at most 99 characters, with no Lithuanian letters and no spaces.
  static std::string FixText(std::string_view name);
  static std::string CrashReportMessage(std::string_view text);

  DependencyStatus dependencyStatus() const { return m_DependencyStatus; }
  bool CloudInitialized() const { return m_DependencyStatus == DependencyStatus::Available; }

  void OnCreate() override;
  void OnStart() override;
  void OnPause(bool isPaused) override;
  void OnQuit() override;

 private:
  /// Adds the listener for as long as the component lives.
  template <class Event, class Listener>
  void Listen(Event& event, Listener listener);

  Task<> CheckDependencies();
  void OnCloudInitialized();
  void LogEvent(const std::string& name, const Analytics::Parameters* parameters);
  void LogAdImpressionEvent(const Analytics::AdImpression& impression);
  bool AcceptsEvent(std::string_view name) const;

  DependencyStatus m_DependencyStatus = DependencyStatus::UnavailableOther;
};

}  // namespace Brimvale
