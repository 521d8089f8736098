/*
 * Runs the ads manager and the interstitial pacing against scripted ad units, a fake config server
 * and a simulated clock. Start registers the scripted network, sets the local values, schedules
 * the server's answer and initialises the manager; Pass and Finish then move time on. What the
 * units were asked to do collects in the network's call list, while analytics events and log lines
 * are read through the telemetry base class. Vendors and device settings have to be changed before
 * Start, because initialisation reads them.
 */
#include "engine/async/waits.h"
#include "services/ads/ads_manager.h"
#include "services/ads/interstitial_ads_provider.h"
#include "services/ads/local_mediation.h"
#include "support/telemetry_test.h"

namespace Brimvale {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr const char* kServer = "https://config.example/values";

/// A unit that does what its id says, and otherwise loads at once and shows in a second.
class ScriptedAd final : public IInterstitialAd {
 public:
  // The ad writes into a list it doesn't own, the one in ScriptedNetwork, so that the network must
  // outlive its ads. The fixture's shared pointer sees to that during a test.
  ScriptedAd(std::string id, std::vector<std::string>& calls) : _id(std::move(id)), _calls(calls) {}

  Task<bool> Load() override {
    _calls.push_back("load " + _id);
    if (_id == "load throws") throw Exception("no connection");
    if (_id == "load hangs") co_await Delay(1000);
    co_return _isLoaded = true;
  }

  Task<InterstitialAd::IResult> TryShow() override {
    _calls.push_back("show " + _id);
    // A show uses up the load as soon as it begins, even if it fails later, so the unit has to be
    // loaded again before its next show.
    _isLoaded = false;
    // "fails" breaks after 1 second and "fails late" after 4. Both match the prefix tested below,
    // so they differ only in how long the show had been running.
    co_await Delay(_id == "show hangs" ? 1000 : _id == "fails late" ? 4 : 1);
    if (_id.starts_with("fails")) co_return AdError{"broken"};
    co_return InterstitialAd::Shown();
  }

  bool IsAdLoaded() const override { return _isLoaded; }
  std::string DebugStr() const override { return _id; }
  const std::string& adUnitId() const override { return _id; }
  AdSettings settings() const override { return {.canLoadOutOfPlace = true}; }

 private:
  std::string _id;
  std::vector<std::string>& _calls;
  bool _isLoaded = false;
};

struct ScriptedNetwork final : IAdNetwork {
  AdNetworkType GetAdNetworkType() const override { return AdNetworkType::CrossPromo; }
  bool IsInitialized() const override { return true; }
  std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(std::string id) override {
    // Rewarded units are wrapped ScriptedAds, so their loads and shows land in the same call list
    // under the same words, as "show reward".
    return AsRewardedAd(CreateInterstitialAdUnit(id));
  }
  std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(std::string id) override {
    return std::make_shared<ScriptedAd>(id, calls);
  }

  std::vector<std::string> calls;
};

/// A vendor that always has an ad. The test raises the events of its shows.
struct FilledMediation final : LocalMediation {
  void Load(AdType format) override {
    // One flag serves both formats: loading either makes IsReady true for the other as well.
    isReady = true;
    events(format).ready.Push({});
  }
  bool IsReady(AdType) const override { return isReady; }

