/*
 * Drives draggables by hand through picking up, moving, letting go and falling, and checks
 * position, scale, sounds and notes at chosen moments. The fixture writes the settings files,
 * loads a toy with a post and a strip of ground, and answers each request to drop by letting the
 * toy fall to `landing`. Settings are read at load, so a test fills `fallFields` and
 * `offsetFields` before it calls `LoadToy`. Time moves only through `Step` and `Wait`, which makes
 * positions in the middle of a fall exact.
 */
#include "game/interaction/drag/draggable.h"

#include "game/interaction/drag/animated_rotation_draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr float kTolerance = 1e-3f;

// Compares x and y only; the depth is dropped by the conversion to `Vector2`.
MATCHER_P2(IsAt, x, y, "") { return Distance(Vector2(arg), Vector2(x, y)) < kTolerance; }

/// Notes how far it fell.
class Splat final : public ISerializedInteractable, public IFood {
 public:
  Color GetColor() const override { return {}; }
  Option<TemplateAddress> isStackWithItemOnTop() const override { return None; }
  void OnLanded(Vector2, float fallDistance) override { GameTest::notes().push_back(ToText(fallDistance)); }
};

/// Drives one draggable by hand. Every drop lands at `landing`, on ground that spans x = -5 to 5 below y = 0.
class DraggableTest : public GameTest {
 protected:
  // `more` holds bare members without a leading comma, since the comma is added here and only when
  // there is something to add. `fallFields` and `offsetFields` are the other way round: they bring
  // their own leading comma.
  static std::string Fields(std::string_view more) {
    return R"({"draggingTransform": ".", "fallSettings": "fall", "_offsetSettings": "offset",
               "_pickUpAudio": {"_sound": "up.wav"}, "_fallOnSurfaceAudio": {"_sound": "down.wav"})" +
           std::string(more.empty() ? "" : ",") + std::string(more) + "}";
  }

  void LoadToy(std::string_view fields = "", std::string kind = "Draggable") {
    LoadWith(R"({")" + kind + R"(": )" + Fields(fields) + R"(, "Splat": {}})");
  }

  void LoadWith(std::string_view properties) {
    types().Add<ISerializedInteractable, Splat>();
    AddFile("fall.json", R"({"type": "FallDownSettings")" + fallFields + "}");
    AddFile("offset.json", R"({"type": "OffsetSettings")" + offsetFields + "}");
    Load({{"toy", Thing(properties, R"({"children": {"Part": {}}})")},
          {"Post", "{}"},
          {"Ground", R"({"layer": 8, "components": {"BoxCollider": {"size": [10, 1], "offset": [0, -0.5]}}})"}});
    // Where a slide has carried it, it is asked to stay unless it is hidden there, and nothing here hides it.
    sortingEvents.onEndInteraction.Subscribe([this](const EndInteractionData& drop) {
      if (drop.unlessSeen) {
        ++restsWhereItSlid;
      } else {
        // `landing` is read at the moment of the drop, so it has to be set before `Fall` is
        // called.
        drop.fallAction(landing);
      }
    });
  }

  ObjectInit& toy() const { return Object("toy"); }
  IDraggable& drag() const { return PropertyOf<IDraggable>("toy"); }
  Transform& part() const { return toy().entity().Find("Part")->transform(); }
  Vector3 scale() const { return toy().transform().localScale(); }
  void PickUpAt(Vector2 point) const { drag().TryToPickUp({{point, -10}}, false); }

  /// Lets go at `from`, moving sideways by `speed` in each frame.
  void Throw(Vector2 from, float speed, Vector2 to) {
    PickUpAt(Vector2(toy().position()));
    // Four positions make three equal steps and end exactly at `from`. Inertia is the mean of
    // three steps, so it comes to `speed`, and the jump from the place of the pick-up no longer
    // counts. A speed of 0.5 towards x = 0 visits -1.5, -1, -0.5 and 0.
    for (const float framesLeft : {3.f, 2.f, 1.f, 0.f}) drag().ApplyPosition(from - Vector2(speed * framesLeft, 0));
    drag().EndInteraction();
    // Forgets the pick-up sound, so that what is played from here on belongs to the fall.
    audio.played.clear();
    landing = to;
    drag().Fall(false);
  }

  std::string fallFields;
  std::string offsetFields;
  Vector2 landing{0, 0};
  int restsWhereItSlid = 0;  ///< Asks to stay where a slide has carried it.
};

