/*
 * Works dispensers by touch and checks what they hand out, when, and what they remember.
 * LoadDispenser builds one device around a behaviour given as JSON: dragging a thing out of the
 * body, clicking a button for a thing, or choosing from a carousel. Tests tap the body or the
 * buttons, wait for animations and actions to run, and count the results with Things.
 * RememberedCount looks at the same results from the side of the save record, which Restart relies
 * on.
 */
#include "game/devices/dispensers/object_spawner.h"
#include "game/devices/dispensers/objects_display.h"
#include "game/devices/register.h"
#include "game/objects/capabilities/draggable.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Vector2 kBody{3, 0.5f};
// World places of the buttons: the dispenser stands at x = 3 and its buttons at -2, 0 and 2 from
// it, which gives 1, 3 and 5.
constexpr Vector2 kButtonA{1, 3};
constexpr Vector2 kButtonB{3, 3};
constexpr Vector2 kButtonC{5, 3};

class DispenserTest : public TouchTest {
 protected:
  DispenserTest() {
    RegisterDevices(types());
    for (const char* name : {"apple", "pear", "plum"}) AddThing(name, DraggableWith());
  }

  /// A dispenser at x = 3 with three buttons, of which A and B stand for an apple and a pear, and a screen.
  void LoadDispenser(std::string_view behaviour) {
    // Makes a button that starts the chute's "Go" trigger and stands for one thing. Its
    // `_duration` of 1 is the second that passes between the start of the animation and the thing
    // coming out.
    const auto button = [](int x, std::string_view thing) {
      return fmt::format(R"({{"position": [{}, 3], "components": {{"BoxCollider": {{}}, "TriggerForwarder": {{}},
        "ClickablePart": {{"_clickActions": {{"type": "Clickable"}}}},
        "ClickableSpawnerPair": {{"_clickablePart": ".", "_objectToSpawn": "things/{}", "_animator": "Chute",
                                 "_parameterName": "Go", "_duration": 1}}}}}})",
                         x, thing);
    };
    // `behaviour` goes in as raw JSON, so even "null" can be given to leave the dispenser without
    // one. The chute, where clicked things come out, is at (3 + 1, 0 - 2) = (4, -2).
    Load({{"dispenser", fmt::format(R"({{"position": [3, 0], "components": {{
      "BoxCollider": {{"offset": [0, 0.5]}}, "TriggerForwarder": {{}},
      "ObjectsDisplay": {{"_leftPosition": "A", "_rightPosition": "C", "_centerPosition": "B", "_movingPart": "Picture"}},
      "InteractableObjectHolder": {{"_interactableObject":
        {{"type": "ObjectSpawner", "spawnTransform": "Chute", "_spawnerBehaviour": {},
          "_atLimitActions": []}}}}}},
      "children": {{"A": {}, "B": {}, "C": {}, "Picture": {{"components": {{"SpriteRenderer": {{}}}}}},
        "Chute": {{"position": [1, -2], "components": {{"Animator": {{"controller":
          {{"parameters": {{"Go": "Trigger"}}, "states": {{"Idle": {{}}}}}}}}}}}}}}}})",
                                    behaviour, button(-2, "apple"), button(0, "pear"), button(2, "plum"))}});
  }

  void Tap(Vector2 at) {
    Press(at);
    Lift();
  }

  // Counts what a save would hold. Making the record leaves out things that are gone, so this can
  // be less than what the dispenser itself still lists.
  std::size_t RememberedCount() {
    return Object("dispenser").CreateSaveData()->As<ObjectSpawnerSaveData>().inits.size();
  }
};

TEST_F(DispenserTest, EachTouchPullsOutAThingThatFollowsThatFinger) {
  LoadDispenser(R"({"type": "ClickAndDrag", "_objectsToSpawn": ["things/apple"]})");
  Press(kBody, 0);
  HoldAt({-3, 2}, 0);
  Press(kBody, 1);
  HoldAt({-1, 2}, 1);

  ASSERT_EQ(Things("apple").size(), 2u);
  // The first apple hangs on finger 0 at x = -3 and the second on finger 1 at x = -1, so they are
  // -3 - (-1) = -2 apart. Taking the difference cancels an offset that both share.
  EXPECT_NEAR(Things("apple")[0]->position().x - Things("apple")[1]->position().x, -2, 0.01f);
  EXPECT_EQ(manager().draggedObjects().size(), 2u);
}

TEST_F(DispenserTest, AnEmptyOrBrokenDispenserSaysSoAndHandsOutNothing) {
  // The first behaviour lacks a list of things, the second is no behaviour at all. One tap must
  // log exactly one error in both cases.
  for (const auto& [behaviour, error] : {std::pair(R"({"type": "ClickAndDrag"})", "nothing to hand out"),
                                         std::pair("null", "Object spawner is not set up -> ")}) {
    LoadDispenser(behaviour);
    Tap(kBody);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(error)));
    EXPECT_EQ(RememberedCount(), 0u);
    Unload();
  }
}

