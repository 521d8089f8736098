/*
 * Runs telemetry on a fake platform and looks at what reaches the local journal, the log and the
 * remote configuration. Most cases start telemetry, let some frames or seconds pass for its
 * start-up work, and then read the journal's records back by kind: event, log, failure or value.
 * The configuration cases plan a source first, because the fetch begins with the start. The last
 * test stands apart and checks the masking of a key in text.
 */
#include "support/telemetry_test.h"

#include "services/contracts/remote_config.h"
#include "services/telemetry/mask_secrets.h"

namespace Brimvale {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr const char* kServer = "https://config.example/values";
constexpr const char* kValidate = "Validate RemoteConfig has all values.";

TEST_F(TelemetryTest, EventsAreCleanedAndRecordedOnceTheCheckIsDoneAndReachTheDiskAtAPause) {
  StartTelemetry();
  // The availability check is not done yet, so this event becomes an error in the log and is
  // missing from the two events counted below.
  Analytics::instance().LogEvent("early");
  EXPECT_THAT(log.TakeErrors(),
              ElementsAre("Trying to log event early, but Cloud is not initialized. Cloud state = UnavailableOther."));
  Step(2);

  // Accents and spaces are taken out of the event's name, but the parameter text "šuo" keeps its
  // accent.
  Analytics::instance().LogEvent("Žalias ąžuolas", {{"item", "šuo"}, {"count", std::int64_t{2}}});
  // Starts timing the Kitchen; the pause below ends it, so about 2 seconds are recorded.
  Analytics::instance().LogEventTimeSpent("Kitchen", true);
  Wait(2);
  // Records wait in memory until the pause, so the file is still empty.
  EXPECT_EQ(platform.files().Read(LocalJournal::kFile), "");
  runtime.SetPaused(true);
  EXPECT_THAT(platform.files().Read(LocalJournal::kFile), HasSubstr("C_TimeSpent"));

  const std::vector<Json> events = Records("event");
  ASSERT_EQ(events.size(), 2);
  EXPECT_EQ(events[0]["event"], "Zaliasazuolas");
  EXPECT_EQ(WriteJson(events[0]["params"]), R"({"item":"šuo","count":2})");
  EXPECT_NEAR(events[1]["params"]["Kitchen"].get<double>(), 2, 0.01);
  EXPECT_THAT(platform.http().requests(), IsEmpty());
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(TelemetryTest, TheLogGoesToCrashReportingExceptForDebugLines) {
  StartTelemetry();
  Step(2);
  Log::Debug("quiet");
  Log::Warning("careful");
  Log::Error("broken", "room", "Ward");
  // An exception is filed as a failure like an error is, with an arrow before its message.
  Log::Exception(Exception("thrown"));
  EXPECT_THAT(Recorded("log"), AllOf(Contains("BV: careful"), Not(Contains(HasSubstr("quiet")))));
  EXPECT_THAT(Recorded("failure"), ElementsAre("BV: broken", "BV: ---> thrown"));
  EXPECT_THAT(Recorded("value"), ElementsAre("Ward"));
}

TEST_F(TelemetryTest, TheJournalKeepsWholeLinesAndOnlyTheNewest) {
  // Leaves a journal as a run that stopped in mid-write would: one whole line, then one without
  // its end. The whole line must survive the next start.
  platform.files().Write(LocalJournal::kFile, "{\"log\":\"last run\"}\n{\"log\":\"cut sh");
  StartTelemetry();
  Step(2);
  EXPECT_EQ(Recorded("log").front(), "last run");
  // Writes more than 600000 characters; the number at the end of each line shows that the newest
  // one is still there.
  for (int i = 0; i < 600; ++i) Log::Info(std::string(1000, 'x') + ToText(i));
  EXPECT_TRUE(Recorded("log").back().ends_with("599"));
  EXPECT_LE(platform.files().Read(LocalJournal::kFile).size(), LocalJournal::kMaxBytes);
}

TEST_F(TelemetryTest, FetchedValuesReplaceTheDefaultsThatTheyName) {
  // The reply takes 1 second, so the check at 0.5 seconds sees the defaults and the one at 1.5
  // seconds the fetched values.
  platform.http().Answer(kServer, HttpResponse::Reply(200, R"({"gap": 7, "on": "perhaps"})"), 1);
  StartTelemetry({{"gap", 60}, {"on", true}, {"banner", "Meadow"}}, kServer);
  const IRemoteConfig& config = RemoteConfig::instance();
  Wait(0.5);
  EXPECT_EQ(config.long_().GetUnreliable({"gap"}), 60);
  EXPECT_THAT(Press(kValidate), HasSubstr("Remote config not yet fetched."));

  Wait(1);
  EXPECT_EQ(config.long_().GetUnreliable({"gap"}), 7);
  EXPECT_EQ(config.string_().GetUnreliable({"banner"}), "Meadow");
  // "perhaps" is no boolean. The key was fetched all the same, so the result is None and not the
  // default true.
  EXPECT_EQ(config.bool_().GetUnreliableOpt({"on"}), None);
  EXPECT_EQ(config.string_().GetUnreliableOpt({"unknown"}), None);
  EXPECT_THAT(Press(kValidate),
              AllOf(StartsWith("Contact developer!"), HasSubstr("key on:"), Not(HasSubstr("key gap:")),
                    HasSubstr("Config for banner was not found in the remote, source=Default")));
}

class UnreadableSourceTest : public TelemetryTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableSourceTest, IsReportedOnceAndLeavesTheDefaults) {
  platform.files().Write("list.json", "[1]");
  StartTelemetry({{"gap", 60}}, GetParam());
  Wait(3);
  EXPECT_THAT(Recorded("failure"), ElementsAre("BV: Remote config fetch faulted while FetchAsync"));
  EXPECT_EQ(RemoteConfig::instance().long_().GetUnreliable({"gap"}), 60);
  EXPECT_FALSE(RemoteConfig::instance().remoteFetched().isCompleted());
}

// In turn: a server with no planned answer, a file that does not exist, a file whose JSON is an
// array and not an object, and a path that leads out of the content folder.
INSTANTIATE_TEST_SUITE_P(Sources, UnreadableSourceTest, testing::Values(kServer, "missing.json", "list.json", "../x"));

TEST(MaskAppKeyTest, HidesTheValueHoweverItIsWritten) {
  // The value appears quoted, bare, with its closing quote lost, and inside JSON that is itself
  // escaped in a string.
  for (const char* text : {R"({"appKey":"s3cret","a":1})", R"({"appKey" : s3cret})", R"({"appKey": "s3cret)",
                           R"({"v": "{\"appKey\": \"s3cret\"}"})"}) {
    EXPECT_THAT(MaskAppKey(text), AllOf(HasSubstr("***"), Not(HasSubstr("s3cret")))) << text;
  }
}

}  // namespace
}  // namespace Brimvale
