// What drinks hold.
#include <fmt/ranges.h>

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

}  // namespace

void AddLiquidTerms(Vocabulary& vocabulary) {
  vocabulary.facts.push_back(
      {"drinks NAME [AMOUNT...]", "its layers of drink, from the bottom, are about so full", HoldsDrinks});
}

}  // namespace Vozira::Play
