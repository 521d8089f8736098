#include "game/devices/lab/gravity_chamber.h"

#include <cmath>

#include "core/random.h"
#include "engine/system/json.h"
#include "engine/ui/canvas.h"
#include "engine/ui/register.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "game/interaction/interactions.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::Not;

/// A chamber 4 wide and high around (5, 1), in which nothing drifts by itself, with a joystick beside it.
constexpr std::string_view kChamber = R"({"position": [5, 0], "components": {
  "InteractableObjectHolder": {"_interactableObject": {"type": "GravityChamber",
    "_template": {"mass": 1, "linearDamping": 50, "angularDamping": 50}, "_randomForceMultiplier": 0,
    "_forceMultiplier": 0, "_torqueMultiplier": 0,
    "_triggerForwarder": "Inside", "_joystick": "Joystick", "_canvas": "Joystick", "_boundsTr": "Bounds", "_2dObjectsParent": "Floating"}}},
  "children": {
    "Inside": {"components": {"BoxCollider": {"size": [4, 4], "offset": [0, 1]}, "TriggerForwarder": {}}},
    "Bounds": {"position": [0, 1], "scale": [4, 4, 1]},
    "Floating": {},
    "Joystick": {"position": [4, 0], "components": {"Canvas": {"mode": "World"}, "RectTransform": {"size": [1, 1]},
      "Joystick": {"_joystick": "Knob", "_bounds": "."}},
      "children": {"Knob": {"components": {"RectTransform": {"size": [0.5, 0.5]}}}}}}})";

/// A stand inside the chamber, which holds what snaps by A.
constexpr std::string_view kStand = R"({"position": [6, 0.5]})";

class GravityChamberTest : public SnapTest {
 protected:
  GravityChamberTest() {
    RegisterUi(types());
    RegisterDevices(types());
    AddThing("ball", DraggableWith());
    // Touches the glass with its tail apart from its body, as a doll does with her hands.
    AddThing("kite", DraggableWith(),
             R"({"children": {"Tail": {"position": [0.5, 0.5], "components": {
               "BoxCollider": {"size": [0.5, 0.5]}, "TriggerForwarder": {}}}}})");
    // A ring is taken out of every contact by the stand, a bead stays in them.
    AddThing("ring", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    AddThing("bead", DraggableWith(R"("Snapper": {"_snapTypes": [
      {"_snapType": "A", "_afterSnapBehaviour": "InteractableWithOtherObjects"}]})"));
    // What it holds lies behind it, overlapping it.
    AddThing("tray", DraggableWith(R"("SnapperHolder": {"_snapTypes": ["A"], "_snapParent": "Back"})"),
             R"({"children": {"Back": {"position": [-0.8, 0]}}})");
    Load(Room(
        {{"chamber", std::string(kChamber)}, {"stand", Thing(R"({"SnapperHolder": {"_snapTypes": ["A"]}})", kStand)}}));
  }

  ObjectInit& ById(const ObjectId& id) const { return Deref(resolver().TryGetObjectById(id)); }

  /// Lets it go inside, where it floats, and waits until it does.
  void LetFloat(ObjectInit& thing) {
    Carry(thing, {4, 1.5f});
    Lift();
    Wait(1);
    ASSERT_TRUE(thing.isInGravityChamber());
  }

  void SnapOntoTheStand(ObjectInit& thing) {
    ASSERT_TRUE(TrySnap(PropertyOf<ICustomSnapperHolder>("stand"), Deref(thing.GetProperty<ICustomSnapper>()), false));
    Wait(1.5f);
  }

  void ExpectOnTheStandAlone(const ObjectInit& thing) const {
    EXPECT_EQ(Carrying::CarrierOf(thing), &Object("stand"));
    EXPECT_TRUE(thing.entity().IsWithin(Object("stand").entity()));
    EXPECT_THAT(LoadOf(Object("floor")), Not(Contains(thing.GetObjectName())));
    EXPECT_FALSE(thing.isInGravityChamber());
    EXPECT_FALSE(thing.AreInteractionsBlockedBy("GravityChamber"));
  }

  GravityChamberInit& chamber() const { return dynamic_cast<GravityChamberInit&>(Object("chamber")); }
  Entity& joystick() const { return *Object("chamber").entity().Find("Joystick"); }
};

