// Nothing of the house is gone for good: every thing that can be spawned is made again by a maker of the house, or
// outlasts every bin, doll and recipe, and the bin gives it back.
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "game/flow/save_rules.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/object_resolver.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Where each thing is made to be looked at, far from every storey, where nothing lands on it.
constexpr Vector3 kAside{5000, 5000, 500};

const ObjectInit& Bin() {
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->GetObjectId().text() == "kitchen/bin") return *object;
  }
  throw std::runtime_error("the kitchen has no bin");
}

// The bin's own test of what it takes, asked of each template as the house makes it, whatever its kind: a kind may
// decide in code whether it can go.
TEST(KeptThingsTest, TheBinTakesForGoodOnlyWhatAMakerOfTheHouseMakesAgain) {
  WholeHouse::StartedApp house;
  house.player.Do("enter 1");
  const HouseMakers makers = HouseMakers::Read(Use<Content>());
  ASSERT_THAT(makers.madeAgain, testing::Contains("things/kitchen/apple.json"));
  const ObjectInit& bin = Bin();
  const auto& consumer = Deref(bin.GetProperty<IObjectConsumer>());
  ObjectResolver& resolver = bin.resolver();
  for (const std::string& file : makers.spawnables) {
    ObjectInit* thing = Spawning::Spawn(kAside, TemplateAddress{file}, resolver);
    if (!thing) {
      ADD_FAILURE() << file << " cannot be made";
      continue;
    }
    const bool isTaken = thing->canBeDestroyed() && consumer.CanDestroy(*thing);
    if (isTaken && !makers.madeAgain.contains(file)) {
      ADD_FAILURE() << file << " goes for good into the bin, and nothing in the house makes it again";
    }
    Spawning::Destroy(*thing, {.forceDestroy = true});
    house.app.Step();
  }
}

}  // namespace
}  // namespace Vozira
