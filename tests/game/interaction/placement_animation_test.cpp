/*
 * Checks the animations that bring a thing to its place on a holder, along with two helpers,
 * containers and the number randomizer. Most tests write an animation as JSON into the owner's
 * SnapperHolder with Prepare, start it with Animate, let game time pass with Wait or Step, and
 * then compare the thing's pose. Prepare has to run first, as the other helpers look up the two
 * objects that it loads. The duplicate check and the randomizer need no such scene and work on
 * content files alone.
 */
#include <set>

#include "engine/animation/animator.h"
#include "game/interaction/placement/animation_container.h"
#include "game/interaction/snap/snapper_holder.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

class PlacementAnimationTest : public GameTest {
 protected:
  /// The animation belongs to an object at the origin. It moves a thing of that size, which stands on its own origin.
  void Prepare(std::string_view animationText, Vector2 start, Vector2 size = {1, 1}) {
    // Half the height as centre offset puts the origin in the middle of the lower edge: a size of
    // 4 by 3 gives an offset of 1.5. The doubled braces come out of FormatText as single ones.
    const std::string box = FormatText(R"({{"_sortingData": {{"_size": [{}, {}, 0.1], "_centerOffset": [0, {}, 0]}}}})",
                                       size.x, size.y, size.y / 2);
    // Mark has to stay the first child, since the glide tests fetch it as children()[0]. It serves
    // as the arc's end point at (4, 0) and as a tween that climbs to (4, 2).
    Load({{"owner",
           Thing(FormatText(R"({{"SnapperHolder": {{"_snapAnimation": {}}}}})", animationText), R"({"children": {
            "Mark": {"position": [4, 0], "components": {"TweenAnimation": {"endValue": [4, 2, 0]}}},
            "Box": {"components": {"BoxCollider": {"size": [2, 2]}}},
            "Inner": {"components": {"CircleCollider": {"radius": 1}}},
            "Outer": {"components": {"CircleCollider": {"radius": 3}}}}})")},
          {"thing", Thing("{}", DescriptionPatch(box))}});
    // The depth of 5 differs from that of the owner, so a test can tell whether an animation
    // leaves z alone.
    thing().SetPosition({start, 5});
  }

  IAnimation& animation() const { return PropertyOf<SnapperHolder>("owner").snapAnimation(); }
  Transform& thing() const { return Object("thing").transform(); }
  // The result is a call that stops the run. A caller that ignores it lets the animation play to
  // its end.
  AnimationDispose Animate(bool isImmediately = false) {
    return animation().Animate(thing(), isImmediately, {0, 0, 0});
  }
  float DistanceFrom(Vector2 point) const { return glm::distance(Vector2(thing().position()), point); }
};

TEST_F(PlacementAnimationTest, EachKindEndsInTheSamePoseWhetherPlayedOrImmediate) {
  struct Case {
    const char* animation;
    Vector2 size;
    Vector2 end;
    float angle = 0;
    float scale = 1;
  };
  // From the start at (0.8, 2), an axis that the animation does not move keeps its value, so
  // MoveOnlyX ends at (-1, 2). The box reaches from -1 to 1: a unit thing is held to x = 1 - 0.5 =
  // 0.5, and its lower edge to y = 1 - 1 = 0. The 4 by 3 thing shrinks by the smaller of 2/4 and
  // 2/3, so by 0.5, fills the whole width at x = 0 and stands on the lower edge at y = -1.
  const Case cases[] = {
      {R"("EmptyAnimation")", {1, 1}, {0.8f, 2}},
      {R"({"type": "MoveAnimation", "_localPosition": [1, 3]})", {1, 1}, {1, 3}},
      {R"({"type": "MoveCurveAnimation", "_endPoint": "Mark"})", {1, 1}, {4, 0}},
      {R"({"type": "MoveOnlyX", "_localPositionX": -1, "_ease": "OutQuad"})", {1, 1}, {-1, 2}},
      {R"({"type": "MoveOnlyY", "_localPositionY": -1})", {1, 1}, {0.8f, -1}},
      {R"({"type": "RotateAnimation", "_rotation": 350})", {1, 1}, {0.8f, 2}, 350},
      {R"({"type": "ScaleAnimation", "_startScale": 0.5, "_endScale": 2})", {1, 1}, {0.8f, 2}, 0, 2},
      {R"({"type": "MoveToFitColliderAnimation", "_fitCollider": "Box"})", {1, 1}, {0.5f, 0}},
      {R"({"type": "MoveToFitColliderAnimation", "_fitCollider": "Box", "_maybeScaleDownToFitIn": "ScaleBoth"})",
       {4, 3},
       {0, -1},
       0,
       0.5f},
  };
  for (const Case& each : cases) {
    for (const bool isImmediately : {false, true}) {
      SCOPED_TRACE(FormatText("{} {}", each.animation, isImmediately));
      Prepare(each.animation, {0.8f, 2}, each.size);
      Animate(isImmediately);
      // A played run gets time to finish, while an immediate one must have its end pose before a
      // single frame has passed.
      if (!isImmediately) Wait(0.25f);
      EXPECT_LT(DistanceFrom(each.end), 1e-4f);
      EXPECT_EQ(thing().position().z, 5);
      EXPECT_NEAR(thing().angle(), each.angle, 1e-3f);
      EXPECT_EQ(Vector2(thing().localScale()), Vector2(each.scale));
    }
  }
}

