/*
 * Moves an entity between two touching zones and checks the order of the zone manager's messages,
 * gathered in one string as +name for entering and -name for leaving.
 */
#include "services/utilities/zone_manager.h"

#include <gmock/gmock.h>

#include "services/utilities/register.h"
#include "support/engine_test.h"

namespace Brimvale {
namespace {

using ZoneManagerTest = EngineTest;

TEST_F(ZoneManagerTest, AZoneIsLeftBeforeTheNextIsEnteredAndTheirEdgeBelongsToTheRightOne) {
  RegisterUtilities(types());
  Entity& walker = Build(R"({"components": {"ZoneManager": {"_target": "Doll", "_zones": ["B", "A"]}}, "children": {
    "Doll": {},
    "A": {"components": {"Zone": {"_size": [2, 2], "_zoneName": "A"}}},
    "B": {"position": [2, 0], "components": {"Zone": {"_size": [2, 2], "_zoneName": "B"}}}}})");
  std::string heard;
  walker.RequireComponent<ZoneManager>().zoneActivationChanged().Subscribe(
      [&](const ZoneManager::Change& change) { heard += (change.second ? "+" : "-") + change.first->zoneName(); });

  Step();
  // A spans x from -1 to 1 and B from 1 to 3, so x = 1 is their shared edge. B takes it, but the
  // change is not yet reported after 0.9 seconds.
  walker.Find("Doll")->transform().SetPosition({1, -1, 0});
  Wait(0.9f);
  EXPECT_EQ(heard, "+A");
  Wait(3);
  EXPECT_EQ(heard, "+A-A+B");
}

}  // namespace
}  // namespace Brimvale
