#include "game/interaction/sorting_manager.h"

#include "engine/physics/collider.h"
#include "game/interaction/landing_search.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/surface.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

class SortingManagerTest : public TouchTest {
 protected:
  SortingManagerTest() {
    types().AddComponents<CharacterSelectionSurfaceCollider>();
    AddThing("cup", DraggableWith());
  }

  static std::string Plank(float left, float right) {
    return fmt::format("[[{0}, -0.5], [{1}, -0.5], [{1}, 0], [{0}, 0]]", left, right);
  }

  static std::string SurfacePatch(std::string_view position, std::string_view points) {
    return fmt::format(R"({{"position": {}, "layer": 8, "components":
      {{"BoxCollider": null, "SurfaceForwarder": {{}}, "PolygonCollider": {{"points": {}}}}}}})",
                       position, points);
  }
  static constexpr std::string_view kSurface = R"("Surface": {"_cachedCollider": ".", "_snapParent": "."})";
  static std::string Shelf(std::string_view position, std::string_view points) {
    return Thing(fmt::format("{{{}}}", kSurface), SurfacePatch(position, points));
  }

  /// A storey's top group. The storeys are 12 apart, and the lowest is at y = 0.
  static std::string Group(std::string_view base, float z, float y = -20) {
    return Thing(fmt::format(R"({{"ObjectGroup": {{"_shouldSnapToSurfaces": false, "_baseObjects": ["{}"]}}}})", base),
                 fmt::format(R"({{"position": [0, {}, {}]}})", y, z));
  }

  /// A floor whose top edge is at y = -4, from x = -8 to 8.
  void LoadRoom(SceneObjects more = {}, const SaveFiles& save = {}) {
    more.insert(more.begin(), {{"room", Group("floor", 500)}, {"floor", Shelf("[0, -4]", Plank(-8, 8))}});
    Load(more, save);
  }

  static Vector2 DropAt(ObjectInit& thing, Vector2 at, bool immediately = true) {
    thing.LeaveCarrier(true);
    thing.transform().SetPosition({at, 0});
    thing.GetProperty<IDraggable>()->Fall(immediately);
    return Vector2(thing.position());
  }

  /// A drawn thing of that size, standing on the middle of its bottom edge.
  static std::string Box(float width, float height) {
    return fmt::format(R"({{"components": {{"BoxCollider": {{"size": [{0}, {1}], "offset": [0, {2}]}},
      "SpriteRenderer": {{}}, "InteractableObjectHolder": {{"_interactableObject": {{
        "_sortingData": {{"_size": [{0}, {1}, 0.1], "_centerOffset": [0, {2}, 0]}}}}}}}}}})",
                       width, height, height / 2);
  }

  static std::string CarrierOf(const ObjectInit& thing) {
    const ISurface* surface = thing.IsSnappedToSurface();
    return surface ? surface->GetInit().name() : "";
  }
};

TEST_F(SortingManagerTest, ADropLandsOnTheSolidPartOfWhatIsBelowOrElseNearest) {
  constexpr std::string_view kNotched = "[[-3, -1], [3, -1], [3, 0], [1, 0], [1, -0.5], [-1, -0.5], [-1, 0], [-3, 0]]";
  struct Case {
    std::string shelf;
    Vector2 from;
    Vector2 landing;
    std::string carrier;
  };
  for (const Case& c : std::vector<Case>{{Plank(-2, 2), {1.8, 3}, {1.5, 0}, "shelf"},
                                         {Plank(-2, 2), {-1.9, -0.25}, {-1.5, -0.25}, "shelf"},
                                         {Plank(-2, 0), {-0.1, 3}, {-0.5, 0}, "shelf"},
                                         {Plank(1, 1.6f), {1.1, 3}, {1.3, 0}, "shelf"},
                                         {std::string(kNotched), {1.1, 3}, {1.5, 0}, "shelf"},
                                         {std::string(kNotched), {0.9, 3}, {0.9, -0.5}, "shelf"},
                                         {Plank(-2, 2), {3, 3}, {3, -4}, "floor"},
                                         {Plank(-2, 2), {12, -6}, {7.5, -4.5}, "floor"}}) {
    LoadRoom({{"shelf", Shelf("[0, 0]", c.shelf)}});
    ObjectInit& cup = SpawnThing("cup");
    EXPECT_LT(Distance(DropAt(cup, c.from), c.landing), 0.01) << c.shelf << ToText(c.from) << ToText(cup.position());
    EXPECT_EQ(CarrierOf(cup), c.carrier);
  }
}

