#include "game/household/dirt.h"

#include "engine/render/sprite_renderer.h"
#include "game/household/register.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

constexpr std::string_view kSpot = R"({
  "components": {"BoxCollider": {}, "TriggerForwarder": {}, "SpriteRenderer": {"color": "#8A5A3C00"},
    "InteractableObjectHolder": {"_interactableObject": {"type": "Dirt", "_dirtSprite": ".",
      "_interactionZone": {"_zoneTypes": ["A"]}}}}})";

class DirtTest : public GameTest {
 protected:
  DirtTest() {
    RegisterHousehold(types());
    AddThing("sponge");
  }

  /// The spot as the default house has it: dirty.
  void LoadDirty() {
    Load({{"spot", std::string(kSpot)}});
    auto record = std::dynamic_pointer_cast<DirtSaveData>(spot().CreateSaveData());
    record->isVisible = true;
    Unload();
    SaveFiles save;
    save.mainSave.saveDatas.push_back(record);
    Load({{"spot", std::string(kSpot)}}, save);
  }

  DirtInit& spot() const { return dynamic_cast<DirtInit&>(Object("spot")); }
  float alpha() const { return Object("spot").entity().GetComponent<SpriteRenderer>()->color().a; }

  void Scrub(float seconds) {
    ObjectInit& sponge = Object("sponge");
    for (int frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) {
      spot().OnStayInteractionZone(sponge);
      Step();
    }
  }
};

TEST_F(DirtTest, ASavedSpotFadesInAndGoesAfterScrubbingAndStaysGone) {
  LoadDirty();
  SpawnThing("sponge");
  Wait(0.4f);
  EXPECT_EQ(alpha(), 1);
  Scrub(1.2f);
  EXPECT_NEAR(alpha(), 0.4f, 0.02f);
  Scrub(0.12f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_EQ(spot().dirtProgress(), 0);
  Restart();
  Wait(0.4f);
  EXPECT_EQ(alpha(), 0);
}

TEST_F(DirtTest, ASpotIsSavedAsDirtyWhileItFadesIn) {
  LoadDirty();
  Step();
  EXPECT_EQ(spot().dirtProgress(), 0);
  Restart();
  Wait(0.4f);
  EXPECT_EQ(alpha(), 1);
}

TEST_F(DirtTest, ASpotWithoutARecordCannotBeScrubbed) {
  Load({{"spot", std::string(kSpot)}});
  SpawnThing("sponge");
  Scrub(0.5f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_EQ(spot().dirtProgress(), 0);
}

}  // namespace
}  // namespace Vozira