TEST_F(DispenserTest, ClicksAreServedInTurnEachAfterItsAnimation) {
  LoadDispenser(R"({"type": "ClickAndSpawn", "_spawnerPairs": ["A", "B"],
    "_maybeTriggerActionsBeforeSpawn": [{"type": "Note", "text": "before"}],
    "_maybeTriggerActionsAfterSpawn": [{"type": "Note", "text": "after", "seconds": 1}]})");
  // B is served first: its pear comes after 1 second, and the "after" note holds the queue until
  // 2. Only then does the turn of A begin, so its apple comes at 3. The checks fall at 0.8, 1.2,
  // 2.8 and 3.3 seconds, on both sides of the two spawns.
  Tap(kButtonB);
  Tap(kButtonA);
  Wait(0.8f);
  EXPECT_TRUE(Things("pear").empty());
  Wait(0.4f);
  EXPECT_EQ(Things("pear").size(), 1u);
  Wait(1.6f);
  EXPECT_TRUE(Things("apple").empty());
  // The third note shows that A's turn has begun by 2.8 seconds, though its animation has not
  // ended.
  EXPECT_THAT(notes(), ElementsAre("before", "after", "before"));
  Wait(0.5f);
  EXPECT_EQ(Things("apple").size(), 1u);
}

TEST_F(DispenserTest, AnUntouchedThingIsStillAtItsDispenserAfterARestart) {
  LoadDispenser(R"({"type": "ClickAndSpawn", "_spawnerPairs": ["A", "B"]})");
  Tap(kButtonA);
  Tap(kButtonB);
  // Two turns of a second each, with half a second to spare.
  Wait(2.5f);
  Spawning::Destroy(Object("pear"));
  // One frame for the destroyed pear to be really gone before the record is made.
  Step();
  // What is gone is not saved, so that a load and a save give the same record.
  EXPECT_EQ(RememberedCount(), 1u);

  Restart();
  EXPECT_EQ(Vector2(Object("apple").position()), Vector2(4, -2));
  EXPECT_EQ(RememberedCount(), 1u);
}

TEST_F(DispenserTest, ADispenserForgetsTheThingsThatAreGone) {
  LoadDispenser(R"({"type": "ClickAndSpawn", "_spawnerPairs": ["A"]})");
  for (int round = 0; round < 5; ++round) {
    Tap(kButtonA);
    Wait(1.5f);
    for (ObjectInit* apple : Things("apple")) Spawning::Destroy(*apple);
    Step();
  }
  Tap(kButtonA);
  Wait(1.5f);
  // Asks the dispenser itself and not its record, which would hide leftovers by skipping them.
  // Five apples are gone by now, so a list that was never cleaned would hold 6.
  EXPECT_EQ(dynamic_cast<ObjectSpawnerInit&>(Object("dispenser")).rememberedCount(), 1u);
}

TEST_F(DispenserTest, ADispenserHandsOutNoMoreOfAKindThanTheHouseKeepsUntilOneIsGone) {
  LoadDispenser(R"({"type": "ClickAndDrag", "_objectsToSpawn": ["things/apple"]})");
  // One tap more than the limit, because of `<=`; the last one must bring nothing.
  for (std::size_t i = 0; i <= Spawning::kMostAtOnce; ++i) Tap(kBody);
  Wait(1);
  EXPECT_EQ(Things("apple").size(), Spawning::kMostAtOnce);
  EXPECT_EQ(RememberedCount(), Spawning::kMostAtOnce);

  Spawning::Destroy(*Things("apple")[0]);
  // With one gone there is room for exactly one more, so the count is back at the limit. Being
  // refused is no error, hence the empty log below.
  Tap(kBody);
  Wait(1);
  EXPECT_EQ(Things("apple").size(), Spawning::kMostAtOnce);
  EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(DispenserTest, TheCarouselWrapsAndHandsOutWhatIsShownWhenTheSpawnComes) {
  LoadDispenser(R"({"type": "SelectAndSpawn", "_leftButton": "A", "_spawnButton": ["B"], "_rightButton": "C",
    "_display": ".", "_maybeSpawnSound": {"_sound": "pop.wav"}, "_soundTransform": ".",
    "_beforeSpawnActions": [{"type": "Note", "text": "before", "seconds": 1}],
    "_spawnObjects": [{"_spawnObject": "things/apple"}, {"_spawnObject": "things/pear"}, {"_spawnObject": "things/plum"}]})");
  // Both spawns wait a second behind their "before" action. Meanwhile the left button moves the
  // choice from 0 round to 2, the plum, so two plums come out although the apple was shown when B
  // was tapped.
  Tap(kButtonB);
  Tap(kButtonB);
  Tap(kButtonA);
  Wait(1.1f);
  EXPECT_EQ(Things("plum").size(), 2u);
  EXPECT_THAT(audio.played, ElementsAre("pop.wav", "pop.wav"));

  // One step right from 2, the last of three, wraps to 0. The index changes at once, while the
  // picture still has to slide.
  Tap(kButtonC);
  EXPECT_EQ(Object("dispenser").entity().RequireComponent<ObjectsDisplay>().currentIndex().value(), 0);
  const Transform& picture = Object("dispenser").entity().GetComponentInChildren<SpriteRenderer>()->transform();
  // The picture goes out to the right of the centre, comes back in from the left and rests at the
  // centre: it is seen at 0.15, 0.3 and 0.6 seconds.
  Wait(0.15f);
  EXPECT_GT(picture.position().x, kButtonB.x);
  Wait(0.15f);
  EXPECT_LT(picture.position().x, kButtonB.x);
  Wait(0.3f);
  EXPECT_EQ(Vector2(picture.position()), kButtonB);
}

}  // namespace
}  // namespace Vozira
