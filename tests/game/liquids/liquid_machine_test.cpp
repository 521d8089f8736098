/*
 * Loads a scene with one liquid machine and checks how its pours, glasses, sounds and saves go
 * together. The fixture builds the scene from the JSON in `kMachine`, with fields swapped per
 * test, and the machine brings its first glass itself. Most tests then press a button through
 * `Start`, let game time pass with `Wait`, and read the outcome from the glass state, the notes,
 * the sounds played or `inUse`. Loading has to come first, since the accessors look their objects
 * up in the scene.
 */
#include "game/liquids/liquid_machine.h"

#include "game/actions/triggered_action.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/liquids/liquid_container.h"
#include "game/liquids/register.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

/// Notes the colour that it is given.
class NoteColor final : public TriggeredActionWithTarget {
  Task<> PlayAction(ActionRun run) override {
    GameTest::notes().push_back(run.colorOverride ? run.colorOverride->ToString() : "none");
    return {};
  }
};

/// A machine with a drink button and a spare button for a floater, whose glasses come by themselves. `{0}` is the drink
/// button's click actions.
constexpr std::string_view kMachine = R"({{
  "components": {{"BoxCollider": {{"size": [2, 2], "offset": [0, 1]}}, "TriggerForwarder": {{}},
    "InteractableObjectHolder": {{"_interactableObject": {{"type": "LiquidMachine",
      "_snapperHolder": {{"_snapTypes": ["A"], "_snapParent": "Spot"}}, "_autoSpawnContainer": "things/glass.json",
      "_stopPourActions": [{{"type": "Note", "text": "full"}}],
      "_drinks": {{"left": [{{"_button": "Button", "_color": "A"}}]}}}}}}}},
  "children": {{"Spot": {{"position": [0, 0.5]}},
    "Button": {{"position": [1.5, 1], "components": {{"BoxCollider": {{"size": [0.6, 0.6]}},
      "ClickablePartDoor": {{"_clickActions": {{"type": "Clickable", "actions": {0}}}}}}}}},
    "FloaterButton": {{"position": [-1.5, 1], "components": {{"BoxCollider": {{"size": [0.6, 0.6]}},
      "ClickablePartDoor": {{"_clickActions": {{"type": "Clickable", "actions": []}}}}}}}}}}}})";

// The constructor registers the liquid types, `NoteColor` and the glass template before a test
// loads the JSON that names them. The accessors search anew on each call, so they also work after
// `Restart`.
class LiquidMachineTest : public TouchTest {
 protected:
  LiquidMachineTest() {
    RegisterLiquids(types());
    AddActions<NoteColor>(types());
    AddThing("glass", DraggableWith(R"("Snapper": {"_snapTypes": ["A"]}, "LiquidContainer": {"_glassTransform": ".",
      "_selfContainerType": "A", "_liquidFillType": {"type": "EmptyLiquidFill"}})"));
  }

  /// `pourFields` take the place of the stop actions.
  void LoadMachine(std::string_view clickActions, std::string_view holderPatch = "", std::string_view pourFields = "") {
    std::string machine = FormatText(kMachine, clickActions);
    // The patch lands just before `_snapParent`, inside `_snapperHolder`, so it has to end in a
    // comma of its own.
    if (!holderPatch.empty()) machine.replace(machine.find("\"_snapParent\""), 0, holderPatch);
    if (!pourFields.empty()) {
      // The cut runs up to `_drinks` and takes the comma between the two fields along, so
      // `pourFields` must end in a comma too. A test that passes it gets no "full" note any more.
      const std::size_t stop = machine.find("\"_stopPourActions\"");
      machine.replace(stop, machine.find("\"_drinks\"") - stop, pourFields);
    }
    Load({{"machine", machine}});
    Step();
  }

  LiquidMachineInit& machine() const { return dynamic_cast<LiquidMachineInit&>(Object("machine")); }
  // Index 0 is the drink button; the button of a floater follows at index 1 once `_floaters` is
  // configured.
  ClickablePartInit& button() const { return *machine().GetActiveClickableParts()->at(0).init; }
  LiquidContainer& glass() const { return Deref(Things("glass").at(0)->GetProperty<LiquidContainer>()); }
  bool IsGlassDraggable() const { return Things("glass").at(0)->GetProperty<IDraggable>()->IsInteractable(); }
};

