/*
 * Pours drinks between containers and checks their layers, their saved record and the way they are
 * drawn. A container's `LiquidState` holds up to two drinks here, each with a colour and a share
 * of the glass, and perhaps a floater. Tests set it with `SetState`, change it by carrying a jug
 * over the glass or by `TakeDrink`, and read it back with `state()`. The drawing tests look
 * instead at what the fill type writes to the child sprite: a shader value or the pose of a clip.
 */
#include "game/liquids/liquid_container.h"

#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "engine/system/json.h"
#include "game/liquids/liquid_transfer.h"
#include "game/liquids/register.h"
#include "support/touch_test.h"

namespace Vozira {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0.1f, 0.3f, 0.9f, 1};

/// A glass of kind A that takes from jugs of kind B.
constexpr std::string_view kGlass = R"({"LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "A",
  "_canReceiveFrom": ["B"], "_liquidFillType": {"type": "EmptyLiquidFill"}}})";
// Unlike `kGlass` this has no outer braces, since `DraggableWith` takes it as one more property
// beside the draggable. The two actions leave notes when pouring starts and ends.
constexpr std::string_view kJug = R"("LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "B",
  "_canGiveTo": ["A"], "_liquidFillType": {"type": "EmptyLiquidFill"},
  "_startPouringActions": [{"type": "Note", "text": "glug"}], "_endPouringActions": [{"type": "Note", "text": "done"}]})";

// A single layer with a share of 1, which fills the glass; there is no second layer and no
// floater.
LiquidState Full(Color color) { return {.liquids = {.drink1 = DrinkState{color, 1}}}; }

class LiquidContainerTest : public TouchTest {
 protected:
  // The liquid types are registered before the content that names them is loaded. Each test starts
  // with a glass full of red and has to empty it if it needs room.
  LiquidContainerTest() {
    RegisterLiquids(types());
    AddThing("jug", DraggableWith(kJug));
    Load({{"glass", Thing(kGlass)}});
    glass().SetState(Full(kRed));
  }

  LiquidContainer& glass() const { return PropertyOf<LiquidContainer>("glass"); }
};

TEST_F(LiquidContainerTest, BlueIntoAFullGlassOfRedEndsAsTwoHalvesThatSurviveARestart) {
  ObjectInit& jug = SpawnThing("jug", {3, 0, 0});
  jug.GetProperty<LiquidContainer>()->SetState(Full(kBlue));
  // The jug is held over the glass for 1.2 seconds. The glass was full from the start, so blue can
  // only enter in place of red, and the shares still add up to 1.
  Carry(jug, {0, 0.3f});
  Wait(1.2f);
  Lift();
  // Gives the end of the pouring a frame in which to run, so that "done" is the last note.
  Step();
  const std::vector<DrinkState> layers = glass().state().liquids.AllDrinks();
  // An assertion rather than an expectation, because the lines below index both layers.
  ASSERT_EQ(layers.size(), 2);
  EXPECT_EQ(layers[0].color, kRed);
  EXPECT_NEAR(layers[0].percentage, 0.5f, 0.01f);
  EXPECT_EQ(layers[1].color, kBlue);
  EXPECT_NEAR(layers[1].percentage, 0.5f, 0.01f);
  EXPECT_EQ(notes().front(), "glug");
  EXPECT_EQ(notes().back(), "done");

  const LiquidState before = glass().state();
  Restart();
  EXPECT_EQ(glass().state(), before);
}

