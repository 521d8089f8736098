/*
 * Clicks a button whose list switches other things in a room: texts, objects, surfaces, colliders,
 * doors and toggles. LoadButton takes the actions, then the things and the plain entities they
 * refer to by name. Notes written by the actions, closed by "done" at the end of a list, show what
 * ran and in which order. Since delays and one-second notes take game time, the waits in a test
 * decide what has happened by each check.
 */
#include "button_test.h"
#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/text/register.h"
#include "engine/text/text_mesh.h"
#include "game/actions/triggered_toggleable_actions.h"
#include "game/states/door.h"
#include "game/states/toggle_clickable.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class SignTest : public ButtonTest {
 protected:
  // The fields are pasted into the JSON of the delay after a comma, so they must hold at least one
  // field and no comma at the end. The doubled braces are those of FormatText and come out single.
  void LoadSign(std::string_view delayFields) {
    RegisterText(types());
    LoadButton(
        FormatText(R"({{"type": "TriggeredDelay", {}}}, {{"type": "ChangeText", "_text": "sign", "_message": "Hi"}})",
                   delayFields),
        {}, {{"sign", R"({"components": {"TextMesh": {}}})"}});
  }

  // Presses at the button's place in the room and lifts again, as a finger would, instead of
  // starting the list through Click.
  void TapButton() {
    Press({-6, 2.5f});
    Lift();
  }

  std::string text() const { return Named("sign").RequireComponent<TextMesh>().text(); }
};

TEST_F(SignTest, ADelayHoldsUpTheListAndASecondTapStartsNothing) {
  LoadSign(R"("delay": 2)");
  TapButton();
  Wait(1);
  // Halfway through the delay of 2 s. Were the delay to start over, the text would appear at 3 s;
  // it is still empty at 1.8 s and there at 2.1 s.
  TapButton();
  Wait(0.8f);
  EXPECT_EQ(text(), "");
  Wait(0.3f);
  EXPECT_EQ(text(), "Hi");
  Wait(3);
  // The last wait would also have let a second run finish, so a single "done" proves that the
  // second tap started none.
  EXPECT_THAT(notes(), ElementsAre("done"));
}

TEST_F(SignTest, ASkippableDelayHoldsUpNothing) {
  LoadSign(R"("_isNonSkippable": false)");
  Click();
  // Checked with no time passed since the click.
  EXPECT_EQ(text(), "Hi");
}

TEST_F(SignTest, AnActionWhoseReferenceIsGoneIsLoggedAndTheListCanRunAgain) {
  LoadSign(R"("delay": 0)");
  Named("sign").Destroy();
  // Lets the destruction take effect before the list needs the sign.
  Step();
  for (int run = 0; run < 2; ++run) {
    Click();
    Step(2);
    // Actions are counted from 0, so the text change after the delay is number 1. The second error
    // holds the cause.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Exception while running 1th action ChangeText"), testing::_));
  }
  // The list reaches its end despite the failure and is free to run once more.
  EXPECT_THAT(notes(), ElementsAre("done", "done"));
}

using SwitchActionsTest = ButtonTest;

TEST_F(SwitchActionsTest, AMessageSaysWhetherTheRunIsImmediate) {
  LoadButton(R"({"type": "LogMessage", "_message": "here"})");
  Click(true);
  // Click(true) stands for a restore, which runs the list as immediate. LogMessage writes to the
  // same log as the errors.
  EXPECT_THAT(log.TakeErrors(), ElementsAre("here isImmediate=True"));
}