TEST_F(GravityChamberTest, AThingLetGoInsideFloatsWhereItWasLetGo) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(1);

  EXPECT_TRUE(ball.isInGravityChamber());
  EXPECT_TRUE(ball.AreInteractionsBlockedBy("GravityChamber"));
  // The body is held a fifth of the way in toward the middle while it is carried, and no nearer.
  EXPECT_LT(Distance(Vector2(ball.position()), Vector2(6, 1.5f)), 0.6f);
}

// Behind the glass, whatever depth the finger gave it, and so in the save as well when a save takes it from the finger.
TEST_F(GravityChamberTest, WhatFloatsIsDrawnWithTheBackOfItsBoxAtTheDepthOfWhatFloats) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  const float depth = Object("chamber").entity().Find("Floating")->transform().position().z -
                      ball.sortingData().GetSortingStartPositionLocal().z;
  LetFloat(ball);
  EXPECT_FLOAT_EQ(ball.position().z, depth);
  Carry(ball, {5, 1.5f});
  EXPECT_NE(ball.position().z, depth);
  manager().EndAllDrags();
  PropertyOf<IFinishesForSave>("chamber").FinishForSave();
  EXPECT_FLOAT_EQ(ball.position().z, depth);
  Lift();
}

TEST_F(GravityChamberTest, AThingCarriedOutTurnsUprightAndFalls) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(0.5f);
  ball.transform().SetLocalAngle(40);
  Carry(ball, {-5, -3});
  Lift();
  Wait(0.3f);
  EXPECT_FALSE(ball.isInGravityChamber());
  EXPECT_FALSE(ball.AreInteractionsBlockedBy("GravityChamber"));
  EXPECT_NEAR(ball.transform().localAngle(), 0, 0.5f);
  Wait(1.5f);
  EXPECT_NEAR(ball.position().y, -4.5f, 0.6f);
}

TEST_F(GravityChamberTest, AThingFloatsWhileAnyPartOfItIsInsideAndFallsWhenTheLastLeaves) {
  ObjectInit& kite = SpawnThing("kite", {-4, -4.4f, 0});
  Transform& tail = kite.entity().Find("Tail")->transform();
  Wait(1);
  Carry(kite, {5, 0.5f});
  Lift();
  Wait(0.5f);
  ASSERT_TRUE(kite.isInGravityChamber());
  // It waves its tail out through the glass, as a doll that floats in the chamber reaches out with an arm.
  tail.SetLocalPosition({10, 0, 0});
  Wait(0.5f);
  EXPECT_TRUE(kite.isInGravityChamber()) << "the tail took the kite out with it";

  // Switched off, as when it is out of view, the chamber forgets what touched it, and meets anew what still does.
  tail.SetLocalPosition({0.5f, 0.5f, 0});
  Wait(0.1f);
  chamber().entity().SetActive(false);
  tail.SetLocalPosition({10, 0, 0});
  Wait(0.1f);
  chamber().entity().SetActive(true);
  Wait(0.5f);
  EXPECT_TRUE(kite.isInGravityChamber());

  Carry(kite, {-5, -3});
  Lift();
  Wait(0.3f);
  EXPECT_FALSE(kite.isInGravityChamber()) << "it is out once the last of it is";
  EXPECT_FALSE(kite.AreInteractionsBlockedBy("GravityChamber"));
}