TEST_F(PlacementAnimationTest, AnArcRisesAndReportsItsMarkerAsItsEnd) {
  Prepare(R"({"type": "MoveCurveAnimation", "_endPoint": "Mark"})", {0, 0});
  // The mark's (4, 0) plus the offset (0, 1, 0) gives the answer; the position passed first has no
  // part in it.
  EXPECT_EQ(animation().GetFinalPosition({10, 10, 0}, {0, 1, 0}, thing()), Vector3(4, 1, 0));
  Animate();
  Wait(0.1f);
  // Both ends of the path lie at y = 0, so this height comes from the curve alone.
  EXPECT_NEAR(thing().position().y, 0.5f, 0.02f);
}

TEST_F(PlacementAnimationTest, AFitCanBeStoppedBeforeItStartsAndOnTheWay) {
  // With 0 frames the stop comes before the run has had its first step, with 5 while it is moving.
  // The wait afterwards would show a run that had outlived its stop.
  for (const int frames : {0, 5}) {
    Prepare(R"({"type": "MoveToFitColliderAnimation", "_fitCollider": "Box"})", {5, 0});
    const AnimationDispose stop = Animate();
    Step(frames);
    stop();
    const Vector3 stopped = thing().position();
    Wait(0.3f);
    EXPECT_EQ(thing().position(), stopped);
  }
}

TEST_F(PlacementAnimationTest, AContainerRunsAndStopsItsMembersTogether) {
  Prepare(R"({"type": "AnimationContainer", "animationContainerData": {"animations": [
              {"type": "MoveAnimation", "_duration": 1}, {"type": "RotateAnimation", "_rotation": 90, "_duration": 2}]}})",
          {2, 0});
  // The members run side by side, so the longest one counts: 2, not 1 + 2.
  EXPECT_EQ(animation().duration(), 2);
  const AnimationDispose stop = Animate();
  Wait(0.5f);
  stop();
  Wait(1);
  // After half a second the move of one second is halfway from 2 to 0, and the turn of two seconds
  // has done a quarter of its 90 degrees. The further second of waiting must add nothing.
  EXPECT_NEAR(thing().position().x, 1, 0.05f);
  EXPECT_NEAR(thing().angle(), 22.5f, 1);
}

TEST_F(PlacementAnimationTest, AKindMayStandOnlyOnceInATreeOfContainers) {
  AddFile("data/moves.json",
          R"({"type": "AnimationContainerData", "assets": {"Inner": {"animations": ["MoveAnimation"]},
    "Outer": {"animations": ["MoveAnimation", {"type": "AnimationContainer", "animationContainerData": "data/moves#Inner"}]}}})");
  // Outer names MoveAnimation once itself and once more through Inner, so the count of 2 shows
  // that the check goes down into nested containers.
  const auto errors = Use<Content>().Require<AnimationContainerData>("data/moves#Outer")->Validate();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].error, "Duplicate animation types detected: \n[MoveAnimation, 2]");

  // This container holds itself. Loading it has to fail with an error, as a walk through its
  // members would find no end.
  AddFile("data/loop.json", R"({"type": "AnimationContainerData",
    "animations": [{"type": "AnimationContainer", "animationContainerData": "data/loop"}]})");
  EXPECT_THROW(Use<Content>().Require<AnimationContainerData>("data/loop"), ContentError);
}

TEST_F(PlacementAnimationTest, AGlidePlaysItsOwnTweenAndStillGlidesAfterAnImmediateRun) {
  Prepare(R"({"type": "GlideAnimation", "_glideAnimation": "Mark"})", {0, 0});
  Transform& mark = Object("owner").entity().children()[0]->transform();
  const AnimationDispose stop = Animate(true);
  EXPECT_EQ(mark.localPosition(), Vector3(4, 2, 0));
  // Asked here and again at the end, because an immediate run must not leave the tween with a
  // changed duration.
  EXPECT_EQ(animation().duration(), 1);

  // Taken away and put back, as after a load: the tween plays for its whole second again.
  stop();
  mark.SetLocalPosition({4, 0, 0});
  Animate();
  Wait(0.5f);
  // The wide bounds leave room for easing and still rule out a mark that never left 0 or has
  // jumped to 2.
  EXPECT_GT(mark.localPosition().y, 0.5f);
  EXPECT_LT(mark.localPosition().y, 1.9f);
  Wait(0.6f);
  EXPECT_EQ(mark.localPosition(), Vector3(4, 2, 0));
  EXPECT_EQ(animation().duration(), 1);
}

