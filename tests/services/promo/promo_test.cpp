/*
 * Tests the game's own promotion shown as an interstitial, the weights behind its picking, and the
 * banner that leads to the store page. The weight tests call the expansion directly. The others
 * run the whole app: the ad unit starts a showing and returns a task for its end, while buttons
 * that lead out of the app first raise the parental gate. The platform's list of opened addresses
 * is the evidence, and it must stay empty until the gate's question is answered.
 */
#include "engine/content/template.h"
#include "engine/system/settings_store.h"
#include "engine/ui/text.h"
#include "game/flow/flow_test.h"
#include "services/parents/kid_lock.h"
#include "services/promo/cross_promo_manager.h"
#include "services/promo/cross_promote_bundle_video.h"
#include "services/promo/more_apps_banner.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// `expanded` holds indexes into the names, so {0, 0, 0, 1} means A three times and B once.
struct WeightsCase {
  std::string weights;
  std::vector<std::size_t> expanded;
};

TEST(CrossPromoWeights, RepeatAnEntryByItsWeightAndKeepEveryOtherOnce) {
  LogCapture log;
  const std::vector<std::string> names{"A", "B"};
  // A weight below 1 still leaves one entry, names must match in case, and unknown names are
  // skipped. Of two weights for one name the first wins: B with 2 and then 9 gives {0, 1, 1}.
  const std::vector<WeightsCase> cases{
      {"", {0, 1}},
      {R"({"Weights": [{"Name": "A", "Weight": 3}]})", {0, 0, 0, 1}},
      {R"({"Weights": [{"Name": "A", "Weight": 0}, {"Name": "B", "Weight": -4}]})", {0, 1}},
      {R"({"Weights": [{"Name": "a", "Weight": 5}, {"Name": "C", "Weight": 5}]})", {0, 1}},
      {R"({"Weights": [{"Name": "B", "Weight": 2}, {"Name": "B", "Weight": 9}]})", {0, 1, 1}},
      {R"({"Weights": [{"Name": "A", "Weight": 1000000000000}]})", std::vector<std::size_t>(1000, 0)},
  };
  for (const WeightsCase& each : cases) {
    SCOPED_TRACE(each.weights);
    std::vector<std::size_t> expected = each.expanded;
    // The huge weight is cut to 1000. Its case lists only those entries of A, so the single B is
    // added here, making 1001.
    if (expected.size() == 1000) expected.push_back(1);
    EXPECT_THAT(ExpandByWeights(names, each.weights), ElementsAreArray(expected));
  }
  // Odd weights that can still be read are handled without an error, unlike the broken ones below.
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST(CrossPromoWeights, WeightsThatCannotBeReadAreLoggedAndIgnored) {
  LogCapture log;
  // A cut-off text, a number in place of the list, and an entry with wrong types: each must give
  // one error and leave every name in once.
  for (const char* broken : {"{", R"({"Weights": 3})", R"({"Weights": [{"Name": 3, "Weight": "x"}]})"}) {
    SCOPED_TRACE(broken);
    EXPECT_THAT(ExpandByWeights({"A", "B"}, broken), ElementsAre(0, 1));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("promo weights cannot be read")));
  }
}

class PromoTest : public FlowTest {
 protected:
  static CrossPromoteBundleVideo& promo() { return *CrossPromoteBundleVideo::Instance(); }
  static std::string Label(const Entity& root, std::string_view path) {
    return Deref(root.Find(path)).RequireComponent<Text>().text();
  }

  /// A fresh promo over this list, which then serves the network.
  void UseAdds(std::string adds) {
    // The list has to be in place before the promo is made, or the new promo would start from the
    // old one.
    AddFile("resources/CrossPromoAdds.json", std::move(adds));
    Instantiate("resources/CrossPromoteAdBundle", {.parent = KidLock::Instance()->entity().parent()});
    Do({"wait 0.1"});
  }

  /// Reads the gate's question as a grown-up does.
  void Answer() {
    const std::vector<std::string> digits{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::istringstream question(Label(KidLock::Instance()->entity(), "Panel/QuestionText"));
    for (std::string word; question >> word;) {
      // Words that name no digit are passed over. The key is the index plus one: `four` stands at
      // index 3 and taps key 4. Digits are tapped in the order in which the question names them.
      const auto found = std::ranges::find(digits, word);
      if (found != digits.end()) Do({FormatText("tap KidLock/Panel/{}", found - digits.begin() + 1)});
    }
  }

  CrossPromoInterstitial unit{"promo", AdEventsReporter(nullptr)};
};

TEST_F(PromoTest, WithoutEntriesNothingIsPickedAndTheShowFails) {
  UseAdds(R"({"type": "CrossPromoteAddsInfo", "Adds": []})");
  EXPECT_FALSE(promo().LoadAd());
  Task<InterstitialAd::IResult> shown = unit.TryShow();
  // No frame has run, so the failure must come at once instead of leaving the caller to wait for a
  // showing that cannot start.
  ASSERT_TRUE(shown.isDone());
  const InterstitialAd::IResult result = shown.TakeResult();
  const auto* error = std::get_if<AdError>(&result);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->error, "Unexpected error when trying to show.");
  EXPECT_FALSE(promo().isShowing());
}

