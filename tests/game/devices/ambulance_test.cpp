/*
 * Runs an ambulance's trips against a driver's seat, a driver's door, a defibrillator and a mask
 * that are separate objects, reached through forwarders. Most tests replace the driving by notes
 * that take a second each, so that the order and timing of a trip can be read from notes().
 * LoadGarage must come first in a test, since the other helpers look up what it loads. The
 * remaining tests cover blocked back doors, a patient kept over restarts, and a save made on the
 * road.
 */
#include "game/devices/ambulance/ambulance.h"
#include "game/devices/register.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "support/plain_properties.h"
#include "support/snap_test.h"
#include "toolkit/register.h"

namespace Vozira {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A leaf that a click opens and the next shuts; blocked, it only says so.
constexpr std::string_view kLeaf = R"({"components": {"BoxCollider": {}, "ClickablePartDoor": {
  "_clickActions": {"type": "Clickable", "actions": []},
  "_maybeBlockedClickActions": [{"type": "Note", "text": "blocked"}]}}})";

// The seat and the bed take the same snap type and differ in the animation they give the
// character.
constexpr std::string_view kSits = R"({"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Sit"})";
/// The road of a drive: 10 to the right in a second.
constexpr std::string_view kRoad = R"("SwayTweenManagerV2": {"_timeline": [
    {"type": "LocalPositionX", "_target": ".", "_start": 3, "_end": 13, "_duration": 1}]},)";
// Plays the road's timeline forwards, from 3 to 13; kDriveIn plays the same timeline backwards, so
// the two need no second road.
constexpr std::string_view kDriveAway =
    R"({"type": "TriggeredTweenManagerV2", "_tweenManager": ".", "_forwards": true})";
constexpr std::string_view kDriveIn =
    R"({"type": "TriggeredTweenManagerV2", "_tweenManager": ".", "_forwards": false})";
constexpr std::string_view kLies = R"({"type": "CharacterHolderType", "_snapType": "A", "_characterAnimation": "Lie"})";

class AmbulanceTest : public SnapTest {
 protected:
  // Hands has to be registered before a doll is spawned, because the doll's description names it
  // as a component.
  AmbulanceTest() {
    RegisterDevices(types());
    RegisterToolkit(types());
    types().Add<ISerializedInteractable, Hands>();
    AddThing("doll", DraggableWith(R"("Snapper": {"_snapTypes": [{"type": "CharacterSnapperType"}]}, "Hands": {})"));
  }

