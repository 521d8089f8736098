/*
 * Puts the gate for grown-ups to the test, and the buttons, links and pages that depend on it. Ask
 * opens the gate with an action that counts its runs, and Answer reads the question from the
 * screen and taps the digits it names, so a test sees from the count whether access was granted.
 * Later tests reach the gate through the menu's own buttons and compare the addresses the platform
 * was told to open. Answer needs an open gate whose panel has come in.
 */
#include "engine/content/template.h"
#include "game/flow/flow_test.h"
#include "services/parents/kid_lock.h"
#include "services/parents/links_library.h"
#include "services/parents/privacy_page.h"
#include "services/shell/gui_elements_manager.h"

namespace Vozira {
namespace {

class KidLockTest : public FlowTest {
 protected:
  // Fetched anew at each call, because a test may put another gate on the screen.
  static KidLock& gate() { return *KidLock::Instance(); }
  static bool isOpen() { return gate().isVisibleRx().value(); }
  static std::string Label(std::string_view path) {
    return Deref(gate().entity().Find(path)).RequireComponent<Text>().text();
  }

  void Ask() {
    AskGate(KidLock::Instance(), [this] { ++granted; });
    Do({"wait 2"});
  }

  /// Reads the question as a grown-up does.
  void Answer() {
    const std::vector<std::string> digits{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The question is copied before the first tap, so what the taps change on the screen does not
    // disturb the reading. Words that are no digit are passed over, and a digit must stand alone
    // in lower case to be found. A question with "three" and then "seven" taps 3 and 7, as "seven"
    // has index 6 and the buttons count from 1.
    std::istringstream question(Label("Panel/QuestionText"));
    for (std::string word; question >> word;) {
      const auto found = std::ranges::find(digits, word);
      if (found != digits.end()) Do({FormatText("tap KidLock/Panel/{}", found - digits.begin() + 1)});
    }
  }

  int granted = 0;
};

TEST_F(KidLockTest, AWrongPairKeepsTheQuestionAndTheRightOneGrantsOnce) {
  Ask();
  EXPECT_FALSE(GuiElementsManager::Instance()->GetVisualState("Dock"));
  const std::string question = Label("Panel/QuestionText");
  // The second digit completes the attempt. The wrong pair empties the entry but leaves the
  // question as it was.
  Do({"expect not tappable PlayButton", "tap KidLock/Panel/1", "tap KidLock/Panel/1", "expect sound KidLockDenied"});
  EXPECT_EQ(Label("Panel/Entry/AnswerText"), "");
  EXPECT_EQ(Label("Panel/QuestionText"), question);
  EXPECT_EQ(granted, 0);

  Answer();
  // One digit more after the right answer must neither start a new attempt nor run the action
  // again.
  gate().AddNumber("1");
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(GuiElementsManager::Instance()->GetVisualState("Dock"));
}

TEST_F(KidLockTest, DismissingForgetsTheActionAndReopeningHoldsOneBackEntry) {
  Ask();
  Do({"back"});
  EXPECT_FALSE(isOpen());
  // Opened this time without an action. The right answer closes the gate, and the count stays at 0
  // only if the dismissal dropped the earlier action.
  gate().InitLock();
  Do({"wait 2"});
  Answer();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(granted, 0);
  // A single press must reach the exit dialog. An entry left over from the first opening would
  // swallow it.
  Do({"until not active KidLock/Panel", "back", "expect active ExitDialog"});
}

TEST_F(KidLockTest, WithoutAnAnswerForEachQuestionItGrantsNothing) {
  // The list holds a single answer, fewer than there are questions, so the gate refuses to open at
  // all. Even the digits of that answer, 4 and 2, then grant nothing.
  AddFile("broken.json", R"({"extends": "resources/KidLock", "components": {"KidLock": {"m_Answers": ["42"]}}})");
  Instantiate("broken", {.parent = gate().entity().parent()});
  Ask();
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("access is refused")));
  gate().AddNumber("4");
  gate().AddNumber("2");
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(granted, 0);
}

constexpr std::string_view kAddresses = R"({"supportMail": "help@lantern.test", "webSite": "https://lantern.test",
                                            "certificationPage": "https://seal.test/lantern"})";

