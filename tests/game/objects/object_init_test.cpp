/*
 * Checks what a game object offers to the code around it: its trigger forwarders, contact events,
 * interaction blockers, properties, source and snap types, along with the content check and the
 * cable of a phone. Most tests load a small scene from JSON, change something and step the game
 * before reading the result. Steps matter here, since contacts, the end of a destroyed object and
 * the drawing of a cable show up as the game advances.
 */
#include "engine/content/fields.h"
#include "engine/render/line_renderer.h"
#include "game/interaction/storage_tray.h"
#include "game/interaction/trigger_forwarder.h"
#include "game/objects/capabilities/traits.h"
#include "game/objects/snap_types.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using ObjectInitTest = GameTest;

TEST_F(ObjectInitTest, ItOwnsTheForwardersOfItsTreeButNotThoseOfANestedObject) {
  const std::string part = R"({"components": {"TriggerForwarder": {}}})";
  const std::string nested = Thing("{}", R"({"components": {"InteractableObjectHolder": {"_sceneObjectId": "toy"}},
                                             "position": [5, 0], "children": {"Wheel": )" +
                                             part + "}}");
  Load({{"chest", Thing("{}", R"({"children": {"Drawer": {"children": {"Toy": )" + nested + R"(, "Knob": )" + part +
                                  R"(}}, "Lid": )" + part + "}}")}});

  std::vector<std::string> names;
  for (const TriggerForwarder* forwarder : Object("chest").GetTriggerForwarders()) names.push_back(forwarder->name());
  // The order is depth first: the chest's own forwarder, then the knob inside the drawer, then the
  // lid. The toy and its wheel are missing because the toy is an object of its own and owns them.
  EXPECT_THAT(names, ElementsAre("chest", "Knob", "Lid"));
  EXPECT_EQ(Object("toy").GetTriggerForwarders().back()->parentObject(), &Object("toy"));
}

TEST_F(ObjectInitTest, AContactIsReportedOnceAndEndsEvenWhenOneSideIsDestroyed) {
  AddThing("cup");
  Load({{"table", Thing()}});
  ObjectInit& cup = SpawnThing("cup");
  Step(3);
  cup.transform().SetPosition({5, 0, 0});
  Step(3);
  cup.transform().SetPosition({0, 0, 0});
  Step(3);
  Spawning::Destroy(Object("table"));
  Step(3);

  // Three steps of overlap give one "enter", not three. The last "exit" comes from destroying the
  // table while the cup still touches it.
  EXPECT_THAT(contacts.events, ElementsAre("enter cup table", "exit cup table", "enter cup table", "exit cup table"));
}

TEST_F(ObjectInitTest, EachBlockerIsLiftedOnlyByItsOwnId) {
  Load({{"lamp", Thing()}});
  ObjectInit& lamp = Object("lamp");

  lamp.DisableInteractions("deletion");
  // Blocking twice under one id counts once, so the single `EnableInteractions("deletion")` below
  // is enough to lift it, while the call with another id lifts nothing.
  lamp.DisableInteractions("deletion");
  lamp.EnableInteractions("GravityChamber");
  EXPECT_TRUE(lamp.shouldBlockInteractions());
  lamp.EnableInteractions("deletion");
  EXPECT_FALSE(lamp.shouldBlockInteractions());

  lamp.maybeSpecialLocationRx().Set(ItemPositionRuntime(NestedItemPositionStub()));
  EXPECT_TRUE(lamp.shouldBlockInteractions());
  isLoadingSave = true;
  // Being in a special location blocks too, without an id, but loading a save overrides that.
  EXPECT_FALSE(lamp.shouldBlockInteractions());
}