TEST_F(SortingManagerTest, OfTwoSurfacesAtOnePointTheOneInFrontWins) {
  LoadRoom({{"back", Shelf("[0, 0.2, 2]", Plank(-2, 2))}, {"front", Shelf("[0, 0, 1]", Plank(-2, 2))}});
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {0, -0.1f});
  EXPECT_EQ(CarrierOf(cup), "front");
}

TEST_F(SortingManagerTest, AThingFallsPastItsOwnKindAndPastWhatItCarries) {
  AddThing("tray", DraggableWith(kSurface), SurfacePatch("[0, 0]", Plank(-1, 1)));
  AddThing("mat", DraggableWith(kSurface), SurfacePatch("[0, 0]", "[[-1, -1], [1, -1], [1, 1], [-1, 1]]"));
  LoadRoom();
  ObjectInit& first = SpawnThing("tray");
  ObjectInit& second = SpawnThing("tray");
  ObjectInit& mat = SpawnThing("mat");
  DropAt(first, {0, 0});
  DropAt(second, {0, 0});
  EXPECT_EQ(CarrierOf(second), "floor");
  DropAt(second, {5, 0});
  DropAt(mat, {5, 0});
  ASSERT_EQ(CarrierOf(mat), second.name());
  DropAt(second, {5, 0});
  EXPECT_EQ(CarrierOf(second), "floor");
}

TEST_F(SortingManagerTest, TheTrayTakesWhatIsDroppedOnIt) {
  LoadRoom({{"tray", R"({"layer": 8, "components": {"BoxCollider": {}, "CharacterSelectionSurfaceCollider": {}}})"}});
  Handle<ObjectInit> landed;
  scene().FindComponents<CharacterSelectionSurfaceCollider>().at(0)->onLand.Subscribe(
      managers().tracker(), [&](Handle<ObjectInit> object) { landed = object; });
  ObjectInit& cup = SpawnThing("cup");
  EXPECT_EQ(DropAt(cup, {0, 0.2f}), Vector2(0, 0.2f));
  EXPECT_EQ(landed, &cup);
}

TEST_F(SortingManagerTest, WithoutAnySurfaceAThingStaysWhereItIs) {
  Load();
  EXPECT_EQ(DropAt(SpawnThing("cup"), {1, 2}), Vector2(1, 2));
}

TEST_F(SortingManagerTest, TheLowerOfTwoIsInFrontAndACarriedOneInFrontOfAll) {
  LoadRoom();
  ObjectInit& cup = SpawnThing("cup");
  ObjectInit& mug = SpawnThing("cup");
  DropAt(cup, {0, -4.4f});
  DropAt(mug, {3, -4.2f});
  EXPECT_LT(cup.position().z, mug.position().z);
  DropAt(cup, {0, -4.1f});
  EXPECT_GT(cup.position().z, mug.position().z);

  Carry(cup, {0, 2});
  EXPECT_NEAR(cup.position().z, -10 + 0.3 + 0.1 + 0.02, 1e-4);
  pickedUp.Set({cup, mug});
  Step();
  EXPECT_NEAR(mug.position().z, -10 + 0.3 + 0.5 + 0.1 + 0.5, 1e-3);
  EXPECT_NEAR(cup.position().z, mug.position().z + 0.1 + 0.5, 1e-3);
}

TEST_F(SortingManagerTest, ACarriedGroupWhoseDepthFailsStopsTheLayeringOfNothingElse) {
  types().Add<ISerializedInteractable, TangledGroup>();
  AddThing("knot", R"({"TangledGroup": {}})");
  LoadRoom();
  ObjectInit& knot = SpawnThing("knot");
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {0, -4.4f});
  Deref(knot.GetProperty<TangledGroup>()).isTangled = true;
  pickedUp.Set({knot});
  Step();
  pickedUp.Set({cup});
  Step();
  EXPECT_NEAR(cup.position().z, -10 + 0.3 + 0.5 + 0.1 + 0.5, 1e-3);
  EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::HasSubstr("tangled")));
}

