// However often a child makes a recipe, the house holds no more of what it makes than of what any maker makes: both of
// the two come again from their makers, so without a bound a month of play would fill the house with dishes. Every
// recipe of the house is made over and over, either way round, as a child makes it, until its dish is at its bound;
// then the two meet as two things that make nothing, and both stay.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/interaction/snap/recipes.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// Seconds in which a dish comes down where it is made, before the next is made.
constexpr double kFallSeconds = 1.5;
/// Where the two are made: the middle of the living room, above its floor.
constexpr Vector3 kMadeAt{-16, 13.5, 0};

std::size_t CountOf(const TemplateAddress& address) {
  const std::vector<ObjectInit*> all = WholeHouse::AllObjects();
  return static_cast<std::size_t>(std::ranges::count_if(all, [&](const ObjectInit* object) {
    return !Spawning::IsOnItsWayOut(*object) && object->GetSource().AsTemplateAddress() == address;
  }));
}

/// The two of the pair, made anew, the one that holds the other first; none where neither holds the other.
Option<std::pair<std::string, std::string>> MakePair(const RecipesSO::ItemsPair& items, bool isTurned) {
  ObjectResolver& resolver = WholeHouse::AllObjects().front()->resolver();
  ObjectInit* first = Spawning::Spawn(kMadeAt, isTurned ? items.item2 : items.item1, resolver);
  ObjectInit* second = Spawning::Spawn(kMadeAt + Vector3(1, 0, 0), isTurned ? items.item1 : items.item2, resolver);
  if (!first || !second) return None;
  if (!first->HasProperty<ICustomSnapperHolder>() || !second->HasProperty<ICustomSnapper>()) {
    Spawning::Destroy(*first, {.forceDestroy = true});
    Spawning::Destroy(*second, {.forceDestroy = true});
    return None;
  }
  return std::pair(first->GetObjectId().text(), second->GetObjectId().text());
}

TEST(DishesWithoutEndTest, EveryRecipeMakesNoMoreThanAMakersBound) {
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, "1280x720", 1);
  const RecipesSO* recipes = WholeHouse::AllObjects().front()->commonArgs().recipes;
  ASSERT_TRUE(recipes);
  const std::vector<RecipesSO::RecipePair> pairs = recipes->ToRecipePairs();
  ASSERT_THAT(pairs, testing::Not(testing::IsEmpty()));
  for (const auto& [items, result] : pairs) {
    const TemplateAddress dish = result->address();
    const std::string recipe = fmt::format("{} and {} make {}", items.item1.v, items.item2.v, dish.v);
    for (const bool isTurned : {false, true}) {
      // Made as long as it makes something, and a bound's worth more.
      for (std::size_t each = 0; each <= Spawning::kMostAtOnce; ++each) {
        const Option<std::pair<std::string, std::string>> two = MakePair(items, isTurned);
        if (!two) break;
        auto* holder = ById(two->first)->GetProperty<ICustomSnapperHolder>();
        auto* snapper = ById(two->second)->GetProperty<ICustomSnapper>();
        const bool hadRoom = CountOf(dish) < Spawning::kMostAtOnce;
        const ObjectInit* made = TryCraft(*holder, *snapper);
        house.player.Do(fmt::format("wait {}", kFallSeconds));
        EXPECT_LE(CountOf(dish), Spawning::kMostAtOnce) << recipe;
        if (hadRoom) {
          EXPECT_TRUE(made) << recipe << " with room for it";
          continue;
        }
        EXPECT_FALSE(made) << recipe << " at its bound";
        EXPECT_TRUE(ById(two->first) && ById(two->second)) << recipe << ": at its bound one of the two went";
        for (const std::string& id : {two->first, two->second}) {
          if (ObjectInit* thing = ById(id)) Spawning::Destroy(*thing, {.forceDestroy = true});
        }
      }
    }
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
