/*
 * Tests the log by recording what reaches its sinks and its events. A sink receives the finished
 * line with its context, while the events carry the bare message, the custom key or the exception.
 * The time scope is driven by a hand-set clock, so its durations are exact.
 */
#include "core/log.h"

#include <gmock/gmock.h>

#include "core/app_local.h"
#include "core/errors.h"
#include "core/log_time_scope.h"
#include "support/log_capture.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;

TEST(Log, ListenersGetTheKeyFirstAndThenTheBareMessage) {
  std::vector<std::string> seen;
  // Sink and listeners write to one vector, so the expected list also fixes the order between
  // them.
  const Log::ScopedSink sink([&](LogT, std::string_view line) { seen.emplace_back(line); });
  Log::setCustomKeyEvent().Add([&](const Log::CustomKey& custom) { seen.push_back(custom.key + "=" + custom.value); });
  Log::infoEvent().Add([&](const std::string& message) { seen.push_back("info " + message); });
  Log::errorEvent().Add([&](const std::string& message) { seen.push_back("error " + message); });
  Log::exceptionEvent().Add(
      [&](const std::exception& error) { seen.push_back(std::string("thrown ") + error.what()); });

  Log::Debug("quiet");
  Log::Error("x", "k", "v");
  Log::Exception(Exception("e"), "k", "v");
  // The reset drops the event listeners but not the sink: "unheard" arrives as a line, without
  // "info unheard".
  ResetAppLocals();
  Log::Info("unheard");

  EXPECT_THAT(seen, ElementsAre("quiet", "k=v", "x. Context=[k, v]", "error x", "k=v", "Context=[k, v] ---> e",
                                "thrown e", "unheard"));
}

TEST(Log, GuardLogsWhateverIsThrown) {
  const LogCapture log;
  EXPECT_TRUE(Log::Guard([] {}));
  EXPECT_FALSE(Log::Guard([] { throw 1; }));
  // The cast makes a level that no branch handles. Write throws, and Guard logs that error instead
  // of "lost".
  EXPECT_FALSE(Log::Guard([] { Log::Write("lost", static_cast<LogT>(5)); }));
  EXPECT_THAT(log.lines(), ElementsAre("Unknown exception.", "No branch handles the value `5`."));
}

TEST(LogTimeScope, ReportsSlowBlocksAndThoseThatAskForIt) {
  using namespace std::chrono_literals;
  const LogCapture log;
  std::chrono::steady_clock::time_point now;
  for (const auto& [logStart, length] : {std::pair(false, 5000us), {false, 12500us}, {true, 1000us}}) {
    const LogTimeScope scope("Load", logStart, [&] { return now; });
    // The clock must move before the scope ends, as its destructor takes the second reading. A
    // block of 5ms stays silent, one of 12.5ms is reported.
    now += length;
  }
  EXPECT_THAT(log.infos(),
              ElementsAre("`Load` took 12.5ms", "--- STARTING `Load` ---", "--- FINISHING `Load` took 1ms ---"));
}

}  // namespace
}  // namespace Brimvale