TEST_F(PromoTest, TheStoreButtonOpensThePromoOnScreenOnceTheGateIsAnswered) {
  UseAdds(R"({"type": "CrossPromoteAddsInfo", "Adds": [
    {"Name": "Kitchen", "Image": "ui/promo/promo#kitchen", "Icon": "ui/promo/promo#icon",
     "Title": {"_localizedString": "Promo_Kitchen"}, "Url": "https://store.test/kitchen"},
    {"Name": "Garden", "Image": "ui/promo/promo#garden", "Icon": "ui/promo/promo#icon",
     "Title": {"_localizedString": "Promo_Garden"}, "Url": "https://store.test/garden"}]})");
  const auto& opened = app.platform().openedAddresses();
  // The first round backs out of the gate and must open nothing; the second answers it.
  for (const bool isAnswered : {false, true}) {
    SCOPED_TRACE(isAnswered);
    Task<InterstitialAd::IResult> shown = unit.TryShow();
    Do({"wait 1"});
    ASSERT_TRUE(promo().isShowing());
    // The test does not presume which entry was picked but reads it from the screen, before the
    // loads below pick again.
    const bool isKitchen = Label(promo().entity(), "ImagePanel/Bar/Name") == "The lantern kitchen";
    // Loads pick again, but the button keeps to what is on the screen.
    for (int load = 0; load < 20; ++load) EXPECT_TRUE(unit.Load().TakeResult());

    promo().OnButtonOpenStore();
    Do({"wait 2"});
    // The button itself ends the showing, without waiting for the gate, so the task is done while
    // no address has been opened yet.
    EXPECT_TRUE(shown.isDone());
    EXPECT_FALSE(promo().isShowing());
    EXPECT_THAT(opened, IsEmpty());
    if (!isAnswered) {
      Do({"back", "until not active KidLock/Panel"});
      EXPECT_THAT(opened, IsEmpty());
      continue;
    }
    Answer();
    Do({"until not active KidLock/Panel"});
    EXPECT_THAT(opened, ElementsAre(isKitchen ? "https://store.test/kitchen" : "https://store.test/garden"));
  }
}

TEST_F(PromoTest, TheVideoPanelStaysOffAndAVideoThatFailsEndsTheShowing) {
  const auto& opened = app.platform().openedAddresses();
  Task<InterstitialAd::IResult> shown = unit.TryShow();
  Do({"wait 1", "expect not active CrossPromoteAdBundle/VideoPanel"});
  ASSERT_TRUE(promo().isShowing());
  Entity& video = Deref(promo().entity().Find("VideoPanel/Video"));
  video.RequireComponent<PromoVideoPlayer>().Play();  // Nothing decodes it.
  Do({"wait 0.1"});
  // A video that cannot play must end the task too, or the game would wait behind a promo that
  // never finishes.
  EXPECT_TRUE(shown.isDone());
  EXPECT_FALSE(promo().isShowing());

  // Its play button shows the clip, behind the gate.
  std::string settings = Use<Content>().Read("resources/Operator.json").GetOrElse("");
  const std::string unset = R"("promoVideo": "")";
  // The edit below relies on this exact text; replacing at `npos` would throw.
  ASSERT_NE(settings.find(unset), std::string::npos);
  AddFile("resources/Operator.json",
          settings.replace(settings.find(unset), unset.size(), R"("promoVideo": "https://video.test/garden")"));
  // The showing leaves this panel off, as checked above, so it is switched on by hand to reach its
  // play button.
  Deref(video.parent()).SetActive(true);
  Do({"tap CrossPromoteAdBundle/VideoPanel/Video/Play", "until active KidLock/Panel", "wait 1"});
  EXPECT_THAT(opened, IsEmpty());
  Answer();
  Do({"until not active KidLock/Panel"});
  EXPECT_THAT(opened, ElementsAre("https://video.test/garden"));
  promo().CompleteDialogClose();
  Do({"expect not active CrossPromoteAdBundle/VideoPanel"});
}

TEST_F(PromoTest, TheBannerOpensTheStorePageOnlyForTheRightAnswer) {
  std::string settings = Use<Content>().Read("resources/Operator.json").GetOrElse("");
  const std::string unset = R"("storePage": "")";
  ASSERT_NE(settings.find(unset), std::string::npos);
  settings.replace(settings.find(unset), unset.size(), R"("storePage": "https://store.test/lantern")");
  AddFile("resources/Operator.json", settings);
  const auto& opened = app.platform().openedAddresses();

  Do({"until tappable MoreAppsBanner", "wait 1", "tap MoreAppsBanner", "until tappable KidLock/Panel/1", "wait 0.5",
      "tap KidLock/Panel/1", "tap KidLock/Panel/1", "back", "until not active KidLock/Panel"});
  EXPECT_THAT(opened, IsEmpty());
  // Backing out must leave the banner usable, so the same banner is tapped again and the question
  // is answered this time.
  Do({"until tappable MoreAppsBanner", "tap MoreAppsBanner", "until tappable KidLock/Panel/1", "wait 0.5"});
  Answer();
  Do({"until not active KidLock/Panel"});
  EXPECT_THAT(opened, ElementsAre("https://store.test/lantern"));
}

TEST_F(PromoTest, TheBannerReportsItsVariantOnceAnalyticsTakesIt) {
  const auto reported = [this] {
    const std::string journal = files().Read("Analytics.jsonl");
    int count = 0;
    // Counts by searching on from one character past the last hit until nothing more is found.
    for (auto at = journal.find("C_RC_MOREAPPS_BANNER_Meadow_2"); at != journal.npos;
         at = journal.find("C_RC_MOREAPPS_BANNER_Meadow_2", at + 1)) {
      ++count;
    }
    return count;
  };
  Do({"reinstall", "wait 1"});
  EXPECT_EQ(SettingsStore::Current().GetString("MoreAppsBanner2"), "Meadow_2");
  Do({"restart", "wait 1"});
  EXPECT_EQ(reported(), 1);
  // Further launches must not add a second entry: the variant is reported once for the install,
  // not once per launch.
  Do({"restart", "wait 1", "restart"});
  EXPECT_EQ(reported(), 1);
}

}  // namespace
}  // namespace Vozira
