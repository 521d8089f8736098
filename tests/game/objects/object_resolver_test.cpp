/*
 * Drives the object resolver through whole scenes: a test adds templates, loads a scene with or
 * without save records, steps frames or restarts, then checks objects, saves, the tray and the
 * logged errors. Probes write their steps to one shared list, which `TakeNotes` empties and
 * `notes` merely reads, and taking the errors empties the log, so the order of the checks matters.
 * Records built by hand cover saves that are damaged or hard to reach by playing.
 */
#include "core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/system/json.h"
#include "game/interaction/animation_event_forwarder.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/probe.h"
#include "game/objects/washable.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr std::string_view kWashable = R"({"Washable": {"_dirtSprite": "."}})";
constexpr std::string_view kWithSprite = R"({"components": {"SpriteRenderer": {}}})";

/// Takes floating objects under its own entity.
class Chamber final : public ISerializedInteractable, public IGravityChamber {
 public:
  // Parenting is all it does, so a saved position counts from the chamber: (1, 1, 0) in a chamber
  // at (10, 0) ends up at (11, 1, 0) in the world.
  void AddObjectFromSave(ObjectInit& object) override { object.entity().SetParent(&GetInit().entity()); }
};

/// A kind of object of its own, which spawns a cup when it is given any record but a composable object's.
class Machine final : public InteractableObjectBase {
 public:
  struct SaveData final : LocatedSaveData {
    SaveDataType GetDataType() const override { return SaveDataType::ObjectSpawner; }
  };

  class Init final : public ObjectInit {
   public:
    using ObjectInit::ObjectInit;

    void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override {
      // The throw comes before the spawn, so a machine with the id `broken` leaves no cup behind.
      if (record.As<SaveData>().location.GetObjectId().text() == "broken") throw Exception("It is broken.");
      Spawning::Spawn({0, 0, 0}, GameTest::AddressOf("cup"), context.commonArgs.resolver);
    }
  };

  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override { return std::make_unique<Init>(args); }
};

class ObjectResolverTest : public ProbedGameTest {
 protected:
  // Scenes name these classes as strings, so both have to be registered before a test calls
  // `Load`.
  ObjectResolverTest() {
    types().Add<ISerializedInteractable, Chamber>();
    types().Add<InteractableObjectBase, Machine>();
  }

  static std::string MachineJson() {
    return R"({"components": {"InteractableObjectHolder": {"_interactableObject": "Machine"}}})";
  }

  static SaveDataPtr MachineRecord(std::string id) {
    const auto record = std::make_shared<Machine::SaveData>();
    record->location = SceneLocation{{std::move(id)}};
    return record;
  }

  /// A record of a composable object. An id that begins with "cup" is a spawned cup's.
  static SaveDataPtr Record(const std::string& id, ItemPositionSaveData position, std::string_view properties = "[]") {
    const auto record = std::make_shared<CustomInteractable::SaveData>();
    record->baseSaveData = {SceneLocation{{id}}, std::move(position)};
    // Replaces the scene location set above, since a spawned thing also needs the address that it
    // is made from. `cup1` and `cup2` thus become two objects of one template, while `table` stays
    // a scene object.
    if (id.starts_with("cup")) record->baseSaveData.objectLocation = SpawnableLocation{{id}, AddressOf("cup")};
    record->propertyStates = ReadRecord<std::vector<PropertySaveDataPtr>>(properties);
    return record;
  }

  // Goes by saved id and not by name, because cups from different records share the name of their
  // template.
  ObjectInit& Cup(std::string id) { return Deref(resolver().TryGetObjectById(SpawnableObjectId{std::move(id)})); }
};

