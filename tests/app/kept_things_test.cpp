// Nothing of the house is gone for good: every thing that can be spawned is made again by a maker of the house, or
// outlasts every bin, doll and recipe, and the bin gives it back; and what takes a thing away by force takes only what
// a maker makes again.
#include <gmock/gmock.h>

#include "engine/content/content.h"
#include "engine/system/json.h"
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

/// Whether the document, or a part of it, takes its thing away whether or not it may be destroyed: a destroy action
/// told to force, or a seed bag with a limit, which goes once it is empty.
bool GoesByForce(const Json& value) {
  if (value.is_array()) return std::ranges::any_of(value, GoesByForce);
  if (!value.is_object()) return false;
  const std::string type = value.value("type", "");
  const bool isForced = value.value("_force", false) == true;
  if ((type == "DestroyObject" && isForced) ||
      (type == "GardenSeedBag" && value.contains("_limit") && !value["_limit"].is_null())) {
    return true;
  }
  if (value.contains("DestroyObject") && value["DestroyObject"].is_object() &&
      value["DestroyObject"].value("_force", false) == true) {
    return true;
  }
  return std::ranges::any_of(value.items(), [](const auto& item) { return GoesByForce(item.value()); });
}

TEST(KeptThingsTest, WhatGoesByForceIsMadeAgain) {
  WholeHouse::StartedApp house;
  house.player.Do("enter 1");
  Content& content = Use<Content>();
  const HouseMakers makers = HouseMakers::Read(content);
  ASSERT_THAT(makers.spawnables, testing::Contains("things/garden/seed_bag.json"));
  for (const std::string& file : makers.spawnables) {
    const Json* document = content.Document(file);
    if (document && GoesByForce(*document) && !makers.madeAgain.contains(file)) {
      ADD_FAILURE() << file << " is taken away by force, and nothing in the house makes it again";
    }
  }
}

}  // namespace
}  // namespace Vozira
