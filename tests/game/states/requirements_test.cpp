/*
 * Tests the requirements, which judge facts about an object in two ways: followed by a controller
 * that retests as the facts change, or sampled when a list is asked. A Reporter state notes "yes"
 * or "no" at a retest, with "!" when the verdict is immediate. LoadWatcher gives a lamp such a
 * state, the tests change the facts around it, and the notes show both the verdicts and the number
 * of retests. Lists are also parsed and asked directly, without a controller.
 */
#include "game/states/requirements.h"

#include "game/states/click_draggable.h"
#include "game/states/conditions_samplable.h"
#include "states_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RequirementsTest : public StatesTest {
 protected:
  // Empty text gives an empty list, while "null" gives a list with a null item, which is refused
  // with a ContentError.
  static RequirementList Parse(std::string_view items) {
    return StoredValue::Parse(FormatText("[{}]", items)).As<RequirementList>();
  }

  void LoadWatcher(std::string_view requirement, std::string_view otherProperties = "", SceneObjects others = {}) {
    others.emplace_back("lamp", Thing(ToggleWith(Reporter(requirement), otherProperties), R"({"position": [3, -4]})"));
    Load(Room(std::move(others)));
  }
};

// The cup is the object judged. It is snapped to the plate and not to a surface, so the plain
// surface requirement fails, whereas the chain goes on from the plate to the table of type B. For
// the same reason the chain does not count as snapped to something: the plate at its end lies on a
// surface.
TEST_F(RequirementsTest, EachKindJudgesItsFactAlikeWhenFollowedAndWhenSampled) {
  // A plate lies on a table of type B, and a cup, which holds a peg, is snapped onto the plate.
  const std::vector<std::pair<std::string, bool>> cases{
      {R"("DraggedRequirement")", false},
      {R"("HandHeldRequirement")", false},
      {R"("SnappedToCharacterRequirement")", false},
      {R"("HasSnappedCharacterRequirement")", false},
      {R"("SpecialLocationRequirement")", true},
      {R"({"type": "SpecialLocationRequirement", "_maybeLocation": "GravityChamber"})", false},
      {R"({"type": "IsToggleableEnabledRequirement", "_invert": true})", true},
      {R"({"type": "SomethingSnappedRequirement", "_snapTypes": ["C", "A"]})", true},
      {R"({"type": "SomethingSnappedRequirement", "_snapTypes": ["B"]})", false},
      {R"({"type": "SnappedToSomethingRequirement", "_snapTypes": ["B"]})", true},
      {R"({"type": "SnappedToSomethingRequirement", "_snapTypes": ["B"], "_isBlacklist": true})", false},
      {R"({"type": "SnappedToSomethingRequirement", "_isBlacklist": true})", true},
      {R"({"type": "SnapperChainIsSnappedToSomethingRequirement", "_isBlacklist": true})", false},
      {R"({"type": "SnappedToSurfaceRequirement", "_isBlacklist": true})", false},
      {R"({"type": "SnapperChainIsSnappedToSurfaceRequirement", "_snapTypes": ["B"]})", true},
      {R"({"type": "SnapperChainIsSnappedToSurfaceRequirement", "_snapTypes": ["A"]})", false},
      {R"({"type": "OtherObjectRequirements", "_otherObject": {"scene": "table"}, "_requirements": [
          {"type": "SurfaceHasSomethingSnappedToItRequirement", "_surfaceHasSnappedToIt": true}]})",
       true},
      {R"({"type": "OtherObjectRequirements", "_otherObject": "things/peg", "_requirements": ["DraggedRequirement"]})",
       false}};
  std::vector<std::string> states;
  // One reporter for each case, in the same order, so that the notes can be matched to the cases
  // by position.
  for (const auto& each : cases) states.push_back(Reporter(each.first));
  const std::string parts = FormatText(R"({}, {}, "Snapper": {{"_snapTypes": ["B"]}})", kDraggable, kHook);
  AddThing("plate", "{" + parts + "}");
  AddThing("cup", ToggleWith(JoinText(states), parts + R"(, "HandHeld": {})"));
  Load(Room({{"table", Table({3, -2}, R"({"_surfaceTypes": ["B"]})")}}));

  ObjectInit& cup = SpawnThing("cup");
  SnapInto(SpawnThing("plate"), cup);
  SnapInto(cup, SpawnThing("peg"));
  // Comes last so that the final retest sees the complete chain from peg to table.
  PropertyOf<Surface>("table").SnapSomethingToIt(Object("plate"), true);

  // With fewer notes than cases, the iterator below would point before the beginning.
  ASSERT_GE(notes().size(), cases.size());
  // The set-up steps leave notes of their own. The tail, one note for each case, holds the
  // verdicts of the last retest.
  auto note = notes().end() - std::ssize(cases);
  for (const auto& [requirement, isMet] : cases) {
    // Compares the beginning alone, as an immediate verdict adds "!".
    EXPECT_EQ(note++->starts_with("yes"), isMet) << requirement;
    EXPECT_EQ(Parse(requirement).IsMetBy(cup), isMet) << requirement;
  }
}