TEST_F(DraggableTest, RisesAboveTheFingerAndGrowsUntilItIsLetGo) {
  LoadToy();
  PickUpAt({0.3f, 0.8f});
  drag().ApplyPosition({1.3f, 0.8f});
  // Right after the pick-up the toy keeps the point where it was touched: the finger went 1 to the
  // right, and so did the toy.
  EXPECT_THAT(toy().position(), IsAt(1, 0));
  EXPECT_THAT(audio.played, ElementsAre("up.wav"));

  Wait(0.2f);
  drag().ApplyPosition({2, 2});
  // Once the rise is over, the toy is centred on the finger in x and sits 0.5 above it.
  EXPECT_THAT(toy().position(), IsAt(2, 2.5f));
  EXPECT_THAT(scale(), IsAt(1.2f, 1.2f));

  drag().EndInteraction();
  Wait(0.2f);
  EXPECT_THAT(scale(), IsAt(1, 1));
  EXPECT_EQ(drag().draggedCondition().value(), (DraggedCondition{false, false}));
}

TEST_F(DraggableTest, WithoutALiftKeepsTheTouchedPointAndStaysOnItsLeash) {
  offsetFields = R"(, "_applyOffsetWhenDragging": false)";
  LoadToy(R"("_limitDistance": {"_transformToLimitDistanceFrom": "Post", "_maxDistance": 2})");
  PickUpAt({0, 0.8f});
  Wait(0.2f);
  drag().ApplyPosition({1, 1});
  EXPECT_THAT(toy().position(), IsAt(1, 0.2f));
  drag().ApplyPosition({4, 0});
  // The leash cuts x from 4 to 2, while the 0.8 between finger and toy stays. The toy itself is
  // then about 2.15 from the post, so the limit is not the distance of its centre.
  EXPECT_THAT(toy().position(), IsAt(2, -0.8f));
}

TEST_F(DraggableTest, ALeashedThingIsPulledOffWhatCarriesIt) {
  const std::string leashed = Thing(R"({"Draggable": )" + Fields(R"(
    "_limitDistance": {"_transformToLimitDistanceFrom": "Post", "_maxDistance": 2})") +
                                    "}");
  // This test calls `Load` itself, so it has to supply the settings files that `LoadWith`
  // otherwise writes.
  AddFile("fall.json", R"({"type": "FallDownSettings"})");
  AddFile("offset.json", R"({"type": "OffsetSettings"})");
  Load({{"Post", "{}"},
        {"phone", leashed},
        {"toy", Thing(R"({"ObjectGroup": {"_baseObjects": ["phone"]}, "Draggable": )" + Fields("") + "}")}});
  // As a child the phone moves with the toy without being dragged, yet its own leash still counts:
  // 2 is within the limit, 2.1 is not.
  Object("phone").transform().SetParent(&toy().transform());
  std::vector<std::string> dropped;
  sortingEvents.onEndInteraction.Subscribe(
      [&](const EndInteractionData& drop) { dropped.push_back(drop.init->name()); });
  PickUpAt({0, 0});
  drag().ApplyPosition({2, 0});
  EXPECT_THAT(dropped, IsEmpty());
  drag().ApplyPosition({2.1f, 0});
  EXPECT_THAT(dropped, ElementsAre("phone"));
}

TEST_F(DraggableTest, BlockersAndTheTrayOverruleThePickUpScale) {
  LoadToy();
  drag().Disable("a");
  drag().Disable("b");
  drag().Enable("a");
  // Blockers are kept by name. Enabling "a" leaves "b" in force, so the pick-up that follows does
  // not grow the toy.
  EXPECT_FALSE(drag().IsInteractable());
  PickUpAt({0, 0});
  Wait(0.2f);
  EXPECT_THAT(scale(), IsAt(1, 1));

  drag().Enable("b");
  drag().SetTargetScale(0.5f, ScaleTweenPriority::CharacterSelection);
  PickUpAt({0, 0});
  Wait(0.2f);
  EXPECT_THAT(scale(), IsAt(0.5f, 0.5f));
  // Taking the tray's scale away while the toy is still held brings back the pick-up scale, not 1.
  drag().SetTargetScale(None, ScaleTweenPriority::CharacterSelection);
  Wait(0.2f);
  EXPECT_THAT(scale(), IsAt(1.2f, 1.2f));
}