  bool isReady = false;
};

// Network and type are Json rather than numbers, because a configuration may give them by name
// ("GamePix") or by number (77).
Json UnitOf(std::string id, Json network = 0, Json type = 0) {
  return {{"adNetwork", network}, {"adType", type}, {"adUnitId", id}};
}

std::string ConfigOf(std::vector<Json> pushAds, Json rewarded = UnitOf("reward"), Json settings = Json::object()) {
  return WriteJson({{"mediation", {{"appKey", "s3cret"}}},
                    {"waterfallSettings", settings},
                    {"pullRewardedAds", Json::array({rewarded})},
                    {"pushAds", pushAds}});
}

// Common ground for the ads tests. Time moves only through Pass, Finish and Start, so a test can
// place itself exactly before or after the server's answer, a penalty or a timeout.
class AdsTest : public TelemetryTest {
 protected:
  /// `remote` arrives after two seconds; without it no fetch ever ends.
  void Start(const std::string& config, const Json& remote = nullptr) {
    AdVendors::Current().networks[AdNetworkType::CrossPromo] = [this](auto&, auto&) { return network; };
    platform.http().Answer(kServer, HttpResponse::Reply(200, WriteJson(remote)), remote.is_null() ? 1e6 : 2);
    // An hour is longer than any of these tests runs, so a fetch left unanswered doesn't end by
    // timing out either.
    TelemetryVendors::Current().remoteConfig->SetSettings({.fetchTimeout = std::chrono::hours(1)});
    StartTelemetry({{"AdsPriority", config},
                    {"CanWatchAds", true},
                    {"IAds_LevelsChangedBeforeShow", 3},
                    {"IAds_SecondsBetweenAds", 60},
                    {"IAds_PeriodInterstitialCount", 2},
                    {"IAds_PeriodInterstitialDurationMinutes", 10}},
                   kServer);
    AdsManager::Initialize(std::make_shared<InterstitialAdsProviderNoOp>(), std::make_shared<AttributionManager>());
    // Stops short of the two seconds the remote answer needs. Each test therefore begins on the
    // local values, and one that passes a remote configuration can watch the change happen.
    Pass(1.5);
  }

  // Frames last a quarter of a second, so 1.5 seconds make 6 frames. The cast cuts off fractions:
  // anything under 0.25 runs no frame at all.
  void Pass(float seconds) { Step(static_cast<int>(seconds * 4), 0.25f); }

  // Drives the clock until the task is done. A task that never completes would keep this loop
  // running for ever, so use it only where an end is certain.
  template <class T>
  T Finish(Task<T> task) {
    while (!task.isDone()) Pass(0.25);
    return task.TakeResult();
  }

  static IAdsManager& ads() { return *AdsManager::Instance().value(); }
  long Calls(const std::string& call) const { return std::ranges::count(network->calls, call); }

  /// "shown", or why not.
  std::string ChangeFloor() {
    // Registered before asking, so the current change counts towards the cap: with a limit of 3
    // the third call is the first that can show an ad.
    pacing.RegisterLevelChange();
    const IInterstitialResult answer = pacing.TryGetInterstitial();
    if (const auto* capped = std::get_if<InterstitialShouldNotBeShown>(&answer)) return ToText(capped->reason);
    return AsCanShow(answer) && Finish(AsCanShow(answer)->Show()) ? "shown" : "no ad";
  }

