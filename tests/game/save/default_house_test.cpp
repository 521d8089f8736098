/*
 * Writes room layouts as JSON, turns them into save files and loads those, to check that a
 * described house comes out as real objects. A layout reaches the game as save records, so places,
 * holders and property states are checked on what was restored. Mistakes in a layout are expected
 * to surface while it is read or logged with the file's name.
 */
#include "game/save/default_house.h"

#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kWashable = R"({"Washable": {"_dirtSprite": "."}})";
constexpr const char* kSprite = R"({"components": {"SpriteRenderer": {}}})";

class DefaultHouseTest : public GameTest {
 protected:
  DefaultHouseTest() { AddThing("cup"); }

  SaveFiles Read(std::string layout, const std::string& room = "room") {
    // Reading covers the rooms written so far, and a layout under a used name takes the place of
    // the older one. The loops below depend on that.
    AddFile("resources/default_house/" + room + ".json", std::move(layout));
    return DefaultHouse::Read(content()).ToSaveFiles();
  }
};

TEST_F(DefaultHouseTest, ThingsStandInTheirRoomUnderIdsOfTheirOwn) {
  // Positions count from the origin: (10, 12) plus (1, 2) gives (11, 14). Both spellings of the
  // address lead to the same template, and the two cups still need different ids to exist side by
  // side.
  Load({}, Read(R"({"origin": [10, 12], "things": [
    {"thing": "things/cup", "at": [1, 2]}, {"thing": "things/cup.json", "at": [3, 2]}]})"));
  Restart();
  const std::vector<ObjectInit*> cups = Things("cup");
  ASSERT_EQ(cups.size(), 2u);
  EXPECT_EQ(Vector2(cups[0]->position()), Vector2(11, 14));
  EXPECT_EQ(Vector2(cups[1]->position()), Vector2(13, 14));
}

TEST_F(DefaultHouseTest, ThingsLieOnSurfacesAndSitInHoldersWhicheverIsRestoredFirst) {
  AddThing("plate", R"({"SnapperHolder": {"_snapTypes": ["A"]}})");
  AddThing("cake", R"({"Snapper": {"_snapTypes": ["A"]}})");
  // The cake goes into the plate by the short `in` form, then by a key of the plate's record, and
  // both must end the same.
  for (const char* cake : {R"("in": ["things/cake"])", R"("record": {"snp": [{"thing": "things/cake"}]})"}) {
    SaveFiles files = Read(FormatText(
        R"({{"things": [{{"scene": "table", "on": [{{"thing": "things/plate", "at": [-1, 1.25], {}}}]}}]}})", cake));
    for (int order = 0; order < 2; ++order) {
      Load({{"table", SnapTest::Table({5, 2})}}, files);
      EXPECT_EQ(&Deref(Object("plate").IsSnappedToSurface()).GetInit(), &Object("table"));
      EXPECT_EQ(&PropertyOf<ICustomSnapper>("cake").IsSnapped()->snappedTo->GetInit(), &Object("plate"));
      EXPECT_LT(glm::distance(Vector2(Object("plate").position()), Vector2(4, 3.25f)), 0.01f);
      EXPECT_LT(glm::distance(Vector2(Object("cake").position()), Vector2(4, 3.25f)), 0.01f);
      // The next pass restores the same records the other way round, so neither plate nor cake may
      // rely on coming first.
      std::ranges::reverse(files.mainSave.saveDatas);
    }
  }
}

TEST_F(DefaultHouseTest, AKeyReachesThePropertyThatHasItAndAWrongOneIsAnError) {
  Load(
      {{"sock", Thing(kWashable, kSprite)}, {"shirt", Thing(kWashable, kSprite)}},
      Read(
          R"({"things": [{"scene": "sock", "record": {"cln": true}}, {"scene": "shirt", "record": {"clean": true}}]})"));
  EXPECT_THAT(WriteRecord(Object("sock").CreateSaveData()), HasSubstr(R"("cln":true)"));
  EXPECT_THAT(WriteRecord(Object("shirt").CreateSaveData()), HasSubstr(R"("cln":false)"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("room.json: the record of `shirt` has no key `clean`")));
}

TEST_F(DefaultHouseTest, RoomsShareTheTraysTabs) {
  // The result is not needed: the call leaves the attic's file for the next `Read`, which then
  // returns both rooms. Their cups share one tab, so the second gets index 1.
  Read(R"({"tray": {"things": ["things/cup"]}})", "attic");
  const SaveFiles files = Read(R"({"tray": {"things": ["things/cup"]}})", "kitchen");
  ASSERT_EQ(files.characterSelection.saveDatas.size(), 2u);
  Load({}, files);
  EXPECT_EQ(tray.items.size(), 2u);
  EXPECT_EQ(Things("cup")[1]->maybeSpecialLocationRx().value(), ItemPositionRuntime(LocationInTab{{"things"}, 1}));
}

TEST_F(DefaultHouseTest, AMistakeNamesItsFile) {
  // A bare address is enough in a tray or a holder, but things in a room or on a surface need
  // `at`, so the second and third cases fail.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"thing": []})", "unknown key `thing`"},
      {R"({"things": ["things/cup"]})", "\"at\" is missing"},
      {R"({"things": [{"scene": "table", "on": ["things/cup"]}]})", "\"at\" is missing"},
      {R"({"things": [{"at": [0, 0]}]})", "either \"thing\" or \"scene\""},
      {R"({"things": [{"thing": "things/cup", "at": [0]}]})", "expected [x, y]"},
  };
  for (const auto& [layout, reason] : cases) {
    EXPECT_THAT([&] { Read(layout); },
                testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("room.json: "), HasSubstr(reason))));
  }
}

}  // namespace
}  // namespace Vozira
