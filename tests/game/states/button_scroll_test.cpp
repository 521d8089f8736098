/*
 * Drives ButtonScroll in two set-ups: a book whose pages are separate objects, and a masked strip
 * that slides its content between a fixed number of stops. The fixture writes the scroller as
 * JSON, with the content beside a world canvas that holds the two buttons. Tests turn pages by
 * button, by SetIndex or by an action, let time pass, and look at the shown pages, the offset of
 * the content or the save text. A switch takes one second, so the waits decide whether the next
 * step meets a running switch or a finished one.
 */
#include "game/states/button_scroll.h"

#include "behaviours_test.h"
#include "engine/content/validation.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/capabilities/clickable.h"
#include "game/states/clickable.h"
#include "game/states/timed_interactable.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ButtonScrollTest : public BehavioursTest {
 protected:
  // The template puts a comma before fields, so these start without one, while others follows the
  // closing brace of ButtonScroll and has to bring its own leading comma. An empty content gives a
  // Content entity without children.
  static SceneObjects Scroller(std::string_view fields, std::string_view content, std::string_view others = "") {
    const std::string properties = FormatText(R"({{"ButtonScroll": {{"_buttonPrevious": "Ui/Back",
      "_buttonNext": "Ui/Next", "_canvas": "Ui", "_scrollContent": "Content", "_switchDuration": 1, {}}}{}}})",
                                              fields, others);
    const std::string patch = FormatText(R"({{"components": {{"ButtonScrollForwarder": {{}}}},
      "children": {{"Content": {{"children": {{{}}}}},
      "Ui": {{"components": {{"Canvas": {{"mode": "World"}}}}, "children": {{
        "Back": {{"components": {{"UIButton": {{}}}}}}, "Next": {{"components": {{"UIButton": {{}}}}}}}}}}}}}})",
                                         content);
    return {{"scroller", Thing(properties, patch)}};
  }

  static SceneObjects Book(std::string_view others = "") {
    return Scroller(R"("_pages": ["Content/P0", "Content/P1", "Content/P2"], "_deltaPosition": [-4, 0],
                       "_disableButtonsForTimeAfterAndWhileSwitching": 0.5)",
                    FormatText(R"("P0": {0}, "P1": {0}, "P2": {0})", R"({"components": {"ButtonScrollPage": {}}})"),
                    others);
  }

  ButtonScroll& scroll() const { return PropertyOf<ButtonScroll>("scroller"); }
  Entity& Child(std::string_view path) const { return Deref(Object("scroller").entity().Find(path)); }
  float contentX() const { return Child("Content").transform().localPosition().x; }

  void Push(std::string_view button) {
    Child("Ui").Find(button)->RequireComponent<UIButton>().OnPointerClick({});
    Step(2);
  }

  // The names keep the order of the lookup, and the tests rely on it: during a switch the incoming
  // page is listed before the outgoing one.
  std::vector<std::string> ShownPages() const {
    std::vector<std::string> names;
    for (const auto* page : Object("scroller").entity().GetComponentsInChildren<ButtonScrollPage>()) {
      names.push_back(page->entity().name());
    }
    return names;
  }
};

TEST_F(ButtonScrollTest, PagesWrapTheShortWayAndTheButtonsRestAfterEachSwitch) {
  Load(Book());
  EXPECT_THAT(ShownPages(), ElementsAre("P0"));
  Push("Back");
  EXPECT_THAT(ShownPages(), ElementsAre("P2", "P0"));
  // From P0 back to P2 counts as one step, not two: the content starts about one delta aside, near
  // -4, and slides to 0. Going on from P2 to P0 starts on the other side, near 4.
  EXPECT_LT(contentX(), -3);
  // The buttons rest for the 1 s switch and 0.5 s more. A push at 1.2 s is therefore ignored, and
  // the one at 1.6 s counts.
  Wait(1.2f);
  Push("Next");
  EXPECT_THAT(ShownPages(), ElementsAre("P2"));
  EXPECT_EQ(contentX(), 0);
  Wait(0.4f);
  Push("Next");
  EXPECT_EQ(scroll().index(), 0);
  EXPECT_GT(contentX(), 3);
}

TEST_F(ButtonScrollTest, AnInterruptedSwitchPutsItsOldPageAwayAndAStaleIndexIsClamped) {
  Load(Book());
  scroll().SetIndex(1);
  Wait(0.5f);
  // The switch from P0 to P1 is half done here. P0 has to be hidden at once, or three pages would
  // be showing.
  scroll().SetIndex(2);
  EXPECT_THAT(ShownPages(), ElementsAre("P2", "P1"));

  RestartWith(Book(), R"({"t":10,"i":2})", R"({"t":10,"i":7})");
  EXPECT_THAT(ShownPages(), ElementsAre("P2"));
  // This piece is found only if the clamped index 2, not the 7 from the edited save, was written
  // back; string::replace throws when given npos.
  RestartWith(Book(), R"("i":2)", R"("i":-1)");
  EXPECT_THAT(ShownPages(), ElementsAre("P0"));
}