TEST_F(LiquidMachineTest, TheButtonFillsAGlassThatCannotBeTakenMeanwhile) {
  LoadMachine(R"([{"type": "Note", "text": "click", "seconds": 0.2}])");
  ASSERT_EQ(Things("glass").size(), 1);
  button().Start(commonArgs(), false);
  // Half a second outlasts the click action of 0.2 seconds but not the pour, so the glass is
  // partly full and still locked.
  Wait(0.5f);
  EXPECT_FALSE(IsGlassDraggable());
  EXPECT_GT(glass().state().liquids.fillAmount(), 0);
  Wait(2);
  EXPECT_EQ(glass().state().liquids.fillAmount(), 1);
  EXPECT_TRUE(IsGlassDraggable());
  // The click actions run twice, before the pour and again after the stop actions, which puts
  // "full" between the two.
  EXPECT_THAT(notes(), testing::ElementsAre("click", "full", "click"));

  // Taking the full glass brings an empty one.
  Deref(Things("glass").at(0)->GetProperty<ICustomSnapper>()).TryUnsnap(true);
  Step();
  EXPECT_EQ(Things("glass").size(), 2);
}

TEST_F(LiquidMachineTest, AGlassPutInOverTheOneThereTakesItsPlaceAndNoThirdComes) {
  LoadMachine("[]");
  ObjectInit& first = *Things("glass").at(0);
  ObjectInit& second = SpawnThing("glass", {3, 0, 0});
  auto& holder = Deref(machine().GetProperty<ICustomSnapperHolder>());
  ASSERT_TRUE(TrySnap(holder, Deref(second.GetProperty<ICustomSnapper>()), false));
  // Taking a glass out normally brings a new one, so this second gives an unwanted third glass the
  // time to turn up.
  Wait(1);
  EXPECT_THAT(holder.GetMembers(), testing::ElementsAre(&second));
  EXPECT_THAT(Things("glass"), testing::UnorderedElementsAre(&first, &second));

  // And so it is saved, and comes back.
  const ObjectId firstId = first.GetObjectId();
  const ObjectId secondId = second.GetObjectId();
  const Vector3 firstAt = first.position();
  Restart();
  EXPECT_THAT(Deref(machine().GetProperty<ICustomSnapperHolder>()).GetMembers(),
              testing::ElementsAre(resolver().TryGetObjectById(secondId)));
  // The glass that was pushed out must lie where it lay, and the count of 2 shows that loading
  // brought no extra one.
  EXPECT_EQ(Deref(resolver().TryGetObjectById(firstId)).position(), firstAt);
  EXPECT_EQ(Things("glass").size(), 2);
}

TEST_F(LiquidMachineTest, ABusyMachineTakesNoSecondGlassAndFillsTheFirstToTheEnd) {
  LoadMachine(R"([{"type": "Note", "text": "click", "seconds": 0.2}])", "", R"("_pourAudio": {"_sound": "hum.wav"}, )");
  ObjectInit& first = *Things("glass").at(0);
  button().Start(commonArgs(), false);
  Wait(0.5f);
  ObjectInit& second = SpawnThing("glass", {4, 0, 0});
  auto& holder = Deref(machine().GetProperty<ICustomSnapperHolder>());
  EXPECT_FALSE(TrySnap(holder, Deref(second.GetProperty<ICustomSnapper>()), false));
  Carry(second, Vector2(holder.snapTransform().position()));
  Lift();
  EXPECT_FALSE(second.GetProperty<ICustomSnapper>()->IsSnapped()) << "let go over the machine, it is left to fall";

  Wait(2);
  EXPECT_THAT(holder.GetMembers(), testing::ElementsAre(&first));
  EXPECT_EQ(Deref(first.GetProperty<LiquidContainer>()).state().liquids.fillAmount(), 1);
  EXPECT_EQ(Deref(second.GetProperty<LiquidContainer>()).state().liquids.fillAmount(), 0);
  EXPECT_TRUE(first.GetProperty<IDraggable>()->IsInteractable());
  EXPECT_TRUE(second.GetProperty<IDraggable>()->IsInteractable());
  // One loop and one stop show that the refused glass neither broke off the running pour nor
  // started another.
  EXPECT_THAT(audio.played, testing::ElementsAre("loop hum.wav", "stop hum.wav"));

  // Idle again, it takes the next glass in place of the full one.
  EXPECT_TRUE(TrySnap(holder, Deref(second.GetProperty<ICustomSnapper>()), false));
}

