/*
 * Checks where RemoteConfig takes its values from: the defaults file until a fetch is handed to
 * ImplInit, and the fetch alone from then on. A fake fetch knows one key, so absent and failing
 * keys can be told from found ones. Bad defaults make the access itself throw, while a missing
 * value is logged and replaced by an empty one.
 */
#include "services/contracts/remote_config.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr RemoteConfigKey kGap{"Gap"};

/// A fetch that knows one number, and fails on any text.
struct FetchedGap final : IRemoteFetched {
  Option<std::string> GetString(const std::string&) const override { throw Exception("broken"); }
  Option<bool> GetBool(const std::string&) const override { return None; }
  Option<std::int64_t> GetLong(const std::string& key) const override { return key == "Gap" ? Option<int>(90) : None; }
};

class RemoteConfigTest : public EngineTest {
 protected:
  RemoteConfigTest() {
    AddFile("resources/Ads.json", "{ads}");
    // The string entry names a file, not the text itself: reading "Ads" yields the contents of
    // Ads.json, "{ads}".
    SetDefaults(R"({"Key": "Gap", "Type": 1, "LongValue": 60}, {"Key": "On", "Type": 0, "BoolValue": true},
                   {"Key": "Ads", "Type": 2, "StringValue": "Ads.json"})");
  }

  void SetDefaults(const std::string& entries) {
    AddFile("resources/Builder-Generated/RemoteConfigData.json", R"({"m_Data": [)" + entries + "]}");
    // Drops the content loaded so far, so that the next access reads the new defaults and not a
    // copy kept from before.
    content().FreeUpMemory();
  }
};

TEST_F(RemoteConfigTest, DefaultsServeUntilTheFetchAndNeverAfterIt) {
  const IRemoteConfig& config = RemoteConfig::instance();
  const IRxVal<std::int64_t> gapRx = config.long_().ToReactiveConfig(kGap);
  const IRxVal<bool> onRx = config.bool_().ToReactiveConfig({"On"}, false);
  // Asked for before any fetch exists, so the task must stay open, even though a default is at
  // hand.
  Task<std::string> ads = config.string_().GetRemote({"Ads"});
  Step(3);
  EXPECT_EQ(config.string_().GetUnreliable({"Ads"}), "{ads}");
  EXPECT_EQ(gapRx.value(), 60);
  EXPECT_TRUE(onRx.value());
  EXPECT_FALSE(ads.isDone() || config.initialized().isCompleted());

  RemoteConfig::ImplInit::Init(std::make_shared<FetchedGap>());
  EXPECT_EQ(config.long_().GetUnreliable(kGap), 90);
  // GetLocal still reads the default after the fetch, while GetUnreliable has moved on to 90.
  EXPECT_EQ(config.long_().GetLocal(kGap), 60);
  EXPECT_EQ(config.bool_().GetUnreliableOpt({"On"}), None);
  Step();
  EXPECT_EQ(gapRx.value(), 90);
  // The fetch has no "On", and the default of true is no longer consulted, so the value falls to
  // the false passed to ToReactiveConfig.
  EXPECT_FALSE(onRx.value());
  // The throw inside GetString is logged and treated as not found, so the waiting task ends with
  // empty text and two errors instead of hanging or throwing.
  EXPECT_EQ(ads.TakeResult(), "");
  EXPECT_THAT(log.errors(), ElementsAre(HasSubstr("broken"), "Fetching GetRemote for key=Ads, but was not found."));
}

TEST_F(RemoteConfigTest, WithoutARemoteSideNothingWaitsAndAWrongKindIsMissing) {
  const RemoteConfig::ImplWithoutRemote config;
  // The result is taken without running a frame: with no remote side, the default is the final
  // answer.
  EXPECT_EQ(config.long_().GetRemote(kGap).TakeResult(), 60);
  // "On" exists, but as a bool. Asked for as a number it counts as missing and gives 0.
  EXPECT_EQ(config.long_().GetLocal({"On"}), 0);
  EXPECT_THAT(log.errors(), ElementsAre("Fetching GetLocal for key=On, but was not found."));
}

TEST_F(RemoteConfigTest, WrongDefaultsFailEveryAccess) {
  // A missing value, a value of the wrong type, an unknown type number, a file that isn't there
  // and a repeated key. One bad entry is enough to make the access throw.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Key": "A", "Type": 0})", "Tried parsing A, but could not find key BoolValue."},
      {R"({"Key": "A", "Type": 1, "LongValue": "1"})", "Tried parsing A, but LongValue was not of correct type."},
      {R"({"Key": "A", "Type": 3})", "out of range"},
      {R"({"Key": "A", "Type": 2, "StringValue": "Gone.json"})", "Gone"},
      {R"({"Key": "A", "Type": 1, "LongValue": 1}, {"Key": "A", "Type": 1, "LongValue": 2})", "twice"}};
  for (const auto& [entries, message] : cases) {
    SetDefaults(entries);
    EXPECT_THAT(RemoteConfig::instance, testing::ThrowsMessage<std::exception>(HasSubstr(message)));
  }
}

}  // namespace
}  // namespace Brimvale