// Neither thing has `Draggable`, but the cup was spawned and comes back through the save alone, so
// its position and cleanness must come from there. The table's move to (9, 9) must be forgotten in
// favour of the scene's (5, 0).
TEST_F(ObjectResolverTest, AThingThatCannotBeDraggedComesBackInItsPlaceWithItsState) {
  AddThing("cup", kWashable, kWithSprite);
  Load({{"table", Thing("{}", R"({"position": [5, 0]})")}});
  const ObjectId id = SpawnThing("cup", {3, 1, 0}).GetObjectId();
  PropertyOf<IWashable>("cup").MakeClean();
  Object("table").transform().SetPosition({9, 9, 0});
  Step(2);

  Restart();
  Step(2);

  EXPECT_THAT(resolver().objects(), SizeIs(2));
  EXPECT_EQ(Object("cup").GetObjectId(), id);
  EXPECT_EQ(Object("cup").position(), Vector3(3, 1, 0));
  EXPECT_TRUE(PropertyOf<IWashable>("cup").IsClean());
  // The dirt sprite path `.` is the cup's own entity, so a clean cup has its renderer switched
  // off.
  EXPECT_FALSE(Object("cup").entity().RequireComponent<SpriteRenderer>().enabled());
  EXPECT_EQ(Object("table").position(), Vector3(5, 0, 0)) << "fixed furniture stays where the scene has it";
}

TEST_F(ObjectResolverTest, AThingLeftLooseOutsideItsRoomComesBackWhereItStood) {
  Json bunny =
      ParseJson(Thing(R"({"Draggable": {"draggingTransform": ".", "fallSettings": {}, "_offsetSettings": {}}})",
                      R"({"position": [1, 1]})"));
  bunny["components"]["InteractableObjectHolder"]["_sceneObjectId"] = "bunny";
  // The room has an offset and no holder. A saved world position that was read as local to it
  // would turn (2, 3) into (7, 10).
  const Json room = {{"position", {5, 7, 0}}, {"children", {{"bunny", bunny}}}};
  Load({{"room", WriteJson(room)}});
  // As an action leaves what it takes from a holder, before anything lands it.
  Carrying::Detach(Object("bunny"));
  Object("bunny").transform().SetPosition({2, 3, 0});

  Restart();
  EXPECT_EQ(Object("bunny").position(), Vector3(2, 3, 0));
  Restart();
  EXPECT_EQ(Object("bunny").position(), Vector3(2, 3, 0));
}

TEST_F(ObjectResolverTest, AllObjectsAreBuiltBeforeAnyIsPostLoadedAndOneFailureStopsOnlyItsOwn) {
  Load({{"a", Thing(R"({"Probe": {"name": "a1", "failsAt": "postLoad"}, "Probe#2": {"name": "a2"}})")},
        {"b", Thing(R"({"Probe": {"name": "b1"}, "BusyProbe": {"name": "b2"}})")}});

  // The four `init` notes have to precede the first `postLoad`. `a1` throws there, which also
  // costs its neighbour `a2` its `postLoad`, while `b` goes on undisturbed.
  EXPECT_THAT(TakeNotes(), ElementsAre("a1 init", "a2 init", "b1 init", "b2 init", "b1 postLoad", "b2 postLoad"));
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Exception in post load for House/a! See next exception.",
                                            HasSubstr("a1 failed"), HasSubstr("a1 failed")));
  Step(1, 0.03f);
  EXPECT_THAT(TakeNotes(), ElementsAre("b2 fixed", "b2 update"));
  EXPECT_EQ(Object("a").GetUpdatable(), nullptr);
}