  std::shared_ptr<ScriptedNetwork> network = std::make_shared<ScriptedNetwork>();
  // Separate from the no-op provider that Start hands to the manager. The caps therefore apply in
  // ChangeFloor, not to tests that call ShowInterstitial directly.
  InterstitialAdsProvider pacing;
};

TEST_F(AdsTest, AConfigurationIsStrictAboutMembersOpenToNewNumbersAndNeverLogsItsKey) {
  const auto config = AdsConfig::Parse(ConfigOf({UnitOf("a", "GamePix", "Rewarded"), UnitOf("b", 77)}));
  EXPECT_EQ(config->pushAds[0].adNetwork, AdNetworkType::GamePix);
  // ConfigOf wrote empty waterfall settings, so this is the default penalty. The retry test below
  // relies on the same 10 seconds.
  EXPECT_EQ(config->waterfallSettings.penaltyDuration, 10);

  // Each pair swaps one sound piece of the text for a damaged one: a null list, an unknown member,
  // an unknown network name, a broken string and a missing unit object. The pieces must match the
  // written JSON exactly, without spaces.
  const std::pair<const char*, const char*> damages[] = {{R"("pushAds":[])", R"("pushAds":null)"},
                                                         {R"("adType")", R"("extra":1,"adType")"},
                                                         {R"("adNetwork":0)", R"("adNetwork":"Nobody")"},
                                                         {R"("s3cret")", "\"s3cret\n"},
                                                         {R"([{"adNetwork":0,"adType":0,"adUnitId":"reward"}])", "[]"}};
  for (const auto& [sound, damaged] : damages) {
    std::string text = ConfigOf({});
    // If a piece is not found, find gives npos and replace throws std::out_of_range, so a change
    // in the JSON layout fails the test instead of parsing undamaged text.
    EXPECT_FALSE(AdsConfig::Parse(text.replace(text.find(sound), std::strlen(sound), damaged))) << text;
    EXPECT_THAT(log.TakeErrors(), ElementsAre(Not(HasSubstr("s3cret"))));
  }
  EXPECT_FALSE(AdsConfig::Parse("") || AdsConfig::Parse("null"));
}

TEST_F(AdsTest, PacingAppliesItsThreeCapsInOrder) {
  Start(ConfigOf({UnitOf("promo")}));
  // Waits are in seconds. The third change meets the level cap and shows. At 50 seconds the
  // 60-second gap still blocks; 11 more make 61 and the second ad shows. After another 61 the gap
  // is over, but two ads lie within ten minutes. A further 480 puts the first ad 602 seconds back,
  // past the 600, and a place is free. A show doesn't restart the level count, or the fourth
  // change would be refused for levels.
  const std::pair<float, const char*> changes[] = {{0, "NotEnoughLevelsChanged"},
                                                   {0, "NotEnoughLevelsChanged"},
                                                   {0, "shown"},
                                                   {50, "AdShownInPastSeconds"},
                                                   {11, "shown"},
                                                   {61, "TooManyAdsShownInPeriod"},
                                                   {480, "shown"}};
  for (const auto& [wait, outcome] : changes) {
    Pass(wait);
    EXPECT_EQ(ChangeFloor(), outcome) << Time::realtime();
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(AdsTest, AnUnfilledUnitIsRetriedAfterEachPenaltyAndTheNextOneServes) {
  Start(ConfigOf({UnitOf("m", "Mediation"), UnitOf("promo")}));
  Pass(40);
  const std::vector<Json> events = Records("event");
  ASSERT_GE(events.size(), 3);
  // Starts at the second record, since the first is a different event. Neighbouring records must
  // lie at least one penalty of 10 seconds apart.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["event"], "ADS_RF_LP_m");
    EXPECT_GE(events[i]["time"].get<long>() - events[i - 1]["time"].get<long>(), 10);
  }
  EXPECT_EQ(Finish(ads().ShowInterstitial()), InterstitialAdShowResult::Shown);

  // The reference cast throws std::bad_cast if the mediation is of another type, which fails the
  // test.
  const auto& vendor = dynamic_cast<LocalMediation&>(*AdVendors::Current().mediation);
  EXPECT_EQ(vendor.consent(), Some(false));
  EXPECT_EQ(vendor.metadata().at("is_child_directed"), "true");
}

// The call list puts "load " before the id, so a load of the unit "load throws" is recorded as
// "load load throws".
TEST_F(AdsTest, ALoadThatThrowsOrTimesOutIsPenalisedAndHoldsUpTheOthersOnlyWhileItRuns) {
  Start(ConfigOf({UnitOf("load hangs"), UnitOf("load throws")}, UnitOf("reward"), {{"loadRequestTimeout", 20}}));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("no connection"));
  // About 19.5 seconds in, the 10-second penalty of the throwing unit is long over, but the
  // hanging load still runs within its 20 seconds and holds up the retry. Four seconds later it
  // has timed out and the retry has happened. Ten more let the hanging unit's own penalty lapse,
  // so it is tried a second time.
  Pass(18);
  EXPECT_EQ(Calls("load load throws"), 1);
  Pass(4);
  EXPECT_EQ(Calls("load load throws"), 2);
  Pass(10);
  EXPECT_EQ(Calls("load load hangs"), 2);
}

// One waterfall and what showing it must give. The units are listed in the order of preference,
// and the spare's count tells whether the manager fell back to it.
struct ShowCase {
  std::vector<const char*> units;
  InterstitialAdShowResult result;
  long showsOfTheSpare;
};

class ShowTest : public AdsTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTest, FallsBackOnlyAfterAnEarlyFailure) {
  std::vector<Json> units;
  for (const char* id : GetParam().units) units.push_back(UnitOf(id));
  Start(ConfigOf(units));
  EXPECT_EQ(Finish(ads().ShowInterstitial()), GetParam().result);
  EXPECT_EQ(Calls("show spare"), GetParam().showsOfTheSpare);
}