TEST_F(ButtonScrollTest, ThePageIsTheOffsetOfLinkedTimedContent) {
  Load(Book(R"(, "TimedInteractable": {"_entries": [{}, {}, {}], "_buttonScrollLink": "."})"));
  scroll().SetIndex(2);
  // The timed entry itself stays at idx 0; the page index 2 is saved as the offset o.
  EXPECT_THAT(SavedText(), HasSubstr(R"({"t":1,"idx":0,"o":2})"));
}

TEST_F(ButtonScrollTest, AStripStopsAtItsEndsAndShowsOnlyTheSurfaceInItsWindow) {
  const auto shelf = [](std::string_view id, float x) {
    std::string patch = TopAt({x, 0});
    // Goes in right after the opening brace of the patch. The id lets the tests look the shelf up
    // by name.
    patch.insert(1, FormatText(R"("components": {{"InteractableObjectHolder": {{"_sceneObjectId": "{}"}}}}, )", id));
    return FormatText(R"("{}": {})", id, Thing(R"({"Surface": {}})", patch));
  };
  AddThing("hat", DraggableWith(), R"({"components": {"SpriteRenderer": {}}})");
  Load(Scroller(R"("_mask": ".", "_positionsCount": 2, "_deltaPosition": [-5, 0])",
                shelf("near", 0) + ", " + shelf("far", 5)));
  ObjectInit& hat = SpawnThing("hat");
  const Renderer& look = hat.entity().RequireComponent<SpriteRenderer>();
  PropertyOf<ISurface>("far").SnapSomethingToIt(hat, true);
  Push("Back");
  EXPECT_FALSE(hat.isActiveAndEnabled());

  Push("Next");
  Wait(0.5f);
  // This push comes halfway through the slide to the last stop. It must neither add a stop nor
  // delay the arrival at -5, about 1.1 s after the first push.
  Push("Next");
  Wait(0.6f);
  EXPECT_EQ(contentX(), -5);
  EXPECT_FALSE(Object("near").isActiveAndEnabled());
  EXPECT_TRUE(hat.isActiveAndEnabled());
  EXPECT_TRUE(hat.shouldBlockInteractions());
  EXPECT_EQ(look.maskInteraction(), SpriteMaskInteraction::VisibleInsideMask);

  // The block and the mask belong to lying on the strip. If they outlived the unsnapping, the hat
  // would stay blocked and clipped elsewhere.
  hat.TrySurfaceUnsnap();
  EXPECT_FALSE(hat.shouldBlockInteractions());
  EXPECT_EQ(look.maskInteraction(), SpriteMaskInteraction::None);
}

TEST_F(ButtonScrollTest, AStripSlidesFromWhereItIsPlacedToItsSavedStopAfterALoad) {
  Load(Scroller(R"("_mask": ".", "_positionsCount": 2, "_deltaPosition": [-5, 0])", ""));
  Push("Next");
  Wait(1.1f);
  Restart();
  // The load puts the content back at 0, and the slide to -5 takes its second again.
  EXPECT_GT(contentX(), -4);
  Wait(1.1f);
  EXPECT_EQ(contentX(), -5);
}

TEST_F(ButtonScrollTest, AnActionPastTheLastPageTurnsToItAndOnlyTheContentCheckComplains) {
  Load(Book(R"(, "Clickable": {"actions": [{"type": "ScrollToPage", "_holder": ".", "_pageIndex": 3},
    {"type": "ScrollToPage", "_holder": ".", "_pageIndex": -1}]})"));
  const auto& clickable = PropertyOf<Clickable>("scroller");
  const auto mistakesOf = [&clickable](std::size_t action) {
    return dynamic_cast<const ICustomValidation&>(*clickable.actions().actions()[action]).Validate();
  };
  EXPECT_THAT(mistakesOf(0), ElementsAre(testing::Field(&CustomError::error, "Page index 3 is out of bounds")));
  EXPECT_THAT(mistakesOf(1), testing::IsEmpty());

  // Takes the first action alone, since running the one with index -1 as well could turn the page
  // again. Index 3 ends at 2, the last of three pages.
  const TriggeredActions lastOnly({std::dynamic_pointer_cast<TriggeredAction>(clickable.actions().actions().front())});
  static_cast<void>(lastOnly.InvokeAction(commonArgs()));
  EXPECT_EQ(scroll().index(), 2);
  EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