TEST_F(ObjectResolverTest, SpecialPlacesAreSavedApartAndRestored) {
  AddThing("cup");
  // The first group of records is the main save and the second the character selection. `cup4`
  // names the chamber by its scene id.
  Load({{"chamber", Thing(R"({"Chamber": {}})", R"({"position": [10, 0]})")}},
       {{{Record("cup1", Vector3(1, 2, 3))}},
        {{Record("cup2", LocationInTab{{"things"}, 3}), Record("cup3", NestedItemPosition{{0.5f, -1}}),
          Record("cup4", GravityChamberSavePosition{{1, 1, 0}, 270, {"chamber"}})}}});
  Restart();

  EXPECT_THAT(tray.items, ElementsAre(&Cup("cup2")));
  EXPECT_EQ(Cup("cup3").localPosition(), Vector3(0.5f, -1, 0));
  EXPECT_EQ(Cup("cup4").position(), Vector3(11, 1, 0));
  EXPECT_EQ(Cup("cup4").transform().localAngle(), 270);
  EXPECT_TRUE(Cup("cup4").isInGravityChamber());
  EXPECT_TRUE(Cup("cup2").shouldBlockInteractions());
  EXPECT_FALSE(Cup("cup1").shouldBlockInteractions());

  const SaveFiles files = resolver().CreateSaveFiles();
  EXPECT_THAT(files.mainSave.saveDatas, SizeIs(2));
  EXPECT_THAT(files.characterSelection.saveDatas, SizeIs(3));
  // The index stays 3 though the tray holds a single item, so saved slots are not closed up.
  EXPECT_THAT(files.characterSelection.WriteToJson(), HasSubstr(R"("tab":{"t":"things","i":3})"));
}

TEST_F(ObjectResolverTest, WhatIsSavedInAPlaceThatIsNotThereOrNowhereGoesIntoTheTrayAndTheSaveIsKept) {
  AddThing("cup", kWashable, kWithSprite);
  // A record of another kind places nothing.
  const auto ofAnotherKind = std::make_shared<Machine::SaveData>();
  // Its location still names an id and a template, so `cup3` is spawned, but the record cannot set
  // its state and leaves it without a place.
  ofAnotherKind->location = SpawnableLocation{{"cup3"}, AddressOf("cup")};
  // `cup1` names a tab that does not exist, and `cup2` names the table, which is present but is no
  // chamber.
  const SaveFiles damaged{{{Record("cup1", LocationInTab{{"gone"}, 0}, R"([{"t":8,"cln":true}])"),
                            Record("cup2", GravityChamberSavePosition{{}, 0, {"table"}}), ofAnotherKind}}};
  platform.files().Write("Save_Global.dat", damaged.mainSave.WriteToJson());
  Load({{"table", Thing()}}, damaged);

  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(StartsWith("Tab for object placed in character selection was not found for"),
                          StartsWith("Gravity chamber `StaticObjectId(table)` was not found"),
                          HasSubstr("Init is not of Init type."),
                          StartsWith("No record put `cup` anywhere. It goes into tab `things`")));
  EXPECT_THAT(tray.items, testing::UnorderedElementsAre(&Cup("cup1"), &Cup("cup2"), &Cup("cup3")));
  EXPECT_FALSE(Cup("cup2").isInGravityChamber());
  // The tab was wrong, yet the property states of the same record are still applied.
  EXPECT_TRUE(Cup("cup1").GetProperty<IWashable>()->IsClean());
  EXPECT_EQ(platform.files().Read("Save_Global.dat.rejected-1"), damaged.mainSave.WriteToJson());
}

TEST_F(ObjectResolverTest, OfTwoObjectsWithOneIdTheFirstIsKept) {
  AddThing("cup");
  // Both scene things claim the id `lamp`, and the cup and the table have two records each, which
  // makes three clashes and so three errors.
  const std::string twin = Thing("{}", R"({"components": {"InteractableObjectHolder": {"_sceneObjectId": "lamp"}}})");
  Load({{"lamp", twin}, {"twin", twin}, {"table", Thing()}},
       {{{Record("cup", Vector3(1, 0, 0)), Record("cup", Vector3(2, 0, 0)), Record("table", Vector3(0)),
          Record("table", Vector3(0))}}});
  Step(2);

  EXPECT_THAT(log.TakeErrors(), testing::AllOf(SizeIs(3), testing::Each(StartsWith("Two objects have the id"))));
  EXPECT_EQ(Object("cup").position().x, 1);
  EXPECT_EQ(Object("lamp").name(), "lamp");
  EXPECT_THAT(resolver().objects(), SizeIs(3));
  // Inactive holders count too, so a duplicate that was just switched off would make this fail.
  EXPECT_THAT(scene().FindComponents<InteractableObjectHolder>(Inactive::Include), SizeIs(3));
}

