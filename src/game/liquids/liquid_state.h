// What a glass holds: up to three drinks in layers, and one kind of thing that floats in them.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "core/option.h"

namespace Vozira {

/// One layer of drink. Its colour is all that tells one drink from another.
struct DrinkState {
  Color color;
  float percentage = 0;  ///< Share of the container, 1 for all of it.

  bool operator==(const DrinkState&) const = default;
  std::string ToString() const;
};

/// Ice, bubbles and the like.
struct FloaterState {
  std::string floaterName;  ///< The name of its `FloatersInLiquidType`.
  float percentage = 0;     ///< 1 is full.

  bool operator==(const FloaterState&) const = default;
  std::string ToString() const;
};

/// The drinks, from the bottom. A layer is there only when the one below it is.
struct LiquidsState {
  /// The drinks of the list that are not about empty, in order; a fourth and later ones are left out.
  static LiquidsState CreateNonZeroState(const std::vector<DrinkState>& drinks);

  Option<DrinkState> drink1;
  Option<DrinkState> drink2;
  Option<DrinkState> drink3;

  /// Appends the drinks that are there, from the bottom.
  void FillList(std::vector<DrinkState>& drinks) const;
  std::vector<DrinkState> AllDrinks() const;
  /// The floater does not count.
  float fillAmount() const;
  /// Clear when there is no drink.
  Color topColor() const;

  // What the layered liquid shader draws.
  Color color1ForShader() const;
  Color color2ForShader() const;
  Color color3ForShader() const { return topColor(); }
  float fill1ForShader() const;
  float fill2ForShader() const { return fillAmount(); }

  bool operator==(const LiquidsState&) const = default;
  std::string ToString() const;
};

/// All that a liquid container holds. The default is empty.
struct LiquidState {
  LiquidsState liquids;
  Option<FloaterState> floater;

  /// A drink, or something that floats.
  bool hasSomethingInIt() const;
  float fillFloatersForShader() const { return floater ? floater->percentage : 0; }

  bool operator==(const LiquidState&) const = default;
  std::string ToString() const;
};

/// Within a millionth of the larger, or both about zero.
bool IsAboutEqual(float a, float b);
bool IsAboutZero(float value);
/// Whether two colours are the same drink, give or take what arithmetic loses.
bool IsSameDrinkColor(const Color& a, const Color& b);

}  // namespace Vozira