// A teleport keeps no stop of its run: each glide that it starts after the last has ended begins from where the
// target then is.
TEST_F(PlacementAnimationTest, AGlideThatHasEndedGlidesAgainFromWhereItsTargetIsNow) {
  Prepare(R"({"type": "GlideAnimation", "_glideAnimation": "Mark"})", {0, 0});
  Transform& mark = Object("owner").entity().children()[0]->transform();
  for (const bool isImmediately : {false, true}) {
    Animate(isImmediately);
    Wait(1.1f);
    EXPECT_EQ(mark.localPosition(), Vector3(4, 2, 0));

    // The new start lies below the old one. Halfway from -2 to 2 is near 0, so a glide that stood
    // still at -2 or jumped to 2 falls outside the bounds below.
    mark.SetLocalPosition({4, -2, 0});
    Animate();
    Wait(0.5f);
    EXPECT_GT(mark.localPosition().y, -1.5f) << isImmediately;
    EXPECT_LT(mark.localPosition().y, 1.5f) << isImmediately;
    Wait(0.6f);
    EXPECT_EQ(mark.localPosition(), Vector3(4, 2, 0));
  }
}

TEST_F(PlacementAnimationTest, ASpiralStartsInItsRingAndTurnsClockwiseToTheMiddle) {
  const std::string spiral = R"({"type": "MoveSpiralAnimation", "_fitInCircleCollider": "Outer",
    "_fitOutsideCircleCollider": "Inner", "_inwardSpeedRange": {"min": 1, "max": 2})";
  // Each case gives the layers, the starting x and the radius where the spiral begins. A start at
  // 5 is pulled in to the outer radius 3, one at 0.5 is pushed out to the inner radius 1, and one
  // at 2 is already in the ring and stays.
  for (const auto& [layers, x, radius] : {std::tuple("null", 5.f, 3.f), {"null", 0.5f, 1}, {"[1, 2.5]", 2, 2}}) {
    Prepare(spiral + R"(, "_maybeSnapToLayers": )" + layers + "}", {x, 0});
    // Here an immediate run places the thing at the start of its spiral only; the turning still
    // takes time.
    Animate(true);
    EXPECT_LT(DistanceFrom({radius, 0}), 1e-4f);
    Wait(0.2f);
    EXPECT_LT(thing().position().y, 0);
    EXPECT_NEAR(thing().angle(), 265, 5);
    Wait(3);
    EXPECT_LT(DistanceFrom({0, 0}), 0.04f);
  }
}

TEST_F(PlacementAnimationTest, ASpiralWaitsWhileWhatCarriesItIsShrunkToNothing) {
  Prepare(R"({"type": "MoveSpiralAnimation", "_fitInCircleCollider": "Outer", "_fitOutsideCircleCollider": "Inner",
    "_inwardSpeedRange": {"min": 1, "max": 2}})",
          {2, 0});
  Transform& carrier = Object("owner").transform();
  thing().SetParent(&carrier);
  Animate(true);
  Step();
  // At scale zero a world position can't be turned back into a local one, so the test compares the
  // local pose, which must stay exactly as it was.
  carrier.SetLocalScale(Vector3(0));
  const Vector3 hidden = thing().localPosition();
  const float angle = thing().localAngle();
  Wait(0.5f);
  EXPECT_EQ(thing().localPosition(), hidden);
  EXPECT_EQ(thing().localAngle(), angle);

  carrier.SetLocalScale(Vector3(1));
  Wait(0.2f);
  EXPECT_LT(glm::length(Vector2(thing().localPosition())), glm::length(Vector2(hidden))) << "shown, it goes on";
}

TEST_F(PlacementAnimationTest, ARandomizerDealsEachNumberOnceInARound) {
  AddFile("data/idle.json", R"({"type": "AnimatorController", "parameters": {"Pick": "Int"}, "states": {"Idle":
    {"behaviours": [{"type": "AnimatorRandomizer", "_parameterName": "Pick", "_maxValue": 2}]}}})");
  auto& animator =
      Entity::Create("Cat").AddComponent<Animator>(Use<Content>().Require<AnimatorController>("data/idle"));
  // The largest value is dealt too, so a round has three numbers: 0, 1 and 2. Three plays that
  // fill the set with all of them cannot have repeated one, and the second round shows that
  // dealing starts afresh.
  for (int round = 0; round < 2; ++round) {
    std::set<int> dealt;
    for (int i = 0; i < 3; ++i) {
      animator.Play("Idle");
      Step();
      dealt.insert(animator.GetInt("Pick"));
    }
    EXPECT_THAT(dealt, ElementsAre(0, 1, 2));
  }
}

}  // namespace
}  // namespace Vozira
