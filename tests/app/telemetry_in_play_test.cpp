/*
 * Plays a short scripted session in the headless app, then checks the journal file it leaves and
 * the HTTP requests it made.
 */
#include <gmock/gmock.h>

#include <iostream>

#include "app/headless_app.h"
#include "play/player.h"
#include "services/telemetry/local_journal.h"

namespace Vozira {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(TelemetryInPlayTest, PlayIsRecordedOnTheDeviceAloneAndRoomsAreTimedAcrossAPause) {
  HeadlessApp app;
  const Play::Vocabulary vocabulary = Play::Vocabulary::Full();
  Play::Player player(app, vocabulary, std::cout);
  player.StartApp();
  for (const char* line :
       {"enter 1", "look cup", "wait 2", "drag cup to cup@0,1", "pause", "look WashingDay", "wait 3", "pause"}) {
    player.Do(line);
  }

  // Each room's time must begin with a digit from 1 to 9, so 2 passes while 0 or 0.8 fails, and
  // LivingRoom must be written before Balcony.
  EXPECT_THAT(app.platform().files().Read(LocalJournal::kFile),
              AllOf(HasSubstr(R"({"event":"drag","params":{"item":"cup"})"),
                    ContainsRegex(R"("C_TimeSpent".*"LivingRoom":[1-9].*"Balcony":[1-9])"), Not(HasSubstr("failure"))));
  EXPECT_THAT(app.platform().http().requests(), IsEmpty());
}

}  // namespace
}  // namespace Vozira