// A failure after 1 second moves on to the spare, but one after 4 seconds ends as Error without
// trying it, since the user may already have seen something. A show that hangs counts as shown.
// With no spare left, an early failure becomes NoAd, not Error.
INSTANTIATE_TEST_SUITE_P(Units, ShowTest,
                         testing::Values(ShowCase{{"fails", "spare"}, InterstitialAdShowResult::Shown, 1},
                                         ShowCase{{"fails late", "spare"}, InterstitialAdShowResult::Error, 0},
                                         ShowCase{{"show hangs", "spare"}, InterstitialAdShowResult::Shown, 0},
                                         ShowCase{{"fails"}, InterstitialAdShowResult::NoAd, 0}));

TEST_F(AdsTest, TheRemoteConfigurationTakesOverLoadedUnitsAndAShowOutlivesTheOldManager) {
  // Only "kept" is usable. "x" names a network with no implementation here, "y" a number the
  // client doesn't know, and "z" is a rewarded unit in the push list; each must log its own error
  // without spoiling the others.
  const std::vector<Json> remoteUnits = {UnitOf("kept"), UnitOf("x", 2), UnitOf("y", 77), UnitOf("z", 0, 1)};
  Start(ConfigOf({UnitOf("fails late"), UnitOf("kept")}), {{"AdsPriority", ConfigOf(remoteUnits)}});
  // The show starts at about 1.5 seconds and fails 4 seconds later, so the remote configuration
  // arrives at 2 seconds, in the middle of it. The result must still reach the caller.
  EXPECT_EQ(Finish(ads().ShowInterstitial()), InterstitialAdShowResult::Error);
  EXPECT_THAT(ads().GetAllAvailableAdsFor(AdType::Interstitial), ElementsAre(AdNetworkType::CrossPromo));
  // One load in all: the unit loaded under the local configuration was taken over, not created and
  // loaded afresh.
  EXPECT_EQ(Calls("load kept"), 1);
  EXPECT_THAT(log.errors(), AllOf(Contains(HasSubstr("adUnitName=fails late], error=[Error:broken].")),
                                  Contains("AdsManager: Client does not support AdNetworkType [77]."),
                                  Contains("AdsManager: Could not find ad network: SuperAwesome"),
                                  Contains(HasSubstr("Push rewarded ads are not supported."))));
}

TEST_F(AdsTest, TheServerCanSwitchAdsOff) {
  Start(ConfigOf({UnitOf("promo")}), {{"CanWatchAds", false}});
  // The answer is still on its way, so the local true applies for now.
  EXPECT_TRUE(AdsManager::isInitializedAndEnabledRx().value());
  Pass(5);
  EXPECT_FALSE(AdsManager::isInitializedAndEnabledRx().value());
  EXPECT_THAT(Recorded("event"), ElementsAre("ADS_Remote_Fetched_After_Timeout"));
  // Four changes pass the level cap of 3, so the last refusal can't come from too few levels.
  for (int i = 0; i < 4; ++i) EXPECT_NE(ChangeFloor(), "shown");
}

TEST_F(AdsTest, APortugueseDeviceHasNoAdsUntilTheServerAllowsThem) {
  // Must come before Start, since the language takes part in the decision made at initialisation.
  platform.SetLanguage("pt");
  // An empty object is still an answer and arrives after two seconds, whereas the null default
  // would leave the fetch open. It forbids nothing, and that is enough to bring the ads back.
  Start(ConfigOf({UnitOf("promo")}), Json::object());
  EXPECT_EQ(Finish(ads().ShowInterstitial()), InterstitialAdShowResult::NoAd);
  Pass(4);
  EXPECT_TRUE(ads().IsInterstitialAvailable());
}

