/*
 * Opens the pages for parents through their controller and checks their layout, their links and
 * the order in which they come and go. A test asks the controller for a page, lets a script wait
 * until the close button can be tapped, and then reads the components or goes on tapping.
 * ShowPopup waits until the pages already open are gone, while ChainShowNewPopup puts a page over
 * the current one, which is hidden until the upper one closes. The gate can lie over them all and
 * takes the back key first.
 */
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/flow_test.h"
#include "services/parents/faq_page.h"
#include "services/parents/kid_lock.h"
#include "services/parents/privacy_page.h"
#include "services/parents/privo_privacy_section.h"
#include "services/parents/terms_page.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PagesTest : public FlowTest {
 protected:
  /// A controller's runtime side of its own, for the screen as it is now.
  std::shared_ptr<SubscriptionPagePopupController::Init> Pages() {
    return Only<SubscriptionPagePopupController>().Initialize(KidLock::Instance());
  }

  /// The boxes of the questions page, once it is in place.
  std::vector<PopupPageBoxGroup*> OpenQuestions() {
    // The controller's runtime side is let go at the end of this statement, so the page has to
    // finish opening without the test holding it.
    Pages()->ShowPopup(SubscriptionPagePopupType::FAQ);
    Do({"until tappable faq_page/Sheet/Close", "wait 1"});
    // Boxes are looked for in the whole runtime, inactive ones included, so no other page with
    // boxes may be open.
    return Runtime::Current().FindComponents<PopupPageBoxGroup>(Inactive::Include);
  }

  /// How far below the column's top each box begins and ends, top to bottom, in world units.
  static std::vector<std::pair<float, float>> Extents(const std::vector<PopupPageBoxGroup*>& boxes) {
    // World y grows upwards, so a box's top is its yMax. With the column's top at 10, a box from 8
    // down to 5 gives the pair 2 and 5. Measuring from the column keeps the numbers the same when
    // the list is scrolled. The list of boxes must not be empty.
    const float columnTop = RectTransform::Of(Deref(boxes.front()->entity().parent())).worldRect().yMax();
    std::vector<std::pair<float, float>> extents;
    for (const PopupPageBoxGroup* box : boxes) {
      const Rect place = RectTransform::Of(box->entity()).worldRect();
      extents.emplace_back(columnTop - place.yMax(), columnTop - place.yMin());
    }
    return extents;
  }

  static float FontSize(const Entity& page, std::string_view path) {
    return Deref(page.Find(path)).RequireComponent<Text>().fontSize();
  }
};

TEST_F(PagesTest, TheTermsSizeTheirFontsToTheScreensShape) {
  Do({"resize 2200x1200"});  // Long side over short side 1.8333: halfway.
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::ToS);
  Do({"until tappable terms_page/Sheet/Close", "wait 1"});
  const Entity& page = Only<PopupToS>().entity();
  // The sizes are blended from a ratio that a float cannot hold exactly, hence the tolerance.
  EXPECT_NEAR(FontSize(page, "Sheet/Heading"), 65, 0.01);
  EXPECT_NEAR(FontSize(page, "Sheet/View/List/PlayTitle"), 47.5, 0.01);
  EXPECT_NEAR(FontSize(page, "Sheet/View/List/Links"), 42.5, 0.01);
  Do({"tap terms_page/Sheet/Close", "until not exists terms_page"});
}

TEST_F(PagesTest, TheQuestionsOpenTheirAnswersAndTheirLinksAskTheGate) {
  const std::vector<PopupPageBoxGroup*> boxes = OpenQuestions();
  ASSERT_EQ(boxes.size(), 3u);
  const Entity& list = Deref(boxes.front()->entity().parent());
  // The spacer has to stay the last child, or the blank room would not lie below the last
  // question.
  EXPECT_EQ(list.children().back()->name(), "BottomOffset");
  EXPECT_FLOAT_EQ(RectTransform::Of(*list.children().back()).size().y, PopupFAQ::kBottomOffset);

  Do({"tap Faq_SaveQ/Header", "wait 0.5"});
  EXPECT_TRUE(boxes.front()->isExpanded());
  Do({"wait 1", "tap Faq_SaveQ/Header", "wait 0.5"});
  EXPECT_FALSE(boxes.front()->isExpanded());

  const Entity& answer = Deref(boxes.back()->entity().Find("Answer/Words/Text"));
  // Nothing handles links in an answer that has not been opened yet.
  EXPECT_THAT(answer.GetComponents<RichTextLinkHandler>(), IsEmpty());
  // Open, close, open: three taps leave the box open, and the second opening would show up as a
  // second handler if one were added each time.
  Do({"tap Faq_ContactQ/Header", "wait 0.5", "tap Faq_ContactQ/Header", "wait 0.5", "tap Faq_ContactQ/Header",
      "wait 0.5"});
  EXPECT_TRUE(boxes.back()->isExpanded());
  // The link handler comes with the first opening only.
  EXPECT_EQ(answer.GetComponents<RichTextLinkHandler>().size(), 1u);
  Do({"tap faq_page/Sheet/Close", "until not exists faq_page"});
}

