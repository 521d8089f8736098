// What a recipe makes, and what is piled on a food or a dish, stays in sight and hides nothing: in every storey, at
// every shape of screen, in front of the least loose thing of every table, shelf and counter, on that top and on what
// lies below its front, every recipe of the house is made as a child makes it, either of the two let go there and the
// other, carrying a pile of two of its kind, put onto it; then the child piles one more on what was made. And each
// kind that the recipes take or make is piled three high there by a child, one after another. Each rests at least
// partly seen, and so does all that lay there before.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/recipes.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/floor_manager.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr float kRestSeconds = 2;
/// How far before the foot of what lies on a top, or before the top's front, the first thing is let go.
constexpr float kBefore = 0.1f;
/// Piled on what is put onto the first, and then on what they make.
constexpr int kPiled = 2;

class MadeDishes {
 public:
  explicit MadeDishes(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What came to rest wholly hidden. `tried` gets each place with the recipe made there, or, with `isPiling`, with
  /// what was piled there: three of a kind of what the recipes take or make, one on another, by a child.
  std::vector<std::string> Play(int storey, bool isPiling, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    const RecipesSO* recipes = WholeHouse::AllObjects().front()->commonArgs().recipes;
    if (!recipes) return faults;
    std::vector<RecipesSO::ItemsPair> pairs;
    std::vector<TemplateAddress> kinds;
    const auto addKind = [&kinds](const TemplateAddress& kind) {
      if (std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
    };
    for (const auto& [items, result] : recipes->ToRecipePairs()) {
      pairs.push_back(items);
      addKind(items.item1);
      addKind(items.item2);
      addKind(result->address());
    }
    for (const std::string& id : WholeHouse::TopsOf(storey)) {
      for (const bool isOnTheTop : {true, false}) {
        if (isPiling) {
          for (const TemplateAddress& kind : kinds) PileBefore(storey, id, isOnTheTop, kind, tried, faults);
          continue;
        }
        for (const RecipesSO::ItemsPair& items : pairs) {
          MakeBefore(storey, id, isOnTheTop, items.item1, items.item2, tried, faults);
          MakeBefore(storey, id, isOnTheTop, items.item2, items.item1, tried, faults);
        }
      }
    }
    return faults;
  }

 private:
  bool LookAt(const ObjectInit& object) {
    try {
      _player.Do("look " + Play::SteadyTargetName(object.entity()));
    } catch (const Play::ScriptError&) {
      return false;  // A shelf of the wardrobe that lies behind its frame, scrolled aside.
    }
    _player.Do("wait 1");
    return object.entity().activeInHierarchy() && Play::IsInView(object.entity());
  }

  /// The least loose thing on the top that shows, but for dolls.
  static ObjectInit* LeastOn(const ISurface& surface) {
    ObjectInit* least = nullptr;
    for (ObjectInit* each : surface.GetMembers()) {
      if (!WholeHouse::IsLoose(*each) || each->HasProperty<ICharacter>() || !Play::IsInView(each->entity()) ||
          Play::SeenShareOf(each->entity(), WholeHouse::DoorsAround(*each)) <= 0) {
        continue;
      }
      if (!least || WholeHouse::AreaOf(*each) < WholeHouse::AreaOf(*least)) least = each;
    }
    return least;
  }

  /// Whether the thing snaps onto the other. What does not goes again at once.
  static bool PileOn(ObjectInit& base, ObjectInit& thing, bool isImmediately) {
    auto* holder = base.GetProperty<ICustomSnapperHolder>();
    auto* snapper = thing.GetProperty<ICustomSnapper>();
    if (holder && snapper && TrySnap(*holder, *snapper, isImmediately)) return true;
    Spawning::Destroy(thing, {.forceDestroy = true});
    return false;
  }

  ObjectInit* Make(const TemplateAddress& address, Vector3 at, std::vector<std::string>& made) {
    ObjectInit* thing = Spawning::Spawn(at, address, WholeHouse::ById(made.front())->resolver());
    if (thing) made.push_back(thing->GetObjectId().text());
    return thing;
  }

  /// A new one of the kind, let go before the least thing on the top, on it or on what lies below its front, and come
  /// to rest; null where the top is not in view or nothing lies on it. `made` gets its id after the top's, and `where`
  /// tells of the place.
  ObjectInit* LetGoBefore(const std::string& id, bool isOnTheTop, const TemplateAddress& kind,
                          std::vector<std::string>& made, std::string& where) {
    const ObjectInit* top = ById(id);
    if (!top || !LookAt(*top)) return nullptr;
    const ISurface& surface = *top->GetProperty<ISurface>();
    if (!surface.cachedCollider().isActiveAndEnabled()) return nullptr;
    const ObjectInit* least = LeastOn(surface);
    if (!least) return nullptr;
    where = fmt::format("{} `{}`", isOnTheTop ? "on the top before" : "below the front of the top before",
                        Play::SteadyTargetName(least->entity()));
    const Vector2 foot = least->sortingPosition();
    const Vector2 at{foot.x, (isOnTheTop ? foot.y : surface.cachedCollider().bounds().min().y) - kBefore};
    made = {id};
    ObjectInit* thing = Make(kind, {at, least->position().z}, made);
    if (!thing) return nullptr;
    ScreenButtons::LetGoHere(*thing, at);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return ById(made.back());
  }

  /// Destroys all that `made` names but for the top, the first.
  void TakeAway(const std::vector<std::string>& made) {
    for (std::size_t i = made.size(); i-- > 1;) {
      if (ObjectInit* thing = ById(made[i])) Spawning::Destroy(*thing, {.forceDestroy = true});
    }
    _player.Do("wait 0.5");
  }

  /// One of the kind let go before the least thing on the top, and two more piled on it by a child, one after another.
  void PileBefore(int storey, const std::string& id, bool isOnTheTop, const TemplateAddress& kind,
                  std::vector<std::string>& tried, std::vector<std::string>& faults) {
    std::vector<std::string> made;
    std::string place;
    ObjectInit* pileTop = LetGoBefore(id, isOnTheTop, kind, made, place);
    int piled = 0;
    for (; piled < kPiled && pileTop; ++piled) {
      ObjectInit* more = Make(kind, pileTop->position() + Vector3(2, 0, 0), made);
      if (!more || !PileOn(*pileTop, *more, false)) break;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      pileTop = ById(made.back());
    }
    if (piled > 0) {
      const std::string where = fmt::format("storey {} at {}: {} {} high {}", storey, _size, kind.v, piled + 1, place);
      tried.push_back(where);
      if (const ObjectInit* base = ById(made[1]); base && LookAt(*base))
        WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
    }
    TakeAway(made);
  }

  /// Before the least thing on the top, on it or on what lies below its front, the first of the pair is let go; the
  /// second, with a pile of its kind, is put onto it, and one more of that kind is piled on what they make.
  void MakeBefore(int storey, const std::string& id, bool isOnTheTop, const TemplateAddress& first,
                  const TemplateAddress& second, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    std::vector<std::string> made;
    std::string place;
    ObjectInit* resting = LetGoBefore(id, isOnTheTop, first, made, place);
    if (!resting) return TakeAway(made);
    ObjectInit* added = Make(second, resting->position(), made);
    auto* holder = resting->GetProperty<ICustomSnapperHolder>();
    auto* snapper = added ? added->GetProperty<ICustomSnapper>() : nullptr;
    if (holder && snapper) {
      ObjectInit* pileTop = added;
      for (int each = 0; each < kPiled && pileTop; ++each) {
        ObjectInit* piled = Make(second, added->position(), made);
        pileTop = piled && PileOn(*pileTop, *piled, true) ? piled : nullptr;
      }
      _player.Do("wait 0.1");
      ObjectInit* result = TryCraft(*holder, *snapper);
      if (result) {
        const std::string resultId = result->GetObjectId().text();
        const std::string resultName = Play::SteadyTargetName(result->entity());
        made.push_back(resultId);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        // A child piles one more on the top of what was made.
        ObjectInit* onTop = ById(resultId);
        for (ObjectInit* member : onTop ? onTop->GetThisAndAllSnappedObjects() : std::vector<ObjectInit*>()) {
          if (member->HasProperty<ICustomSnapperHolder>()) onTop = member;
        }
        ObjectInit* more = onTop ? Make(second, onTop->position() + Vector3(2, 0, 0), made) : nullptr;
        if (more && PileOn(*onTop, *more, false)) _player.Do(fmt::format("wait {}", kRestSeconds));
        const std::string where = fmt::format("storey {} at {}: {} made of {} and {} {}", storey, _size, resultName,
                                              first.v, second.v, place);
        tried.push_back(where);
        if (const ObjectInit* dish = ById(resultId); dish && LookAt(*dish))
          WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
      }
    }
    TakeAway(made);
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, a storey, and whether a child piles things there rather than makes a recipe.
class MadeDishesTest : public testing::TestWithParam<std::tuple<const char*, int, bool>> {};

TEST_P(MadeDishesTest, WhatARecipeMakesOrAChildPilesThreeHighShowsAndHidesNothing) {
  const auto [size, storey, isPiling] = GetParam();
  WholeHouse::ErrorLog errors;
  MadeDishes dishes(size);
  std::vector<std::string> tried;
  EXPECT_THAT(dishes.Play(storey, isPiling, tried), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} {}\n", storey, size, tried.size(), isPiling ? "piles" : "made");
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MadeDishesTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3), testing::Bool()));

}  // namespace
}  // namespace Vozira
