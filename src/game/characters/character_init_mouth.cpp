// What is held to a doll's head: drink, food, a doctor's tool or headgear.
#include "engine/tweening/tween.h"
#include "game/characters/character_init.h"
#include "game/characters/headgear.h"
#include "game/interaction/interaction_resolvers.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/particles_pool.h"

namespace Vozira {
namespace {

constexpr float kSmileAfterDrinkingSeconds = 0.5f;
constexpr float kSmileAfterEatingSeconds = 1.3f;
constexpr float kVanishSeconds = 0.25f;
// Just under kVanishSeconds, so a bite's move ends 0.01 seconds before its vanishing does.
constexpr float kWayToMouthSeconds = 0.24f;
constexpr float kCrumbSeconds = 1;

/// The food and all that is stacked on it, as far as that can be eaten too.
std::vector<ObjectInit*> CollectMeal(ObjectInit& food) {
  std::vector<ObjectInit*> meal;
  food.RunActionOnThisAndAllSnappedObjectsRecursive([&meal](ObjectInit& object) {
    // Food that may not be destroyed is left out as well, so the meal comes out empty when the
    // offered object itself is such a piece.
    if (!object.HasProperty<IFood>() || !object.canBeDestroyed()) return VisitResult::Break;
    meal.push_back(&object);
    return VisitResult::Continue;
  });
  return meal;
}

}  // namespace

// The first match wins, so the order matters. A container that cannot pour to this doll is still
// tried as food, and a tool goes on to the headgear test when there is no diseases controller.
Option<ResolvedInteractions> CharacterInit::ResolveHead(const TriggerObject& item) {
  ObjectInit& object = *item.init;
  auto* drink = object.GetProperty<ILiquidContainer>();
  if (drink && drink->CanPourTo(_backing._selfContainerType)) return OfferDrink(*drink);
  if (object.HasProperty<IFood>()) return OfferFood(object);
  if (auto* tool = object.GetProperty<ZoneEntering>(); tool && diseasesController()) {
    return diseasesController()->OfferHeadZone(*tool);
  }
  if (auto* headgear = dynamic_cast<HeadgearInit*>(&object)) return head().TryApplyHeadgear(*headgear);
  return None;
}

ResolvedInteractions CharacterInit::OfferDrink(ILiquidContainer& container) {
  const Handle<CharacterInit> doll = this;
  const Handle<ILiquidContainer> vessel = container;
  // Shared by leaving and letting go. Either object may be gone by then, so each handle is tested
  // by itself.
  const auto stop = [doll, vessel] {
    if (doll) doll->StopDrinking();
    if (vessel) vessel->StopPouring();
  };
  return {.type = InteractionType::LiquidPouring,
          .onTriggerStay = [doll, vessel] { doll->Drink(*vessel); },
          .onTriggerExit = stop,
          .onRelease = ThenDrop(stop)};
}

// Called repeatedly while the vessel stays at the mouth. The flag starts the looping expression on
// the first successful pour only, and a failed pour ends it.
void CharacterInit::Drink(ILiquidContainer& container) {
  if (!container.PourIntoMouth(_backing._drinkLiquidSpeed)) return StopDrinking();
  if (!std::exchange(_isDrinking, true)) Emote(ExpressionType::Drink, CharacterEmotionsLoop::LoopIncludingSound);
}

// A failed pour, a trigger exit and a release can all lead here. The flag lets only the first
// through, so the smile is not repeated.
void CharacterInit::StopDrinking() {
  if (!std::exchange(_isDrinking, false)) return;
  Emote(ExpressionType::Null, CharacterEmotionsLoop::NoLoop);
  Emote(ExpressionType::Positive, CharacterEmotionsLoop::NoLoop, kSmileAfterDrinkingSeconds);
}

ResolvedInteractions CharacterInit::OfferFood(ObjectInit& food) {
  const Handle<CharacterInit> doll = this;
  const auto closeMouth = [doll] {
    if (doll) doll->CloseMouthForEating();
  };
  // Release needs no closeMouth, because StartEating clears the open-mouth flag whether or not
  // anything is eaten.
  return {.type = InteractionType::Eating,
          .onTriggerStay = [doll] { doll->TryOpenMouthForEating(); },
          .onTriggerExit = closeMouth,
          .onRelease = [doll, food = Handle<ObjectInit>(food)] { return doll->StartEating(*food); }};
}

void CharacterInit::TryOpenMouthForEating() {
  if (!std::exchange(_isMouthOpenForFood, true)) Emote(ExpressionType::Open, CharacterEmotionsLoop::LoopIncludingSound);
}

void CharacterInit::CloseMouthForEating() {
  if (!std::exchange(_isMouthOpenForFood, false)) return;
  Emote(ExpressionType::Null, CharacterEmotionsLoop::NoLoop);
  Emote(ExpressionType::NeutralBackground, CharacterEmotionsLoop::LoopOnlyAnimation);
}

OnReleaseResult CharacterInit::StartEating(ObjectInit& food) {
  // Gathered in full before the first Swallow, which gives each piece a new parent and so changes
  // the stack being walked.
  const std::vector<ObjectInit*> meal = CollectMeal(food);
  if (meal.empty()) {
    CloseMouthForEating();
    return OnReleaseResult::ShouldDrop;
  }
  // Cleared directly, because CloseMouthForEating would put its neutral expression before Eat. A
  // trigger exit after this finds the flag down and does nothing.
  _isMouthOpenForFood = false;
  for (ObjectInit* bite : meal) Swallow(*bite);
  Emote(ExpressionType::Eat, CharacterEmotionsLoop::NoLoop);
  Emote(ExpressionType::Positive, CharacterEmotionsLoop::NoLoop, kSmileAfterEatingSeconds);
  return OnReleaseResult::Handled;
}

// Expects a piece from CollectMeal, since the IFood property is used for the crumbs' colour
// without a test.
void CharacterInit::Swallow(ObjectInit& food) const {
  const Vector2 mouth(head().mouth().position());
  Transform& parent = InFrontOr(head().mouth());
  Spawning::Destroy(food, {.duration = kVanishSeconds});
  food.transform().SetParent(&parent);
  TweenPosition(food.transform(), {mouth, parent.position().z}, kWayToMouthSeconds);
  commonArgs().particlesPool.PlayParticleAtTransform(
      parent, ParticleType::FoodParticles,
      {.worldPosition = mouth, .duration = kCrumbSeconds, .color = food.GetProperty<IFood>()->GetColor()});
}

}  // namespace Vozira