TEST_F(DraggableTest, TurnsWithAFastFingerAlsoWhileItGrows) {
  LoadToy(R"("_flipWhenDragging": true)");
  PickUpAt({0, 0});
  Step(3);
  drag().ApplyPosition({-0.2f, 0});
  Wait(0.2f);
  // Size and facing share one scale, so the growth to 1.2 must keep the minus sign of x.
  EXPECT_THAT(scale(), IsAt(-1.2f, 1.2f));
  drag().ApplyPosition({-0.06f, 0});
  // A move of 0.14 to the right is not enough to turn it back; the next one, of 0.2, is.
  EXPECT_LT(scale().x, 0);
  drag().ApplyPosition({0.14f, 0});
  EXPECT_GT(scale().x, 0);
}

TEST_F(DraggableTest, APartThatTurnsInItsPlaceIsNotTurnedBackByTheRelease) {
  LoadToy(R"("_flipWhenDragging": true, "_maybeCustomFlipTransform": "Part")");
  PickUpAt({0, 0});
  drag().ApplyPosition({-1, 0});
  drag().EndInteraction();
  Wait(0.2f);
  // The world scale multiplies the toy's scale by the part's, so (-1, 1) means that the toy is
  // back at 1 while the part is still mirrored.
  EXPECT_THAT(part().worldScale(), IsAt(-1, 1));
}

TEST_F(DraggableTest, InertiaIsTheMeanOfThreeStepsAndEachBurstFiresItsEffectsOnce) {
  LoadToy(R"("_inertiaReachEffects": [{"_minInertia": 0.15, "_effects": [{"type": "Note", "text": "rattle"}]}])");
  PickUpAt({0, 0});
  drag().ApplyPosition({0.3f, 0});
  // Steps not yet made count as zero: 0.3 / 3 = 0.1, which is below the 0.15 that sets off the
  // effect.
  EXPECT_THAT(drag().inertia(), IsAt(0.1f, 0));
  EXPECT_THAT(notes(), IsEmpty());
  drag().ApplyPosition({0.6f, 0});
  // The steps are now 0.3, 0.3 and 0, so the mean stays at 0.2 and the effect does not fire again.
  drag().ApplyPosition({0.6f, 0});
  EXPECT_THAT(drag().inertia(), IsAt(0.2f, 0));
  // The mean sinks to 0.1 here, which ends the burst. The jump of 1.4 then lifts it to about 0.47
  // and fires the effect a second time.
  drag().ApplyPosition({0.6f, 0});
  drag().ApplyPosition({2, 0});
  EXPECT_THAT(notes(), ElementsAre("rattle", "rattle"));
}

TEST_F(DraggableTest, HangsFromTheFingerInAGravityChamber) {
  LoadToy();
  toy().maybeSpecialLocationRx().Set(ItemPositionRuntime(StaticObjectId{"chamber"}));
  PickUpAt({0, 1});
  Wait(0.2f);
  drag().ApplyPosition({0, 1});
  EXPECT_THAT(toy().position(), IsAt(0, 0));

  drag().ApplyPosition({-2, 0.5f});
  // The toy's top points at the finger, which is now 1 to its left, the distance at which it was
  // picked up. The quarter turn came in one step, so the torque reads 90 / 3 = 30.
  EXPECT_NEAR(toy().transform().angle(), 90, 0.01f);
  EXPECT_THAT(toy().position(), IsAt(-1, 0.5f));
  EXPECT_NEAR(drag().torque(), 30, 0.01f);
}

TEST_F(DraggableTest, FallsThreeUnitsInThreeTenthsOfASecondWithOneSound) {
  LoadToy();
  Throw({0, 3}, 0, {0, 0});
  Step(9);
  // Nine of eighteen frames are half the time but a quarter of the way, as the fall speeds up: 3 -
  // 3 * 0.25 = 2.25.
  EXPECT_THAT(toy().position(), IsAt(0, 2.25f));
  Step(8);
  EXPECT_TRUE(drag().isFalling());
  EXPECT_THAT(audio.played, IsEmpty());
  Step();
  EXPECT_FALSE(drag().isFalling());
  EXPECT_THAT(toy().position(), IsAt(0, 0));
  EXPECT_THAT(audio.played, ElementsAre("down.wav"));
  EXPECT_THAT(notes(), ElementsAre("3"));
}

