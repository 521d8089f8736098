/*
 * Checks how the popup manager stacks popups: a new one hides the one beneath it, and its result
 * brings that one back. The popups are doubles whose show and close callbacks return either a
 * completed future or one that the test ends by hand, so a test can halt the manager halfway
 * through a transition and start something else. What the manager did is read from each double's
 * shown flag and from the final result of its wrapper. The fixture's destructor expects an empty
 * log, so a test that provokes an error has to take it out itself.
 */
#include "services/popups/popup_manager.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"
#include "toolkit/tween/tween_manager.h"
#include "toolkit/tween/tweener.h"

namespace Brimvale {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A popup whose showing and closing end when the test says so, if it is slow.
struct FakePopup {
  // The callbacks capture `this`, so the popup must stay at its address for as long as the wrapper
  // can call them.
  explicit FakePopup(std::string name)
      : wrapper(PopupWrapper<int>::Create({
            .debugName = std::move(name),
            .hideInstantly = [this] { isShown = false; },
            .show =
                [this](const ITracker&, PopupWrapper<int>::OnResult onResult) {
                  isShown = true;
                  answer = std::move(onResult);
                  return Animate();
                },
            .closeWithResult = [this](const Option<int>&) { return Animate(); },
            .defaultResult = -1,
        })) {}

  // `isSlow` is read when an animation starts, so clearing it later does not end one that is
  // pending. A slow start replaces the promise, and `EndAnimation` then reaches only the newest.
  Future<> Animate() { return isSlow ? (animation = {}).future() : Future<>::CreateCompleted(); }
  void EndAnimation() const { Promise<>(animation).Complete(); }
  Option<int> result() const { return wrapper->finalResultFuture().CurrentValue(); }

  bool isSlow = false;
  // Closing only animates and leaves this set; it falls when `hideInstantly` is called, so a false
  // value after a showing proves that the hide was carried through.
  bool isShown = false;
  Promise<> animation;
  PopupWrapper<int>::OnResult answer;
  PopupRef<int> wrapper;
};

class PopupManagerTest : public EngineTest {
 protected:
  PopupManagerTest() {
    types().AddComponents<PopupManager, UIButton>();
    Build(
        R"({"components": {"PopupManager": {"_background": "Dim", "_noInternetError": "Net", "_noAdAvailableError": "Ad"}},
              "children": {"Dim": {"components": {"UIButton": {}}}, "Net": {}, "Ad": {}}})");
  }
  ~PopupManagerTest() override { EXPECT_THAT(log.errors(), IsEmpty()); }

  static PopupManager& manager() { return *PopupManager::Instance(); }
  static void Show(const FakePopup& popup) { manager().ShowPopupNewSystem(popup.wrapper); }
  // Gives an empty string when no popup is up.
  static std::string current() { return manager().maybeCurrentPopup().Map(&IPopupHandler::debugName).GetOrDefault(); }

  FakePopup a{"A"}, b{"B"}, c{"C"};
};

TEST_F(PopupManagerTest, EachResultBringsBackThePopupBeneath) {
  for (const FakePopup* popup : {&a, &b, &c}) Show(*popup);
  EXPECT_EQ(current(), "C");
  EXPECT_FALSE(a.isShown || b.isShown || a.result() || b.result());

  c.answer(3);
  EXPECT_EQ(current(), "B");
  EXPECT_TRUE(b.isShown && !a.isShown && !c.isShown);
  // Closed without an answer, B ends with its default result, which is the -1 in the list of
  // results below.
  EXPECT_TRUE(manager().CloseCurrentPopup()->isCompleted());
  EXPECT_EQ(current(), "A");
  a.answer(1);

  EXPECT_EQ(current(), "");
  EXPECT_THAT((std::array{a.result(), b.result(), c.result()}), ElementsAre(Some(1), Some(-1), Some(3)));
  EXPECT_FALSE(manager().CloseCurrentPopup());
}

TEST_F(PopupManagerTest, APopupThatWasAlreadyClosingNeverComesBack) {
  Show(a);
  a.isSlow = true;
  // The closing animation stays pending, so A has its answer but no final result yet when B is
  // requested.
  a.answer(1);
  Show(b);
  a.EndAnimation();
  EXPECT_EQ(a.result(), Some(1));
  EXPECT_EQ(current(), "B");

  b.answer(2);
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(a.isShown);
}

TEST_F(PopupManagerTest, TwoThatWaitForTheSameHideBothEndBeforeTheFirstReturns) {
  Show(a);
  a.isSlow = true;
  Show(b);
  // A is already on its way out for B, and C has to wait for that same hide. `FakePopup` keeps one
  // promise, so a second closing of A would replace it and leave B waiting for an end that never
  // comes.
  Show(c);
  // Lets A's later showing complete at once; the hide already under way still needs
  // `EndAnimation`.
  a.isSlow = false;
  a.EndAnimation();
  EXPECT_TRUE(b.isShown && c.isShown);

  c.answer(3);
  EXPECT_EQ(current(), "B");
  EXPECT_FALSE(a.isShown);
  b.answer(2);
  EXPECT_EQ(current(), "A");
  EXPECT_TRUE(a.isShown);
}

