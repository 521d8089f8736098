/*
 * Puts things on a `Surface` and checks where they lie, what blocks them and what a save keeps of
 * them. Some tests drop or throw a cup with a finger; most call `PutOn`, which snaps directly, so
 * that they depend on neither aim nor fall. A carrier must be loaded before anything is put on it.
 * The tests about saves then restart, or load a record that no longer fits the room, and look the
 * objects up again by name, since a reference from before belongs to the house that went.
 */
#include "game/objects/capabilities/draggable.h"
#include "game/objects/custom_interactable.h"
#include "game/objects/spawning.h"
#include "support/snap_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The tray is both a thing that can be put down and a surface itself, which lets a test stack a
// table, a tray and a cup, or try to close that stack into a circle.
class SurfaceTest : public SnapTest {
 protected:
  SurfaceTest() {
    AddThing("cup", DraggableWith());
    AddThing("tray", DraggableWith(R"("Surface": {})"), TopAt({0, 0}));
  }

  Surface& table() const { return PropertyOf<Surface>("table"); }

  // Each call spawns another thing, even under a name used before, and returns that very one.
  // Tests with several cups need the reference, as the name alone does not tell them apart.
  ObjectInit& PutOn(std::string_view carrier, std::string_view thing) {
    ObjectInit& object = SpawnThing(thing);
    PropertyOf<Surface>(carrier).SnapSomethingToIt(object, true);
    return object;
  }
};

TEST_F(SurfaceTest, ACupLeftOnATableIsThereAfterARestart) {
  Load(Room({{"table", Table({3, -2})}}));
  Drop(SpawnThing("cup"), {3.5f, 2});
  // Read after the drop and compared exactly after the restart: the save has to bring back the
  // place where the cup came to rest, not one near it.
  const Vector2 place = Object("cup").position();
  EXPECT_NEAR(place.x, 3.5f, 0.02f);
  EXPECT_THAT(WriteRecord(Object("cup").CreateSaveData()), testing::StartsWith(R"({"t":1,)"));
  // The list of what lies on the table is itself JSON, written as text inside the record, hence
  // the escaped quotes. It names the cup by its id.
  EXPECT_EQ(WriteRecord(table().CreateSaveData()),
            R"({"t":12,"srf":"[{\"t\":0,\"v\":\")" + Object("cup").GetObjectId().text() + R"(\"}]"})");

  Restart();
  EXPECT_EQ(Object("cup").IsSnappedToSurface(), &table());
  EXPECT_EQ(Vector2(Object("cup").position()), place);
}

/// A rack of shelves 4 wide and 0.1 thick at these heights above its foot, from the lowest, which are one surface,
/// joined by a thread along the left post.
std::string Rack(std::vector<float> shelves) {
  // For shelves {0, 1.5} the outline runs (-2, 0), (2, 0), (2, 0.1), (-1.99, 0.1), (-1.99, 1.5),
  // (2, 1.5), (2, 1.6), (-2, 1.6) and closes down the left side. The thread is thus 0.01 wide. The
  // list must not be empty, for `front()` needs a first shelf.
  std::vector<Vector2> outline{{-2, shelves.front()}};
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    const bool isTheTop = i + 1 == shelves.size();
    outline.insert(outline.end(),
                   {{2, shelves[i]}, {2, shelves[i] + 0.1f}, {isTheTop ? -2 : -1.99f, shelves[i] + 0.1f}});
    if (!isTheTop) outline.emplace_back(-1.99f, shelves[i + 1]);
  }
  std::string points;
  for (const Vector2& point : outline) points += FormatText("{}[{}, {}]", points.empty() ? "" : ", ", point.x, point.y);
  return SurfaceTest::Thing(R"({"Surface": {}})", FormatText(R"({{"position": [3, -4], "children": {{"Top": {{
      "layer": 8, "components": {{"PolygonCollider": {{"points": [{}]}}, "SurfaceForwarder": {{}}}}}}}}}})",
                                                             points));
}