TEST_F(DraggableTest, AThrowCarriesOnOnlyInItsOwnDirection) {
  LoadToy();
  const struct {
    Vector2 from;
    float speed, landingX, endX;
  } kThrows[] = {{{0, 3}, 0.5f, 2, 2.5f},
                 {{0, 3}, -0.5f, 2, 2},
                 {{0, 3}, 3, 0, 1},
                 {{0, 3}, -0.2f, 0, -0.2f},
                 {{0, 0.5f}, -0.2f, 0, -0.1f}};
  for (const auto& [from, speed, landingX, endX] : kThrows) {
    restsWhereItSlid = 0;
    Throw(from, speed, {landingX, 0});
    Wait(1);
    EXPECT_THAT(toy().position(), IsAt(endX, 0)) << speed;
    // Only a slide beyond the landing point asks again where it comes to rest, once it is over.
    EXPECT_EQ(restsWhereItSlid, endX == landingX ? 0 : 1) << speed;
  }
}

TEST_F(DraggableTest, ASlideStopsAtTheEdgeButNeverShortOfItsLandingPoint) {
  fallFields = R"(, "_friction": 0.1)";
  LoadToy();
  Throw({2, 3}, 1, {2, 0});
  Wait(2);
  // The ground ends at x = 5, and the slide halts short of that.
  EXPECT_NEAR(toy().position().x, 4.35f, 0.15f);

  // The landing point lies where the edge already stops slides, yet the toy must reach it exactly.
  Throw({-7, 3}, 1, {4.5f, 0});
  Wait(3);
  EXPECT_THAT(toy().position(), IsAt(4.5f, 0));
}

TEST_F(DraggableTest, EachBounceIsHeard) {
  fallFields = R"(, "_fallDownCurveY": "OutBounce", "_fallDownSpeedY": 3)";
  LoadToy();
  Throw({0, 3}, 0, {0, 0});
  Wait(1);
  EXPECT_EQ(audio.played.size(), 3);
}

TEST_F(DraggableTest, AFallCanBeCaughtPausedOrCompleted) {
  LoadToy();
  Throw({0, 3}, 0, {0, 0});
  Step(9);
  // With time stopped, five steps must not move the toy. Had they counted, it would be near y =
  // 1.2 and not at 2.25 when it is caught.
  Time::SetTimeScale(0);
  Step(5);
  Time::SetTimeScale(1);
  PickUpAt({0, 2.25f});
  Wait(1);
  EXPECT_THAT(toy().position(), IsAt(0, 2.25f));
  EXPECT_THAT(audio.played, ElementsAre("up.wav"));
  EXPECT_THAT(notes(), IsEmpty());

  Throw({0, 3}, 0, {1, 0});
  drag().TryCompleteFall();
  EXPECT_THAT(toy().position(), IsAt(1, 0));
  EXPECT_THAT(audio.played, ElementsAre("down.wav"));
}

TEST_F(DraggableTest, TurnsUprightAndIsUprightAtOnceWhereItsFallEndsAtOnce) {
  // As a save ends falls, so that a load shows it as it rests: upright.
  LoadToy();
  toy().transform().SetLocalAngle(120);
  drag().TurnUpright(0.25f);
  // While it turns, the resting angle tells where it will end; once it is there, nothing is left
  // to tell.
  EXPECT_EQ(drag().restingAngle(), Some(0.f));
  Step(3);
  EXPECT_GT(toy().transform().localAngle(), 1);
  drag().TryCompleteFall();
  EXPECT_EQ(toy().transform().localAngle(), 0);
  EXPECT_EQ(drag().restingAngle(), None);

  toy().transform().SetLocalAngle(-60);
  drag().TurnUpright(0.25f);
  Wait(0.3f);
  EXPECT_EQ(toy().transform().localAngle(), 0);
  EXPECT_EQ(drag().restingAngle(), None);
}

TEST_F(DraggableTest, WheelsRollAsFarAsItSlides) {
  LoadToy(R"("_maybeInertiaEffectReceiver": {
    "_inertiaEffectReceiver": {"type": "InertiaEffectRotateTransforms", "_transformsToRotate": ["Part"]}})");
  Throw({0, 3}, 0, {kPi / 4, 0});
  Wait(1);
  // It rolls like a wheel of radius 0.5: pi/4 / 0.5 = pi/2, a quarter turn clockwise, which reads
  // as 270 degrees.
  EXPECT_NEAR(part().localAngle(), 270, 0.01f);
}