TEST_F(SortingManagerTest, OfTwoAtOneHeightTheSameIsInFrontAfterALoadThatMakesThemInAnotherOrder) {
  LoadRoom();
  std::array<ObjectInit*, 2> cups{&SpawnThing("cup"), &SpawnThing("cup")};
  DropAt(*cups[0], {0, -3});
  DropAt(*cups[1], {0.4f, -3});
  ASSERT_EQ(cups[0]->sortingPosition().y, cups[1]->sortingPosition().y);
  if (cups[0]->position().z > cups[1]->position().z) std::swap(cups[0], cups[1]);
  const std::array<ObjectId, 2> frontToBack{cups[0]->GetObjectId(), cups[1]->GetObjectId()};

  SaveFiles save = resolver().CreateSaveFiles();
  std::ranges::reverse(save.mainSave.saveDatas);
  LoadRoom({}, save);
  EXPECT_LT(Deref(resolver().TryGetObjectById(frontToBack[0])).position().z,
            Deref(resolver().TryGetObjectById(frontToBack[1])).position().z);
}

TEST_F(SortingManagerTest, OfTwoAtOneHeightTheSameIsInFrontAfterOneIsMovedByASumThatRounds) {
  LoadRoom();
  std::array<ObjectInit*, 2> cups{&SpawnThing("cup"), &SpawnThing("cup")};
  DropAt(*cups[0], {0, -3});
  DropAt(*cups[1], {0.4f, -3});
  if (cups[0]->position().z > cups[1]->position().z) std::swap(cups[0], cups[1]);
  const float height = cups[0]->sortingPosition().y;
  // Where a ride up and down in the lift, or a tray's nudge and back, leaves it: the last bits of a sum.
  const std::array<float, 4> rounded{std::nextafter(height, kInfinity), std::nextafter(height, -kInfinity),
                                     height + 2e-6f, height - 2e-6f};
  for (const float y : rounded) {
    for (ObjectInit* moved : cups) {
      SCOPED_TRACE(fmt::format("the {} one at {:.7f}", moved == cups[0] ? "front" : "back", y));
      moved->SetSortingPosition({moved->sortingPosition().x, y}, true);
      sortingEvents.onSort.Push();
      Step();
      EXPECT_LT(cups[0]->position().z, cups[1]->position().z);
      moved->SetSortingPosition({moved->sortingPosition().x, height}, true);
    }
  }
}

TEST_F(SortingManagerTest, ARequestIsServedAtTheNextUpdate) {
  LoadRoom();
  ObjectInit& cup = SpawnThing("cup");
  disableSortingWhenDropped = true;
  DropAt(cup, {0, 0});
  SortingHelpers::SetWorldZ(cup.transform(), 0);
  sortingEvents.onSort.Push();
  EXPECT_NEAR(cup.position().z, 0, 1e-3);
  Step();
  EXPECT_GT(cup.position().z, 499);
}

TEST_F(SortingManagerTest, AGroupKeepsItsDepthUnlessTheOneBehindReachesIt) {
  for (const float depth : {0.5f, 2.f}) {
    Load({{"front", Group("vase", 9)},
          {"vase", Thing()},
          {"back", Group("chest", 10)},
          {"chest",
           Thing("{}", DescriptionPatch(fmt::format(R"({{"_sortingData": {{"_size": [1, 1, {}]}}}})", depth)))}});
    const float reach = Object("back").position().z - PropertyOf<ObjectGroup>("back").Depth(0) - 0.02f;
    EXPECT_NEAR(Object("front").position().z, depth < 1 ? PropertyOf<ObjectGroup>("front").initialZ() : reach, 1e-4);
  }
}

TEST_F(SortingManagerTest, LooseThingsSettleAtTheFirstVisitOfTheirStorey) {
  floors.floors.resize(2);
  // The crate stands below the storey's boards, and its fall would take it down to the floor of the storey below, which
  // is live while the view moves up from it.
  LoadRoom({{"upstairs", Group("boards", 500, 12)},
            {"boards", Shelf("[0, 8]", Plank(-8, 8))},
            {"clock", Thing("{}", R"({"position": [0, 2]})")},
            {"scanner", Thing(R"({"ReturnToPlaceDraggable": {"draggingTransform": "Probe", "fallSettings": {},
                                  "_offsetSettings": {}}})",
                              R"({"position": [3, 2], "children": {"Probe": {"position": [0.5, 0]}}})")},
            {"ball", Thing(DraggableWith(), R"({"position": [0, 12]})")},
            {"crate", Thing(DraggableWith(), R"({"position": [2, 7]})")}});
  // What a finger drags only by its tool stands as it is, as what cannot be dragged does.
  for (const char* standing : {"clock", "scanner"}) {
    EXPECT_EQ(CarrierOf(Object(standing)), "floor") << standing;
    EXPECT_EQ(Object(standing).position().y, 2) << standing;
  }
  EXPECT_EQ(CarrierOf(Object("ball")), "");
  floors.GoTo(1);
  EXPECT_EQ(CarrierOf(Object("ball")), "boards");
  EXPECT_NEAR(Object("ball").position().y, 8, 0.01);
  EXPECT_EQ(CarrierOf(Object("crate")), "boards");

  Object("ball").LeaveCarrier(true);
  floors.GoTo(0);
  floors.GoTo(1);
  EXPECT_EQ(CarrierOf(Object("ball")), "");
}