// A save from before the rack was redrawn lower has things on shelves that are no longer there: each comes down onto
// the shelf below it, at the same place along it, and what stood on a shelf that is still there stays where it was.
TEST_F(SurfaceTest, WhatASaveHasOnAShelfThatWasRedrawnLowerComesDownOntoIt) {
  Load(Room({{"rack", Rack({0, 2.5f, 4})}}));
  // Each case is the saved local position and the height expected after the load. Shelf tops are
  // 0.1 above the shelves: 0.1, 2.6 and 4.1 before, 0.1 and 1.6 after, so the second and third
  // cups both end at 1.6. The x values differ and ascend, because they identify the cups later.
  const std::pair<Vector3, float> cases[] = {
      {{-1, 0.1f, -0.1f}, 0.1f}, {{0, 2.6f, -0.1f}, 1.6f}, {{1, 4.1f, -0.1f}, 1.6f}};
  for (const auto& [saved, expected] : cases) PutOn("rack", "cup").transform().SetLocalPosition(saved);
  const SaveFiles saved = resolver().CreateSaveFiles();
  Unload();

  // The save goes through JSON text and back, so what the load gets is what a file would have
  // held.
  const SaveFiles old{SaveFile::ReadFromJson(saved.mainSave.WriteToJson(), "Save_Global.dat"),
                      SaveFile::ReadFromJson(saved.characterSelection.WriteToJson(), "Save_CharacterSelection.dat")};
  Load(Room({{"rack", Rack({0, 1.5f})}}), old);
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  std::vector<Vector3> places;
  for (const ObjectInit* cup : Things("cup")) {
    EXPECT_EQ(cup->IsSnappedToSurface(), &PropertyOf<Surface>("rack"));
    places.push_back(cup->transform().localPosition());
  }
  // The order in which the cups are found is not relied on; sorted by x, they line up with
  // `cases`.
  std::ranges::sort(places, {}, [](Vector3 place) { return place.x; });
  ASSERT_THAT(places, testing::SizeIs(std::size(cases)));
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto& [saved, expected] = cases[i];
    EXPECT_EQ(places[i].x, saved.x);
    EXPECT_NEAR(places[i].y, expected, 1e-4f) << "saved at " << saved.y;
  }
}

// A save in the moment that a thing shrinks away, as a spawner's oldest rocket does when it makes room, must not bring
// it back whole; nor may the table that it was set down on again as it went, as a chamber does with what floated in it.
TEST_F(SurfaceTest, WhatShrinksAwayAtASaveStaysGone) {
  for (const bool isSetDownAgain : {false, true}) {
    Load(Room({{"table", Table({3, -2})}}));
    ObjectInit& cup = PutOn("table", "cup");
    if (isSetDownAgain) {
      // Stands in for a chamber: as the cup starts to go, the table snaps it on again, which would
      // put it back into the table's record.
      Spawning::preObjectDestroy().Subscribe(managers().tracker(), [this](const Handle<ObjectInit>& going) {
        if (going) table().SnapSomethingToIt(*going, true);
      });
    }
    Spawning::Destroy(cup, {.duration = 0.25f});
    // The shrinking takes 0.25 seconds, so after 0.1 the cup still exists. The assertion makes
    // sure of that; otherwise the restart would save a house without it and prove nothing.
    Wait(0.1f);
    ASSERT_THAT(Things("cup"), testing::SizeIs(1)) << isSetDownAgain;

    Restart();
    EXPECT_THAT(Things("cup"), IsEmpty()) << isSetDownAgain;
    EXPECT_THAT(LoadOf(Object("table")), IsEmpty()) << isSetDownAgain;
    EXPECT_THAT(log.TakeErrors(), IsEmpty()) << isSetDownAgain;
    Unload();
  }
}

TEST_F(SurfaceTest, AnObjectLiesOnOneSurfaceAndOnlyOnce) {
  Load({{"table", Table({0, 0})}, {"shelf", Table({5, 0})}});
  ObjectInit& cup = PutOn("shelf", "cup");
  // The first snap has to take the cup off the shelf; the second finds it already there, warns and
  // adds no second entry.
  table().SnapSomethingToIt(cup, true);
  table().SnapSomethingToIt(cup, true);
  EXPECT_THAT(log.warnings(), testing::Contains(HasSubstr("Surface already contains object")));
  EXPECT_THAT(LoadOf(Object("shelf")), IsEmpty());
  EXPECT_THAT(LoadOf(Object("table")), ElementsAre("cup"));
}

