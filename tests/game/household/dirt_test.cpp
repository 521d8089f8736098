/*
 * Checks how a spot of dirt fades in, is scrubbed away and is saved, and how a controller spreads
 * such spots over its points. DirtTest works on a single spot, made dirty through a save record,
 * and feeds it a sponge frame by frame. DirtControllerTest asks the controller for spots directly
 * and compares them before and after a restart. In both, what shows depends on the saved record:
 * without one, neither the spot nor the controller brings out any dirt by itself.
 */
#include "game/household/dirt.h"
#include "game/household/dirt_controller.h"

#include "engine/render/sprite_renderer.h"
#include "engine/system/json.h"
#include "game/household/register.h"
#include "game/save/save_file.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

// The last two digits of the colour are its alpha, so the sprite starts out fully transparent and
// shows only once the spot has faded in.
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
    // The first load serves to get a record that already names this spot; the record is then
    // marked visible and given to a second load. The scene is unloaded in between, so the spot is
    // built afresh from the save.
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

  // Reports the sponge straight to the spot, with no entering or leaving, so separate calls add
  // up.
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
  // 1.2 seconds take 0.6 off the alpha, about 0.5 a second. At that pace the next 0.12 seconds
  // would take off a mere 0.06, yet the alpha is then 0: a spot that is nearly gone vanishes at
  // once.
  EXPECT_NEAR(alpha(), 0.4f, 0.02f);
  Scrub(0.12f);
  EXPECT_EQ(alpha(), 0);
  EXPECT_EQ(spot().dirtProgress(), 0);
  Restart();
  // Waits as long as the fade took above, so a spot that wrongly came back would be seen.
  Wait(0.4f);
  EXPECT_EQ(alpha(), 0);
}

TEST_F(DirtTest, ASpotIsSavedAsDirtyWhileItFadesIn) {
  LoadDirty();
  Step();
  // One frame into the fade the progress still reads 0, as it does for a spot scrubbed away. The
  // record therefore can't rest on the progress alone, or this spot would be gone after the
  // restart.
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
  // Scrubbing a spot that never showed must not push the progress below 0.
  EXPECT_EQ(spot().dirtProgress(), 0);
}

/// Two points, a new spot every second.
constexpr std::string_view kController = R"({
  "components": {"InteractableObjectHolder": {"_interactableObject": {"type": "DirtController",
    "_dirtSpawnTransforms": ["P0", "P1"], "_dirtControllerData": "data/dirt"}}},
  "children": {"P0": {"position": [1, 0, 0]}, "P1": {"position": [4, 0, 0]}}})";

/// Played through the real interactions manager, which settles what lies loose on a floor as a load ends.
class DirtControllerTest : public TouchTest {
 protected:
  DirtControllerTest() {
    RegisterHousehold(types());
    AddFile("things/spot.json", std::string(kSpot));
    AddFile("data/dirt.json", R"({"type": "DirtControllerData", "_dirtTemplates": ["things/spot.json"],
      "_dirtSpawnDelay": 1})");
  }

  DirtControllerInit& controller() const { return dynamic_cast<DirtControllerInit&>(Object("controller")); }
  // Finds the spots by the template they were made from, whether or not the controller counts them
  // as its own.
  std::vector<ObjectInit*> spots() const { return resolver().GetObjectsFrom(TemplateAddress{"things/spot.json"}); }

  /// The records of the house, each as text, in an order of their own.
  std::vector<std::string> Saved() const {
    const Json file = ParseJson(resolver().CreateSaveFiles().mainSave.WriteToJson());
    std::vector<std::string> records;
    for (const Json& record : file.at("saveDatas")) records.push_back(WriteJson(record));
    // Sorting lets two saves be compared without regard to the order in which objects were
    // written.
    std::ranges::sort(records);
    return records;
  }
};