/// Where it stands now, on what it lies on, as a landing there is judged.
Sight SightWhereItLies(ObjectInit& thing) {
  ISurface& surface = Deref(thing.IsSnappedToSurface());
  const Landing here{&surface, &surface.cachedCollider(), Vector2(thing.position()) + thing.sortingData().bottomOffset};
  const Option<KeptInSight> kept;
  return SightJudge(thing, thing.sortingData(), surface, kept).At(here);
}

/// A thing that is drawn, and so hides what lies behind it.
constexpr std::string_view kDrawn = R"({"components": {"SpriteRenderer": {}}})";

TEST_F(SortingManagerTest, OfTwoAtOnePointTheJudgeHasHiddenTheOneThatTheSortDrawsBehind) {
  AddThing("toy", DraggableWith(), kDrawn);
  LoadRoom();
  auto& floor = PropertyOf<ISurface>("floor");
  const std::array<ObjectInit*, 2> toys{&SpawnThing("toy"), &SpawnThing("toy")};
  for (ObjectInit* toy : toys) {
    toy->transform().SetPosition({0, -4.2f, 0});
    floor.SnapSomethingToIt(*toy, true);
    toy->SetSortingPosition(Vector2(0, -4.2f) + toy->sortingData().bottomOffset, true);
  }
  sortingEvents.onSort.Push();
  Step();
  for (std::size_t i = 0; i < toys.size(); ++i) {
    const bool isBehind = toys[i]->position().z > toys[1 - i]->position().z;
    const Sight sight = SightWhereItLies(*toys[i]);
    EXPECT_EQ(sight.share == 0, isBehind) << i;
    EXPECT_EQ(sight.leftOfHidden == 0, !isBehind) << i;
  }
}

/// A plate lies on the floor, and another thing is let go a hair from its foot: in front of it, a bun that hides too
/// little of it to be moved by that, or behind it, a vase whose middle shows over it. A child would see one thing
/// where two stand, and a finger on the middle of the one behind would take the other: it comes to rest elsewhere.
TEST_F(SortingManagerTest, NoThingComesToRestAtThePointWhereAnotherStands) {
  AddThing("plate", DraggableWith(), Box(2, 0.3f));
  AddThing("bun", DraggableWith(), Box(0.6f, 0.4f));
  AddThing("vase", DraggableWith(), Box(0.6f, 2));
  const Vector2 plateFoot(0, -4.2f);
  for (const auto& [name, rise] : {std::pair("bun", -0.01f), std::pair("vase", 0.01f)}) {
    LoadRoom();
    ObjectInit& plate = SpawnThing("plate");
    ASSERT_EQ(DropAt(plate, plateFoot), plateFoot);
    ObjectInit& other = SpawnThing(name);
    DropAt(other, plateFoot + Vector2(0, rise));
    Wait(1);
    EXPECT_GE(Distance(other.sortingPosition(), plate.sortingPosition()), SortingHelpers::kOnePoint)
        << name << ToText(other.sortingPosition());
    EXPECT_EQ(CarrierOf(other), "floor") << name;
    EXPECT_TRUE(SightWhereItLies(other).IsSeen()) << name << ToText(other.sortingPosition());
    EXPECT_GT(SightWhereItLies(plate).share, 0) << name << ToText(other.sortingPosition());
  }
}

/// A house that a save put back.
class SavedHouseTest : public SortingManagerTest {
 protected:
  InteractionsManagerArgs ManagerArgs() override {
    InteractionsManagerArgs args = SortingManagerTest::ManagerArgs();
    args.isASavedHouse = true;
    return args;
  }
};

