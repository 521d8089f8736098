// What drinks hold.
#include <fmt/ranges.h>

#include "core/parse_color.h"
#include "game/liquids/liquid_container.h"
#include "game/objects/interactable_object_holder.h"
#include "game/objects/object_init.h"
#include "play/player.h"
#include "play/targets.h"

namespace Vozira::Play {
namespace {

/// How far a saved amount may be from the one a script names.
constexpr float kAmountTolerance = 0.05f;

const LiquidContainer* ContainerOf(const Entity& entity) {
  const auto* holder = entity.GetComponent<InteractableObjectHolder>();
  const ObjectInit* object = holder ? holder->interactableInit() : nullptr;
  return object ? object->GetProperty<LiquidContainer>() : nullptr;
}

/// The layers of the first container of that name, from the bottom, each about as much as named.
Finding HoldsDrinks(Player&, Words& words) {
  const std::string name = words.Next("a name");
  std::vector<float> wanted;
  while (!words.empty()) wanted.push_back(words.NextNumber("an amount"));
  for (const Entity* entity : FindEntities(name)) {
    const LiquidContainer* container = ContainerOf(*entity);
    if (!container) continue;
    std::vector<float> layers;
    for (const DrinkState& drink : container->state().liquids.AllDrinks()) layers.push_back(drink.percentage);
    const bool holds = layers.size() == wanted.size() && std::ranges::equal(layers, wanted, [](float a, float b) {
                         return std::abs(a - b) <= kAmountTolerance;
                       });
    return {holds, fmt::format("`{}` holds {}", name, layers)};
  }
  throw UnknownTarget(name);
}

/// The colour of the top drink of the first container of that name.
Finding HoldsDrinkOfColour(Player&, Words& words) {
  const std::string name = words.Next("a name");
  const std::string text = words.Next("a colour");
  // A script's "#" begins a comment.
  const Option<Color> wanted = ParseColor("#" + text);
  if (!wanted) throw ScriptError(fmt::format("`{}` is no colour; write it as rrggbb.", text));
  for (const Entity* entity : FindEntities(name)) {
    const LiquidContainer* container = ContainerOf(*entity);
    if (!container) continue;
    const LiquidsState drinks = container->state().liquids;
    const bool holds = drinks.drink1.isSome() && IsSameDrinkColor(drinks.topColor(), *wanted);
    return {holds, fmt::format("`{}` holds {}", name, drinks.ToString())};
  }
  throw UnknownTarget(name);
}

}  // namespace

void AddLiquidTerms(Vocabulary& vocabulary) {
  vocabulary.facts.push_back(
      {"drinks NAME [AMOUNT...]", "its layers of drink, from the bottom, are about so full", HoldsDrinks});
  vocabulary.facts.push_back({"drink-colour NAME RRGGBB", "its top drink is of that colour", HoldsDrinkOfColour});
}

}  // namespace Vozira::Play
