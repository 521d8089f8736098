/*
 * Touches a bin as a player would and checks what it swallows, what it refuses and which sounds it
 * makes. The fixture registers the device types and some things to drop. A test then loads a bin
 * with LoadBin, brings a thing over it with Carry or DropOnBin, lets time pass with Wait and
 * counts what is left with Things. Opening, closing and munching are told apart by the sound names
 * gathered in audio.played.
 */
#include "engine/particles/particle_system.h"
#include "engine/system/json.h"
#include "game/devices/consumer/object_consumer.h"
#include "game/devices/register.h"
#include "game/objects/capabilities/edibles.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The middle of the bin's collider: the bin stands at (3, 0) and its box is raised by 0.5.
constexpr Vector2 kBin{3, 0.5f};
constexpr Vector2 kAside{-3, 0.5f};

/// Something green to eat.
class Pickle final : public ISerializedInteractable, public IFood {
 public:
  Color GetColor() const override { return Color::kGreen; }
  Option<TemplateAddress> isStackWithItemOnTop() const override { return None; }
  void OnLanded(Vector2, float) override {}
};

// A list with one PlaySound action, as JSON text. Doubled braces come out of the formatter as
// single ones, so "open" gives a sound named "open.wav".
std::string Sound(std::string_view name) {
  return FormatText(R"([{{"type": "PlaySound", "_container": {{"_sound": "{0}.wav"}}, "_audioTransform": "."}}])",
                    name);
}

class ConsumerTest : public TouchTest {
 protected:
  ConsumerTest() {
    RegisterDevices(types());
    types().Add<ISerializedInteractable, Pickle>();
    AddFile("crumbs.json", R"({"components": {"ParticleSystem": {}}})");
    particlesPoolFields = R"({"_particleData": {"FoodParticles": "crumbs"}})";
    AddThing("pickle", DraggableWith(R"("Pickle": {})"));
    AddThing("sock", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]})"));
    AddThing("cup", DraggableWith(R"("Snapper": {"_snapTypes": ["B"]})"));
    AddThing("stone", DraggableWith(), DescriptionPatch(R"({"_canBeDestroyed": false})"));
  }

  /// A bin at x = 3 whose mouth is above it. `fields` add to or replace its description.
  void LoadBin(std::string_view fields = "{}") {
    Json description = ParseJson(FormatText(R"({{"type": "ObjectConsumer", "_destination": "Mouth",
      "_openActions": {0}, "_closeActions": {1}, "_activeActions": {2}}})",
                                            Sound("open"), Sound("close"), Sound("munch")));
    // A merge patch replaces a list whole, so `_activeActions` in `fields` takes the place of the
    // munch sound instead of joining it.
    description.merge_patch(ParseJson(fields));
    Load({{"bin", FormatText(R"({{"position": [3, 0], "components": {{
      "BoxCollider": {{"offset": [0, 0.5]}}, "TriggerForwarder": {{}},
      "InteractableObjectHolder": {{"_interactableObject": {0}}}}},
      "children": {{"Mouth": {{"position": [0, 1]}}}}}})",
                             WriteJson(description))}});
  }

  // The reference returned is good only until the bin has swallowed the object; after that, ask
  // Things.
  ObjectInit& DropOnBin(std::string_view thing) {
    ObjectInit& object = SpawnThing(thing, {kAside, 0});
    Carry(object, kBin);
    Lift();
    return object;
  }
};

TEST_F(ConsumerTest, OpensUnderAThingAndClosesWhenItLeaves) {
  LoadBin();
  ObjectInit& sock = SpawnThing("sock", {kAside, 0});
  Carry(sock, kBin);
  EXPECT_THAT(audio.played, ElementsAre("open.wav"));
  HoldAt(kAside);
  EXPECT_THAT(audio.played, ElementsAre("open.wav", "close.wav"));
}

TEST_F(ConsumerTest, SwallowsFoodInAQuarterSecondWithCrumbsOfItsColour) {
  LoadBin();
  ObjectInit& pickle = DropOnBin("pickle");
  EXPECT_THAT(audio.played, AllOf(Contains("close.wav"), Contains("munch.wav")));
  const auto crumbs = Object("bin").entity().GetComponentsInChildren<ParticleSystem>();
  ASSERT_THAT(crumbs, SizeIs(1));
  EXPECT_EQ(crumbs[0]->settings().startColor, Color::kGreen);
  EXPECT_TRUE(Deref(Object("bin").GetProperty<IObjectConsumer>()).isBusy());
  // At 0.15 of the 0.25 seconds an even shrink leaves 1 - 0.6 = 0.4 of the size, below the 0.5
  // asked for. The second wait reaches 0.3 seconds, past the end, so `pickle` is not touched
  // again.
  Wait(0.15f);
  EXPECT_LT(pickle.transform().localScale().x, 0.5f);
  Wait(0.15f);
  EXPECT_THAT(Things("pickle"), IsEmpty());
  EXPECT_FALSE(Deref(Object("bin").GetProperty<IObjectConsumer>()).isBusy());
}

TEST_F(ConsumerTest, TakesOnlyWhatItsFilterLets) {
  struct Case {
    std::string_view fields;
    std::string_view thing;
    bool taken;
  };
  // Without `_extraOptions` the filter is ignored, so an A sock goes into a bin for B. With it, an
  // empty filter lets the sock in and a filter for B keeps it out. Food passes whatever the filter
  // says, unless `_canConsumeFood` is false. A thing that cannot be destroyed is refused even with
  // no filter.
  const Case cases[] = {
      {R"({"_extraOptions": false, "_typesFilter": ["B"]})", "sock", true},
      {R"({"_extraOptions": true})", "sock", true},
      {R"({"_extraOptions": true, "_typesFilter": ["B"]})", "sock", false},
      {R"({"_extraOptions": true, "_typesFilter": ["B"]})", "cup", true},
      {R"({"_extraOptions": true, "_typesFilter": ["B"]})", "pickle", true},
      {R"({"_extraOptions": true, "_typesFilter": ["B"], "_canConsumeFood": false})", "pickle", false},
      {"{}", "stone", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatText("{0} {1}", c.thing, c.fields));
    LoadBin(c.fields);
    DropOnBin(c.thing);
    // Twice the time of a swallow, so a thing still here was refused and is not merely on its way.
    Wait(0.5f);
    EXPECT_EQ(Things(c.thing).empty(), c.taken);
    Unload();
  }
}

TEST_F(ConsumerTest, TakesNothingWhileItSwallows) {
  // The delay keeps the bin busy for a second, long after the first sock has shrunk away, so the
  // second one arrives at a bin that is still at work.
  LoadBin(R"({"_activeActions": [{"type": "TriggeredDelay", "delay": 1}]})");
  DropOnBin("sock");
  ObjectInit& second = SpawnThing("sock", {kAside, 0});
  Carry(second, kBin);
  Lift();
  Wait(0.5f);
  EXPECT_THAT(Things("sock"), SizeIs(1));
}

TEST_F(ConsumerTest, SavesVariantsEvenWithoutAny) {
  LoadBin();
  const SaveDataPtr record = Object("bin").CreateSaveData();
  // A bin without variants still gives a record of its own type, with an empty list in it.
  EXPECT_EQ(record->GetDataType(), SaveDataType::Trashcan);
  EXPECT_THAT(record->As<ObjectConsumerSaveData>().variants.variantStates, IsEmpty());
}

}  // namespace
}  // namespace Vozira