TEST_F(LiquidMachineTest, EveryPourTintsItsStartAndStopActionsAndHumsWithOneSound) {
  LoadMachine("[]", "", R"("_pourAudio": {"_sound": "hum.wav"}, "_startPourActions": [{"type": "NoteColor"}],
    "_stopPourActions": [{"type": "NoteColor"}], )");
  const std::string drink = Marker<LiquidType>::Named("A")->color().ToString();
  for (int pour = 0; pour < 2; ++pour) {
    notes().clear();
    // The pour before left the glass full, and a press on a full glass pours nothing, so it is
    // emptied first.
    glass().SetState({});
    button().Start(commonArgs(), false);
    Wait(2);
    EXPECT_THAT(notes(), testing::ElementsAre(drink, drink)) << "pour " << pour;
  }
  EXPECT_THAT(audio.played, testing::ElementsAre("loop hum.wav", "stop hum.wav", "loop hum.wav", "stop hum.wav"));
  // Two loops from one created sound: the second pour plays the first one's sound again.
  EXPECT_EQ(audio.createdCount, 1);
}

TEST_F(LiquidMachineTest, AFloaterButtonFloatsItsKindOnTheDrinkInItsOwnColour) {
  LoadMachine("[]", "", R"("_startPourActions": [{"type": "NoteColor"}],
    "_floaters": [{"_floater": "B", "_button": "FloaterButton"}], )");
  const DrinkState half{Marker<LiquidType>::Named("A")->color(), 0.5f};
  glass().SetState({.liquids = {.drink1 = half}});
  machine().GetActiveClickableParts()->at(1).init->Start(commonArgs(), false);
  Wait(2);
  // The drink keeps its 0.5 while the floater goes from none to 1, so a floater takes no room from
  // the drink.
  EXPECT_EQ(glass().state(), (LiquidState{.liquids = {.drink1 = half}, .floater = FloaterState{"B", 1}}));
  EXPECT_THAT(notes(), testing::ElementsAre(Marker<FloatersInLiquidType>::Named("B")->flowColor().ToString()));
  EXPECT_FALSE(machine().inUse().value());
}

TEST_F(LiquidMachineTest, APressOnAFullGlassBouncesBackOnceEvenWhenTheButtonIsQuick) {
  LoadMachine("[]");
  glass().SetState({.liquids = {.drink1 = DrinkState{Marker<LiquidType>::Named("A")->color(), 1}}});
  button().Start(commonArgs(), false);
  // With no click actions to wait for, the press and its return may fall close together; half a
  // second is enough for both.
  Wait(0.5f);
  EXPECT_FALSE(dynamic_cast<ClickablePartDoorInit&>(button()).IsOpened().value());
  EXPECT_TRUE(IsGlassDraggable());
  EXPECT_FALSE(machine().inUse().value());
}

TEST_F(LiquidMachineTest, AMachineOfOneDrinkTopsUpTheGlassThatALoadPutsBackButLeavesAFullOneAsItWas) {
  std::string machine = FormatText(kMachine, "[]");
  // This must match the formatted text exactly, with single braces, or `find` gives `replace` no
  // valid position. The new value names a drink without a button, which the machine pours by
  // itself.
  const std::string drinks = R"("_drinks": {"left": [{"_button": "Button", "_color": "A"}]})";
  machine.replace(machine.find(drinks), drinks.size(), R"("_drinks": {"right": "A"})");
  Load({{"machine", machine}});
  Wait(2);
  const Color ownDrink = Marker<LiquidType>::Named("A")->color();
  ASSERT_EQ(glass().state().liquids.AllDrinks(), (std::vector{DrinkState{ownDrink, 1}}));

  // As it stands after a pour that topped up another drink. Poured again, the machine's drink would push the other out.
  const LiquidState topped{.liquids = {.drink1 = DrinkState{Color::kRed, 0.5f}, .drink2 = DrinkState{ownDrink, 0.5f}}};
  glass().SetState(topped);
  Restart();
  Wait(2);
  // Layers of 0.5 and 0.5 add up to a fill of 1, so the machine has to leave them alone although
  // its own drink is just half of it.
  EXPECT_EQ(glass().state(), topped);

  glass().SetState({.liquids = {.drink1 = DrinkState{Color::kRed, 0.3f}}});
  Restart();
  Wait(2);
  // A glass holding 0.3 has room for 0.7, which is poured after the load without a press.
  EXPECT_FLOAT_EQ(glass().state().liquids.fillAmount(), 1);
}

TEST_F(LiquidMachineTest, AFreshGlassThatTheHolderRefusesIsNamedWithTheReason) {
  // Extents of 0.01 are too small for the glass, so its snap fails on size. The machine must log
  // that and not stay in use.
  LoadMachine("[]", R"("_sizeRestriction": {"horizontalExtent": 0.01, "verticalExtent": 0.01}, )");
  EXPECT_THAT(log.TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Failed to snap `things/glass.json` because: SizeRestriction")));
  EXPECT_FALSE(machine().inUse().value());
}

}  // namespace
}  // namespace Vozira