TEST_F(ObjectResolverTest, BadRecordsAreLoggedAndWhatARestoreSpawnsIsPostLoadedOnce) {
  AddThing("cup", R"({"Probe": {"name": "cup"}})");
  // In order: a machine's record for a plain thing, a plain record for a machine, a record that
  // throws, and one that works and spawns a cup.
  Load({{"table", Thing()}, {"mixer", MachineJson()}, {"broken", MachineJson()}, {"printer", MachineJson()}},
       {{{MachineRecord("table"), Record("mixer", Vector3(0)), MachineRecord("broken"), MachineRecord("printer")}}});

  EXPECT_THAT(log.TakeErrors(),
              ElementsAre(testing::EndsWith("Init is not of Init type."),
                          testing::EndsWith("Init is not of Init type, but: Init"), HasSubstr("It is broken.")));
  // The cup appears while records are still being applied, so both its own spawn and the scene's
  // loading could post-load it. It must happen once.
  EXPECT_THAT(notes(), ElementsAre("cup init", "cup postLoad"));
}

/// A record whose property no test object has.
struct OrphanRecord final : ISerializedInteractableSaveData {
  SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Door; }
  void Serialize(RecordFields&) override {}
  void ApplyTo(CustomInteractableInit& object, const RestoreContext&) const override {
    // The lookup goes by class and the towel has no `Chamber`, so applying this record fails.
    Deref(object.GetPropertyForRecord<Chamber>());
  }
};

/// Records of the kinds of property that a template may lose without the save being worth a word.
constexpr std::string_view kRecordsOfPropertiesThatMayGo =
    R"([{"t":1,"idx":0},{"t":8,"cln":true},{"t":9,"clr":[]},{"t":6,"tgl":true},{"t":11,"tgl":{"t":6,"tgl":true}}])";

TEST_F(ObjectResolverTest, PropertyRecordsGoByClassAndOneFailureDoesNotStopTheNext) {
  const SaveDataPtr towel = Record("towel", Vector3(0), R"([{"t":8,"cln":false},{"t":1000},{"t":8,"cln":true}])");
  auto& states = dynamic_cast<CustomInteractable::SaveData&>(*towel).propertyStates;
  // Placed first so that the failure comes before the records that must still be applied.
  states.insert(states.begin(), std::make_shared<OrphanRecord>());

  Load({{"towel", Thing(R"({"Weighable": {}, "Washable": {"_dirtSprite": "."}, "Washable#2": {"_dirtSprite": "."}})",
                        kWithSprite)},
        {"stone", Thing()}},
       {{{towel, Record("stone", Vector3(0), kRecordsOfPropertiesThatMayGo)}}});

  // These errors are the towel's. The stone has none of the properties in its five records and yet
  // adds nothing to the log.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::EndsWith("\nAvailable properties: Weighable, Washable, Washable"),
                                            "Exception at `House/towel`", testing::_));
  // The two `Washable` records were given as false, then true, and are expected back as true, then
  // false.
  EXPECT_THAT(WriteRecord(Object("towel").CreateSaveData()),
              HasSubstr(R"("prs":[{"t":1000},{"t":8,"cln":true},{"t":8,"cln":false}])"));
}

