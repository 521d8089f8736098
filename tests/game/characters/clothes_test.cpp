/*
 * Checks what a doll wears as garments are put on, swapped, saved and restored. Each test loads
 * her through Enter or EnterDressed, acts by dropping garments on her or by calling her directly,
 * and reads the result through Outfit, which samples one part for each of the slots Top, Bottom
 * and Shoes. "under" there means that nothing covers the undergarment.
 */
#include "game/characters/clothing.h"
#include "game/characters/doll_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Vector2 kLegs{0, -3.6f};

class ClothesTest : public DollTest {
 protected:
  ClothesTest() {
    // The shirt has the flag as well, so that OnlyTrousersGoOverShoes can show that a top with it
    // leaves the order alone.
    AddGarment("shirt", R"("Top")", R"({"_pantsOnTopOfShoes": true})");
    AddGarment("trousers", R"("Bottom")", R"({"_pantsOnTopOfShoes": true})");
    AddGarment("dress", R"(["Top", "Bottom"])");
    AddGarment("shoes", R"("Shoes")");
  }

  void EnterDressed() { Enter(DescriptionPatch(R"({"_defaultClothes": ["things/shirt", "things/trousers"]})")); }
  std::vector<std::string> Outfit() const { return {WornOn("Pelvis"), WornOn("LLeg2"), WornOn("RLeg3A")}; }
};

TEST_F(ClothesTest, WhatIsInTheWayComesOff) {
  EnterDressed();
  EXPECT_THAT(Outfit(), ElementsAre("shirt", "trousers", "under"));

  const Vector2 feet = doll().sortingPosition();
  ASSERT_TRUE(doll().AddClothing(Deref(SpawnThing("dress").GetProperty<ClothingInit>())));
  // The dress fills both slots, so both garments must come off, each as a thing near her feet.
  for (const char* name : {"shirt", "trousers"}) {
    ASSERT_THAT(Things(name), SizeIs(1));
    EXPECT_NEAR(Object(name).position().x, feet.x, 0.25f);
    EXPECT_FLOAT_EQ(Object(name).position().y, feet.y - 0.5f);
  }
  Wait(1.5f);
  EXPECT_TRUE(Object("trousers").IsSnappedToSurface());
  EXPECT_THAT(Things("dress"), IsEmpty());
  EXPECT_THAT(Outfit(), ElementsAre("dress", "dress", "under"));
  EXPECT_THAT(audio.played, ElementsAre("rustle.wav", "Positive.wav"));

  Give("shirt", kLegs);
  // The dress leaves as a whole: the shirt needs only Top, yet Bottom falls back to the
  // undergarment.
  EXPECT_THAT(Outfit(), ElementsAre("shirt", "under", "under"));
  EXPECT_THAT(Things("dress"), SizeIs(1));
}

TEST_F(ClothesTest, OnlyTrousersGoOverShoes) {
  Enter();
  // A smaller z is nearer the viewer.
  const auto areShoesInFront = [this] { return Part("LLeg3A").position().z < Part("LLeg2").position().z; };
  Give("shirt", kLegs);
  EXPECT_TRUE(areShoesInFront());
  Give("trousers", kLegs);
  EXPECT_FALSE(areShoesInFront());
}

TEST_F(ClothesTest, TheSaveHoldsOverTheDefaults) {
  EnterDressed();
  Give("dress", kLegs);
  Give("shoes", kLegs);
  Wait(1.5f);
  const Vector3 lying = Object("shirt").position();
  Restart();
  EXPECT_THAT(Outfit(), ElementsAre("dress", "dress", "shoes"));
  EXPECT_EQ(Vector2(Object("shirt").position()), Vector2(lying));
  // The dress fills two slots but is written once.
  EXPECT_THAT(WriteRecord(doll().CreateSaveData()),
              HasSubstr(R"("cl":[{"v":"things/dress.json"},{"v":"things/shoes.json"}])"));
}

TEST_F(ClothesTest, AGarmentThatIsGoneIsSkipped) {
  Enter();
  auto record = std::make_shared<Character::SaveData>(doll().CreateSaveData()->As<Character::SaveData>());
  // The lost garment stands first, so the shoes show that loading goes on past it.
  record->appliedClothes = {{AddressOf("gone")}, {AddressOf("shoes")}};
  SaveFiles save;
  save.mainSave.saveDatas.push_back(record);
  Load(Room(), save);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("gone")));
  EXPECT_THAT(Outfit(), ElementsAre("under", "under", "shoes"));
}

TEST_F(ClothesTest, AGarmentOfTheSceneChangesNothing) {
  Enter(DescriptionPatch(R"({"_defaultClothes": ["things/shirt"]})"),
        {{"exhibit", R"({"extends": "things/dress", "position": [5, 0]})"}});
  Drop(Object("exhibit"), kLegs);
  EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("This should never happen!")));
  EXPECT_THAT(Outfit(), ElementsAre("shirt", "under", "under"));
  EXPECT_TRUE(Object("exhibit").IsSnappedToSurface());
}

}  // namespace
}  // namespace Vozira