TEST_F(AdsTest, ARewardCountsUpToASecondAfterTheAdHasClosed) {
  const auto vendor = std::make_shared<FilledMediation>();
  // Replaces the mediation before Start, so that the manager's listeners are attached to the
  // vendor whose events the test pushes.
  AdVendors::Current().mediation = vendor;
  Start(ConfigOf({}, UnitOf("r", 4, 1)));
  const IMediationSdk::Events& events = vendor->events(AdType::Rewarded);
  for (const bool isInTime : {true, false}) {
    Pass(1);
    Task<RewardedAdShowResult> show = ads().ShowRewarded();
    events.opened.Push({});
    events.closed.Push({});
    // The reward comes only after the close. At 0.75 seconds it is within the grace second and the
    // show counts as watched; at 2 seconds the show has been settled as cancelled and the late
    // reward doesn't change it.
    Pass(isInTime ? 0.75 : 2);
    events.rewarded.Push({});
    EXPECT_EQ(Finish(std::move(show)),
              isInTime ? RewardedAdShowResult::ShownWatched : RewardedAdShowResult::ShownCancelled);
  }
  // Revenue reported by the vendor goes two ways: to analytics as the last event and to
  // attribution as the last record.
  vendor->impression.Push({.revenue = 0.25});
  EXPECT_THAT(Recorded("event"),
              ElementsAre("ADS_CS_LP_r", "ADS_S_LP_r", "ADS_WS_LP_r", "ADS_S_LP_r", "ADS_WC_LP_r", "ad_impression"));
  EXPECT_THAT(Recorded("attribution"), ElementsAre("limited data sharing", "ad revenue"));
}

TEST_F(AdsTest, TheConsoleChecksAreHonestAndUnitButtonsComeWithTheFirstPin) {
  // The remote text lacks most sections, so it can't be parsed and the local units stay in use. It
  // also contains the key, which no log line or console answer may repeat.
  Start(ConfigOf({}), {{"AdsPriority", R"({"mediation": {"appKey": "s3cret"}})"}});
  EXPECT_THAT(Press("AD_ID implementation"), StartsWith("Fail: Exception: "));
  EXPECT_THAT(Press("Validate ads RemoteConfig"), HasSubstr("not yet fetched"));
  // No pin has been given yet, so there is no such button and the press returns nothing.
  EXPECT_EQ(Press("Is ready?"), "");

  Pass(3);
  DevConsole::Instance().ReportCorrectPin();
  EXPECT_EQ(Press("Is ready?"), "READY?: reward is Ready");
  // The result is the tester's alone: it is logged, and crash reporting, which listens to warnings, never hears it.
  std::vector<std::string> heard;
  const CallbackToken listener = Log::warningEvent().Add([&](const std::string& line) { heard.push_back(line); });
  Press("Show");
  // One frame is enough for the show to begin; the next second lets the scripted ad finish and its
  // result be logged.
  Pass(0.25);
  EXPECT_EQ(Calls("show reward"), 1);
  Pass(1);
  // The listener refers to a local vector, so it has to be taken off before that vector goes out
  // of scope.
  Log::warningEvent().Remove(listener);
  EXPECT_THAT(log.warnings(), Contains(HasSubstr("ad [reward] was shown with a result [Shown:userRewarded=True].")));
  EXPECT_THAT(heard, Each(Not(HasSubstr("was shown"))));
  EXPECT_THAT(Press("Validate ads RemoteConfig"), AllOf(HasSubstr("could not be parsed"), Not(HasSubstr("s3cret"))));
  Press("Validate RemoteConfig has all values.");
  EXPECT_THAT(log.lines(), Each(Not(HasSubstr("s3cret"))));
}

}  // namespace
}  // namespace Brimvale