TEST_F(PagesTest, TheQuestionsMakeRoomForAnOpenedAnswer) {
  const std::vector<PopupPageBoxGroup*> boxes = OpenQuestions();
  ASSERT_EQ(boxes.size(), 3u);
  const RectTransform& content = RectTransform::Of(Deref(boxes.front()->entity().parent()));
  const auto closed = Extents(boxes);
  const float closedHeight = content.size().y;

  // The first number of a pair is where a box begins and the second where it ends, so each box
  // must begin no higher than where the one before it ended.
  const auto expectApart = [&](const std::vector<std::pair<float, float>>& extents) {
    for (std::size_t i = 1; i < extents.size(); ++i) EXPECT_GE(extents[i].first, extents[i - 1].second) << i;
  };
  // The first box stays open while the second one opens, so the boxes are also checked with two
  // answers showing.
  for (const char* opened : {"Faq_SaveQ", "Faq_GateQ"}) {
    Do({FormatText("tap {}/Header", opened), "wait 0.5"});
    expectApart(Extents(boxes));
  }
  const RectTransform& answer = RectTransform::Of(Deref(boxes.front()->entity().Find("Answer")));
  // Strictly more than one answer's height, because the other opened answer adds its own. Here
  // both sides are in the content's own units, while the check below compares world units with
  // world units; mixing them would bring in the canvas scale.
  EXPECT_GT(content.size().y, closedHeight + answer.size().y);  // The scroll reaches the answers too.
  EXPECT_GT(Extents(boxes)[2].first, closed[2].first + answer.worldRect().height);

  Do({"tap Faq_SaveQ/Header", "wait 0.5", "tap Faq_GateQ/Header", "wait 0.5"});
  // Compared exactly: closing has to put every box back where it was, with no drift left over.
  EXPECT_EQ(Extents(boxes), closed);
  EXPECT_FLOAT_EQ(content.size().y, closedHeight);
  Do({"tap faq_page/Sheet/Close", "until not exists faq_page"});
}

TEST_F(PagesTest, ThePrivacyPagesSealWaitsInABoxThatMakesRoomForIt) {
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  Do({"until tappable privacy_page/Sheet/Close", "wait 1"});
  const PrivoPrivacySection& section = Only<PrivoPrivacySection>();
  const RectTransform& content = RectTransform::Of(*section.entity().parent()->parent());
  const float closedHeight = content.size().y;
  EXPECT_FALSE(section.box().isExpanded());
  // The section is scrolled into reach before the tap, and the wait lets the list come to rest so
  // that the tap hits the header.
  Do({"expect not active PrivoSection/Body/Seal", "drag 50%,80% to 50%,20%", "wait 1", "tap PrivoSection/Header",
      "wait 0.5"});
  EXPECT_TRUE(section.box().isExpanded());
  const Entity& body = *section.entity().Find("Body");
  // The list grows by the whole body and 8 more: a body 300 high makes it 308 higher.
  EXPECT_FLOAT_EQ(content.size().y, closedHeight + RectTransform::Of(*section.entity().Find("Body")).size().y + 8);
  EXPECT_EQ(Deref(body.Find("Words/Text")).GetComponents<RichTextLinkHandler>().size(), 1u);
  // The seal asks the gate first. Back then closes only the gate, and the page beneath must still
  // take the tap that folds the box.
  Do({"drag 50%,80% to 50%,20%", "wait 1", "tap PrivoSection/Body/Seal", "until active KidLock/Panel", "wait 1", "back",
      "until not active KidLock/Panel", "tap PrivoSection/Header", "wait 0.5"});
  EXPECT_FLOAT_EQ(content.size().y, closedHeight);
  Do({"tap privacy_page/Sheet/Close", "until not exists privacy_page"});
}