TEST_F(ObjectInitTest, TheFirstPropertyOfATypeAnswersAndItsHandleEndsWithTheObject) {
  AddThing("stone", R"({"Weighable": {"_weight": 3}, "Weighable#2": {"_weight": 4}})");
  Load();
  const Handle<IWeighable> weighable = SpawnThing("stone").GetProperty<IWeighable>();
  EXPECT_EQ(Object("stone").GetPropertyOrLog<IWashable>(), nullptr);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Could not find property of type IWashable."));
  // Asked again, with other kinds asked in between, each kind answers as it did the first time.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Object("stone").GetProperty<IWashable>(), nullptr);
    EXPECT_EQ(Object("stone").GetProperty<IWeighable>(), weighable.get());
    EXPECT_EQ(Deref(Object("stone").GetProperty<IWeighable>()).GetWeight(), 3u);
  }

  Spawning::Destroy(Object("stone"));
  // Destroying takes effect with the next step: until then the handle still reaches the property,
  // and afterwards it tests false instead of dangling.
  EXPECT_EQ(weighable->GetWeight(), 3u);
  Step();
  EXPECT_FALSE(weighable);
}

TEST_F(ObjectInitTest, TheContentCheckFindsWhatWouldFailInPlay) {
  const std::pair<std::string, std::string> cases[]{
      {Thing(R"({"Wieghable": {}})"), "Wieghable"},
      {Thing("[null]"), "must hold no null"},
      {Thing("{}", R"({"components": {"ObjectGroupForwarder": {}}})"), "did not have a property of type"},
      {R"({"components": {"SurfaceForwarder": {}}})", "must name a holder"},
      {R"({"components": {"ClickablePart": {"_clickActions": "Clickable"}}})", "no collider on clickable part"},
      {R"({"components": {"ParticlesPool": {"_particleData": {"FoodParticles": null, "FoamParticle": null}}}})",
       "Type @PoofParticle is missing from the pool"},
  };
  for (int index = 0; const auto& [json, complaint] : cases) {
    // Each case gets a path of its own, `faulty1.json` onwards. `Contains` lets a faulty file
    // raise further complaints besides the expected one.
    const std::string path = FormatText("faulty{}.json", ++index);
    AddFile(path, json);
    EXPECT_THAT(content().Check(path), Contains(HasSubstr(complaint)));
  }
  // The counterpart of the third case: here the forwarder sits below an object that has an
  // `ObjectGroup`, so it finds its property and nothing is reported.
  AddFile("sound.json", Thing(R"({"ObjectGroup": {}})", R"({"children": {"Top": {"components":
                                                           {"ObjectGroupForwarder": {}}}}})"));
  EXPECT_THAT(content().Check("sound.json"), IsEmpty());
}

TEST_F(ObjectInitTest, ASourceIsATemplateOrOneObjectOfTheScene) {
  const auto read = [](std::string_view json) { return StoredValue::Parse(json).As<InteractableObjectHolderRef>(); };
  AddThing("cup");
  Load({{"lamp", Thing()}, {"placed", R"({"extends": "things/cup"})"}});

  EXPECT_EQ(SpawnThing("cup").GetSource(), read(R"("things/cup")"));
  // An object placed in the scene counts as a scene object even though it extends a template; the
  // spawned cup above has the template as its source.
  EXPECT_EQ(Object("placed").GetSource(), read(R"({"scene": "placed"})"));
  EXPECT_EQ(Object("lamp").GetSource(), read(R"({"_address": "lamp", "_isSceneObject": true})"));
  // Scene objects and templates of the same name must stay apart.
  EXPECT_NE(Object("lamp").GetSource(), InteractableObjectHolderRef(TemplateAddress{"lamp"}));
}

