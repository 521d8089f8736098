#include "game/interaction/snap/recipes.h"

#include "core/log.h"
#include "core/match.h"
#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/attachment.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/surface.h"

namespace Vozira {

namespace {

using Item = RecipesSO::Item;

void AddPairs(std::vector<RecipesSO::RecipePair>& pairs, std::span<const Item> firsts, std::span<const Item> seconds,
              const Item& result) {
  for (const Item& first : firsts) {
    for (const Item& second : seconds) pairs.push_back({{first.address(), second.address()}, &result});
  }
}

Option<Color> ColorOf(const ObjectInit& ingredient) {
  const auto* food = ingredient.GetProperty<IFood>();
  return food ? Some(food->GetColor()) : Option<Color>();
}

/// What is made takes the place of what lay there, on a surface or in a holder, which may be too small to hide what
/// lies behind it, or to be hidden itself. Once it and what it carries have come to their places and are sorted there,
/// on a surface it stays only where it shows with all of that and hides nothing, and else comes down there as a
/// dropped thing does; in a holder, what it hides there, or what hides it, comes down again clear of it.
Task<> RestInSightOnceInPlace(Handle<ObjectInit> made) {
  co_await WaitForNextFrame();
  co_await WaitForNextFrame();
  if (made) RestInSightWhereItLies(*made);
}

}  // namespace

void RecipesSO::Recipe::Describe(Fields& fields) {
  fields.Add("_item1", item1).NonEmpty();
  fields.Add("_item2", item2).NonEmpty();
  fields.Add("_result", result).Required();
}

void RecipesSO::RecipeReplacements::Pair::Describe(Fields& fields) {
  fields.Add("_inputs", inputs).NonEmpty();
  fields.Add("_result", result).Required();
}

void RecipesSO::RecipeReplacements::Describe(Fields& fields) {
  fields.Add("_name", name);
  fields.Add("_startingItems", startingItems);
  fields.Add("_secondItemAndResult", secondItemAndResult);
}

void RecipesSO::Describe(Fields& fields) {
  fields.Add("_actionsOnCraft", _actionsOnCraft);
  fields.Add("_recipes", _recipes);
  fields.Add("_recipeReplacements", _recipeReplacements);
}

std::vector<CustomError> RecipesSO::Validate() const {
  try {
    BuildTable();
    return {};
  } catch (const Exception& duplicate) {
    return {{duplicate.what()}};
  }
}

void RecipesSO::Init(IAudioManager& audio) {
  _actionsOnCraft.InitializeWithAudio(audio);
  _resolvedRecipes = BuildTable();
  Log::Debug(FormatText("Loaded {} recipes.", _resolvedRecipes.size()));
}

std::vector<RecipesSO::RecipePair> RecipesSO::ToRecipePairs() const {
  std::vector<RecipePair> pairs;
  for (const Recipe& recipe : _recipes) AddPairs(pairs, recipe.item1, recipe.item2, recipe.result);
  for (const RecipeReplacements& dish : _recipeReplacements) {
    for (const auto& variant : dish.secondItemAndResult) {
      AddPairs(pairs, dish.startingItems, variant.inputs, variant.result);
      for (const auto& other : dish.secondItemAndResult) {
        if (&other != &variant) AddPairs(pairs, {&variant.result, 1}, other.inputs, other.result);
      }
    }
  }
  return pairs;
}

RecipesSO::Table RecipesSO::BuildTable() const {
  Table table;
  for (const auto& [items, result] : ToRecipePairs()) {
    if (table.try_emplace(items, result).first->second != result) {
      throw Exception(FormatText("Two recipes combine {} with {}.", items.item1.v, items.item2.v));
    }
  }
  return table;
}

const Item* RecipesSO::FindResult(const ObjectInit& a, const ObjectInit& b) const {
  const Option<TemplateAddress> first = a.GetSource().AsTemplateAddress();
  const Option<TemplateAddress> second = b.GetSource().AsTemplateAddress();
  const auto* result = first && second ? _resolvedRecipes.Find({*first, *second}) : nullptr;
  return result ? *result : nullptr;
}

ObjectInit* RecipesSO::HandleRecipe(ICustomSnapperHolder& holder, ICustomSnapper& snapper) const {
  ObjectInit& resting = holder.GetInit();
  ObjectInit& added = snapper.GetInit();
  // What cannot go stays as it is: the dish would stand beside both.
  if (!resting.canBeDestroyed() || !added.canBeDestroyed()) return nullptr;
  const Item* recipe = FindResult(resting, added);
  // The two come again from their makers, so what they make keeps to a maker's bound, or it would pile up without
  // end: while eight of it are about, the two meet as any two things that make nothing.
  if (!recipe || !Spawning::HasRoomFor(recipe->address(), resting.resolver())) return nullptr;
  ObjectInit* result = Spawning::Spawn(resting.position(), recipe->address(), resting.resolver());
  if (!result) return nullptr;

  const Attachment attachment = Attachment::Leave(resting);
  ICustomSnapper* topItem = TakeOffOnlySnapper(added);
  const Vector3 place = resting.position();
  const Option<Color> color = ColorOf(added);
  Spawning::Destroy(added);
  Spawning::Destroy(resting);

  const Vector3 foot = resting.sortingData().GetSortingStartPositionWorld(place);
  result->transform().SetPosition(foot - result->sortingData().GetSortingStartPositionLocal());
  result->SetSortingPosition(foot, false);
  _actionsOnCraft.Start(place, result->commonArgs(),
                        {.needToWaitForPreviousRunToRunAgain = false, .colorOverride = color});

  if (ObjectInit* crafted = CraftOrSnap(result->GetProperty<ICustomSnapperHolder>(), topItem)) {
    result = crafted;
  } else if (topItem) {
    Carrying::LetFallUnlessCarried(topItem->GetInit(), false);
  }
  return &Attach(*result, attachment);
}

ObjectInit* RecipesSO::CraftOrSnap(ICustomSnapperHolder* holder, ICustomSnapper* snapper) const {
  if (!holder || !snapper) return nullptr;
  const Option<SnapPlan> plan = SnapPlan::For(*holder, *snapper);
  if (!plan) return nullptr;
  ObjectInit* crafted = HandleRecipe(*holder, *snapper);
  if (!crafted) plan->CarryOut(true);
  return crafted;
}

ObjectInit& RecipesSO::Attach(ObjectInit& result, const Attachment& attachment) const {
  ObjectInit* crafted = nullptr;
  Match(
      // What lay loose, such as a thing waiting at a dispenser or held up by a finger, leaves its dish where nothing
      // holds it: it comes down onto what is below, as a dropped thing does.
      attachment.place, [&](std::monostate) { Carrying::LetFall(result, false); },
      [&](const HandHeldSnapData& hand) {
        if (!TryHoldInHand(result, hand)) Carrying::LetFall(result, false);
      },
      [&](const SnapperData& snap) {
        crafted = CraftOrSnap(snap.snappedTo.get(), result.GetProperty<ICustomSnapper>());
        if (crafted) return;
        Carrying::LetFallUnlessCarried(result, false);
        Spawn(result.lifetime(), RestInSightOnceInPlace(Handle<ObjectInit>(result)));
      },
      [&](ISurface* surface) {
        surface->SnapSomethingToIt(result, false);
        Spawn(result.lifetime(), RestInSightOnceInPlace(Handle<ObjectInit>(result)));
      });
  return crafted ? *crafted : result;
}

ObjectInit* TryCraft(ICustomSnapperHolder& holder, ICustomSnapper& snapper) {
  const RecipesSO* recipes = holder.GetInit().commonArgs().recipes;
  return recipes ? recipes->HandleRecipe(holder, snapper) : nullptr;
}

}  // namespace Vozira