TEST_F(SwitchActionsTest, AShelfHiddenTwiceTakesNothingAndComesBackWithItsCup) {
  const std::string hide = R"({"type": "EnablerDisablerAction", "_objects": {"disableSurfaces": ["shelf/Top"]}})";
  // The shelf is hidden twice but shown once, so hiding must not add up. The entity "both" is
  // listed for disabling and enabling at once, and its components are disabled as well.
  LoadButton(hide + "," + hide + R"(, {"type": "TriggeredDelay", "delay": 3}, {"type": "EnablerDisablerAction",
               "_objects": {"enableSurfaces": ["shelf/Top"], "disableObjects": ["both"], "enableObjects": ["both"],
                            "disableComponents": ["both"]}})",
             {{"shelf", Table({3, -2}, R"({"_disableObjectsVisually": true})")}},
             {{"both", R"({"components": {"BoxCollider": {}}})"}});
  ObjectInit& cup = SpawnThing("cup");
  Drop(cup, {3, 0});
  Click();
  EXPECT_FALSE(cup.entity().activeSelf());
  // Dropped where the hidden shelf is, this cup has to fall through to the floor.
  Drop(SpawnThing("cup"), {3, 0});
  EXPECT_THAT(LoadOf(Object("floor")), testing::Contains("cup"));

  Wait(2);
  EXPECT_TRUE(cup.entity().activeSelf());
  // Enabling wins over disabling for the object itself, while its collider stays off.
  EXPECT_TRUE(Named("both").activeSelf());
  EXPECT_FALSE(Named("both").RequireComponent<Collider>().enabled());
}

TEST_F(SwitchActionsTest, ACurtainCannotBeTappedWhileItChangesItsLook) {
  const std::string look = R"({"components": {"BoxCollider": {}}})";
  LoadButton(R"({"type": "ToggleInteraction", "initialEnabled": ["shut"], "onTapEnabled": ["open"], "delay": 0.5,
                 "colliders": {"defaultColliders": ["shut"], "afterTapColliders": ["open"]}})",
             {}, {{"shut", look}, {"open", look}});
  const auto canBeTapped = [this](const char* name) { return Named(name).RequireComponent<Collider>().enabled(); };

  for (const bool opens : {true, false}) {
    // Opens with an ordinary click and closes with an immediate one. The look takes its 0.5 s to
    // change in both.
    Click(!opens);
    Wait(0.4f);
    // At 0.4 s the old look still shows, but neither collider takes a tap. The change is complete
    // at 0.6 s.
    EXPECT_FALSE(canBeTapped("shut") || canBeTapped("open"));
    EXPECT_EQ(Named("shut").activeSelf(), opens);
    Wait(0.2f);
    EXPECT_EQ(Named("open").activeSelf(), opens);
    EXPECT_EQ(canBeTapped("open"), opens);
    EXPECT_NE(Named("shut").activeSelf(), opens);
    EXPECT_NE(canBeTapped("shut"), opens);
  }
}

TEST_F(SwitchActionsTest, OnlyTheDoorsThatStandOtherwiseAreClickedAndAllAtOnce) {
  // Not passed through FormatText as a format itself, so its braces stand single. It is put in for
  // {0} three times below.
  const std::string leaf = R"({"components": {"BoxCollider": {}, "ClickablePartDoor": {
    "_clickActions": {"type": "Clickable", "actions": [{"type": "Note", "text": "swung", "seconds": 1}]}}}})";
  LoadButton(R"({"type": "ChangeDoorsState", "_ref": "cupboard", "_state": true})",
             {{"cupboard", Thing(R"({"Door": {"_doors": ["A", "B", "C"], "_maybeSurfaceForwarders": []}})",
                                 FormatText(R"({{"components": {{"DoorForwarder": {{}}}},
                                                "children": {{"A": {0}, "B": {0}, "C": {0}}}}})",
                                            leaf))}});
  // Opens B beforehand, and its note is cleared below, so that only A and C are left to swing.
  PropertyOf<Door>("cupboard").initDoors()[1]->Start(commonArgs(), false);
  Wait(1.1f);
  notes().clear();
  Click();
  Wait(1.1f);
  // Two swings of a second each fit into 1.1 s only if they run together. One after the other they
  // would take 2 s, and "done" would be missing.
  EXPECT_THAT(notes(), ElementsAre("swung", "swung", "done"));
  for (const auto& door : PropertyOf<Door>("cupboard").initDoors()) EXPECT_TRUE(door->IsOpened().value());
}

class RemoteSwitchTest : public ButtonTest {
 protected:
  void LoadLamp(std::string_view actions) {
    LoadButton(actions, {{"lamp", Thing(R"({"ToggleClickable": {"actions": [{"type": "Note", "text": "on"}],
                                            "_backwardActions": [{"type": "Note", "text": "off"}]}})",
                                        R"({"components": {"ToggleClickableForwarder": {}}})")}});
  }

  ToggleClickable& lamp() const { return PropertyOf<ToggleClickable>("lamp"); }
};