TEST_F(SavedHouseTest, OfTwoPutBackInTheAirAtOnePointNeitherHidesTheOtherWholeWhenTheViewComesFromAnotherStorey) {
  floors.floors.resize(2);
  // Both waited at one point of a storey not drawn, as two things sent there one after the other, and were saved so.
  LoadRoom({{"upstairs", Group("boards", 500, 12)},
            {"boards", Shelf("[0, 8]", Plank(-8, 8))},
            {"cup", Thing(DraggableWith(), R"({"position": [0, 9], "components": {"SpriteRenderer": {}}})")},
            {"mug", Thing(DraggableWith(), R"({"position": [0, 9], "components": {"SpriteRenderer": {}}})")}});
  // The view is still on its way there, and culling keeps the storey's things off.
  for (const char* each : {"cup", "mug"}) culling.Cull(Object(each));
  floors.GoTo(1);
  Wait(1);
  culling.WithNothingCulled([this] {
    for (const char* each : {"cup", "mug"}) {
      ASSERT_EQ(CarrierOf(Object(each)), "boards") << each;
      const Sight sight = SightWhereItLies(Object(each));
      EXPECT_GT(sight.share, 0) << each << ToText(Object(each).position());
      EXPECT_GT(sight.leftOfHidden, 0) << each << ToText(Object(each).position());
    }
  });
}

// What is let fall on a storey that is not drawn, as what is sent there or made there once the view has gone, can be
// judged in sight nowhere: it lands on no storey but its own, above or below, and waits there until that is entered.
/// The storey that the view is on, where the thing is let fall on the other, and what it comes down on there.
struct NotDrawnCase {
  int view;
  Vector2 at;
  const char* onto;
};

class NotDrawnTest : public SortingManagerTest, public testing::WithParamInterface<NotDrawnCase> {};

TEST_P(NotDrawnTest, WhatIsLetFallOnAStoreyNotDrawnWaitsForItAndLandsOnNoOther) {
  const NotDrawnCase& each = GetParam();
  floors.floors.resize(2);
  floors.current = each.view;
  LoadRoom({{"upstairs", Group("boards", 500, 12)}, {"boards", Shelf("[0, 8]", Plank(-8, 8))}});
  const int other = 1 - each.view;
  Entity& otherStorey = Object(other == 0 ? "room" : "upstairs").entity();
  otherStorey.SetActive(false);
  // Sent there, as a teleport sends it: where it is drawn from goes along.
  ObjectInit& cup = SpawnThing("cup");
  cup.SetSortingPosition(each.at + cup.sortingData().bottomOffset, true);
  DropAt(cup, each.at);
  EXPECT_EQ(CarrierOf(cup), "");
  EXPECT_EQ(Vector2(cup.position()), each.at);
  otherStorey.SetActive(true);
  floors.GoTo(other);
  EXPECT_EQ(CarrierOf(cup), each.onto);
}

// Above the floor of the storey below, with only the boards above live; over the boards, with only the floor below.
INSTANTIATE_TEST_SUITE_P(AboveOrBelow, NotDrawnTest,
                         testing::Values(NotDrawnCase{1, {0, -3}, "floor"}, NotDrawnCase{0, {0, 10}, "boards"}));

// What is put on the storey below moves nothing of this one, so that a load, which finds the other storeys as they
// were saved or not yet settled, draws each thing at the depth at which it was saved.
TEST_F(SortingManagerTest, EachStoreyIsSortedByItself) {
  floors.floors.resize(2);
  LoadRoom({{"upstairs", Group("boards", 500, 12)}, {"boards", Shelf("[0, 8]", Plank(-8, 8))}});
  floors.GoTo(1);
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {0, 9});
  ASSERT_EQ(CarrierOf(cup), "boards");
  const float z = cup.position().z;
  floors.GoTo(0);
  for (const float x : {-2.f, 0.f, 2.f}) DropAt(SpawnThing("cup"), {x, -3});
  floors.GoTo(1);
  sortingEvents.onSort.Push();
  Step();
  EXPECT_NEAR(cup.position().z, z, 1e-4);
}