TEST_F(SurfaceTest, HidingTwiceLosesNothing) {
  Load({{"table", Table({0, 0})}});
  ObjectInit& stays = PutOn("table", "cup");
  ObjectInit& leaves = PutOn("table", "cup");
  ObjectInit& alreadyOff = PutOn("table", "cup");
  alreadyOff.entity().SetActive(false);

  table().Hide();
  // By now the cups are off. If this call noted their state afresh, `Show` would take `stays` for
  // one that was off before and leave it so.
  table().Hide();
  EXPECT_FALSE(stays.entity().activeSelf());
  EXPECT_FALSE(table().CanSnap(stays, stays.sortingData()));
  // A thing that leaves while the table is hidden must be switched on then, as a later `Show` no
  // longer reaches it.
  leaves.TrySurfaceUnsnap();
  EXPECT_TRUE(leaves.entity().activeSelf());

  table().Show();
  EXPECT_TRUE(stays.entity().activeSelf());
  EXPECT_FALSE(alreadyOff.entity().activeSelf());
}

TEST_F(SurfaceTest, BehindGlassThingsAreSeenButNotTouched) {
  // With this field false, `Hide` leaves things active and only blocks them. The cup stands on a
  // tray on the table, so the block has to pass through the tray.
  Load({{"table", Table({0, 0}, R"({"_disableObjectsVisually": false})")}});
  PutOn("table", "tray");
  ObjectInit& cup = PutOn("tray", "cup");
  for (const bool isShown : {false, true}) {
    isShown ? table().Show() : table().Hide();
    EXPECT_TRUE(cup.entity().activeInHierarchy());
    EXPECT_EQ(cup.shouldBlockInteractions(), !isShown);
    EXPECT_EQ(cup.GetProperty<IDraggable>()->IsInteractable(), isShown);
  }
}

TEST_F(SurfaceTest, ItsDepthIncludesItsLoad) {
  Load({{"table", Table({0, 0})}});
  EXPECT_NEAR(table().Depth(0), 0.32f, 1e-5f);
  PutOn("table", "cup");
  EXPECT_NEAR(table().Depth(0), 0.44f, 1e-5f);
}

TEST_F(SurfaceTest, ABadSaveGivesNoSecondCarrierAndNoCircle) {
  Load({{"table", Table({0, 0})}});
  ObjectInit& tray = PutOn("table", "tray");
  ObjectInit& cup = SpawnThing("cup");
  Surface::SaveData record;
  // Of these only the first mention of the cup can be honoured. The others are no object, one that
  // does not exist, the tray itself, the table that carries it, and the cup once more. Those five
  // give six errors, so the count is not one for each bad id.
  record.snappedObjectsIds = {None,
                              ObjectId(StaticObjectId{"gone"}),
                              tray.GetObjectId(),
                              Object("table").GetObjectId(),
                              cup.GetObjectId(),
                              cup.GetObjectId()};
  PropertyOf<Surface>("tray").SetStateFromSave(record, {commonArgs(), [](const ObjectId&) { return nullptr; }});
  const auto errors = log.TakeErrors();
  EXPECT_EQ(errors.size(), 6u);
  EXPECT_THAT(errors, testing::Contains(testing::AllOf(HasSubstr("Error could not find object `"), HasSubstr("gone"),
                                                       HasSubstr("` for surface "))));
  EXPECT_THAT(LoadOf(tray), ElementsAre("cup"));
}

TEST_F(SurfaceTest, AThrownCupStopsAtTheEdgeOfItsOwnTable) {
  Load(Room({{"table", Table({0, -2})}, {"next", Table({4, -2})}}));
  ObjectInit& cup = SpawnThing("cup");
  Carry(cup, {-3, 2});
  // The finger goes from x = -3 in steps of 0.8 to x = 1 and lets go while moving. A cup past 1.1
  // has therefore flown on by itself, and one within 1.51 has not gone on towards the next table.
  for (int frame = 1; frame <= 5; ++frame) MoveTo({-3 + 0.8f * frame, 1.5f});
  Lift();
  Wait(2);
  EXPECT_EQ(cup.IsSnappedToSurface(), &table());
  EXPECT_GT(cup.position().x, 1.1f);
  EXPECT_LE(cup.position().x, 1.51f);
}

}  // namespace
}  // namespace Vozira
