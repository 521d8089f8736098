/*
 * Holds the colour tests and the layer arithmetic behind a glass's contents. CreateNonZeroState
 * packs a list of drinks into the three layers and FillList reads them back in the same order,
 * bottom first. The fill amount and the shader values are worked out from those layers at each
 * call, so there is no second copy to keep in step.
 */
#include "game/liquids/liquid_state.h"

#include "core/text.h"

namespace Vozira {
namespace {

/// Below this squared distance of their channels two colours are one drink.
constexpr float kSameColorDistance = 9.99999944e-11f;

float SquaredDistance(const Color& a, const Color& b) {
  const Color d = a - b;
  // Alpha counts like the other channels, so a clear difference in opacity alone makes two drinks.
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace

bool IsAboutEqual(float a, float b) { return Approximately(a, b); }

bool IsAboutZero(float value) { return IsAboutEqual(value, 0); }

bool IsSameDrinkColor(const Color& a, const Color& b) { return SquaredDistance(a, b) < kSameColorDistance; }

std::string DrinkState::ToString() const {
  return "DrinkState(color: " + color.ToString() + ", percentage: " + ToText(percentage) + ")";
}

std::string FloaterState::ToString() const {
  return "FloaterState(floaterName: " + floaterName + ", percentage: " + ToText(percentage) + ")";
}

LiquidsState LiquidsState::CreateNonZeroState(const std::vector<DrinkState>& drinks) {
  LiquidsState state;
  Option<DrinkState>* slots[] = {&state.drink1, &state.drink2, &state.drink3};
  std::size_t filled = 0;
  for (const DrinkState& drink : drinks) {
    // Skipping before a slot is taken closes gaps: of 0.3, 0 and 0.2 the last lands in drink2, so
    // no layer stands above an absent one.
    if (IsAboutZero(drink.percentage)) continue;
    if (filled == std::size(slots)) break;
    *slots[filled++] = drink;
  }
  return state;
}

void LiquidsState::FillList(std::vector<DrinkState>& drinks) const {
  for (const Option<DrinkState>* slot : {&drink1, &drink2, &drink3}) {
    if (*slot) drinks.push_back(**slot);
  }
}

std::vector<DrinkState> LiquidsState::AllDrinks() const {
  std::vector<DrinkState> drinks;
  FillList(drinks);
  return drinks;
}

float LiquidsState::fillAmount() const {
  float amount = 0;
  for (const Option<DrinkState>* slot : {&drink1, &drink2, &drink3}) {
    if (*slot) amount += (*slot)->percentage;
  }
  return amount;
}

Color LiquidsState::topColor() const {
  if (drink3) return drink3->color;
  if (drink2) return drink2->color;
  if (drink1) return drink1->color;
  return Color::kClear;
}

Color LiquidsState::color1ForShader() const { return drink1 ? drink1->color : Color::kClear; }

Color LiquidsState::color2ForShader() const {
  // With two drinks the middle of the glass shows them mixing.
  if (drink3) return drink2.GetOrDefault().color;
  if (drink2) return (drink1.GetOrDefault().color + drink2->color) * 0.5f;
  return color1ForShader();
}

float LiquidsState::fill1ForShader() const {
  const float bottom = drink1.GetOrDefault().percentage;
  // Three drinks of 0.2, 0.3 and 0.5 give lower = 0.5 and a fill of 1, so the result is 0.5 / 1 *
  // 0.5 = 0.25.
  if (!drink3) return bottom;
  const float lower = bottom + drink2.GetOrDefault().percentage;
  return lower / fillAmount() * lower;
}

std::string LiquidsState::ToString() const {
  return "LiquidsState(drink1: " + drink1.ToString() + ", drink2: " + drink2.ToString() +
         ", drink3: " + drink3.ToString() + ")";
}

// The bottom layer answers for all drinks, since no other is there without it.
bool LiquidState::hasSomethingInIt() const { return liquids.drink1.isSome() || (floater && floater->percentage > 0); }

std::string LiquidState::ToString() const {
  return "State(liquids: " + liquids.ToString() + ", floater: " + floater.ToString() + ")";
}

}  // namespace Vozira
