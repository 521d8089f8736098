/*
 * Taps a hive open and closed and checks what follows: which of its parts are active, which action
 * list ran, and where its bees fly. The lid, honey and bees depend on the opened state, which a
 * tap flips and a load resets. Bee positions are read only after a wait, since bees need time to
 * reach their zone.
 */
#include "game/toys/bee_hive.h"
#include "game/toys/register.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

/// A hive of three bees at the origin, whose bees keep to x > 5 while it is calm and to x < -5 while it is open. Its
/// answers to a tap show "Buzz" as it opens and "Settle" as it closes.
class BeeHiveTest : public TouchTest {
 protected:
  // The toy types are registered before the load, because the scene names them. "Buzz" and
  // "Settle" both start inactive, so an active one proves that its list ran.
  BeeHiveTest() {
    RegisterToys(types());
    Load({{"hive", R"({"components": {"BoxCollider": {"offset": [0, 0.5]}, "TriggerForwarder": {},
      "InteractableObjectHolder": {"_sceneObjectId": "hive", "_interactableObject": {"type": "BeeHiveBuilding",
        "_beeMovementController": "Swarm", "_beeCount": 3, "_openedLid": "Open", "_closedLid": "Closed",
        "_honeySpawner": "Honey", "_collider": ".",
        "_actionsOnOpen": [{"type": "EnablerDisablerAction",
          "_objects": {"enableObjects": ["Buzz"], "disableObjects": ["Settle"]}}],
        "_actionsOnClose": [{"type": "EnablerDisablerAction",
          "_objects": {"enableObjects": ["Settle"], "disableObjects": ["Buzz"]}}]}}},
      "children": {"Open": {}, "Closed": {}, "Honey": {}, "Buzz": {"active": false}, "Settle": {"active": false},
        "Swarm": {"components": {"BeeMovementController": {"_bee": "Bee", "_root": ".",
          "_defaultZone": {"min": [5, 0, 0], "max": [6, 1, 0]}, "_irritatedZone": {"min": [-6, 0, 0], "max": [-5, 1, 0]},
          "_defaultSpeed": 20, "_irritatedSpeed": 40}},
          "children": {"Bee": {"components": {"SingleBee": {}}}}}}})"}});
  }

  BeeHiveBuildingInit& hive() const { return dynamic_cast<BeeHiveBuildingInit&>(Object("hive")); }
  BeeMovementController& swarm() const {
    return Deref(Deref(Object("hive").entity().Find("Swarm")).GetComponent<BeeMovementController>());
  }
  bool Shows(std::string_view part) const { return Deref(Object("hive").entity().Find(part)).activeSelf(); }
  // The collider is offset by half a unit, so this point is its centre.
  void Tap() {
    Press({0, 0.5f});
    Lift();
  }
};

TEST_F(BeeHiveTest, ATapOpensTheHiveAndSendsTheBeesFurtherAndASecondClosesIt) {
  EXPECT_EQ(swarm().bees().size(), 1u);
  EXPECT_TRUE(Shows("Closed"));
  EXPECT_FALSE(Shows("Open") || Shows("Honey"));
  Tap();
  EXPECT_TRUE(hive().isOpened());
  EXPECT_TRUE(Shows("Open") && Shows("Honey"));
  EXPECT_FALSE(Shows("Closed"));

  Wait(1);
  // Just one bee exists right after the load and the others appear within the wait. The assert
  // stops the test here, as the loop below would also pass with fewer bees.
  ASSERT_EQ(swarm().bees().size(), 3u);
  Wait(1);
  // The open zone ends at x = -5 in the swarm's own space; the check allows a tenth of a unit
  // beyond it.
  for (const Handle<SingleBee>& bee : swarm().bees()) EXPECT_LT(bee->transform().localPosition().x, -4.9f);

  Tap();
  EXPECT_FALSE(hive().isOpened());
  EXPECT_TRUE(Shows("Closed"));
  Wait(1);
  for (const Handle<SingleBee>& bee : swarm().bees()) EXPECT_GT(bee->transform().localPosition().x, 4.9f);
}

TEST_F(BeeHiveTest, EveryTapAnswersWithTheActionsOfWhatItDid) {
  // Loading a closed hive must not run the closing actions, so neither part shows before the first
  // tap.
  EXPECT_FALSE(Shows("Buzz") || Shows("Settle"));
  Tap();
  EXPECT_TRUE(Shows("Buzz"));
  EXPECT_FALSE(Shows("Settle"));
  Tap();
  EXPECT_TRUE(Shows("Settle"));
  EXPECT_FALSE(Shows("Buzz"));
  Tap();
  EXPECT_TRUE(Shows("Buzz"));
}

TEST_F(BeeHiveTest, EveryLoadFindsTheHiveClosed) {
  Tap();
  Restart();
  // The hive was open when saved, so this fails if the state is ever restored. `hive()` looks the
  // object up anew, which matters after a restart.
  EXPECT_FALSE(hive().isOpened());
  EXPECT_TRUE(Shows("Closed"));
  EXPECT_FALSE(Shows("Honey"));
}

}  // namespace
}  // namespace Vozira
