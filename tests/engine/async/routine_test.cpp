/*
 * Checks when routines go on, stop and end, using a story in which a lower-case letter marks the
 * start of a body and its capital the end of its wait. A capital that is absent therefore means
 * that the body was stopped, dropped or failed. All routines run on one host component, whose
 * entity the tests also switch off or destroy.
 */
#include "engine/async/routine.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class RoutineTest : public EngineTest {
 protected:
  /// Notes `name` in lower case, waits, and notes it in upper case.
  template <class Wait>
  Routine Around(char name, Wait wait) {
    story += name;
    co_yield std::move(wait);
    story += static_cast<char>(std::toupper(name));
  }

  ICoroutine Start(Routine body) { return StartCoroutine(host, std::move(body)); }

  Entity& entity = Entity::Create("Host");
  Component& host = entity.AddComponent<Component>();
  std::string story;
};

TEST_F(RoutineTest, EnteringAndLeavingANestedBodyCostsNoFrame) {
  // All three bodies run up to the innermost wait within Start, and the single frame then finishes
  // them from the inside out.
  const ICoroutine routine = Start(Around('a', Around('b', Around('c', kNextFrame))));
  EXPECT_EQ(story, "abc");
  Step();
  EXPECT_EQ(story, "abcCBA");
  EXPECT_EQ(routine.ToFuture().CurrentValue(), Some(true));
}

TEST_F(RoutineTest, OneStartedEarlyInAFrameGoesOnInTheNext) {
  struct Starter : Component {
    std::function<void()> start;
    void OnStart() override { start(); }
  };
  entity.AddComponent<Starter>().start = [&] {
    Start(Around('a', kNextFrame));
    Start(Around('b', kWaitForEndOfFrame));
    Start(Around('c', kWaitForFixedUpdate));
    Start(Around('d', WaitForSecondsUnscaled(0)));
  };
  Step();
  // A wait of zero seconds and the end of the frame still come within the frame that started them;
  // the other two go on in the next, the fixed update first.
  EXPECT_EQ(story, "abcdDB");
  Step();
  EXPECT_EQ(story, "abcdDBCA");
}

TEST_F(RoutineTest, StopTakesEffectAtTheNextStep) {
  const ICoroutine timed = Start(Around('a', Around('b', WaitForSeconds(1))));
  const ICoroutine polled = Start(Around('c', WaitForSecondsRealtimeReusable(1)));
  Start(Around('d', timed));
  std::vector<bool> ends;
  timed.OnComplete([&](bool finished) { ends.push_back(finished); });
  timed.OnComplete([](bool) { ADD_FAILURE(); }).Dispose();
  // Stopping does not cut a wait short. The timed routine notices it when its second is over, in
  // the 60th frame, while the polled one looks in every frame.
  timed.Stop();
  polled.Stop();
  EXPECT_TRUE(polled.IsRunning());

  Step(59);
  EXPECT_TRUE(timed.IsRunning());
  EXPECT_EQ(polled.state(), CoroutineState::Stopped);
  Step();
  // Neither stopped routine reaches a capital, but the one that waited for the timed routine goes
  // on when that ends.
  EXPECT_EQ(story, "abcdD");
  EXPECT_EQ(timed.OnComplete([&](bool finished) { ends.push_back(finished); }), Subscription::Empty());
  EXPECT_THAT(ends, ElementsAre(false, false));
}

TEST_F(RoutineTest, ItEndsWithItsHostButNotWithTheHostsOwnFlag) {
  const ICoroutine interrupted = Start(Around('a', kNextFrame));
  entity.SetActive(false);
  Start(Around('b', kNextFrame));
  entity.SetActive(true);
  Start(Around('c', kNextFrame));
  host.SetEnabled(false);
  Step();
  const ICoroutine orphaned = Start(Around('d', kNextFrame));
  entity.DestroyNow();
  Step();
  // Switching the entity off ends a, and b never begins on an inactive entity. Disabling only the
  // component lets c finish and d start, until the entity is destroyed.
  EXPECT_EQ(story, "acCd");
  EXPECT_TRUE(interrupted.IsRunning() && orphaned.IsRunning());
  EXPECT_EQ(log.warnings().size(), 1u);
}

// The handle and the counter are taken by value, so the routine's own frame holds them while the
// host goes away.
Routine DestroyAndGoOn(Handle<Entity> entity, std::shared_ptr<int> steps) {
  for (;; ++*steps) {
    if (*steps == 1) entity->DestroyNow();
    co_yield kNextFrame;
  }
}

TEST_F(RoutineTest, ItMayDestroyItsOwnHost) {
  const auto steps = std::make_shared<int>(0);
  Start(DestroyAndGoOn(entity, steps));
  Step(3);
  EXPECT_EQ(*steps, 1);
  // Only the test still holds the counter, so the routine's frame has been freed.
  EXPECT_EQ(steps.use_count(), 1);
}

Routine FailInTheSecondStep() {
  co_yield kNextFrame;
  throw Exception("broken");
}

TEST_F(RoutineTest, AFailureIsLoggedAndEndsTheWholeRoutineWhileItsHandleStaysRunning) {
  const ICoroutine routine = Start(Around('a', FailInTheSecondStep()));
  Step(2);
  // The failure inside the nested body also ends the outer one, so no capital A follows.
  EXPECT_EQ(story, "a");
  EXPECT_TRUE(routine.IsRunning());
  EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

}  // namespace
}  // namespace Engine