TEST_F(GravityChamberTest, TheJoystickSteersWhatFloatsGentlyAndKeepsItsDirectionAfterARestart) {
  EXPECT_EQ(joystick().GetComponent<Canvas>()->camera(), &commonArgs().cameraController.MainCamera())
      << "the joystick is touched through the game camera";
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  Carry(ball, {6, 1.5f});
  Lift();
  Wait(0.5f);

  joystick().GetComponent<Joystick>()->SetDataFromSave({-1, 0});
  EXPECT_EQ(chamber().steering(), Vector2(-1, 0));
  const float before = ball.position().x;
  Wait(1);
  EXPECT_LT(ball.position().x, before - 0.5f) << "a full push to the left carries it left";
  EXPECT_TRUE(ball.isInGravityChamber());

  joystick().GetComponent<Joystick>()->SetDataFromSave({0.5f, 0});
  Restart();
  EXPECT_EQ(joystick().GetComponent<Joystick>()->direction().value(), Vector2(0.5f, 0));
  EXPECT_EQ(chamber().steering(), Vector2(0.03125f, 0)) << "half way steers a thirty-second as hard";
}

TEST_F(GravityChamberTest, AWallOfItsOwnStopsWhatFloatsAndEachHitOnItRunsItsEffects) {
  // A wall across the right half, whose hits show a bell; the edge of the bounds is no wall once the chamber has one.
  std::string walled(kChamber);
  walled.replace(
      walled.find(R"("_2dObjectsParent")"), 0,
      R"("_colliderEffects": {"Wall": [{"type": "EnablerDisablerAction", "_objects": {"enableObjects": ["Bell"]}}]}, )");
  walled.replace(walled.find(R"("Floating": {},)"), 0, R"("Bell": {"active": false},
    "Wall": {"position": [1.5, 1], "components": {"BoxCollider": {"size": [1, 4], "enabled": false}, "OnCollisionEnterForwarder": {}}},
    )");
  Load(Room({{"chamber", walled}}));
  std::vector<Handle<Transform>> hits;
  DisposableTracker watching;
  Object("chamber").entity().Find("Wall")->RequireComponent<OnCollisionEnterForwarder>().onCollisionEnter().Subscribe(
      watching, [&](const Collision& hit) { hits.push_back(hit.other); });
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  LetFloat(ball);

  joystick().GetComponent<Joystick>()->SetDataFromSave({1, 0});
  Wait(2);
  EXPECT_LT(ball.position().x, 6) << "it went through the wall";
  EXPECT_GT(ball.position().x, 4.5f);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().get(), &ball.transform());
  EXPECT_TRUE(Object("chamber").entity().Find("Bell")->activeSelf());
  watching.Dispose();
}

// A box held against a wall touches it again and again: every hit shows, also while the last one's effects still play.
TEST_F(GravityChamberTest, EachHitRunsItsEffectsWhileThoseOfTheLastStillPlay) {
  std::string walled(kChamber);
  walled.replace(walled.find(R"("_2dObjectsParent")"), 0, R"("_colliderEffects": {"Wall": [
    {"type": "EnablerDisablerAction", "_objects": {"enableObjects": ["Bell"]}}, {"type": "TriggeredDelay", "delay": 5}]}, )");
  walled.replace(walled.find(R"("Floating": {},)"), 0, R"("Bell": {"active": false},
    "Wall": {"position": [1.5, 1], "components": {"BoxCollider": {"size": [1, 4]}, "OnCollisionEnterForwarder": {}}},
    )");
  Load(Room({{"chamber", walled}}));
  const auto& wall = Object("chamber").entity().Find("Wall")->RequireComponent<OnCollisionEnterForwarder>();
  Entity& bell = *Object("chamber").entity().Find("Bell");
  const ObjectInit& ball = SpawnThing("ball", {6, 1, 0});

  for (int hit = 0; hit < 3; ++hit) {
    bell.SetActive(false);
    wall.OnCollisionEnter({.contactPoint = {6.5f, 1, 0}, .other = ball.transform()});
    Wait(0.5f);
    EXPECT_TRUE(bell.activeSelf()) << "hit " << hit;
  }
}