TEST(InertiaEffectTest, AnAnimationIsWoundRoundBothWays) {
  struct Shown final : InertiaEffectWinding {
    void Show(float normalizedTime) const override { time = normalizedTime; }
    mutable float time = 0;
  } effect;
  // Starting from 0, going back by 0.1 wraps to 0.9; going on by 0.3 gives 1.2, which wraps to
  // 0.2.
  effect.ApplyEffect(0.1f, -1);
  EXPECT_NEAR(effect.time, 0.9f, kTolerance);
  effect.ApplyEffect(0.3f, 1);
  EXPECT_NEAR(effect.time, 0.2f, kTolerance);
}

TEST_F(DraggableTest, NoFrictionAndNoSpeedAreContentErrors) {
  for (const std::string field : {"_friction", "_fallDownSpeedY", "_fallDownSpeedX"}) {
    AddFile(field + ".json", R"({"type": "FallDownSettings", ")" + field + R"(": 0})");
    EXPECT_THAT([&] { content().Require<FallDownSettings>(field); },
                testing::ThrowsMessage<ContentError>(HasSubstr("must be above zero")));
  }
}

TEST_F(DraggableTest, AToolGoesBackToItsPlaceUnlessItIsCaught) {
  LoadToy(R"("_localPosition": [4, 0, 0], "_duration": 1)", "ReturnToPlaceDraggable");
  drag().Fall(false);
  Wait(0.5f);
  // Caught after half of its one second, it has done 3 of the 4 units and has to stay there.
  PickUpAt({3, 0});
  Wait(1);
  EXPECT_THAT(toy().position(), IsAt(3, 0));
  drag().Fall(false);
  Wait(1);
  EXPECT_THAT(toy().position(), IsAt(4, 0));
}

TEST_F(DraggableTest, AMachineWhoseToolWasHeldGoesBackToItsDepth) {
  LoadToy(R"("_localPosition": [4, 0, 0], "_duration": 1)", "ReturnToPlaceDraggable");
  // As the draw order does with whatever is picked up: it comes to the front.
  sortingEvents.onPickUp.Subscribe(
      [](const PickUpData& drag) { drag.init->transform().SetPosition({Vector2(drag.init->position()), -9}); });
  // The depth of 7 differs from the 0 in `_localPosition`, so the last check shows that the toy
  // regains the depth it was picked up from, not the configured one.
  toy().transform().SetPosition({4, 0, 7});
  PickUpAt({4, 0});
  drag().ApplyPosition({3, 1});
  EXPECT_EQ(toy().position().z, -9);
  drag().EndInteraction();
  drag().Fall(true);
  EXPECT_EQ(toy().position().z, 7);
}

TEST_F(DraggableTest, ADestroyableOneIsGoneOnceItIsLetGo) {
  LoadToy("", "DestroyableDraggable");
  // The handle turns false once its object is gone, which a plain reference could not show.
  const Handle<ObjectInit> object = toy();
  Throw({0, 3}, 0, {0, 0});
  Wait(1);
  EXPECT_FALSE(object);
}

/// Notes every speed.
class NotedSpeed final : public IReceiveDragBehaviour {
  void ApplyRelativeSpeed(float speed) override { GameTest::notes().push_back(fmt::format("{:.2f}", speed)); }
};

TEST_F(DraggableTest, ASpinnerFollowsTheFingersReachAndSettlesUntilItIsDestroyed) {
  types().Add<IReceiveDragBehaviour, NotedSpeed>();
  LoadWith(R"({"AnimatedRotationDraggable": {"_receiveDragBehaviour": "NotedSpeed", "_draggable": )" + Fields("") +
           "}}");
  drag().ApplyPosition({9, 0});
  PickUpAt({3, 0});
  for (const float x : {2.5f, 2.f, 3.f, 3.f, 3.f, 3.f}) drag().ApplyPosition({x, 0});
  // The last readings fit a mean over up to five moves: a sum of 3 gives 3/3, 3/4 and 3/5, and
  // then 2/5 when the first move, worth 1.00, drops out.
  EXPECT_THAT(notes(), ElementsAre("0.00", "1.00", "1.40", "1.00", "0.75", "0.60", "0.40"));
  EXPECT_THAT(toy().position(), IsAt(0, 0));

  drag().EndInteraction();
  Wait(1);
  EXPECT_EQ(notes().back(), "1.00");

  drag().ApplyPosition({3, 0});
  drag().EndInteraction();
  Spawning::Destroy(toy());
  Wait(1);
  // The last note is not 1.00 as after the first release, so the settling ended with the toy.
  EXPECT_EQ(notes().back(), "-0.07");
}

}  // namespace
}  // namespace Vozira
