/*
 * Checks which links of a text are opened by a tap. TapLinkTo builds a label around one link id,
 * taps on the link and beside it, and removes the label; the tests then compare the addresses that
 * the platform was given with the errors in the log.
 */
#include <gmock/gmock.h>

#include "support/ui_test.h"
#include "toolkit/ui/rich_text_open_web_links.h"

namespace Quillkit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RichTextLinksTest : public UiTest {
 protected:
  RichTextLinksTest() { types().AddComponents<RichTextOpenWebLinks>(); }

  static constexpr Vector2 kOnTheLink{500, 500};

  /// A label over the whole screen whose one word, in the middle, links to `id`.
  void TapLinkTo(std::string_view id) {
    Entity& canvas = BuildCanvas(fmt::format(
        R"("Label": {{"components": {{"RectTransform": {{"anchor": "Stretch"}}, "RichTextOpenWebLinks": {{}},
                     "Text": {{"alignment": "MiddleCenter", "text": "Before <link={}>link</link> after"}}}}}})",
        id));
    // Makes sure that the point is on the link, since a tap that missed would also open nothing
    // and pass for a refusal.
    ASSERT_EQ(Get<Text>(canvas, "Label").LinkAt(kOnTheLink, nullptr), Some(std::string(id)));
    Tap(kOnTheLink);
    Tap({20, 500});  // Beside the link.
    // The label has to be gone before the loop over ids builds the next one.
    canvas.Destroy();
    Step();
  }
};

TEST_F(RichTextLinksTest, ALinkOpensItsIdAtOnceAndOnlyWhereItIs) {
  TapLinkTo("https://example.org/licence");
  EXPECT_THAT(platform.openedAddresses(), ElementsAre("https://example.org/licence"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(RichTextLinksTest, AnIdThatIsNoHttpsAddressOpensNothingAndIsNamed) {
  for (const std::string_view id :
       {"http://example.org", "mailto:someone@example.org", "file:///home", "https:example.org", "https://",
        "contact_support", "javascript:alert(1)", "https://example.org/a b", "https://someone@example.org"}) {
    TapLinkTo(id);
    EXPECT_THAT(platform.openedAddresses(), IsEmpty()) << id;
    // Exactly one error for two taps: the tap beside the link reports nothing.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(FormatText("`{}`", id)))) << id;
  }
}

}  // namespace
}  // namespace Quillkit
