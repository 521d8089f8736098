#include "engine/ui/rect_transform.h"
#include "game/flow/flow_test.h"
#include "services/parents/faq_page.h"
#include "services/parents/kid_lock.h"
#include "services/parents/privacy_page.h"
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

  static std::vector<PopupPageBoxGroup*> Boxes() {
    return Runtime::Current().FindComponents<PopupPageBoxGroup>(Inactive::Include);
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
  EXPECT_NEAR(FontSize(page, "Sheet/Heading"), 65, 0.01);
  EXPECT_NEAR(FontSize(page, "Sheet/View/List/PlayTitle"), 47.5, 0.01);
  EXPECT_NEAR(FontSize(page, "Sheet/View/List/Links"), 42.5, 0.01);
  Do({"tap terms_page/Sheet/Close", "until not exists terms_page"});
}

TEST_F(PagesTest, TheQuestionsOpenTheirAnswersAndTheirLinksAskTheGate) {
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::FAQ);
  Do({"until tappable faq_page/Sheet/Close", "wait 1"});
  const std::vector<PopupPageBoxGroup*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  const Entity& list = Deref(boxes.front()->entity().parent());
  EXPECT_EQ(list.children().back()->name(), "BottomOffset");
  EXPECT_FLOAT_EQ(RectTransform::Of(*list.children().back()).size().y, PopupFAQ::kBottomOffset);

  Do({"tap Faq_SaveQ/Header", "wait 0.5"});
  EXPECT_TRUE(boxes.front()->isExpanded());
  Do({"wait 1", "tap Faq_SaveQ/Header", "wait 0.5"});
  EXPECT_FALSE(boxes.front()->isExpanded());

  const Entity& answer = Deref(boxes.back()->entity().Find("Answer/Text"));
  EXPECT_THAT(answer.GetComponents<RichTextLinkHandler>(), IsEmpty());
  Do({"tap Faq_ContactQ/Header", "wait 0.5", "tap Faq_ContactQ/Header", "wait 0.5", "tap Faq_ContactQ/Header",
      "wait 0.5"});
  EXPECT_TRUE(boxes.back()->isExpanded());
  // The link handler comes with the first opening only.
  EXPECT_EQ(answer.GetComponents<RichTextLinkHandler>().size(), 1u);
  Do({"tap faq_page/Sheet/Close", "until not exists faq_page"});
}

TEST_F(PagesTest, APageOpenedOverAnotherGivesItBackWhenItCloses) {
  const auto pages = Pages();
  pages->ShowPopup(SubscriptionPagePopupType::PrivacyPolicy);
  Do({"until tappable privacy_page/Sheet/Close", "wait 1"});
  pages->ChainShowNewPopup(SubscriptionPagePopupType::FAQ);
  Do({"until tappable faq_page/Sheet/Close", "wait 1", "expect not active privacy_page"});
  pages->ShowPopup(SubscriptionPagePopupType::ToS);  // Waits for the whole stack.
  Do({"wait 1", "expect not exists terms_page", "tap faq_page/Sheet/Close", "until tappable privacy_page/Sheet/Close",
      "wait 1", "expect not exists faq_page", "tap privacy_page/Sheet/Close", "until tappable terms_page/Sheet/Close",
      "wait 1"});
  Do({"tap terms_page/Sheet/Close", "until not exists terms_page"});
}

}  // namespace
}  // namespace Vozira