TEST_F(SortingManagerTest, AThingLetGoOverFurnitureLandsInFrontOfItOrBesideItWhereATouchFindsIt) {
  // The floor runs from y = -4.5 in front to -4 at the back; the chest, 2 wide, stands on it, and a tap opens it.
  struct Case {
    float chestFoot;
    Vector2 landing;
  };
  for (const Case& c : std::vector<Case>{{-4.3f, {0.3f, -4.35f}}, {-4.48f, {1.55f, -4}}}) {
    LoadRoom({{"chest", Thing(R"({"Clickable": {"actions": [{"type": "Note", "text": "opened"}]}})",
                              fmt::format(R"({{"position": [0, {}], "components": {{
                                "BoxCollider": {{"size": [2, 2], "offset": [0, 1]}}, "SpriteRenderer": {{}},
                                "InteractableObjectHolder": {{"_interactableObject": {{
                                  "_sortingData": {{"_size": [2, 2, 0.1], "_centerOffset": [0, 1, 0]}}}}}}}}}})",
                                          c.chestFoot))}});
    for (const bool restarted : {false, true}) {
      if (restarted) Restart();
      ObjectInit& cup = restarted ? *Things("cup").at(0) : SpawnThing("cup");
      if (!restarted) EXPECT_LT(Distance(DropAt(cup, {0.3f, -1}), c.landing), 0.01) << ToText(cup.position());
      Press(Vector2(cup.sortingData().ToBounds(cup.transform()).center));
      EXPECT_THAT(manager().draggedObjects(), testing::ElementsAre(&cup)) << c.chestFoot << " " << restarted;
      EXPECT_THAT(notes(), testing::IsEmpty());
      Lift();
      Wait(1);
    }
  }
}

/// Two books, each narrower than the cup, which stand side by side in front of where it falls and hide it but for its
/// top.
class BooksInFrontTest : public SortingManagerTest {
 protected:
  BooksInFrontTest() {
    AddThing("book", DraggableWith(), R"({"components": {"BoxCollider": {"size": [0.5, 1], "offset": [0, 0.5]},
      "SpriteRenderer": {}, "InteractableObjectHolder": {"_interactableObject": {
        "_sortingData": {"_size": [0.5, 1, 0.1], "_centerOffset": [0, 0.5, 0]}}}}})");
  }

  void PutBooks() {
    for (const float x : {-0.25f, 0.25f}) DropAt(SpawnThing("book"), {x, -4.2f});
  }
};

TEST_F(BooksInFrontTest, SmallerThingsInFrontHideATogetherAndItStepsAsideFromThemAll) {
  LoadRoom();
  PutBooks();
  ObjectInit& cup = SpawnThing("cup");
  const Vector2 landing = DropAt(cup, {0, -1});
  EXPECT_EQ(landing.y, -4);
  EXPECT_GE(std::abs(landing.x), 0.5f) << ToText(landing);
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    ObjectInit& found = *Things("cup").at(0);
    Press(Vector2(found.sortingData().ToBounds(found.transform()).center));
    EXPECT_THAT(manager().draggedObjects(), testing::ElementsAre(&found)) << restarted;
    Lift();
    Wait(1);
  }
}

TEST_F(BooksInFrontTest, ItStepsAsideOnlyWithinTheWallsOfItsRoom) {
  // A wall stands just beyond the right book: the nearer way round the books, to the right, would go through it.
  floors.rooms = {{.left = -8, .right = 0.55f}, {.left = 0.55f, .right = 8}};
  LoadRoom();
  PutBooks();
  ObjectInit& cup = SpawnThing("cup");
  const Vector2 landing = DropAt(cup, {0.1f, -1});
  const Bounds drawn = cup.sortingData().ToBounds(cup.transform());
  EXPECT_LE(landing.x, -0.5f) << ToText(landing);
  EXPECT_LE(drawn.max().x, 0.55f) << ToText(landing);
}

TEST_F(BooksInFrontTest, WhatIsLetGoInFrontOfOneThatStillFallsLeavesItInSightWhereItWillRest) {
  LoadRoom();
  // Let go high above the floor, it falls for a while to its place at x = 0; the other is let go at once just in
  // front of that place.
  ObjectInit& first = SpawnThing("book");
  DropAt(first, {0, -1}, false);
  ObjectInit& second = SpawnThing("book");
  DropAt(second, {0, -4.3f});
  Wait(1);
  EXPECT_NEAR(first.position().y, -4, 0.01);
  Press(Vector2(first.sortingData().ToBounds(first.transform()).center));
  EXPECT_THAT(manager().draggedObjects(), testing::ElementsAre(&first))
      << ToText(first.position()) << " " << ToText(second.position());
  Lift();
}

