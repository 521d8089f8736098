/*
 * Checks a wardrobe whose lock opens and shuts both its doors when a key is held in its zone for a
 * second. Tests report the key frame by frame, or start a door directly, and then read the doors
 * and the lock together. The two are tied: the wardrobe counts as locked while its doors are shut
 * and as unlocked once one is open, also after a load.
 */
#include "game/household/lockable_door.h"

#include "game/household/register.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

/// A wardrobe with two doors and a lock that keys of zone A open.
constexpr std::string_view kWardrobe = R"({
  "components": {"BoxCollider": {"size": [2, 2], "offset": [0, 1]}, "TriggerForwarder": {},
    "InteractableObjectHolder": {"_interactableObject": {"type": "LockableDoor",
      "_door": {"_doors": ["Left", "Right"]}, "_interactionZone": {"_zoneTypes": ["A"]}}}},
  "children": {
    "Left": {"components": {"BoxCollider": {"size": [1, 2]}, "ClickablePartDoor": {
      "_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "swings"}]}}}},
    "Right": {"components": {"BoxCollider": {"size": [1, 2]}, "ClickablePartDoor": {
      "_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "swings"}]}}}}}})";

class LockableDoorTest : public TouchTest {
 protected:
  LockableDoorTest() {
    RegisterHousehold(types());
    AddThing("key", DraggableWith(R"("ZoneEntering": {"_zoneData": [{"_zones": ["A"]}]})"));
    Load({{"wardrobe", std::string(kWardrobe)}});
  }

  LockableDoorInit& lock() const { return dynamic_cast<LockableDoorInit&>(Object("wardrobe")); }

  // The answers follow the order of the doors in the wardrobe's data, left before right; saved
  // flags are matched in that same order.
  std::vector<bool> OpenDoors() const {
    std::vector<bool> open;
    for (const auto& door : PropertyOf<Door>("wardrobe").initDoors()) open.push_back(door->IsOpened().value());
    return open;
  }

  /// The engine reports a key held in the zone once a frame.
  void HoldKey(ObjectInit& key, float seconds) {
    for (int frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) {
      lock().OnStayInteractionZone(key);
      Step();
    }
  }
};

TEST_F(LockableDoorTest, AKeyHeldForASecondOpensAllDoorsAndAnotherSecondShutsThem) {
  ObjectInit& key = SpawnThing("key");
  // Fetched once and read again after each change, so it must follow the lock and not be a
  // snapshot of it.
  const auto isLocked = lock().isLocked();
  EXPECT_TRUE(isLocked.value().isLocked);
  lock().OnEnterInteractionZone(key);
  HoldKey(key, 0.9f);
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{false, false}));
  // Taking the key away starts the count again.
  lock().OnLeaveInteractionZone(key);
  HoldKey(key, 0.9f);
  EXPECT_TRUE(isLocked.value().isLocked);
  // 0.9 and 0.2 seconds make 1.1, past the second that is needed, which also shows that the first
  // 0.9 were forgotten when the key left.
  HoldKey(key, 0.2f);
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true}));
  EXPECT_FALSE(isLocked.value().isLocked);
  // Long enough for one more turn but short of two, so the doors end up shut.
  HoldKey(key, 1.05f);
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(isLocked.value().isLocked);
}

TEST_F(LockableDoorTest, OpenDoorsAreSavedAndARecordWithTooManyDoorsReadsAsFarAsTheyGo) {
  // Opens the right door as a click would, without the key.
  PropertyOf<Door>("wardrobe").initDoors()[1]->Start(commonArgs(), false);
  Step();
  Restart();
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(lock().isLocked().value().isLocked);

  auto record = std::dynamic_pointer_cast<LockableDoorSaveData>(lock().CreateSaveData());
  // Four flags for two doors: the first two are applied and the rest are dropped.
  record->areDoorsOpened = {true, false, true, true};
  Unload();
  SaveFiles save;
  save.mainSave.saveDatas.push_back(record);
  Load({{"wardrobe", std::string(kWardrobe)}}, save);
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Vozira