TEST_F(RemoteSwitchTest, AToggleRunsAListOnlyForAChangeThatIsAllowed) {
  // The lamp starts off, so switching it off does nothing. Then it goes on and off, is disabled,
  // and the last toggle is refused, which leaves just "on" and "off".
  LoadLamp(R"({"type": "ChangeToggleClickableState", "_ref": "lamp", "_state": false},
              {"type": "ChangeToggleClickableState", "_ref": "lamp", "_state": true},
              {"type": "ToggleToggleClickableState", "_ref": "lamp"},
              {"type": "EnableDisableToggleClickable", "_ref": "lamp", "_state": false},
              {"type": "ToggleToggleClickableState", "_ref": "lamp"})");
  Click();
  Wait(0.5f);
  EXPECT_THAT(notes(), ElementsAre("on", "off", "done"));
}

TEST_F(RemoteSwitchTest, ARetrySwitchesABusyToggleButNeverAwayFromTheWantedState) {
  LoadLamp(R"({"type": "ChangeToggleClickableState", "_ref": "lamp", "_state": true, "_isNonSkippable": false})");
  for (const bool getsThereMeanwhile : {false, true}) {
    // Puts the lamp back to off at the start of each round; the second round finds it on from the
    // first.
    static_cast<void>(lamp().ChangeStateTo(false, commonArgs(), true));
    lamp().SetCanBeClicked(false);
    Click();
    // The toggle refuses for now, yet the wish is not lost: the action tries again in later steps.
    EXPECT_FALSE(lamp().isOn());
    lamp().SetCanBeClicked(true);
    // In the second round the lamp is on before the retry comes. A retry that merely toggled would
    // turn it off again.
    if (getsThereMeanwhile) static_cast<void>(lamp().ChangeStateTo(true, commonArgs(), true));
    Step(3);
    EXPECT_TRUE(lamp().isOn());
  }
}

TEST_F(RemoteSwitchTest, AnObjectThatCanAlsoBeDraggedIsSwitchedByItsDraggableToggle) {
  LoadButton(R"({"type": "ToggleToggleClickableState", "_ref": "torch"})",
             {{"torch", Thing(R"({"ToggleClickable": {"actions": [{"type": "Note", "text": "plain"}]},
                                 "ToggleClickDraggable": {"_draggable": {"draggingTransform": ".", "fallSettings": {},
                                   "_offsetSettings": {}},
                                   "_clickable": {"actions": [{"type": "Note", "text": "draggable"}]}}})",
                              R"({"components": {"ToggleClickableForwarder": {}}})")}});
  Click();
  Wait(0.5f);
  // Both toggles have a list of their own, and the one note shows that the plain toggle was passed
  // over.
  EXPECT_THAT(notes(), ElementsAre("draggable", "done"));
}

/// Holds a pair of lists.
class Pair final : public Component {
 public:
  // Reads the lists straight from the fields of the component, so _forward stands directly under
  // "Pair".
  void Describe(Fields& fields) override { actions.Describe(fields); }

  TriggeredToggleableActions actions;
};

TEST_F(SwitchActionsTest, APairRefusesWhileAListPlaysAndFlipsEvenToAnEmptyList) {
  types().AddComponents<Pair>();
  Load();
  auto& pair = Build(R"({"components": {"Pair": {"_forward": [{"type": "Note", "text": "on", "seconds": 1}]}}})")
                   .RequireComponent<Pair>()
                   .actions;
  pair.Initialize(audio);
  // The task is dropped because the run goes on without it. A refusal shows in isOn and in the
  // notes.
  const auto switchTo = [&](bool on) { static_cast<void>(pair.InvokeSpecificAction(on, commonArgs(), false)); };
  // The pair is already off, so nothing changes.
  switchTo(false);
  EXPECT_FALSE(pair.isOn());
  switchTo(true);
  // Refused, as the forward list still has its second to play. The same call succeeds after the
  // wait.
  switchTo(false);
  EXPECT_TRUE(pair.isOn());
  Wait(1.1f);
  switchTo(false);
  // No backward list was given, but the state changes all the same.
  EXPECT_FALSE(pair.isOn());
  EXPECT_THAT(notes(), ElementsAre("on"));
}

}  // namespace
}  // namespace Vozira