TEST_F(ObjectResolverTest, AnInstanceThatNobodyRegisteredIsAdoptedWhenItStarts) {
  AddThing("cup", R"({"Probe": {"name": "cup"}})");
  AddThing("dud", R"({"Probe": {"name": "dud", "failsAt": "init"}})");
  Load();
  resolver().objectWasAdded().Subscribe(managers().tracker(), [] { notes().emplace_back("added"); });

  // A handle, because this entity is destroyed when its object fails, and a reference could not
  // tell that.
  const Handle<Entity> dud = Instantiate("things/dud");
  const Entity& cup = Instantiate("things/cup");
  Step(2);

  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("dud failed")));
  EXPECT_FALSE(dud);
  EXPECT_THAT(notes(), ElementsAre("cup init", "added", "cup postLoad"));
  EXPECT_THAT(cup.name(), StartsWith("things/cup.json%"));
  EXPECT_EQ(Object("cup").GetObjectName(), "cup");
  EXPECT_THAT(culling.registered, ElementsAre(&Object("cup")));
}

TEST_F(ObjectResolverTest, AnObjectThatDiesAsSomebodysChildLeavesEveryIndex) {
  AddThing("box");
  AddThing("cup", R"({"BusyProbe": {"name": "cup"}})");
  Load();
  int removedCount = 0;
  resolver().objectWasRemoved().Subscribe(managers().tracker(), [&removedCount] { ++removedCount; });
  // Destroying this box takes the cup with it as a child entity, without a call for the cup
  // itself. The second box stays and is the one object that the later counts find.
  SpawnThing("cup").entity().SetParent(&SpawnThing("box").entity());
  SpawnThing("box");

  Spawning::Destroy(Object("box"));
  Step();
  // Whatever the cup noted until its end is thrown away. A `BusyProbe` that still got its updates
  // would write new notes in the next three steps.
  TakeNotes();
  Step(3);

  EXPECT_THAT(notes(), IsEmpty());
  EXPECT_THAT(Things("cup"), IsEmpty());
  EXPECT_THAT(resolver().CreateSaveFiles().all(), SizeIs(1));
  EXPECT_THAT(culling.registered, SizeIs(1));
  // The two removals are the first box and its cup. The remaining box goes with the scene and must
  // not raise the count.
  Unload();
  EXPECT_EQ(removedCount, 2) << "unloading the scene announces nothing";
}

TEST_F(ObjectResolverTest, ARepeatedSeedDoesNotRepeatAnId) {
  AddThing("cup");
  Load();
  for (int run = 0; run < 2; ++run) {
    // With equal seeds, an id drawn from this generator alone would come out the same in both
    // runs, and the second cup would clash with the restored first one.
    Random::Seed(1);
    SpawnThing("cup");
    Restart();
  }
  EXPECT_THAT(Things("cup"), SizeIs(2));
}

TEST_F(ObjectResolverTest, AnObjectWithoutAnAddressIsLeftOutOfTheSave) {
  // It denies being a scene object but was not spawned either, so it has neither a scene location
  // nor a template address to be saved by.
  Load({{"stray", Thing("{}", R"({"components": {"InteractableObjectHolder": {"_isSceneObject": false}}})")}});
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("stray should have a scene location, but had: ")));
  Step();

  EXPECT_THAT(resolver().CreateSaveFiles().all(), IsEmpty());
  EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Error trying to save the object, address is empty")));
}

TEST_F(ObjectResolverTest, AnAnimationsSoundIsMadeAtItsFirstEventAndOnlyThen) {
  Load({{"clock", Thing("{}", R"({"components": {"AnimationEventForwarder": {}, "InteractableObjectHolder":
                                 {"_maybeEventForwarder": ".", "_audioContainers": [{"_sound": "tick.wav"}]}}})")}});
  EXPECT_EQ(audio.createdCount, 0);

  // Two of the three events are `Play`, so the sound is played twice but created once, and `Other`
  // must do nothing.
  for (const char* event : {"Play", "Other", "Play"}) {
    Object("clock").entity().RequireComponent<AnimationEventForwarder>().OnAnimationEvent(event);
  }

  EXPECT_THAT(audio.played, ElementsAre("tick.wav", "tick.wav"));
  EXPECT_EQ(audio.createdCount, 1);
}

}  // namespace
}  // namespace Vozira
