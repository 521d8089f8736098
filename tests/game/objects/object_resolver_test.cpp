#include "support/game_test.h"
namespace Vozira {
using ObjectResolverTest = GameTest;
TEST_F(ObjectResolverTest, ASpawnedThingIsInItsPlaceAfterARestart) {
  AddThing("cup");
  Load({{"table", Thing()}});
  const ObjectId id = SpawnThing("cup", {3, 1, 0}).GetObjectId();
  Step(3);
  Restart();
  EXPECT_EQ(Object("cup").GetObjectId(), id);
  EXPECT_EQ(Object("cup").position(), Vector3(3, 1, 0));
}
}  // namespace Vozira
