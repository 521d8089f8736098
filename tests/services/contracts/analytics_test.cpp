/*
 * Checks what Analytics passes on to its sink and what it logs instead. An AnalyticsCapture
 * becomes the sink when it is constructed, so events sent earlier are lost. Time spent in places
 * is gathered between calls and reported when the app pauses.
 */
#include <gmock/gmock.h>

#include "services/contracts/dev_console.h"
#include "support/analytics_capture.h"
#include "support/engine_test.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using AnalyticsTest = EngineTest;

TEST_F(AnalyticsTest, WhatComesBeforeTheSinkIsLoggedAndLost) {
  Analytics::instance().LogEvent("early");
  Analytics::instance().LogEventTimeSpent("Kitchen", true);
  Analytics::instance().LogAdImpressionEvent({});
  EXPECT_EQ(log.TakeErrors(), std::vector<std::string>(3, Analytics::AnalyticsBinding::NOT_INITIALIZED_ERROR));

  AnalyticsCapture sink;
  Analytics::instance().LogEventTimeSpent("Kitchen", false);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("[Kitchen], because there was no place registered.")));
  EXPECT_TRUE(sink.events.empty());
}

TEST_F(AnalyticsTest, EventsReachTheSinkUnderNamesOfFortyCharacters) {
  AnalyticsCapture sink;
  // The last letter takes two bytes in UTF-8, so this name has 40 characters but 41 bytes and must
  // pass untouched. One more character makes 41: the name is cut back to the same text, with the
  // only error logged.
  const std::string longest = std::string(39, 'a') + "ж";
  Analytics::instance().LogEvent(longest);
  Analytics::instance().LogEvent(longest + "x");
  Analytics::instance().LogEvent("drag", {{"item", "Cup"}, {"count", 3}, {"share", 0.456}});
  DevConsole::Instance().ReportCorrectPin();

  EXPECT_THAT(sink.events, ElementsAre(longest, longest, "drag [item -> Cup] [count -> 3] [share -> 0.46]",
                                       "DevConsole_PinComplete"));
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("length over 40, truncating")));
}

TEST_F(AnalyticsTest, EveryPauseStopsThePlacesAndReportsTheirRunningTotals) {
  AnalyticsCapture sink;
  IAnalytics& analytics = Analytics::instance();
  analytics.LogEventTimeSpent("Ward", true);
  Wait(1);
  // Starting Ward again doesn't restart its clock: 1 second plus 2 makes the 3.00 reported, beside
  // 2.00 for Attic.
  analytics.LogEventTimeSpent("Ward", true);
  analytics.LogEventTimeSpent("Attic", true);
  Wait(2);
  // Two pauses with a resume between them. Both reports are equal, so the second after the resume
  // adds nothing: places stay stopped until they are started again.
  for (const bool isPaused : {true, false, true}) {
    runtime.SetPaused(isPaused);
    Wait(1);
  }
  EXPECT_EQ(sink.events, std::vector<std::string>(2, "C_TimeSpent [Ward -> 3.00] [Attic -> 2.00]"));

  // The pause has already stopped Ward, so leaving it now is an error.
  analytics.LogEventTimeSpent("Ward", false);
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("because the place was not activated.")));
}

}  // namespace
}  // namespace Brimvale