TEST_F(KidLockTest, TheGrownUpsButtonGoesWithTheMenusOtherButtons) {
  Do({"wait 2", "expect tappable GrownUpsButton"});
  // True takes the button away and false brings it back. The element's id differs from the name of
  // the button's entity.
  GuiElementsManager::Instance()->SetElementStatus("GrownUpsIcon", "State", true);
  Do({"wait 2", "expect not tappable GrownUpsButton", "expect tappable PlayButton"});
  GuiElementsManager::Instance()->SetElementStatus("GrownUpsIcon", "State", false);
  Do({"wait 2", "expect tappable GrownUpsButton"});
}

TEST_F(KidLockTest, TheSealAndThePolicyButtonStepAsideForAPopup) {
  Do({"wait 2", "tap GrownUpsButton", "until tappable KidLock/Panel/1", "wait 0.5", "answer gate",
      "until tappable GrownUpsPopup/Panel/Close", "wait 1", "expect not tappable PrivoSeal",
      "expect not tappable IntroPrivacyPolicyButton", "tap GrownUpsPopup/Panel/Close", "until tappable PrivoSeal",
      "until tappable IntroPrivacyPolicyButton"});
}

TEST_F(KidLockTest, TheSealOpensItsPageOnlyForTheRightAnswer) {
  AddFile("resources/Operator.json", std::string(kAddresses));
  // A reference to the platform's own list, so it also shows the addresses opened later in the
  // test.
  const auto& opened = app.platform().openedAddresses();
  Do({"wait 1", "tap PrivoSeal", "wait 2", "tap KidLock/Panel/1", "tap KidLock/Panel/1", "back"});
  Do({"until not active KidLock/Panel"});
  EXPECT_THAT(opened, testing::IsEmpty());

  Do({"wait 1", "tap PrivoSeal", "wait 2"});
  Answer();
  Do({"until not active KidLock/Panel"});
  // Exactly one address: the attempt that was broken off before must not be made up for now.
  EXPECT_THAT(opened, testing::ElementsAre("https://seal.test/lantern"));
}

TEST_F(KidLockTest, WithoutAddressesTheSealOpensNothing) {
  Do({"wait 1", "tap PrivoSeal", "wait 2"});
  Answer();
  // The answer is right and the gate closes as usual; only the address to open is lacking.
  EXPECT_FALSE(isOpen());
  Do({"until not active KidLock/Panel"});
  EXPECT_THAT(app.platform().openedAddresses(), testing::IsEmpty());
}

TEST_F(KidLockTest, LinkIdsNameTheOperatorsAddresses) {
  AddFile("resources/Operator.json", std::string(kAddresses));
  EXPECT_EQ(LinksLibrary::GetLinkFromLinkId("contact_support"), Some(std::string("mailto:help@lantern.test")));
  EXPECT_EQ(LinksLibrary::GetLinkFromLinkId("contact_privacy"), LinksLibrary::GetLinkFromLinkId("contact_support"));
  EXPECT_EQ(LinksLibrary::GetLinkFromLinkId("zibo_website"), Some(std::string("https://lantern.test")));
  // Ids are matched by case, and an unknown one gives None and an error naming it.
  EXPECT_EQ(LinksLibrary::GetLinkFromLinkId("Zibo_Website"), None);
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"Zibo_Website\"")));
}

TEST_F(KidLockTest, ThePrivacyPageSizesItsFontsToTheScreenAndLiesUnderTheGate) {
  Do({"resize 1920x1080", "reinstall", "until tappable IntroPrivacyPopup/Panel/Read", "wait 0.5",
      "tap IntroPrivacyPopup/Panel/Read", "until tappable privacy_page/Sheet/Close"});
  const Entity& page = Only<PopupPrivacyPolicy>().entity();
  const auto sizeOf = [&](std::string_view label) {
    return Deref(page.Find(FormatText("Sheet/View/List/{}", label))).RequireComponent<Text>().fontSize();
  };
  EXPECT_EQ(sizeOf("KeepsTitle"), 46);
  EXPECT_EQ(sizeOf("Sends"), 41);
  EXPECT_EQ(sizeOf("Contact"), 39);

  const Entity& services = Deref(gate().entity().parent());
  const auto indexOf = [&](const Entity& child) {
    const auto children = services.children();
    // Both iterators must come from the same list, hence the local copy. A child that is not found
    // gets the number of children as its index, which fails the check below if it is the page's.
    return std::ranges::find(children, &child) - children.begin();
  };
  // A later sibling lies over an earlier one. The page sits two levels below the gate's sibling,
  // so its grandparent is compared.
  EXPECT_GT(indexOf(gate().entity()), indexOf(Deref(page.parent()->parent())));
}

}  // namespace
}  // namespace Vozira
