/*
 * Checks how a doll's diseases are drawn, what cures them and how tools are tracked in the head
 * zone. EnterWith writes the disease entries into her template before she is loaded, after which a
 * draw can be started and her hands or clothes changed. The notes "hurts" and "healed" come from
 * the forward and backward actions for BrokenLeftArm, so their order shows that both ran.
 */
#include "game/characters/doll_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr std::string_view kBrokenArm = R"({"_symptoms": {"_limbDiseaseIndicator": "BrokenLeftArm"},
  "_cure": {"type": "DiseaseCureCastArm", "_isLeftHand": true}})";

class DiseasesTest : public DollTest {
 protected:
  DiseasesTest() {
    AddHeld("cast", R"([{"_holdingHand": "Left"}, {"_holdingHand": "Right"}])", R"("_handHeldType": "Glove")",
            R"("CuringItem": {})");
    AddHeld("crutch", kInOneHand, "", R"("CuringItem": {})");
    AddGarment("shirt", R"("Top")", R"({"_healsSelectedDiseases": ["BrokenLeftArm"]})");
  }

  // The text is pasted between the brackets of a JSON array: entries are parted by commas, and ""
  // gives an empty catalog.
  void EnterWith(std::string_view diseases) {
    Enter(DescriptionPatch(
        R"({"_characterDiseasesController": {"_specialObjectsForDiseases": {"BrokenLeftArm": {"_toggleableActions": {
      "_forward": [{"type": "Note", "text": "hurts", "seconds": 0.2}], "_backward": [{"type": "Note", "text": "healed"}]}}},
      "_diseases": {"_diseaseData": [)" +
        std::string(diseases) + "]}}}"));
  }

  DiseasesController& diseases() const { return Deref(doll().diseasesController()); }

  // With a single entry the draw is certain. The right thing in the wrong hand and the wrong thing
  // in the left hand must both leave her ill before the last Give cures her.
  void ExpectCuredOnlyBy(std::string_view cure, std::string_view other) {
    diseases().StartRandomDisease();
    Give(cure, kRightHand);
    Give(other, kLeftHand);
    EXPECT_TRUE(diseases().currentDisease());
    Give(cure, kLeftHand);
    EXPECT_FALSE(diseases().currentDisease());
  }
};

TEST_F(DiseasesTest, ACastOnThatArmCuresIt) {
  EnterWith(kBrokenArm);
  ExpectCuredOnlyBy("cast", "crutch");
  Wait(0.1f);
  EXPECT_THAT(notes(), ElementsAre("hurts", "healed"));
}

TEST_F(DiseasesTest, ACrutchOnThatSideCuresALeg) {
  EnterWith(R"({"_cure": {"type": "DiseaseCureCastLeg", "_isLeftLeg": true}})");
  ExpectCuredOnlyBy("crutch", "cast");
}

TEST_F(DiseasesTest, ACureThatHoldsAlreadyEndsItAtOnce) {
  EnterWith(kBrokenArm);
  Give("shirt", {0, -3.6f});
  diseases().StartRandomDisease();
  EXPECT_FALSE(diseases().currentDisease());
  // "hurts" lasts 0.2 seconds, so the wait covers it even though the disease is over already.
  Wait(0.5f);
  EXPECT_THAT(notes(), ElementsAre("hurts", "healed"));
}

TEST_F(DiseasesTest, DiseasesAreDrawnByWeight) {
  EnterWith(R"({"_weight": 1}, {"_weight": 3}, {"_weight": 0})");
  std::map<float, int> counts;
  for (int draw = 0; draw < 1000; ++draw) {
    diseases().StartRandomDisease();
    ++counts[diseases().currentDisease()->weight];
  }
  EXPECT_EQ(counts[0], 0);
  // Weight 3 of a total of 4 gives 750 of 1000 draws; the standard deviation is about 14, so 100
  // leaves ample room for chance.
  EXPECT_NEAR(counts[3], 750, 100);
}

TEST_F(DiseasesTest, AnEmptyCatalogStartsNothing) {
  EnterWith("");
  diseases().StartRandomDisease();
  EXPECT_THAT(log.TakeErrors(), SizeIs(1));
}

TEST_F(DiseasesTest, TheHeadIsAZoneForTools) {
  AddThing("spray", DraggableWith(R"("ZoneEntering": {"_zoneData": [{"_zones": ["C"],
    "_actionsOnEnter": [{"type": "Note", "text": "sprays"}], "_actionsOnLeave": [{"type": "Note", "text": "stops"}]}]})"));
  EnterWith(R"({"_cure": {"type": "DiseaseCureNasalSpray", "_zoneType": ["C"]}})");
  // No disease is started: the zone tracks things regardless.
  Offer("spray", kHead);
  EXPECT_THAT(diseases().currentObjectsInHeadZone().value(), SizeIs(1));
  Lift();
  Wait(0.1f);
  EXPECT_THAT(diseases().currentObjectsInHeadZone().value(), IsEmpty());
  EXPECT_THAT(notes(), ElementsAre("sprays", "stops"));
}

}  // namespace
}  // namespace Vozira