TEST_F(PagesTest, ThePrivacyPagesButtonsOpenTheTermsAndTheQuestionsOverIt) {
  Pages()->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  for (const auto& [button, page] : {std::pair{"Terms", "terms_page"}, std::pair{"Questions", "faq_page"}}) {
    // Each round starts on the privacy page that the round before gave back, so the second one
    // also proves that the page works again after being hidden.
    Do({"until tappable privacy_page/Sheet/Close", "wait 1", "drag 50%,80% to 50%,20%", "wait 1",
        FormatText("tap privacy_page/Sheet/View/List/Pages/{}", button),
        FormatText("until tappable {}/Sheet/Close", page), "wait 1", "expect not active privacy_page",
        FormatText("tap {}/Sheet/Close", page), FormatText("until not exists {}", page)});
  }
  Do({"until tappable privacy_page/Sheet/Close", "wait 1", "tap privacy_page/Sheet/Close",
      "until not exists privacy_page"});
}

TEST_F(PagesTest, TheBackKeyClosesThePageOnTopAndThenLetsGo) {
  const auto pages = Pages();
  int skipped = 0;
  pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy, {}, [&skipped] { ++skipped; });
  Do({"back", "wait 1", "expect exists privacy_page"});  // Not while it comes in.
  // Counting starts afresh here, so the early key press above has no part in the checks below.
  skipped = 0;
  Do({"until tappable privacy_page/Sheet/Close", "wait 1"});
  pages->ChainShowNewPopup(SubscriptionPagePopupType::FAQ);
  Do({"until tappable faq_page/Sheet/Close", "wait 1", "back", "until not exists faq_page",
      "until tappable privacy_page/Sheet/Close", "wait 1"});
  // The callback belongs to the privacy page, so closing the questions over it must not run it.
  EXPECT_EQ(skipped, 0);
  KidLock::Instance()->InitLock();  // The gate over a page takes the key first.
  // After the gate is gone the key comes twice in a row. The page may run its callback only once
  // for both, and the extra press must not get through to the exit dialog, which is checked below.
  Do({"until active KidLock/Panel", "wait 1", "back", "until not active KidLock/Panel", "expect exists privacy_page",
      "back", "back", "until not exists privacy_page", "wait 1"});
  EXPECT_EQ(skipped, 1);  // As its close button does, once.
  Do({"expect not active ExitDialog", "back", "wait 0.5", "expect active ExitDialog", "back"});
}

TEST_F(PagesTest, AMissingPageIsLoggedAndTheNextRequestStillRuns) {
  const auto pages = Pages();
  // No page belongs to None. If the failed request still counted as an open page, the terms asked
  // for next would wait forever.
  pages->ShowPopup(SubscriptionPagePopupType::None);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Popup for type None not found"));
  pages->ShowPopup(SubscriptionPagePopupType::ToS);
  Do({"until tappable terms_page/Sheet/Close", "wait 1", "tap terms_page/Sheet/Close", "until not exists terms_page"});
}

TEST_F(PagesTest, TheDimStaysWhileOnePageOpensAnother) {
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  Do({"until tappable privacy_page/Sheet/Close", "wait 1"});
  const Image& dim = Deref(Only<PopupBackgroundFade>().entity().Find("Dim")).RequireComponent<Image>();
  const float shown = dim.color().a;
  EXPECT_GT(shown, 0.5f);
  pages->ChainShowNewPopup(SubscriptionPagePopupType::FAQ);
  // The lowest alpha over all the frames is kept, since a dip in the middle of the change would
  // not show in the value at the end.
  float least = shown;
  for (int frame = 0; frame < 90; ++frame) {
    app.Step();
    least = std::min(least, dim.color().a);
  }
  // This expects rather than waits: the change must be complete within the 90 frames, or the loop
  // would not have covered all of it.
  Do({"expect tappable faq_page/Sheet/Close"});
  EXPECT_EQ(least, shown);
}

TEST_F(PagesTest, APageOpenedOverAnotherGivesItBackWhenItCloses) {
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  Do({"until tappable privacy_page/Sheet/Close", "wait 1"});
  pages->ChainShowNewPopup(SubscriptionPagePopupType::FAQ);
  Do({"until tappable faq_page/Sheet/Close", "wait 1", "expect not active privacy_page"});
  pages->ShowPopup(SubscriptionPagePopupType::ToS);  // Waits for the whole stack.
  // The terms were asked for with two pages open. Closing the questions brings back the privacy
  // page and not the terms, which come only when the privacy page closes too.
  Do({"wait 1", "expect not exists terms_page", "tap faq_page/Sheet/Close", "until tappable privacy_page/Sheet/Close",
      "wait 1", "expect not exists faq_page", "tap privacy_page/Sheet/Close", "until tappable terms_page/Sheet/Close",
      "wait 1"});
  Do({"tap terms_page/Sheet/Close", "until not exists terms_page"});
}

}  // namespace
}  // namespace Vozira
