/*
 * Checks the arithmetic of pouring without a scene: how a glass packs its layers, what values it
 * gives the shader, and how `TransferLiquids` moves drink and floaters in one frame. A transfer
 * returns new states for source and target, so a pour over time means feeding both back in, as
 * `PourUntilSettled` does. Layers run from `drink1` at the bottom to `drink3` at the top, and
 * their amounts are shares of a full glass.
 */
#include "game/liquids/liquid_transfer.h"

#include <gmock/gmock.h>

namespace Vozira {
namespace {

// With 1 as the third argument of `TransferLiquids`, a frame of this length moves 0.02 of a glass.
constexpr float kFrame = 0.02f;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kPink{1, 0.5f, 0.5f, 1};

LiquidState Glass(std::vector<DrinkState> drinks, Option<FloaterState> floater = None) {
  return {.liquids = LiquidsState::CreateNonZeroState(drinks), .floater = std::move(floater)};
}

std::vector<float> Layers(const LiquidState& state) {
  std::vector<float> amounts;
  for (const DrinkState& drink : state.liquids.AllDrinks()) amounts.push_back(drink.percentage);
  return amounts;
}

/// Pours frame by frame, as a drag does, until nothing changes. Gives the frames it took.
int PourUntilSettled(LiquidState& source, LiquidState& target, bool allowSameAgain = false) {
  for (int frame = 0; frame < 10000; ++frame) {
    const LiquidTransfer step = TransferLiquids(source, target, 1, allowSameAgain, kFrame);
    // The check stands before the copying, so the number returned counts the frames that changed
    // the target. A result of -1 means that 10000 frames, 200 seconds of pouring, were not enough.
    if (step.target == target) return frame;
    source = step.source;
    target = step.target;
  }
  return -1;
}

TEST(LiquidStateTest, ShaderValuesFollowTheLayers) {
  const LiquidState empty;
  EXPECT_FALSE(empty.hasSomethingInIt());
  EXPECT_EQ(empty.liquids.topColor(), Color::kClear);
  EXPECT_EQ(empty.liquids.fill1ForShader(), 0);
  EXPECT_TRUE(Glass({}, FloaterState{"Ice", 0.5f}).hasSomethingInIt());
  EXPECT_FALSE(Glass({}, FloaterState{"Ice", 0}).hasSomethingInIt());

  const LiquidState two = Glass({{kRed, 0.25f}, {kBlue, 0.5f}});
  // With two layers the middle colour is an even mix of both, and the second fill is the running
  // sum 0.25 + 0.5 = 0.75.
  EXPECT_EQ(two.liquids.color2ForShader(), (Color{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(two.liquids.color3ForShader(), kBlue);
  EXPECT_EQ(two.liquids.fill1ForShader(), 0.25f);
  EXPECT_EQ(two.liquids.fill2ForShader(), 0.75f);

  const LiquidState three = Glass({{kRed, 0.2f}, {kBlue, 0.3f}, {kGreen, 0.5f}});
  // With three layers the first fill is not the bottom layer's 0.2 but 0.25, half of the 0.5 that
  // the lower two hold, and the middle colour is a drink's own.
  EXPECT_FLOAT_EQ(three.liquids.fill1ForShader(), 0.25f);
  EXPECT_EQ(three.liquids.color2ForShader(), kBlue);
}

TEST(LiquidStateTest, NonZeroStateDropsEmptyLayersAndAFourth) {
  const LiquidsState packed =
      LiquidsState::CreateNonZeroState({{kRed, 0.5f}, {kBlue, 0}, {kGreen, 0.2f}, {kPink, 0.1f}, {kBlue, 0.1f}});
  EXPECT_EQ(packed.drink1, (DrinkState{kRed, 0.5f}));
  EXPECT_EQ(packed.drink2, (DrinkState{kGreen, 0.2f}));
  EXPECT_EQ(packed.drink3, (DrinkState{kPink, 0.1f}));
  EXPECT_EQ(LiquidsState::CreateNonZeroState({}), LiquidsState{});
}

TEST(LiquidTransferTest, OneFrameIntoAnEmptyGlass) {
  const LiquidTransfer step = TransferLiquids(Glass({{kRed, 0.5f}}), {}, 1, false, kFrame);
  // A new layer starts at 0.00001 and then gains the frame's 0.02. The source loses just the 0.02,
  // and with a frame time of 0 the tiny start is all there is.
  EXPECT_FLOAT_EQ(step.target.liquids.drink1->percentage, 0.02001f);
  EXPECT_FLOAT_EQ(step.source.liquids.drink1->percentage, 0.48f);

  const LiquidTransfer still = TransferLiquids(Glass({{kRed, 0.5f}}), {}, 1, false, 0);
  EXPECT_EQ(Layers(still.target), std::vector<float>{0.00001f});
}

TEST(LiquidTransferTest, TheSameDrinkFillsToTheBrim) {
  LiquidState jug = Glass({{kRed, 1}});
  LiquidState glass = Glass({{kRed, 0.5f}});
  PourUntilSettled(jug, glass);
  EXPECT_EQ(Layers(glass), std::vector<float>{1});
  EXPECT_FLOAT_EQ(jug.liquids.fillAmount(), 0.5f);
}

TEST(LiquidTransferTest, ANewDrinkOnAFullGlassMakesEqualLayersAtHalfSpeed) {
  LiquidState jug = Glass({{kBlue, 1}});
  LiquidState glass = Glass({{kRed, 1}});
  const int frames = PourUntilSettled(jug, glass);
  // The new layer gains 0.5 in about 50 frames, 0.01 each, where free space would take 0.02 a
  // frame.
  EXPECT_NEAR(frames * kFrame, 1, 0.05f);
  ASSERT_EQ(glass.liquids.AllDrinks().size(), 2);
  EXPECT_EQ(glass.liquids.drink1->color, kRed);
  EXPECT_NEAR(glass.liquids.drink1->percentage, 0.5f, 0.01f);
  EXPECT_EQ(glass.liquids.drink2->color, kBlue);
  EXPECT_NEAR(glass.liquids.drink2->percentage, 0.5f, 0.01f);
}

TEST(LiquidTransferTest, ANewDrinkFillsTheFreeSpaceWithoutPushing) {
  LiquidState jug = Glass({{kBlue, 1}});
  LiquidState glass = Glass({{kRed, 0.2f}});
  PourUntilSettled(jug, glass);
  EXPECT_FLOAT_EQ(glass.liquids.drink1->percentage, 0.2f);
  EXPECT_NEAR(glass.liquids.drink2->percentage, 0.8f, 1e-4f);
}

TEST(LiquidTransferTest, AThirdDrinkMakesThirdsAndAFourthPushesOutTheBottom) {
  LiquidState jug = Glass({{kGreen, 1}});
  LiquidState glass = Glass({{kRed, 0.5f}, {kBlue, 0.5f}});
  PourUntilSettled(jug, glass);
  for (const float amount : Layers(glass)) EXPECT_NEAR(amount, 1.f / 3, 0.01f);

  const LiquidTransfer step = TransferLiquids(Glass({{kPink, 1}}), glass, 1, false, kFrame);
  const std::vector<DrinkState> layers = step.target.liquids.AllDrinks();
  ASSERT_EQ(layers.size(), 3);
  // Red is gone after a single frame although it still held about a third, because a glass has no
  // fourth layer.
  EXPECT_EQ(layers[0].color, kBlue);
  EXPECT_EQ(layers[2].color, kPink);
}

TEST(LiquidTransferTest, FillingTheSameDrinkAgainPushesOutTheOthers) {
  LiquidState machine = Glass({{kRed, 1}});
  LiquidState glass = Glass({{kBlue, 0.5f}, {kRed, 0.5f}});
  for (int frame = 0; frame < 1000; ++frame) {
    // The source is not fed back, so it stays full like a machine that never runs dry.
    const LiquidTransfer step = TransferLiquids(machine, glass, 1, true, kFrame);
    if (step.target == glass) break;
    glass = step.target;
  }
  EXPECT_EQ(glass.liquids.AllDrinks(), (std::vector<DrinkState>{DrinkState{kRed, 1}}));
}

TEST(LiquidTransferTest, FloatersFillTheirOwnKindAndReplaceAnother) {
  const LiquidState ice = Glass({}, FloaterState{"Ice", 1});
  const LiquidTransfer intoBubbles = TransferLiquids(ice, Glass({}, FloaterState{"Bubbles", 0.9f}), 1, false, kFrame);
  // Another kind of floater is not mixed in: the 0.9 of bubbles vanish at once and ice starts from
  // 0.
  EXPECT_EQ(intoBubbles.target.floater, (FloaterState{"Ice", kFrame}));
  EXPECT_EQ(intoBubbles.source.floater, (FloaterState{"Ice", 1 - kFrame}));

  const LiquidTransfer intoIce = TransferLiquids(ice, Glass({}, FloaterState{"Ice", 0.99f}), 1, false, kFrame);
  // 0.99 + 0.02 would be 1.01, so the amount is capped at 1.
  EXPECT_FLOAT_EQ(intoIce.target.floater->percentage, 1);
}

}  // namespace
}  // namespace Vozira
