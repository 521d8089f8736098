#pragma once

#include <string>
#include <vector>

#include "core/ordered_map.h"
#include "engine/content/validation.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/spawning.h"

namespace Vozira {

class ICustomSnapperHolder;
struct Attachment;

/// What becomes of two things when one is snapped onto the other.
class RecipesSO final : public Asset, public ICustomValidation {
 public:
  using Item = InteractableObjectHolderBundleAssetRef;

  /// Two templates, in no order.
  struct ItemsPair {
    ItemsPair(const TemplateAddress& a, const TemplateAddress& b) : item1(std::min(a, b)), item2(std::max(a, b)) {}

    TemplateAddress item1;
    TemplateAddress item2;

    bool operator==(const ItemsPair&) const = default;
    std::size_t Hash() const { return HashOf(item1, item2); }
  };

  /// Any of the first items with any of the second makes the result.
  struct Recipe {
    std::vector<Item> item1;
    std::vector<Item> item2;
    Item result;

    void Describe(Fields& fields);
  };

  /// Variants of one dish. An input makes its variant of a starting item, and also of any other variant.
  struct RecipeReplacements {
    /// One variant.
    struct Pair {
      std::vector<Item> inputs;
      Item result;

      void Describe(Fields& fields);
    };

    std::string name;
    std::vector<Item> startingItems;
    std::vector<Pair> secondItemAndResult;

    void Describe(Fields& fields);
  };

  /// A pair, and the result field of the recipe or variant that defines it.
  using RecipePair = std::pair<ItemsPair, const Item*>;

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;

  /// At the start of each game scene. Throws when two sources define one pair.
  void Init(IAudioManager& audio);
  std::vector<RecipePair> ToRecipePairs() const;

  /// Destroys both objects and puts what they make in the place of the holder's. Gives that new object; null, with
  /// nothing changed, when they make nothing.
  ObjectInit* HandleRecipe(ICustomSnapperHolder& holder, ICustomSnapper& snapper) const;

 private:
  using Table = OrderedMap<ItemsPair, const Item*>;

  Table BuildTable() const;
  const Item* FindResult(const ObjectInit& a, const ObjectInit& b) const;
  /// Gives what the two make, or null when they only snap or do not fit.
  ObjectInit* CraftOrSnap(ICustomSnapperHolder* holder, ICustomSnapper* snapper) const;
  ObjectInit& Attach(ObjectInit& result, const Attachment& attachment) const;

  TriggeredActionsWithTarget _actionsOnCraft;
  std::vector<Recipe> _recipes;
  std::vector<RecipeReplacements> _recipeReplacements;

  Table _resolvedRecipes;
};

/// `HandleRecipe` with the recipes of the objects' scene, if it has any.
ObjectInit* TryCraft(ICustomSnapperHolder& holder, ICustomSnapper& snapper);

}  // namespace Vozira