TEST_F(RequirementsTest, AListStopsAtItsVerdictAndIsImmediateIfAnyFactOnTheWayWas) {
  Load();
  // Not being dragged is a fact from the start; being in the house never counts as one.
  ConditionsSamplable peg(SpawnThing("peg"));
  const std::string unmet = R"("DraggedRequirement")";
  const std::string met = R"("SpecialLocationRequirement")";
  const auto test = [&](const std::string& items, bool useOr) {
    const Verdict verdict = Parse(items).Test(peg, useOr);
    return std::pair(verdict.isMet, verdict.isImmediately);
  };
  // With nothing to test, "and" is met and "or" is not, and neither is immediate.
  EXPECT_EQ(test("", false), std::pair(true, false));
  EXPECT_EQ(test("", true), std::pair(false, false));
  // The unmet item is immediate and is passed on the way to the met one, so its mark carries over.
  // In the reverse order the list stops at the met item and never reaches that mark.
  EXPECT_EQ(test(unmet + "," + met, true), std::pair(true, true));
  EXPECT_EQ(test(met + "," + unmet, true), std::pair(true, false));
  EXPECT_FALSE(test(met + "," + unmet, false).first);
  EXPECT_THROW(Parse("null"), ContentError);
}

TEST_F(RequirementsTest, AMissingPropertyMeetsNothingAndIsLoggedOnceWhenItIsAskedFor) {
  // The toggle comes first and is off, so the list stops before it needs the Snapper that the lamp
  // lacks. That is why the load logs nothing.
  LoadWatcher(R"("IsToggleableEnabledRequirement", {"type": "SnappedToSomethingRequirement", "_isBlacklist": true})");
  EXPECT_THAT(log.TakeErrors(), IsEmpty());
  for (const bool on : {true, false, true}) Switch(on);
  // The list gets to the missing Snapper at both switches to on, yet there is one error. The
  // blacklist does not turn a missing property into a met requirement.
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Property of type Snapper not found for ObjectStateController")));
  EXPECT_THAT(notes(), ElementsAre("no!", "no", "no", "no"));
}

// The error names the property that a designer would add to the object.
TEST_F(RequirementsTest, AMissingPropertyIsNamedAsADesignerAddsIt) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"HasLiquidRequirement", "LiquidContainer"},
      {"DoorIsOpenRequirement", "Door"},
      {"HandHeldRequirement", "HandHeld"},
  };
  for (const auto& [requirement, property] : cases) {
    SCOPED_TRACE(requirement);
    LoadWatcher(FormatText(R"("IsToggleableEnabledRequirement", "{}")", requirement));
    // As above, the second requirement is not asked until the toggle is on, so the error appears
    // here.
    Switch(true);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(FormatText(
                                      "Property of type {} not found for ObjectStateController placed in", property))));
    Unload();
  }
}

// An object without a toggle of its own is switched by the toggle of its draggable toggle. A burner's knob does not
// count: see the food tests.
TEST_F(RequirementsTest, TheOwnToggleOfAnObjectWithoutOneIsThatOfItsDraggableToggle) {
  AddThing("torch", R"({"ToggleClickDraggable": {"_draggable": {"draggingTransform": ".", "fallSettings": {},
    "_offsetSettings": {}}, "_clickable": {}}, "ObjectStateController": {"_states": [)" +
                        Reporter(R"("IsToggleableEnabledRequirement")") + "]}}");
  Load(Room({}));
  ObjectInit& torch = SpawnThing("torch");
  EXPECT_THAT(TakeNotes(), ElementsAre("no!"));
  // The torch has no ToggleClickable, so the switch goes through the toggle inside its
  // ToggleClickDraggable.
  static_cast<void>(Deref(torch.GetProperty<ToggleClickDraggable>()).toggle().ChangeStateTo(true, commonArgs(), false));
  EXPECT_THAT(TakeNotes(), ElementsAre("yes"));
}

TEST_F(RequirementsTest, FollowsEveryObjectOfATemplateAsTheyComeChangeAndGo) {
  AddThing("torch", R"({"ToggleClickable": {}})");
  LoadWatcher(R"({"type": "OtherObjectRequirements", "_otherObject": "things/torch",
                  "_requirements": ["IsToggleableEnabledRequirement"]})");
  ObjectInit& first = SpawnThing("torch");
  ObjectInit& second = SpawnThing("torch");
  SpawnThing("peg");
  // The first verdict comes before there is a torch. Each torch that appears then causes a retest,
  // and the peg, being of another template, causes none.
  EXPECT_THAT(TakeNotes(), ElementsAre("no!", "no", "no"));

  static_cast<void>(second.GetProperty<ToggleClickable>()->InvokeAction(commonArgs(), {}));
  // A change to the first torch also causes a retest. It is still off, but one lit torch is enough
  // for "yes".
  first.maybeSpecialLocationRx().Set(ItemPositionRuntime(StaticObjectId{"chamber"}));
  EXPECT_THAT(TakeNotes(), ElementsAre("yes", "yes"));

  // Removes the lit torch, which leaves the unlit one and turns the verdict to "no".
  second.entity().Destroy();
  Step();
  EXPECT_THAT(TakeNotes(), ElementsAre("no"));
}

TEST_F(RequirementsTest, OnlyTheListedThingsCountAsHovering) {
  AddThing("cup", DraggableWith());
  LoadWatcher(R"({"type": "IsHoveredByRequirement", "_items": ["things/peg"]})");
  for (const char* name : {"cup", "peg"}) {
    ObjectInit& thing = SpawnThing(name, {-3, -4, 0});
    Wait(0.1f);
    // Brings the thing close to the lamp at (3, -4); the next hold takes it away again. The cup
    // adds no note on this path, so "yes" and "no" both come from the peg.
    Carry(thing, {3, -3.8f});
    HoldAt({-7, 0});
    Lift();
    Wait(1.5f);
  }
  EXPECT_THAT(notes(), ElementsAre("no!", "yes", "no"));
}

}  // namespace
}  // namespace Vozira