  /// An ambulance at (3, 1) whose bed is 1 to the right of it and half a unit up. Each half of a trip takes a second,
  /// and it waits two after one. With `isDriving`, it drives 10 to the right and back, and notes nothing.
  void LoadGarage(bool isDriving = false) {
    // A note stands in for each half of the trip and lasts as long as the real drive, one second.
    const std::string_view away = isDriving ? kDriveAway : R"({"type": "Note", "text": "away", "seconds": 1})";
    const std::string_view in = isDriving ? kDriveIn : R"({"type": "Note", "text": "in", "seconds": 1})";
    // Doubled braces are literal ones; the numbered places take, in order, the bed's snap type,
    // the back leaf, the road, and the actions for away and in. The road stands between two
    // components, so kRoad brings its own trailing comma. A holder path such as "../../../seat"
    // climbs from Seat to Links, to the ambulance and to its parent, where the separate seat lies.
    const std::string ambulance = FormatText(R"({{"position": [3, 1], "components": {{
        "BoxCollider": {{}}, "TriggerForwarder": {{}}, {2}
        "InteractableObjectHolder": {{"_sceneObjectId": "ambulance", "_interactableObject": {{
          "type": "AmbulanceController",
          "_characterHolder": {{"_snapTypes": [{0}], "_snapParent": "Bed"}},
          "_driverSeat": "Links/Seat", "_driverDoor": "Links/DriverDoor", "_defibrillator": "Links/Defibrillator",
          "_gasMaskDraggable": "Links/MaskDraggable", "_gasMaskSnapper": "Links/MaskSnapper",
          "_ambulanceDoor": {{"_doors": ["Back"], "_maybeSurfaceForwarders": []}},
          "_newPatientDelay": 2,
          "_carDriveAwayAction": [{3}], "_carDriveInAction": [{4}]}}}}}},
        "children": {{"Bed": {{"position": [1, 0.5]}}, "Back": {1}, "Links": {{"children": {{
          "Seat": {{"components": {{"SnapperHolderForwarder": {{"_holder": "../../../seat"}}}}}},
          "DriverDoor": {{"components": {{"DoorForwarder": {{"_holder": "../../../driver_door"}}}}}},
          "Defibrillator": {{"components": {{"DraggableForwarder": {{"_holder": "../../../defibrillator"}}}}}},
          "MaskDraggable": {{"components": {{"DraggableForwarder": {{"_holder": "../../../mask"}}}}}},
          "MaskSnapper": {{"components": {{"SnapperForwarder": {{"_holder": "../../../mask"}}}}}}}}}}}}}})",
                                             kLies, kLeaf, isDriving ? kRoad : "", away, in);
    // The names are the ones that the forwarders' paths end in, so renaming an object here means
    // changing its path above.
    Load(
        {{"seat", Thing(FormatText(R"({{"SnapperHolder": {{"_snapTypes": [{}], "_snapParent": "Spot"}}}})", kSits),
                        R"({"position": [-3, 0], "children": {"Spot": {}}})")},
         {"driver_door", Thing(R"({"Door": {"_doors": ["Leaf"], "_maybeSurfaceForwarders": []}})",
                               FormatText(R"({{"position": [-5, 0], "children": {{"Leaf": {}}}}})", kLeaf))},
         {"defibrillator", Thing(DraggableWith(), R"({"position": [7, 0]})")},
         {"mask", Thing(DraggableWith(R"("Snapper": {"_snapTypes": ["B"]})"), R"({"position": [9, 0]})")},
         {"hook", Thing(R"({"SnapperHolder": {"_snapTypes": ["B"], "_snapParent": "."}})", R"({"position": [11, 0]})")},
         {"ambulance", ambulance}});
    // Forgets what loading may have noted, so the tests count from an empty list.
    notes().clear();
  }

  ObjectInit& ambulance() { return Object("ambulance"); }
  // Serves both "ambulance", whose back door it gives, and "driver_door".
  Door& DoorOf(std::string_view name) { return PropertyOf<Door>(name); }
  static void GetUp(ObjectInit& doll) { Deref(doll.GetProperty<ICustomSnapper>()).TryUnsnap(true); }
  // Starts the first leaf's click directly, without a touch on the screen, then gives it 0.2
  // seconds to take effect. One call opens a shut door and the next shuts it.
  void Click(Door& door) {
    door.initDoors()[0]->Start(commonArgs(), false);
    Wait(0.2f);
  }
};

TEST_F(AmbulanceTest, LeavesOnlyWithADriverAnEmptyBedAndEveryDoorShut) {
  LoadGarage();
  // Everything that can hold the ambulance back except a missing driver is set up first, then
  // taken away step by step.
  ObjectInit& patient = SnapOnto(ambulance(), "doll");
  Click(DoorOf("ambulance"));
  ObjectInit& driver = SnapOnto(Object("seat"), "doll");
  Wait(3);
  EXPECT_THAT(notes(), IsEmpty()) << "a patient lies on the bed and the back door is open";

  GetUp(patient);
  Wait(3);
  EXPECT_THAT(notes(), IsEmpty()) << "the back door is open";
  Click(DoorOf("ambulance"));
  // Two halves of a second each, with 0.1 to spare. The first trip does not sit out the delay of
  // two seconds.
  Wait(2.1f);
  EXPECT_THAT(notes(), ElementsAre("away", "in"));

  // The driver's door, opened while it waits and shut after, sends it off again.
  Click(DoorOf("driver_door"));
  // Longer than the delay after a trip, so the open door is what keeps the ambulance here.
  Wait(2.5f);
  EXPECT_THAT(notes(), ElementsAre("away", "in"));
  Click(DoorOf("driver_door"));
  Wait(2.1f);
  EXPECT_THAT(notes(), ElementsAre("away", "in", "away", "in"));

  GetUp(driver);
  // The delay and a whole trip would take four seconds, so a trip that wrongly began would have
  // been noted.
  Wait(5);
  EXPECT_EQ(notes().size(), 4u) << "nobody drives";
}

