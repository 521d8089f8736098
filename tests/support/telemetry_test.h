#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/system/json.h"
#include "services/contracts/dev_console.h"
#include "services/contracts/operator_settings.h"
#include "services/telemetry/analytics_manager.h"
#include "services/telemetry/init_remote_config.h"
#include "services/telemetry/local_journal.h"
#include "support/platform_test.h"

namespace Brimvale {

/// The analytics sink and the remote fetch over their local vendors.
class TelemetryTest : public PlatformTest {
 protected:
  /// Starts both services. `source` is where the remote values are fetched from.
  void StartTelemetry(const Json& defaults = Json::object(), const std::string& source = "") {
    Json entries = Json::array();
    for (const auto& [key, value] : defaults.items()) {
      const int type = value.is_boolean() ? 0 : value.is_number() ? 1 : 2;
      entries.push_back(
          {{"Key", key}, {"Type", type}, {"BoolValue", value}, {"LongValue", value}, {"StringValue", value}});
    }
    AddFile("resources/Builder-Generated/RemoteConfigData.json", WriteJson({{"m_Data", entries}}));
    AddFile(std::string(kOperatorSettingsFile), WriteJson({{"remoteConfigSource", source}}));
    Entity& services = Entity::Create("Services");
    services.AddComponent<AnalyticsManager>();
    services.AddComponent<InitRemoteConfig>();
  }

  /// The journal's records that have this member.
  std::vector<Json> Records(const std::string& member) {
    TelemetryVendors::Current().cloud->Flush();
    std::vector<Json> records;
    std::istringstream lines(platform.files().Read(LocalJournal::kFile));
    for (std::string line; std::getline(lines, line);) {
      if (const Json record = ParseJson(line); record.contains(member)) records.push_back(record);
    }
    return records;
  }

  /// That member of each such record.
  std::vector<std::string> Recorded(const std::string& member) {
    std::vector<std::string> values;
    for (const Json& record : Records(member)) values.push_back(record[member]);
    return values;
  }

  /// Presses the console's button, and gives its last message as "title: text".
  static std::string Press(const std::string& title) {
    std::string shown;
    const Disposable listening = DevConsole::Instance().onMessage().Subscribe(
        [&](const DevConsole::Message& message) { shown = message.title + ": " + message.description; });
    for (const DevConsole::Entry& entry : DevConsole::Instance().entries()) {
      if (entry.title == title) std::get<std::function<void()>>(entry.control)();
    }
    listening.Dispose();
    return shown;
  }
};

}  // namespace Brimvale