TEST_F(LiquidContainerTest, TheRecordNamesEachLayerAndTheFloater) {
  LiquidContainer::SaveData record;
  record.state = {.liquids = {.drink1 = DrinkState{kRed, 0.6f}, .drink2 = DrinkState{kBlue, 0.4f}},
                  .floater = FloaterState{"Ice", 0.3f}};
  Json json;
  // Written and read through a pointer to the base type, so the "t" in the record has to be enough
  // to make a `LiquidContainer::SaveData` again. The cast after reading checks that.
  PropertySaveDataPtr written = std::make_shared<LiquidContainer::SaveData>(record);
  RecordValue::Writing(json).Transfer(written);
  EXPECT_EQ(json.dump(), R"({"t":4,"clr":{"r":1,"g":0,"b":0,"a":1},"lqd":0.6,"clr2":{"r":0.1,"g":0.3,"b":0.9,"a":1},)"
                         R"("lqd2":0.4,"ft":"Ice","ftf":0.3})");

  PropertySaveDataPtr read;
  RecordValue::Reading(json).Transfer(read);
  EXPECT_EQ(std::dynamic_pointer_cast<LiquidContainer::SaveData>(read)->state, record.state);

  // A layer needs both of its keys, and a colour without alpha is clear.
  RecordValue::Reading(Json::parse(R"({"t":4,"lqd":1,"clr2":{"r":1,"g":0,"b":0},"lqd2":0.5})")).Transfer(read);
  // The first layer has a share but no colour, and is dropped. The second has both and is kept,
  // with alpha 0, but alone it does not count as something in the glass.
  const LiquidState partial = std::dynamic_pointer_cast<LiquidContainer::SaveData>(read)->state;
  EXPECT_FALSE(partial.liquids.drink1);
  EXPECT_EQ(partial.liquids.drink2, (DrinkState{{1, 0, 0, 0}, 0.5f}));
  EXPECT_FALSE(partial.hasSomethingInIt());
}

// Poured on, a drink below nothing would drain the glass it goes into and leave that one below nothing too, and a
// floater beyond full would grow in both.
TEST_F(LiquidContainerTest, ASavedShareOutOfItsRangeIsSaidAndReadAsTheNearestWithin) {
  glass().SetState({.liquids = {.drink1 = DrinkState{kRed, 0.5f}, .drink2 = DrinkState{kBlue, 0.5f}},
                    .floater = FloaterState{"Ice", 0.5f}});
  RestartWithRecord("glass", [](Json& record) {
    // The container is the glass's only property, so its record is the first in the list.
    Json& drinks = record["prs"][0];
    drinks["lqd2"] = -0.5;
    drinks["ftf"] = 3;
  });
  EXPECT_THAT(log.TakeErrors(),
              testing::UnorderedElementsAre(testing::HasSubstr("\"lqd2\""), testing::HasSubstr("\"ftf\"")));
  const LiquidState read = glass().state();
  EXPECT_EQ(read.liquids.drink1, (DrinkState{kRed, 0.5f}));
  EXPECT_EQ(read.liquids.drink2, (DrinkState{kBlue, 0}));
  EXPECT_EQ(read.floater, (FloaterState{"Ice", 1}));

  // Pours the state as it was read into an empty glass: with the share -0.5 taken as 0, no layer
  // of the target may end below nothing.
  const LiquidTransfer poured = TransferLiquids(read, {}, 1, false, 0.02f);
  for (const DrinkState& drink : poured.target.liquids.AllDrinks()) EXPECT_GE(drink.percentage, 0);
}

// Below nothing, a speed would pour backwards, out of whatever it is poured into.
TEST_F(LiquidContainerTest, ATransferSpeedBelowNothingIsAContentMistake) {
  AddThing("backwards", R"({"LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "A",
    "_maxTransferSpeed": -1, "_liquidFillType": {"type": "EmptyLiquidFill"}}})");
  // The mistake comes out when the thing is spawned, not when its content is added.
  EXPECT_THAT([this] { SpawnThing("backwards"); },
              testing::ThrowsMessage<Exception>(testing::HasSubstr("`_maxTransferSpeed` must not be negative")));
  log.TakeErrors();
}

TEST_F(LiquidContainerTest, TakingADrinkTellsWhatIsLeftOfTheSource) {
  glass().SetState({});
  // What is left of the source, where 1 means that nothing has been taken yet. The loop stops at
  // the first frame that takes something, and after ten at the latest, so `left` belongs to a
  // single transfer.
  float left = 1;
  for (int frame = 0; frame < 10 && left == 1; ++frame) {
    left = glass().TakeDrink(kBlue, 1, 1);
    Step();
  }
  EXPECT_LT(left, 1);
  EXPECT_EQ(glass().drinkCount(), 1);
  // What the glass gained and what is left make up the whole again, but for a surplus of 0.00001.
  EXPECT_FLOAT_EQ(glass().state().liquids.fillAmount() + left, 1 + 0.00001f);
  glass().SetState(Full(kBlue));
  // A full glass takes none, even of the same colour, and the source keeps its 1.
  EXPECT_EQ(glass().TakeDrink(kBlue, 1, 1), 1);
}