TEST_F(AmbulanceTest, WhatChangesDuringATripDoesNotStartAnotherOverIt) {
  LoadGarage();
  ObjectInit& driver = SnapOnto(Object("seat"), "doll");
  Wait(0.5f);
  // The driver gets up and sits down again within the first half, so the conditions for leaving
  // are lost and met anew while a trip is already running.
  GetUp(driver);
  Wait(0.2f);
  // Seats the same doll again, where SnapOnto would bring in a new one.
  ASSERT_TRUE(TrySnap(PropertyOf<SnapperHolder>("seat"), Deref(driver.GetProperty<ICustomSnapper>()), true));
  // The waits now add up to 1.85 seconds: the first half is over and the second is not.
  Wait(1.15f);
  EXPECT_THAT(notes(), ElementsAre("away")) << "the way back starts only once it is away";
  Wait(0.35f);
  EXPECT_THAT(notes(), ElementsAre("away", "in"));
  // At 4.1 seconds the trip (2) and the delay (2) have passed, and the next trip has only just
  // begun. One second later, at 5.1, its first half is noted.
  Wait(1.9f);
  EXPECT_THAT(notes(), ElementsAre("away", "in")) << "it waits after the trip";
  Wait(1);
  EXPECT_THAT(notes(), ElementsAre("away", "in", "away"));
}

TEST_F(AmbulanceTest, EquipmentInUseBlocksTheBackDoorsButNotTheirDragging) {
  LoadGarage();
  // Asks the door afresh at each call, so it follows what is held at that moment.
  const auto isBlocked = [this] { return DoorOf("ambulance").initDoors()[0]->runsBlockedActions(); };
  EXPECT_FALSE(isBlocked());
  for (const char* piece : {"defibrillator", "mask"}) {
    Carry(Object(piece), {5, 2});
    EXPECT_TRUE(isBlocked()) << piece;
    Lift();
    // Time for the piece to come to rest; only then does it no longer count as in use.
    Wait(1);
    EXPECT_FALSE(isBlocked()) << piece;
  }
  // Nobody holds the mask now, yet being snapped onto something else also counts as use.
  ASSERT_TRUE(TrySnap(PropertyOf<SnapperHolder>("hook"), PropertyOf<ICustomSnapper>("mask"), true));
  Wait(0.5f);
  EXPECT_TRUE(isBlocked()) << "the mask is on something";
  Click(DoorOf("ambulance"));
  EXPECT_THAT(notes(), ElementsAre("blocked"));
  // The click ran the blocked action instead of the usual one, so the leaf stays shut.
  EXPECT_FALSE(DoorOf("ambulance").initDoors()[0]->IsOpened().value());
}

TEST_F(AmbulanceTest, APatientLeftOnTheBedLiesThereAgainAfterARestart) {
  LoadGarage();
  ObjectInit& patient = SnapOnto(ambulance(), "doll");
  Wait(1);
  // A copy, to compare with the doll that is looked up again after each restart.
  const Vector3 onBed = patient.position();
  // The ambulance's 3 plus the bed's 1.
  ASSERT_NEAR(onBed.x, 4, 0.01f);
  // The second round saves a state that was itself restored, which would show a link to the bed
  // that is restored but not saved again.
  for (int restart = 0; restart < 2; ++restart) {
    Restart();
    Wait(1);
    // Neither lost nor doubled, as could happen if both the scene and the ambulance brought the
    // doll back.
    ASSERT_EQ(Things("doll").size(), 1u);
    const ObjectInit& doll = *Things("doll")[0];
    EXPECT_EQ(Carrying::CarrierOf(doll), &ambulance()) << restart;
    EXPECT_NEAR(doll.position().x, onBed.x, 0.01f);
    EXPECT_NEAR(doll.position().y, onBed.y, 0.01f);
  }
}

TEST_F(AmbulanceTest, ASaveOnTheRoadFindsItAtHomeAndTheDriveGoesOn) {
  LoadGarage(true);
  ITraveller& traveller = PropertyOf<ITraveller>("ambulance");
  // Before any trip the call must change nothing.
  traveller.ComeHomeForSave();
  EXPECT_EQ(ambulance().position().x, 3) << "at home, it stays";

  SnapOnto(Object("seat"), "doll");
  Wait(0.5f);
  // At an even speed of 10 a second it would be near 8 by now; the check only needs it clearly
  // away from 3.
  ASSERT_GT(ambulance().position().x, 4) << "on the road";
  // Puts the ambulance at its home place for the moment of saving, without ending the running
  // trip.
  traveller.ComeHomeForSave();
  EXPECT_FLOAT_EQ(ambulance().position().x, 3);
  Wait(0.2f);
  EXPECT_GT(ambulance().position().x, 4) << "the drive goes on";
}

}  // namespace
}  // namespace Vozira
