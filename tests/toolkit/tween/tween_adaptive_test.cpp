/*
 * Checks chained moves of a transform: a chain is begun on it, given targets with a time in
 * seconds and a finish action, and started by Go(), after which Step carries it on at 60 frames a
 * second.
 */
#include "toolkit/tween/tween_adaptive.h"

#include "support/engine_test.h"

namespace Quillkit {
namespace {

class TweenAdaptiveTest : public EngineTest {
 protected:
  Transform& moved = Entity::Create("Moved").transform();
  TweenAdaptive& chain = TweenAdaptive::Begin(moved);
};

TEST_F(TweenAdaptiveTest, ANewTargetTakesOverFromWhereTheMoveIsAndOnlyItsActionRuns) {
  std::string finished;
  chain.DelayUpdateFrames(2)
      .New<LocalPositionTA>()
      .Set({60, 0, 0}, 1)
      .Next()
      .FinishMethod([&] { finished += "a"; })
      .Go();
  // Two frames of delay leave 30 of the 60, so the move is at 30. The second chain then needs 30
  // frames from there to 0.
  Step(32);
  EXPECT_NEAR(moved.localPosition().x, 30, 0.01f);

  TweenAdaptive::Begin(moved)
      .New<LocalPositionTA>()
      .Set({0, 0, 0}, 0.5f)
      .Next()
      .FinishMethod([&] { finished += "b"; })
      .Go();
  Step(15);
  EXPECT_NEAR(moved.localPosition().x, 15, 0.01f);
  Step(20);
  EXPECT_EQ(moved.localPosition().x, 0);
  EXPECT_EQ(finished, "b");
  EXPECT_FALSE(chain.enabled());
}

TEST_F(TweenAdaptiveTest, ItTurnsTheShortWayAndFlipsAMirroredScaleAtOnce) {
  moved.SetLocalAngle(350);
  moved.SetLocalScale({-1, 1, 1});
  chain.New<LocalRotationTA>().Set({0, 0, 10}, 1).Next().New<LocalScaleTA>().Set({2, 1, 1}, 1).Next().Go();
  Step();
  EXPECT_GT(moved.localScale().x, 1);
  Step(44);
  // From 350 up to 10 is 20 degrees; 45 of 60 frames make 15 of them, which passes 0 and reaches
  // 5.
  EXPECT_NEAR(moved.localAngle(), 5, 0.1f);
}

TEST_F(TweenAdaptiveTest, AFinishActionCanStartTheNextMove) {
  chain.FinishMethod([&] { chain.New<PositionTA>().Set({0, 5, 0}, 0).Next().Go(); }).Go();
  Step(2);
  EXPECT_EQ(moved.position().y, 5);
}

}  // namespace
}  // namespace Quillkit