TEST_F(DirtControllerTest, ASpotSpreadOnAFloorIsSavedLoadedAndSavedAgainAsItWas) {
  const std::string floor = Thing(R"({"Surface": {"_cachedCollider": ".", "_snapParent": "."}})",
                                  R"({"position": [0, -4, 2], "layer": 8, "components": {"BoxCollider": null,
                                    "SurfaceForwarder": {}, "PolygonCollider": {"points": [[-8, -1], [8, -1], [8, 0],
                                    [-8, 0]]}}})");
  const std::string room = Thing(R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, "_baseObjects": ["floor"]}})",
                                 R"({"position": [0, -20, 3]})");
  Json lying = ParseJson(kController);
  // The floor's shape reaches from y -5 to -4, so the points at y -4.5 lie inside it, where a
  // loose object could be settled onto the floor. A spot must keep its place instead, and the load
  // must not snap it.
  lying["position"] = {0, -4.5, 1};
  lying["components"]["InteractableObjectHolder"]["_doNotSort"] = true;
  const SceneObjects house{{"room", room}, {"floor", floor}, {"controller", WriteJson(lying)}};
  Load(house);
  controller().SpawnDirt();
  Wait(0.4f);
  const Vector3 spread = Deref(spots().at(0)).position();
  const std::vector<std::string> saved = Saved();

  Restart();
  Wait(0.4f);
  ASSERT_EQ(spots().size(), 1u);
  EXPECT_EQ(spots()[0]->position(), spread);
  EXPECT_FALSE(spots()[0]->IsSnappedToSurface());
  EXPECT_EQ(Saved(), saved);
}

// A point whose key is no whole number is said with its file, record and key, and only that point is lost.
TEST_F(DirtControllerTest, APointWhoseKeyIsNoNumberIsLeftOutAlone) {
  // Doubled braces stand for single ones in the format text; the innermost pair is where the
  // points go.
  const auto file = [](std::string_view points) {
    return FormatText(R"({{"saveDatas":[{{"t":22,"loc":{{"t":0,"id":"controller"}},"drt":{{{}}}}}]}})", points);
  };
  // "1x" has a letter after its digit, and 99999999999 is beyond what a 32-bit int can hold; "2"
  // is the one key that reads.
  const SaveFile read = SaveFile::ReadFromJson(
      file(R"("1x":{"t":0,"v":"a"},"99999999999":{"t":0,"v":"b"},"2":{"t":0,"v":"c"})"), "Save_Global.dat");
  // The expected side is read and written by the same code, so only the surviving points matter,
  // not the layout of the text.
  EXPECT_EQ(read.WriteToJson(), SaveFile::ReadFromJson(file(R"("2":{"t":0,"v":"c"})")).WriteToJson());
  const std::string where = "Save_Global.dat: in the record of `controller`, ";
  EXPECT_THAT(
      log.TakeErrors(),
      testing::ElementsAre(testing::StartsWith(where + R"("1x" at saveDatas/0/drt/1x is a key)"),
                           testing::StartsWith(where + R"("99999999999" at saveDatas/0/drt/99999999999 is a key)")));
}

TEST_F(DirtControllerTest, SpreadsNothingByItselfAndARestartPutsItsSpotsBack) {
  Load({{"controller", std::string(kController)}});
  Wait(3);
  EXPECT_TRUE(spots().empty()) << "its spots come from the save";
  controller().SpawnDirt();
  controller().SpawnDirt();
  Wait(0.4f);
  ASSERT_EQ(spots().size(), 2u);
  EXPECT_EQ(controller().spawnedObjects().size(), 2u);

  Restart();
  // Three seconds are three times the spawn delay, so spots added by the timer would show up here
  // as well.
  Wait(3);
  std::vector<float> xs;
  for (ObjectInit* spot : spots()) {
    xs.push_back(spot->transform().position().x);
    EXPECT_EQ(dynamic_cast<DirtInit&>(*spot).dirtProgress(), 1);
  }
  EXPECT_THAT(xs, testing::UnorderedElementsAre(1, 4));
}

TEST_F(DirtControllerTest, APointThatTheSaveMapsStaysTaken) {
  Load({{"controller", std::string(kController)}});
  auto record = std::dynamic_pointer_cast<DirtControllerSaveData>(controller().CreateSaveData());
  // Point 0 is mapped to the controller's own id: an object that exists but is no spot, so the
  // point is taken while no dirt lies there.
  record->spawnedDirtIndexes = {{0, record->location.GetObjectId()}};
  Unload();
  SaveFiles save;
  save.mainSave.saveDatas.push_back(record);
  Load({{"controller", std::string(kController)}}, save);
  // Three requests meet one free point. The first fills P1 at x 4, the others do nothing, and the
  // controller then counts two objects: the mapped one and the new spot.
  for (int spawn = 0; spawn < 3; ++spawn) controller().SpawnDirt();
  ASSERT_EQ(spots().size(), 1u);
  EXPECT_EQ(spots()[0]->transform().position().x, 4);
  EXPECT_EQ(controller().spawnedObjects().size(), 2u);
}

}  // namespace
}  // namespace Vozira
