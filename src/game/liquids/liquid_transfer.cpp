/*
 * Works out one frame of pouring as a pure step from two old states to two new ones. The drinks of
 * both sides are copied into lists and paired by colour, and source drinks without a partner get a
 * tiny layer on top of the target. Amounts are then fixed from the totals before anything moves,
 * after which other drinks shrink and the paired ones grow. Floaters are handled apart from the
 * drinks, and the lists are packed into states again at the end.
 */
#include "game/liquids/liquid_transfer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/pool.h"
#include "engine/scene/game_time.h"

namespace Vozira {
namespace {

/// What a drink that is new to the target starts as, before anything has flowed.
constexpr float kSeedPercentage = 0.00001f;
constexpr std::size_t kMaxLayers = 3;

/// A source drink and the target layer that it flows into, as that was before this frame.
struct MatchedDrink {
  std::size_t sourceIndex = 0;
  DrinkState target;
};

/// `value` moved toward `goal` by at most `step`. A negative step moves it back, also from the goal itself.
float MovedToward(float value, float goal, float step) {
  // A negative step never passes this test, so the value moves away: from 0.5 toward 1 by -0.1
  // gives 0.4, and toward 0 it gives 0.6.
  if (std::abs(goal - value) <= step) return goal;
  return goal >= value ? value + step : value - step;
}

/// The first layer, from the bottom, of about that colour.
DrinkState* LayerOf(std::vector<DrinkState>& layers, const Color& color) {
  const auto found =
      std::ranges::find_if(layers, [&color](const DrinkState& layer) { return IsSameDrinkColor(layer.color, color); });
  // The pointer leads into the list, so it holds only until a layer is added or erased.
  return found == layers.end() ? nullptr : &*found;
}

/// Pairs each source drink with the target layer of exactly its colour. A colour that comes twice in the source pairs
/// only once.
void MatchDrinks(const std::vector<DrinkState>& sourceDrinks, const std::vector<DrinkState>& targetDrinks,
                 std::vector<MatchedDrink>& matched, std::vector<std::size_t>& sourceOnly,
                 std::vector<DrinkState>& targetOnly) {
  Pooled<std::vector<std::pair<Color, std::size_t>>> remembered;
  for (std::size_t i = 0; i < sourceDrinks.size(); ++i) {
    const Color& color = sourceDrinks[i].color;
    if (std::ranges::any_of(*remembered, [&color](const auto& entry) { return entry.first == color; })) {
      sourceOnly.push_back(i);
    } else {
      remembered->emplace_back(color, i);
    }
  }
  for (const DrinkState& drink : targetDrinks) {
    const auto found =
        std::ranges::find_if(*remembered, [&drink](const auto& entry) { return entry.first == drink.color; });
    if (found == remembered->end()) {
      targetOnly.push_back(drink);
      continue;
    }
    matched.push_back({.sourceIndex = found->second, .target = drink});
    // Each source drink is used up by its first partner, so a second target layer of that colour
    // counts as target only.
    remembered->erase(found);
  }
  for (const auto& entry : *remembered) sourceOnly.push_back(entry.second);
}

void RemoveFirstOfColor(std::vector<DrinkState>& drinks, const Color& color) {
  const auto found =
      std::ranges::find_if(drinks, [&color](const DrinkState& drink) { return IsSameDrinkColor(drink.color, color); });
  if (found != drinks.end()) drinks.erase(found);
}

float TransferAmount(float deltaTime, float speed, float available) { return std::min(deltaTime * speed, available); }

/// What is left of a floater after `amount` of it has gone.
Option<FloaterState> Drained(const FloaterState& floater, float amount) {
  const float left = floater.percentage - amount;
  // A floater that is used up becomes None and does not stay behind at zero.
  if (left <= 0) return None;
  return FloaterState{floater.floaterName, left};
}

std::pair<Option<FloaterState>, Option<FloaterState>> TransferFloater(const Option<FloaterState>& source,
                                                                      const Option<FloaterState>& target, float speed,
                                                                      float deltaTime) {
  // The same kind is topped up to 1 at most. Another kind is replaced at once by what flowed in
  // this frame: 0.6 of the old one gives way to 0.1 of the new at speed 1 over 0.1 seconds.
  if (!source) return {source, target};
  const bool isSameKind = target && target->floaterName == source->floaterName;
  const float amount = isSameKind
                           ? std::min(TransferAmount(deltaTime, speed, source->percentage), 1 - target->percentage)
                           : TransferAmount(deltaTime, speed, source->percentage);
  // Without this an empty source of another kind would wipe out what floats in the target.
  if (IsAboutZero(amount)) return {source, target};
  // A different kind takes the place of what floated there before.
  FloaterState received = isSameKind ? FloaterState{target->floaterName, MovedToward(target->percentage, 1, amount)}
                                     : FloaterState{source->floaterName, amount};
  return {Drained(*source, amount), std::move(received)};
}

}  // namespace

LiquidTransfer TransferLiquids(const LiquidState& source, const LiquidState& target, float maxTransferSpeed,
                               bool allowFillingSameLiquidAgain, float deltaTime) {
  Pooled<std::vector<DrinkState>> sourceDrinks, targetDrinks, targetOnly;
  Pooled<std::vector<std::size_t>> sourceOnly;
  Pooled<std::vector<MatchedDrink>> matched;
  source.liquids.FillList(*sourceDrinks);
  target.liquids.FillList(*targetDrinks);
  MatchDrinks(*sourceDrinks, *targetDrinks, *matched, *sourceOnly, *targetOnly);

  for (const std::size_t i : *sourceOnly) {
    const DrinkState seed{.color = (*sourceDrinks)[i].color, .percentage = kSeedPercentage};
    targetDrinks->push_back(seed);
    matched->push_back({.sourceIndex = i, .target = seed});
    if (targetDrinks->size() > kMaxLayers) {
      // The colour is copied because the erase moves the next layer into the front place.
      const Color pushedOut = targetDrinks->front().color;
      targetDrinks->erase(targetDrinks->begin());
      // Otherwise the drink that is gone would still count in the fill amount below.
      RemoveFirstOfColor(*targetOnly, pushedOut);
    }
  }

  float newFillAmount = 0;
  for (const MatchedDrink& pair : *matched) newFillAmount += pair.target.percentage;
  for (const DrinkState& drink : *targetOnly) newFillAmount += drink.percentage;
  // The list is empty only when neither side has a drink, and the 1 then avoids a division by
  // zero.
  const float equalShare = targetDrinks->empty() ? 1 : 1 / static_cast<float>(targetDrinks->size());
  const float layerCap = allowFillingSameLiquidAgain ? 1 : equalShare;
  const float freeSpace = 1 - newFillAmount;
  const auto isReducible = [&](const DrinkState& drink) {
    return allowFillingSameLiquidAgain || drink.percentage > equalShare;
  };
  // May be negative: a layer above its share hands the overflow back to the source.
  const auto roomFor = [&](const DrinkState& layer) { return std::max(freeSpace, layerCap - layer.percentage); };

  const auto reduceCount = std::ranges::count_if(*targetOnly, isReducible);
  // Only drinks that can really flow are counted, so one that is used up or has no room takes no
  // part of the frame's amount from the others.
  const auto addCount = std::ranges::count_if(*matched, [&](const MatchedDrink& pair) {
    const DrinkState* layer = LayerOf(*targetDrinks, pair.target.color);
    return layer && std::min((*sourceDrinks)[pair.sourceIndex].percentage, roomFor(*layer)) > 0;
  });

  // Pushing other drinks aside goes at half speed.
  const float amount = deltaTime * maxTransferSpeed / (reduceCount > 0 ? 2.f : 1.f);
  const float amountToAdd = amount / static_cast<float>(std::max<std::ptrdiff_t>(addCount, 1));
  // Other drinks give way only when something flows in or the glass is overfull; otherwise they
  // keep their level.
  const float amountToRemove =
      addCount > 0 || newFillAmount > 1 ? amount / static_cast<float>(std::max<std::ptrdiff_t>(reduceCount, 1)) : 0;

  // What is taken here goes to neither side, unlike the paired drinks below, whose source loses
  // just what the layer gains.
  for (const DrinkState& drink : *targetOnly) {
    if (!isReducible(drink)) continue;
    if (DrinkState* layer = LayerOf(*targetDrinks, drink.color)) {
      layer->percentage = MovedToward(layer->percentage, 0, amountToRemove);
    }
  }
  for (const MatchedDrink& pair : *matched) {
    DrinkState* layer = LayerOf(*targetDrinks, pair.target.color);
    // A paired layer may have been pushed out at the bottom by a new drink.
    if (!layer) continue;
    DrinkState& from = (*sourceDrinks)[pair.sourceIndex];
    const float moved = std::min({amountToAdd, from.percentage, roomFor(*layer)});
    if (IsAboutZero(moved)) continue;
    *layer = {.color = pair.target.color, .percentage = MovedToward(pair.target.percentage, 1, moved)};
    from.percentage = MovedToward(from.percentage, 0, moved);
  }

  auto [sourceFloater, targetFloater] = TransferFloater(source.floater, target.floater, maxTransferSpeed, deltaTime);
  return {.source = {.liquids = LiquidsState::CreateNonZeroState(*sourceDrinks), .floater = std::move(sourceFloater)},
          .target = {.liquids = LiquidsState::CreateNonZeroState(*targetDrinks), .floater = std::move(targetFloater)}};
}

LiquidTransfer TransferLiquids(const LiquidState& source, const LiquidState& target, float maxTransferSpeed,
                               bool allowFillingSameLiquidAgain) {
  return TransferLiquids(source, target, maxTransferSpeed, allowFillingSameLiquidAgain, Time::deltaTime());
}

}  // namespace Vozira