// A thing turned in the air is turned about the middle of its body: it floats on from where it is, turned as it is,
// also when a load gives it a body anew.
TEST_F(GravityChamberTest, AThingThatFloatsTurnedComesBackWhereItFloatedAfterALoad) {
  const ObjectId id = SpawnThing("ball", {-4, -4.4f, 0}).GetObjectId();
  Wait(1);
  LetFloat(ById(id));
  for (const float angle : {180.f, 90.f}) {
    ById(id).transform().SetLocalAngle(angle);
    const Vector3 saved = ById(id).position();
    Restart();
    Wait(0.5f);
    ASSERT_TRUE(ById(id).isInGravityChamber());
    EXPECT_LT(Distance(Vector2(ById(id).position()), Vector2(saved)), 0.05f) << angle;
    EXPECT_NEAR(ById(id).transform().localAngle(), angle, 0.5f);
  }
}

TEST_F(GravityChamberTest, ASavedDirectionBeyondTheJoysticksReachIsSaidAndKeptWithinIt) {
  ObjectInit& ball = SpawnThing("ball", {-4, -4.4f, 0});
  Wait(1);
  LetFloat(ball);
  RestartWithRecord("chamber", [](Json& record) { record["dir"] = {{"x", 1e8}, {"y", -3}}; });
  EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("\"dir\"")));
  EXPECT_EQ(joystick().GetComponent<Joystick>()->direction().value(), Vector2(1, -1));
  Wait(1);
  const Vector3 position = Things("ball").at(0)->position();
  EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << FormatText("{}", position);
}

// As a doll's head takes a floating hat that a child lets go over it. The head keeps it: when the hat leaves the
// chamber it must neither be pulled off the head nor fall onto the floor as well, or the save holds it twice.
TEST_F(GravityChamberTest, WhatAHolderTakesOutOfTheAirStaysThereWhenItLeavesTheChamberAndAfterALoad) {
  const ObjectId id = SpawnThing("ring", {-4, -4.4f, 0}).GetObjectId();
  Wait(1);
  LetFloat(ById(id));
  SnapOntoTheStand(ById(id));
  ExpectOnTheStandAlone(ById(id));
  Restart();
  Wait(1);
  ExpectOnTheStandAlone(ById(id));
}

// Taken out of the air as it floats on its head, it turns upright where the holder has it, as what leaves the chamber
// does, and is saved so: the ring, which the stand takes out of its contacts, leaves the chamber, and the bead, which
// stays in touch with it, does not.
TEST_F(GravityChamberTest, WhatAHolderTakesOutOfTheAirTurnedTurnsUprightThere) {
  for (const std::string_view thing : {"ring", "bead"}) {
    SCOPED_TRACE(thing);
    const ObjectId id = SpawnThing(thing, {-4, -4.4f, 0}).GetObjectId();
    Wait(1);
    LetFloat(ById(id));
    ById(id).transform().SetLocalAngle(190);
    SnapOntoTheStand(ById(id));
    ExpectOnTheStandAlone(ById(id));
    EXPECT_NEAR(std::remainder(ById(id).transform().angle(), 360.f), 0, 0.5f);
    Restart();
    EXPECT_NEAR(std::remainder(ById(id).transform().angle(), 360.f), 0, 0.5f);
  }
}

TEST_F(GravityChamberTest, WhatAHolderKeepsInTouchWithTheChamberStopsFloatingUntilItIsTakenOffAgain) {
  ObjectInit& bead = SpawnThing("bead", {-4, -4.4f, 0});
  Wait(1);
  LetFloat(bead);
  SnapOntoTheStand(bead);
  ExpectOnTheStandAlone(bead);
  LetFloat(bead);
  EXPECT_FALSE(Carrying::CarrierOf(bead));
}