TEST_F(ObjectInitTest, SnapEntriesMatchInTheHoldersOrder) {
  const auto match = [](std::string_view holder, std::string_view snapper) -> std::string {
    const auto pair = SnapTypes::TryInteractSnapTypes(StoredValue::Parse(holder).As<std::vector<HolderSnapType>>(),
                                                      StoredValue::Parse(snapper).As<std::vector<SnapperSnapType>>());
    if (!pair) return "none";
    return FormatText("{} {}", pair->AsDefault() ? pair->AsDefault()->snapType.name() : "doll", pair->snapOffset());
  };
  const std::string seat = R"([{"type": "CharacterHolderType", "_snapType": "A"}])";
  const std::string doll = R"([{"type": "CharacterSnapperType"}])";
  AddFile("elsewhere/A.json", R"({"type": "SnapType"})");

  // The holder's list decides: nothing fits C, then A fits the snapper's second entry and brings
  // its offset. Going by the snapper's list would have given B.
  EXPECT_EQ(match(R"(["C", "A", "B"])", R"(["B", {"_snapType": "A", "_snapOffset": "BottomOffset"}])"),
            "A BottomOffset");
  EXPECT_EQ(match(R"(["A"])", R"(["elsewhere/A"])"), "A TransformCenter") << "markers are equal by name";
  // Two entries that name no type match each other, but such an entry is no wildcard, as the check
  // of A against `["B", {}]` below shows.
  EXPECT_EQ(match("[{}]", "[{}]"), " TransformCenter");
  EXPECT_EQ(match(seat, doll), "doll TransformCenter");
  EXPECT_EQ(match(R"(["A"])", R"(["B", {}])"), "none");
  // A seat for dolls takes no plain snapper even when both name A, and a plain holder takes no
  // doll.
  EXPECT_EQ(match(seat, R"(["A"])"), "none");
  EXPECT_EQ(match(R"(["A"])", doll), "none");
  EXPECT_THROW(match(R"(["Typo"])", doll), ContentError);
}

class WireTest : public GameTest {
 protected:
  WireTest() {
    Load({{"phone", Thing(R"({"WireElement": {"_dragTransform": "Handle", "_endTransform": "Base",
                                              "_lineRendererBack": "Cord"}})",
                          R"({"children": {"Handle": {"position": [0.6, 0]}, "Base": {"position": [0, 0, 4]},
                                           "Cord": {"components": {"LineRenderer": {}}}}})")}});
  }

  Entity& part(std::string_view name) const { return Deref(Object("phone").entity().Find(name)); }
  LineRenderer& cord() const { return part("Cord").RequireComponent<LineRenderer>(); }
};

TEST_F(WireTest, ASlackCableSagsAndThenRestsUntilItIsTouched) {
  Wait(15);
  ASSERT_EQ(cord().positionCount(), 13);
  // Of the 13 points, index 6 is the middle one, where the slack cable hangs lowest. With its ends
  // 0.6 apart it sags by about 0.5.
  EXPECT_NEAR(cord().positions()[6].y, -0.5f, 0.07f);
  EXPECT_EQ(cord().positions()[6].z, 4);
  EXPECT_FALSE(CanBePlacedIntoCharacterSelection(Object("phone")));

  // Clearing the line works as a marker: had the resting cable been drawn again, its 13 points
  // would be back after the steps. A touch wakes it, and one step is then enough.
  cord().SetPositions({});
  Step(3);
  EXPECT_EQ(cord().positionCount(), 0) << "a cable at rest is not drawn again";
  PropertyOf<IWireElement>("phone").Touching(true);
  Step();
  EXPECT_EQ(cord().positionCount(), 13);
}

TEST_F(WireTest, ItFollowsItsHandleAndIsPulledTaut) {
  part("Handle").transform().SetPosition({4, 0, 0});
  Wait(5);

  // The cable takes the handle's x and y but the z of 4 that its base has. With the ends 4 apart
  // there is no slack left, so the middle point comes up to about 0.
  EXPECT_EQ(cord().positions().front(), Vector3(4, 0, 4));
  EXPECT_EQ(cord().positions().back(), Vector3(0, 0, 4));
  EXPECT_NEAR(cord().positions()[6].y, 0, 0.05f);
}

}  // namespace
}  // namespace Vozira