TEST_F(PopupManagerTest, ClosingAllTakesEveryPopupRequestedSoFarAsItComesUpAndNoLaterOne) {
  Show(a);
  a.isSlow = true;
  Show(b);  // Waits for A's hide.
  // B has been requested but is not up yet. It must still end with -1 once A's hide is over,
  // whereas C, requested after this call, stays up.
  manager().CloseAll();
  a.isSlow = false;
  a.EndAnimation();
  EXPECT_EQ(current(), "");
  EXPECT_FALSE(a.isShown || b.isShown);
  EXPECT_THAT((std::array{a.result(), b.result()}), ElementsAre(Some(-1), Some(-1)));

  Show(c);
  EXPECT_EQ(current(), "C");
  EXPECT_TRUE(c.isShown && !c.result());
  manager().CloseAll();
  EXPECT_EQ(c.result(), Some(-1));
  manager().CloseAll();  // With none, nothing to do.
}

TEST_F(PopupManagerTest, APopupWhoseTweenFailsOnTheWayOutIsNoLongerCurrent) {
  // One tween serves for both showing and closing, and its setter reads this flag at each step, so
  // the test decides which of the two fails.
  bool isBroken = false;
  const auto slide = Quillkit::managed(Quillkit::tweenFloat(0, 1, Quillkit::Eases::linear, 0.5f,
                                                            [&](float) {
                                                              if (isBroken) throw Exception("lost its panel");
                                                            }),
                                       Quillkit::TweenManagerLifetime());
  PopupWrapper<int>::OnResult answer;
  const PopupRef<int> popup = PopupWrapper<int>::Create({
      .debugName = "Slide",
      .hideInstantly = [] {},
      .show =
          [&](const ITracker&, PopupWrapper<int>::OnResult onResult) {
            answer = std::move(onResult);
            return PlayToEnd(*slide);
          },
      .closeWithResult = [&](const Option<int>&) { return PlayToEnd(*slide, false); },
      .defaultResult = -1,
  });
  manager().ShowPopupNewSystem(popup);
  // Longer than the tween's 0.5 seconds, so the showing is complete before the flag is set and
  // only the closing throws.
  Wait(1);
  isBroken = true;
  answer(1);
  Wait(1);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("lost its panel")));
  EXPECT_EQ(current(), "");
  // The failed closing is logged, but the answer still arrives as the result.
  EXPECT_EQ(popup->finalResultFuture().CurrentValue(), Some(1));
}

TEST_F(PopupManagerTest, TheFirstAnswerWinsAndWaitsForTheShowing) {
  a.isSlow = true;
  Show(a);
  // Given while the showing is still animating, so it is kept until that ends; the 2 that follows
  // is ignored.
  a.answer(1);
  a.answer(2);
  a.wrapper->ShowPopup();
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Tried to open same popup twice! ")));
  // Ends the showing, which starts the closing with the kept answer. Only the second call ends the
  // closing and publishes the result.
  a.EndAnimation();
  EXPECT_FALSE(a.result());
  a.EndAnimation();
  EXPECT_EQ(a.result(), Some(1));

  // A popup that is no longer visible gets an error and a completed future, so whoever awaits the
  // call is not left hanging.
  EXPECT_TRUE(a.wrapper->DisableTemporarily().isCompleted());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Tried to close popup that is not visible! ")));
}

TEST_F(PopupManagerTest, AnInstantiatedPopupLivesUntilItsResultAndIsThenFreed) {
  AddFile("resources/Ask.json", R"({"components": {"UIButton": {}}})");
  Handle<UIButton> instance;
  const std::weak_ptr<IPopupHandler> wrapper = a.wrapper;
  const auto ask = [&](const std::string& name) {
    return manager().ShowPopupNewSystemInstantiate<int, UIButton>(name, [&](UIButton& made) {
      instance = made;
      // Gives up the test's own reference, so the weak pointer can tell when the last other owner
      // lets go of the wrapper.
      return std::move(a.wrapper);
    });
  };
  // Without a template the callback does not run, so the result is the plain 0 of an int and not
  // the wrapper's -1, and `a.wrapper` is still there for the next request.
  EXPECT_EQ(ask("Nothing").CurrentValue(), Some(0));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Template not found in resources: Nothing"));

  const Future<int> result = ask("Ask");
  // Being covered by another popup for a frame must not free the instance; only its own result
  // may.
  Show(b);
  Step();
  EXPECT_TRUE(instance);
  b.answer(0);
  a.answer(7);
  Step();
  EXPECT_EQ(result.CurrentValue(), Some(7));
  EXPECT_FALSE(instance);
  EXPECT_TRUE(wrapper.expired());
}

TEST_F(PopupManagerTest, ABuiltInMessageClosesAtATapOnTheBackground) {
  const Entity& message = *manager().entity().Find("Ad");
  EXPECT_FALSE(message.activeSelf());
  const Task<> shown = manager().ShowPopup(PopupManager::PopupType::NoAdAvailable);
  EXPECT_TRUE(message.activeSelf() && !shown.isDone());
  // The message offers no result of its own here: the tap on the background ends it, and the task
  // that showed it finishes with it.
  manager().background().OnPointerClick({});
  Step();
  EXPECT_TRUE(shown.isDone());
  EXPECT_FALSE(message.activeSelf() || manager().background().entity().activeSelf());
}

}  // namespace
}  // namespace Brimvale