/// A tray that holds a bead behind it, which it lets go as soon as it is carried into the chamber and floats. The
/// kicks that keep the tray afloat and the bead's glide draw random numbers: with a seed each case repeats itself.
class GravityChamberGlideTest : public GravityChamberTest, public testing::WithParamInterface<std::uint64_t> {
 protected:
  /// The bead, which the tray has just let go, still outside.
  ObjectInit& CarryTheTrayIn() {
    Random::Seed(GetParam());
    ObjectInit& tray = SpawnThing("tray", {-4, -4.4f, 0});
    ObjectInit& bead = SpawnThing("bead", {-4, -4.4f, 0});
    Wait(1);
    EXPECT_TRUE(
        TrySnap(Deref(tray.GetProperty<ICustomSnapperHolder>()), Deref(bead.GetProperty<ICustomSnapper>()), false));
    Wait(1);
    EXPECT_TRUE(contacts().IsInContact(bead));

    const Vector2 from = tray.sortingData().ToBounds(tray.transform()).center;
    Press(from);
    for (int move = 1; move <= 40 && Carrying::CarrierOf(bead); ++move) {
      MoveTo(glm::mix(from, Vector2(4, 0), static_cast<float>(move) / 40));
    }
    EXPECT_FALSE(Carrying::CarrierOf(bead)) << "the tray kept the bead";
    EXPECT_FALSE(bead.isInGravityChamber()) << "the bead went in by itself";
    return bead;
  }

  const Interactions& contacts() const { return Deref(resolver().interactedObjects()); }

  /// It either floats in the chamber or lies on the floor: nothing hangs in the air beside it.
  void ExpectFloatingOrFallen(const ObjectInit& thing) const {
    const bool isOnTheFloor = std::ranges::count(LoadOf(Object("floor")), thing.GetObjectName()) > 0;
    EXPECT_NE(thing.isInGravityChamber(), isOnTheFloor) << FormatText("at {}", thing.position());
    if (isOnTheFloor) EXPECT_NEAR(thing.position().y, -4.5f, 0.6f);
    EXPECT_EQ(thing.AreInteractionsBlockedBy("GravityChamber"), thing.isInGravityChamber());
  }
};

// The bead glides in with none of the contacts it made while the tray had it: those would go on acting on it, and end
// only when it happens to leave them. Its glide stops short of its target, at times short of the glass as well; there
// it lands on the floor.
TEST_P(GravityChamberGlideTest, WhatAFloatingThingLetsGoGlidesInWithNoneOfItsOldContactsAndFloatsOrFalls) {
  const ObjectId bead = CarryTheTrayIn().GetObjectId();
  EXPECT_FALSE(contacts().IsInContact(ById(bead)));
  Lift();
  Wait(3);
  EXPECT_TRUE(Things("tray").at(0)->isInGravityChamber());
  ExpectFloatingOrFallen(ById(bead));
}

using GravityChamberSavedGlideTest = GravityChamberGlideTest;

// A load cannot take up a glide: a save has the bead arrive, and the load finds it floating.
TEST_P(GravityChamberSavedGlideTest, WhatASaveFindsGlidingInFloatsAfterTheLoad) {
  const ObjectId bead = CarryTheTrayIn().GetObjectId();
  Lift();
  PropertyOf<IFinishesForSave>("chamber").FinishForSave();
  Restart();
  Wait(3);
  EXPECT_TRUE(ById(bead).isInGravityChamber()) << FormatText("at {}", ById(bead).position());
  EXPECT_TRUE(ById(bead).AreInteractionsBlockedBy("GravityChamber"));
}

// Under the first seed the bead glides in, under the seventh and the twenty-sixth its glide ends outside.
INSTANTIATE_TEST_SUITE_P(Seeds, GravityChamberGlideTest, testing::Range<std::uint64_t>(1, 51));
INSTANTIATE_TEST_SUITE_P(Seeds, GravityChamberSavedGlideTest, testing::Values<std::uint64_t>(1, 7, 26));

TEST_F(GravityChamberTest, AChamberRecordForAnotherKindOfThingSaysThatAChamberWasExpected) {
  GravityChamberSaveData record;
  record.location = SceneLocation{{"stand"}};
  EXPECT_THAT(record.DescribeMismatch(Object("stand")),
              testing::AllOf(testing::StartsWith("Error setting up save from [GravityChamber record of"),
                             testing::EndsWith("]. Init is not of GravityChamber type.")));
}

}  // namespace
}  // namespace Vozira
