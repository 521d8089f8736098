/*
 * Moves a tool in and out of zones and checks which entry of its `ZoneEntering` answers, with
 * which part of the tool, and when its delayed effects run. `LoadTool` splices a test's entries
 * into a tool that has a body and a child "Tip". Zones are entered by direct calls, without
 * colliders, and the actions show themselves through `notes()` and `audio.played`.
 */
#include "game/interaction/zone_entering.h"

#include "game/interaction/interaction_zone.h"
#include "game/interaction/trigger_forwarder.h"
#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One marker for each letter, in order and with repeats kept: "AB" gives A, then B.
ZoneTypes Zones(std::string_view letters) {
  ZoneTypes types;
  for (const char letter : letters) types.push_back(Marker<ZoneTypeObject>::Named({&letter, 1}));
  return types;
}

class ZoneEnteringTest : public GameTest {
 protected:
  // `entries` is the text of a whole JSON array. The tool's `InteractionZone` is tied to "Tip" for
  // the test that compares both sides.
  ZoneEntering& LoadTool(std::string entries) {
    Load({{"tool", Thing(R"({"ZoneEntering": {"_zoneData": )" + entries + R"(},
                             "InteractionZone": {"_specificTriggerForwarder": "Tip"}})",
                         R"({"children": {"Tip": {"components": {"TriggerForwarder": {}}}}})")}});
    return PropertyOf<ZoneEntering>("tool");
  }

  // `moreFields` lands inside the delayed effect, right after its `_actions`, and so has to begin
  // with a comma.
  ZoneEntering& LoadSlowTool(std::string moreFields = "") {
    return LoadTool(R"([{"_zones": ["A"], "_delayedEnterEffects": [
      {"_delay": 2, "_actions": [{"type": "Note", "text": "done"}])" +
                    moreFields + "}]}]");
  }
};

TEST_F(ZoneEnteringTest, TheFirstMatchingEntryAnswersEachRealChange) {
  ZoneEntering& tool = LoadTool(R"([
    {"_zones": ["A"], "_soundForZone": {"_sound": "in.wav"},
     "_actionsOnEnter": [{"type": "Note", "text": "in"}], "_actionsOnLeave": [{"type": "Note", "text": "out"}]},
    {"_zones": ["B", "A"], "_actionsOnEnter": [{"type": "Note", "text": "second"}]}])");
  const auto current = [&] { return JoinText(tool.zoneCondition().value().currentZones, ""); };
  EXPECT_EQ(tool.GetZoneTypes(), Zones("AB"));

  // Entering A again changes nothing. AB adds B, and the first entry answers once more, as it also
  // lists A; the second never does. C matches no entry but still counts as a current zone.
  tool.EnterZone(Zones("A"));
  tool.EnterZone(Zones("A"));
  tool.EnterZone(Zones("AB"));
  tool.EnterZone(Zones("C"));
  EXPECT_EQ(current(), "ABC");
  tool.LeaveZone(Zones("A"));
  // A has already been left, so this gives no second "out", and B stays among the current zones.
  tool.LeaveZone(Zones("AB"));
  EXPECT_EQ(current(), "BC");
  EXPECT_THAT(notes(), ElementsAre("in", "in", "out"));
  EXPECT_THAT(audio.played, ElementsAre("in.wav", "in.wav"));
}

TEST_F(ZoneEnteringTest, ANamedPartIsTheOnlyOneThatCountsOnEitherSide) {
  const ZoneEntering& tool = LoadTool(R"([{"_zones": ["A"], "_specificTriggerForwarder": "Tip"}, {"_zones": ["B"]}])");
  const auto parts = Object("tool").GetTriggerForwarders();
  // The body's forwarder comes first and the tip's second. An entry that names "Tip" refuses the
  // body, and one that names no part takes the body and refuses the tip.
  const TriggerForwarder &body = *parts[0], &tip = *parts[1];
  EXPECT_TRUE(tool.CanInteractWithZone(Zones("A"), tip, false));
  EXPECT_FALSE(tool.CanInteractWithZone(Zones("A"), body, true));
  EXPECT_TRUE(tool.CanInteractWithZone(Zones("B"), body, true));
  EXPECT_FALSE(tool.CanInteractWithZone(Zones("B"), tip, false));
  EXPECT_FALSE(tool.CanInteractWithZone(Zones("C"), body, true));
  EXPECT_TRUE(PropertyOf<InteractionZone>("tool").CanInteractWithZone(tip, false));
  EXPECT_FALSE(PropertyOf<InteractionZone>("tool").CanInteractWithZone(body, true));
}

TEST_F(ZoneEnteringTest, ADelayedEffectEndsWithItsTool) {
  LoadSlowTool().EnterZone(Zones("A"));
  // The effect is due at 2 seconds. The tool goes at 1, and the wait runs on to 3, past the time
  // when the note would have come.
  Wait(1);
  Spawning::Destroy(Object("tool"));
  Wait(2);
  EXPECT_THAT(notes(), IsEmpty());
}

TEST_F(ZoneEnteringTest, ADelayedEffectCanUseItsToolUp) {
  LoadSlowTool(R"(, "_destroySelfAfterDuration": 0.5)").EnterZone(Zones("A"));
  // A handle, because the object goes during the test: the handle then turns false, where a
  // reference would dangle.
  const Handle<ObjectInit> tool = Object("tool");
  // The note comes at 2 seconds and the shrinking lasts until 2.5. At 2.25 the tool is there but
  // smaller; at 2.55 it is gone.
  Wait(2.25f);
  EXPECT_THAT(notes(), ElementsAre("done"));
  EXPECT_LT(tool->transform().localScale().x, 1);
  Wait(0.3f);
  EXPECT_FALSE(tool);
}

}  // namespace
}  // namespace Vozira