TEST_F(BooksInFrontTest, OneJudgeOfManyPlacesSaysOfEachWhatAJudgeOfThatPlaceAloneSays) {
  LoadRoom();
  PutBooks();
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {5, -1});
  ISurface& floor = Deref(cup.IsSnappedToSurface());
  const Option<KeptInSight> kept;
  const auto describe = [](const Sight& sight) {
    std::string text = fmt::format("{} {} {} {} {} {}:", sight.share, sight.hasFingerRoom, sight.showsMiddle,
                                   sight.hidesAnother, sight.leftOfHidden, sight.isUnderTray);
    for (const Cover& cover : sight.covers) text += " " + (cover.object ? cover.object->name() : "kept");
    return text;
  };
  // Far from the books first, then behind them and in front of them, where it hides them, near each other and far
  // apart, one after another in an order that goes beyond what the places before reached and comes back.
  SightJudge judge(cup, cup.sortingData(), floor, kept);
  int hiding = 0;
  const std::vector<Vector2> places{{7, -4.4f},     {0, -4},       {0.2f, -4.4f}, {-0.3f, -4.4f},
                                    {-7, -4},       {0.1f, -4.4f}, {0, -4.45f},   {0.6f, -4},
                                    {-0.6f, -4.3f}, {3, -4.3f},    {0.25f, -4.3f}};
  for (const Vector2& at : places) {
    const Landing landing{&floor, &floor.cachedCollider(), at};
    const Sight sight = judge.At(landing);
    hiding += sight.hidesAnother ? 1 : 0;
    EXPECT_EQ(describe(sight), describe(SightJudge(cup, cup.sortingData(), floor, kept).At(landing))) << ToText(at);
  }
  EXPECT_GT(hiding, 0);
}

TEST_F(BooksInFrontTest, SeenNowhereItComesDownClearOfWhatItWouldStandOver) {
  // A screen as wide as the room stands before the front of the floor and hides all that lies behind it, the book as
  // well: no place is one where the cup is seen, and wherever it lies it hides nothing more of the book than the
  // screen does. Once the screen is gone, the book must show.
  LoadRoom({{"screen", Thing("{}", R"({"position": [0, -4.49], "components": {
               "BoxCollider": {"size": [16, 6], "offset": [0, 3]}, "SpriteRenderer": {},
               "InteractableObjectHolder": {"_interactableObject": {
                 "_sortingData": {"_size": [16, 6, 0.1], "_centerOffset": [0, 3, 0]}}}}})")}});
  ObjectInit& book = SpawnThing("book");
  DropAt(book, {0, -4.2f});
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {0, -4.2f});
  ASSERT_EQ(CarrierOf(cup), "floor");
  const Bounds cupBox = cup.sortingData().ToBounds(cup.transform());
  const Bounds bookBox = book.sortingData().ToBounds(book.transform());
  EXPECT_TRUE(cupBox.min().x >= bookBox.max().x || cupBox.max().x <= bookBox.min().x ||
              cupBox.min().y >= bookBox.max().y)
      << ToText(cup.position()) << " " << ToText(book.position());
}

/// A narrow room whose narrow shelf has a bead on it, where a cup hides the bead whole, or the bead hides the cup's
/// middle; on the floor below, a board stands from wall to wall at the back, too low to show a fingertip's room over a
/// cup in front of it, and too wide to show one beside it: wherever the cup lies there, it hides some of the board and
/// leaves the most of it in sight.
class FullShelfOverFullFloorTest : public SortingManagerTest {
 protected:
  FullShelfOverFullFloorTest() {
    AddThing("bead", DraggableWith(), Box(0.3f, 0.8f));
    AddThing("board", DraggableWith(), Box(1.55f, 0.9f));
  }
};

TEST_F(FullShelfOverFullFloorTest, WithNoPlaceInSightAnywhereItFallsToWhereItMayStayRatherThanHideAnotherWhole) {
  floors.rooms = {{.left = -8, .right = -0.8f}, {.left = -0.8f, .right = 0.8f}, {.left = 0.8f, .right = 8}};
  LoadRoom({{"shelf", Shelf("[0, 0]", "[[-0.6, -1.05], [0.6, -1.05], [0.6, -1], [-0.6, -1]]")}});
  ObjectInit& bead = SpawnThing("bead");
  DropAt(bead, {0, -1.04f});
  ObjectInit& board = SpawnThing("board");
  DropAt(board, {0, -4});
  ASSERT_EQ(CarrierOf(bead), "shelf");
  ASSERT_EQ(CarrierOf(board), "floor");
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {0, 0});
  Wait(1);
  EXPECT_EQ(CarrierOf(cup), "floor") << ToText(cup.position());
  // A finger finds each where it shows: the bead's middle, the board beside the cup, and the cup.
  const auto middleOf = [](const ObjectInit& thing) {
    return Vector2(thing.sortingData().ToBounds(thing.transform()).center);
  };
  // The cup may come down at either end of the board, which shows on the other side of it.
  const Bounds cupBox = cup.sortingData().ToBounds(cup.transform());
  const Bounds boardBox = board.sortingData().ToBounds(board.transform());
  const bool showsLeft = cupBox.min().x - boardBox.min().x >= boardBox.max().x - cupBox.max().x;
  const float besideCup = showsLeft ? cupBox.min().x - 0.1f : cupBox.max().x + 0.1f;
  for (const auto& [thing, at] : {std::pair<ObjectInit*, Vector2>(&bead, middleOf(bead)),
                                  {&board, {besideCup, middleOf(board).y}},
                                  {&cup, middleOf(cup)}}) {
    Press(at);
    EXPECT_THAT(manager().draggedObjects(), testing::ElementsAre(thing)) << thing->name() << ToText(cup.position());
    Lift();
    Wait(1);
  }
}