/// A glass whose drink is drawn with the layered shader, so that its surface sways.
class SloshTest : public TouchTest {
 protected:
  SloshTest() {
    RegisterLiquids(types());
    Load({{"glass", Thing(DraggableWith(R"("LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "A",
      "_liquidFillType": {"type": "ShaderLiquidFillV2", "_spritesToColorWithShader": ["Liquid"]}})"),
                          R"({"children": {"Liquid": {"components": {"SpriteRenderer": {}}}}})")}});
    PropertyOf<LiquidContainer>("glass").SetState(Full(kRed));
  }

  // Reads the angle, in radians, that the fill has set on the sprite. It is dereferenced
  // unchecked, so the fill must have set it before the call.
  float rot() const {
    const Entity& liquid = *Object("glass").entity().children().at(0);
    return *liquid.GetComponent<SpriteRenderer>()->overrides().Find<float>("_Rot");
  }
};

TEST_F(SloshTest, ATiltedGlassKeepsItsSurfaceLevelAfterASwingThatDiesDown) {
  // 30 degrees in radians, about 0.524: the surface has to turn by the glass's own angle to look
  // level.
  constexpr float kLevel = 30 * 0.017453292f;
  Object("glass").transform().SetLocalAngle(30);
  Step();
  // The first frame sees the turn, and the surface swings about the level, each swing 0.8 as wide as the last.
  std::vector<float> peaks{0};
  float last = rot() - kLevel;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    const float now = rot() - kLevel;
    // A negative product means that the surface has crossed the level since the last frame, so a
    // new swing begins.
    if (now * last < 0) peaks.push_back(0);
    peaks.back() = std::max(peaks.back(), std::abs(now));
    last = now;
  }
  ASSERT_GE(peaks.size(), 4);
  EXPECT_NEAR(peaks[2] / peaks[1], 0.8f, 0.02f);
  EXPECT_NEAR(peaks[3] / peaks[2], 0.8f, 0.02f);
  EXPECT_NEAR(rot(), kLevel, 0.005f);
}

// Culling switches off what it takes out of view, and the surface sways again once the glass is back.
TEST_F(SloshTest, AGlassThatWasSwitchedOffKeepsItsSurfaceLevel) {
  // Lets the fill run once before the glass is switched off, so that it is interrupted rather than
  // started late.
  Step();
  Object("glass").entity().SetActive(false);
  Step();
  Object("glass").entity().SetActive(true);
  Object("glass").transform().SetLocalAngle(30);
  // Long enough for the swing to die down; only the level at which it settles matters here.
  Wait(10);
  EXPECT_NEAR(rot(), 30 * 0.017453292f, 0.005f);
}

TEST_F(LiquidContainerTest, AFillClipHoldsThePoseOfTheFillHeight) {
  Load({{"bottle", Thing(R"({"LiquidContainer": {"_glassTransform": ".", "_selfContainerType": "A",
    "_liquidFillType": {"type": "AnimationLiquidFill", "_fillAnimation": "Juice", "_spritesToColor": ["Juice"]}}})",
                         R"({"children": {"Juice": {"components": {"SpriteRenderer": {},
    "ClipPlayer": {"clip": {"tracks": {"scale": [[0, [1, 0]], [1, [1, 1]]]}}}}}}})")}});
  const Entity& juice = *Object("bottle").entity().children().at(0);
  PropertyOf<LiquidContainer>("bottle").SetState({.liquids = {.drink1 = DrinkState{kBlue, 0.5f}}});
  // The clip's height equals its time, from 0 to 1, so a fill of 0.5 should hold it at 0.5. Half a
  // second of waiting would show a clip that plays on instead.
  Wait(0.5f);
  EXPECT_FLOAT_EQ(juice.transform().localScale().y, 0.5f);
  EXPECT_EQ(juice.GetComponent<SpriteRenderer>()->color(), kBlue);
  // An empty container goes to the start of the clip, where the height is 0.
  PropertyOf<LiquidContainer>("bottle").SetState({});
  Step();
  EXPECT_EQ(juice.transform().localScale().y, 0);
}

}  // namespace
}  // namespace Vozira