TEST_F(FullShelfOverFullFloorTest, WhatTheJudgeLeavesOfAnotherInSightShowsOnceItLiesThere) {
  // A screen wider and taller than the board comes down in front of it and leaves of it only a strip at its right end.
  // Where that strip reaches a point at which what shows is judged, it shows, to the judge of the landing as once the
  // screen lies there, and to the judge of where the board would come to rest there; a strip between the points,
  // narrower than half a column of them, shows to none. Nor does a strip that leaves a point within the skin of the
  // screen's outline, where a touch there finds the screen, as a stain's edge column only just clear of a food on it.
  AddThing("screen", DraggableWith(), Box(3, 2));
  LoadRoom();
  ObjectInit& board = SpawnThing("board");
  DropAt(board, {0, -4});
  ObjectInit& screen = SpawnThing("screen");
  DropAt(screen, {5, -4.3f});
  ISurface& floor = Deref(screen.IsSnappedToSurface());
  const Collider& boardGrip = *board.entity().GetComponent<Collider>();
  const float boardRight = boardGrip.bounds().max().x;
  const float column = boardGrip.bounds().size.x / kSightSteps;
  const Landing boardPlace{&floor, &floor.cachedCollider(), board.sortingPosition()};
  const Option<KeptInSight> kept;
  struct Case {
    float columns;  ///< How wide a strip of the board is left, in columns and in skins of an outline beyond them.
    float skins;
    bool isSeen;
  };
  for (const Case& c : std::vector<Case>{{0.3f, 0, false},
                                         {0.45f, 0, false},
                                         {0.5f, 0.5f, false},
                                         {0.5f, 2, true},
                                         {0.55f, 0, true},
                                         {1.2f, 0, true}}) {
    const float strip = c.columns * column + c.skins * Outline::kSkin;
    const Landing landing{&floor, &floor.cachedCollider(), {boardRight - strip - 1.5f, -4.3f}};
    const Sight sight = SightJudge(screen, screen.sortingData(), floor, kept).At(landing);
    EXPECT_TRUE(sight.hidesAnother) << c.columns << " " << c.skins;
    EXPECT_EQ(sight.leftOfHidden > 0, c.isSeen) << c.columns << " " << c.skins << " " << sight.leftOfHidden;
    screen.LeaveCarrier(true);
    screen.transform().SetPosition({landing.position - screen.sortingData().bottomOffset, 0});
    screen.SetSortingPosition(landing.position, true);
    floor.SnapSomethingToIt(screen, true);
    Wait(0.1f);
    ASSERT_LT(Distance(screen.sortingPosition(), landing.position), 0.01f) << c.columns;
    EXPECT_EQ(ShownShareNow(boardGrip, board.entity()) > 0, c.isSeen) << c.columns << " " << c.skins;
    EXPECT_EQ(SightJudge(board, board.sortingData(), floor, kept).At(boardPlace).share > 0, c.isSeen)
        << c.columns << " " << c.skins;
  }
}

TEST_F(SortingManagerTest, OnlyTheElevatorsSurfaceNeedsNoGroup) {
  LoadRoom({{"cabin", Shelf("[20, 0]", Plank(-2, 2))}});
  Object("cabin").LeaveCarrier(true);
  ObjectInit& cup = SpawnThing("cup");
  DropAt(cup, {20, 1});
  EXPECT_EQ(CarrierOf(cup), "floor");
  floors.elevator = PropertyOf<ISurface>("cabin");
  DropAt(cup, {20, 1});
  EXPECT_EQ(CarrierOf(cup), "cabin");
}

}  // namespace
}  // namespace Vozira
