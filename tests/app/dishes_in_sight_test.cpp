// What a recipe makes, and what is piled on a food or a dish, stays in sight and hides nothing: in every storey, at
// every shape of screen, in front of the least loose thing of every table, shelf and counter, on that top and on what
// lies below its front, every recipe of the house is made as a child makes it, either of the two let go there and the
// other, carrying a pile of two of its kind, put onto it; then the child piles one more on what was made. And each
// kind that the recipes take or make is piled three high there by a child, one after another. Each rests at least
// partly seen, and so does all that lay there before.
// And every recipe is made in every holder of the storey that takes the first of the two, and in every doll's hand,
// the second carrying a pile of its kind: what is made goes back where the first was, with that pile on it. And each
// kind of dish and pan that a child may pile, as plates on a plate or food in a pan, is piled two and three high on
// every top, in front of and beside the least and the biggest thing there. What is made, and each of a pile, rests at
// least partly seen, clear of the screen's buttons and in its room, and so does all that lay there before.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/recipes.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/capabilities/hand_held.h"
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
    const auto [pairs, kinds] = Recipes();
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

  /// What came to rest hidden, under a button of the screen or out of its room, where each recipe is made both ways
  /// round in each holder of the storey, and each doll's hand, that takes the first of the two. `tried` gets each.
  std::vector<std::string> PlayInHolders(int storey, std::vector<std::string>& tried) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    const std::vector<RecipesSO::ItemsPair> pairs = Recipes().first;
    std::vector<std::string> holders = WholeHouse::HoldersOf(storey);
    for (const std::string& doll : WholeHouse::DollsOn(storey)) holders.push_back(doll);
    for (const std::string& id : holders) {
      for (const RecipesSO::ItemsPair& items : pairs) {
        MakeIn(storey, id, items.item1, items.item2, tried, faults);
        MakeIn(storey, id, items.item2, items.item1, tried, faults);
      }
    }
    return faults;
  }

  /// What came to rest hidden, under a button of the screen or out of its room, where each kind of dish that a child
  /// piles is piled two and three high on each top of the storey, in front of and beside the least and the biggest
  /// thing there. `tried` gets each pile. Of those places, top by top from the lowest up, only the `share`th of
  /// `shares` runs of them is played, so that a crowded storey can be swept in parts: each run one place after
  /// another, as a child goes on from one table to the next, and what a pile has brought out stays where it came down.
  std::vector<std::string> PlayHolderPiles(int storey, std::vector<std::string>& tried, int share = 0, int shares = 1) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    const std::vector<TemplateAddress> foods = Recipes().second;
    const std::vector<TemplateAddress> dishes = PiledHolders(foods);
    if (dishes.empty()) faults.emplace_back("no kind of dish is piled");
    const std::vector<std::string> tops = WholeHouse::TopsOf(storey);
    constexpr int kPlacesOnATop = 6;
    const int places = static_cast<int>(tops.size()) * kPlacesOnATop;
    int place = 0;
    for (const std::string& id : tops) {
      for (const bool isBiggest : {false, true}) {
        for (const float side : {0.f, -1.f, 1.f}) {
          if (place++ * shares / places != share) continue;
          for (const TemplateAddress& dish : dishes) {
            PileDishes(storey, id, isBiggest, side, dish, foods, tried, faults);
          }
        }
      }
    }
    return faults;
  }

 private:
  /// The pairs of every recipe, and each kind that they take or make.
  static std::pair<std::vector<RecipesSO::ItemsPair>, std::vector<TemplateAddress>> Recipes() {
    std::vector<RecipesSO::ItemsPair> pairs;
    std::vector<TemplateAddress> kinds;
    const RecipesSO* recipes = WholeHouse::AllObjects().front()->commonArgs().recipes;
    if (!recipes) return {};
    const auto addKind = [&kinds](const TemplateAddress& kind) {
      if (std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
    };
    for (const auto& [items, result] : recipes->ToRecipePairs()) {
      pairs.push_back(items);
      addKind(items.item1);
      addKind(items.item2);
      addKind(result->address());
    }
    return {pairs, kinds};
  }

  /// What a child piles on one of the kind: one more of it, or else food.
  static std::vector<TemplateAddress> OwnKindFirst(const TemplateAddress& kind,
                                                   const std::vector<TemplateAddress>& foods) {
    std::vector<TemplateAddress> kinds{kind};
    kinds.insert(kinds.end(), foods.begin(), foods.end());
    return kinds;
  }

  /// Whether a new one of `kind` snaps onto the holder, or, with `isTried`, just would; it goes again unless it did.
  ObjectInit* Fitting(ObjectInit& holderObject, const TemplateAddress& kind, std::vector<std::string>& made,
                      bool isTried) {
    auto* holder = holderObject.GetProperty<ICustomSnapperHolder>();
    ObjectInit* thing = holder ? Make(kind, holderObject.position() + Vector3(2, 0, 0), made) : nullptr;
    auto* snapper = thing ? thing->GetProperty<ICustomSnapper>() : nullptr;
    const bool fits =
        snapper && (isTried ? SnapPlan::For(*holder, *snapper).isSome() : TrySnap(*holder, *snapper, false));
    if (fits) return thing;
    if (thing) {
      Spawning::Destroy(*thing, {.forceDestroy = true});
      made.pop_back();
    }
    return nullptr;
  }

  /// The kinds of the house that carry things as a dish does and that a finger carries about: each that takes one of
  /// its own kind, as a plate, or food, as a pan.
  std::vector<TemplateAddress> PiledHolders(const std::vector<TemplateAddress>& foods) {
    std::vector<TemplateAddress> kinds;
    std::vector<TemplateAddress> tried;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const Option<TemplateAddress> kind = object->GetSource().AsTemplateAddress();
      if (!kind || std::ranges::find(tried, *kind) != tried.end() || !object->HasProperty<ICustomSnapperHolder>() ||
          !object->HasProperty<ICustomSnapper>() || !object->HasProperty<IDraggable>() ||
          object->HasProperty<ICharacter>() || object->HasProperty<IFood>()) {
        continue;
      }
      tried.push_back(*kind);
      std::vector<std::string> made{object->GetObjectId().text()};
      ObjectInit* one = Make(*kind, object->position() + Vector3(0, 3, 0), made);
      bool isPiled = false;
      for (const TemplateAddress& other : OwnKindFirst(*kind, foods)) {
        if (one && !isPiled) isPiled = Fitting(*one, other, made, true) != nullptr;
      }
      TakeAway(made);
      if (isPiled) kinds.push_back(*kind);
    }
    return kinds;
  }

  /// What holds it, seen from the thing.
  static bool IsIn(const ObjectInit& thing, const std::string& holderId) {
    const ObjectInit* carrier = Carrying::CarrierOf(thing);
    return carrier && carrier->GetObjectId().text() == holderId;
  }

  /// A fault for it where a button of the screen lies over it as the view is, or where it lies out of the room.
  static void RestsInItsRoom(const ObjectInit& thing, const Option<Walls>& room, const std::string& where,
                             std::vector<std::string>& faults) {
    // A steady name looks through the whole house: only a fault needs one.
    const auto name = [&thing] { return Play::SteadyTargetName(thing.entity()); };
    const Vector2 foot = Vector2(thing.position()) + thing.sortingData().bottomOffset;
    const Option<Walls> walls = WholeHouse::Floors().WallsAt(foot);
    if (!walls || !room || walls->left != room->left || walls->right != room->right) {
      faults.push_back(fmt::format("{}: `{}` rests at {:.2f},{:.2f}, out of its room", where, name(), foot.x, foot.y));
    }
    if (!thing.entity().activeInHierarchy() || !Play::IsInView(thing.entity())) return;
    if (const Graphic* button = ScreenButtons::OverThingOrDrawing(thing.entity())) {
      faults.push_back(fmt::format("{}: `{}` rests at {:.2f},{:.2f} under `{}`", where, name(), foot.x, foot.y,
                                   button->entity().name()));
    }
  }

  /// The first of the pair is put into the holder or the doll's hand as a child puts it there; the second, carrying a
  /// pile of two of its kind, is put onto it, and what they make goes back where the first was.
  void MakeIn(int storey, const std::string& id, const TemplateAddress& first, const TemplateAddress& second,
              std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* holderObject = ById(id);
    if (!holderObject || holderObject->maybeSpecialLocationRx().value() || !WholeHouse::LookAt(_player, *holderObject))
      return;
    std::vector<std::string> made{id};
    auto* doll = holderObject->GetProperty<ICharacter>();
    ObjectInit* thing = nullptr;
    if (!doll) {
      thing = Fitting(*holderObject, first, made, false);
    } else if (ObjectInit* held = Make(first, holderObject->position() + Vector3(1, 1, 0), made)) {
      if (auto* handHeld = held->GetProperty<IHandHeld>()) doll->HoldInHand(*handHeld, true, false);
      thing = held;
    }
    if (!thing) return TakeAway(made);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    thing = ById(made.back());
    holderObject = ById(id);
    auto* holder = thing && holderObject && IsIn(*thing, id) ? thing->GetProperty<ICustomSnapperHolder>() : nullptr;
    ObjectInit* added = holder ? Make(second, thing->position() + Vector3(2, 0, 0), made) : nullptr;
    auto* snapper = added ? added->GetProperty<ICustomSnapper>() : nullptr;
    if (!snapper) return TakeAway(made);
    ObjectInit* pileTop = added;
    for (int each = 0; each < kPiled && pileTop; ++each) {
      ObjectInit* piled = Make(second, added->position(), made);
      pileTop = piled && PileOn(*pileTop, *piled, true) ? piled : nullptr;
    }
    _player.Do("wait 0.1");
    const std::string holderName = Play::SteadyTargetName(holderObject->entity());
    const Option<Walls> room = WholeHouse::Floors().WallsAt(Vector2(holderObject->position()));
    ObjectInit* result = TryCraft(*holder, *snapper);
    if (!result) return TakeAway(made);
    const std::string resultId = result->GetObjectId().text();
    const std::string where = fmt::format("storey {} at {}: {} made of {} and {} in `{}`", storey, _size,
                                          Play::SteadyTargetName(result->entity()), first.v, second.v, holderName);
    made.push_back(resultId);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    tried.push_back(where);
    if (ObjectInit* dish = ById(resultId)) {
      for (const ObjectInit* each : dish->GetThisAndAllSnappedObjects()) RestsInItsRoom(*each, room, where, faults);
      if (WholeHouse::LookAt(_player, *dish)) WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
    }
    TakeAway(made);
  }

  /// One of the kind let go in front of the least or the biggest thing on the top, or beside it to the left (`side` -1)
  /// or the right (1), and piled on by a child with one more of its kind, or of food where it takes no more of its
  /// own, and then with one more again.
  void PileDishes(int storey, const std::string& id, bool isBiggest, float side, const TemplateAddress& dish,
                  const std::vector<TemplateAddress>& foods, std::vector<std::string>& tried,
                  std::vector<std::string>& faults) {
    const ObjectInit* top = ById(id);
    if (!top || !WholeHouse::LookAt(_player, *top)) return;
    const ISurface& surface = *top->GetProperty<ISurface>();
    if (!surface.cachedCollider().isActiveAndEnabled()) return;
    const ObjectInit* next = isBiggest ? BiggestOn(surface) : LeastOn(surface);
    if (!next) return;
    std::vector<std::string> made{id};
    ObjectInit* base = Make(dish, next->position() + Vector3(0, 3, 0), made);
    if (!base) return TakeAway(made);
    // It is to come down in the room of what it is let go beside, though it may reach past the top or the walls there.
    const Vector2 foot = next->sortingPosition();
    const float aside = side * ((next->sortingData().size.x + base->sortingData().size.x) / 2 + kBefore);
    const Vector2 at = side != 0 ? Vector2(foot.x + aside, foot.y) : Vector2(foot.x, foot.y - kBefore);
    const std::string place =
        fmt::format("{} `{}` on `{}`",
                    side < 0   ? "left of"
                    : side > 0 ? "right of"
                               : "in front of",
                    Play::SteadyTargetName(next->entity()), Play::SteadyTargetName(top->entity()));
    const Option<Walls> room = WholeHouse::Floors().WallsAt(foot);
    ScreenButtons::LetGoHere(*base, at);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    std::string pile = dish.v;
    ObjectInit* pileTop = ById(made.back());
    // Let go where its only place to come down in sight lies under the chest, it goes into the tray, where nothing is
    // piled.
    if (pileTop && pileTop->maybeSpecialLocationRx().value()) return TakeAway(made);
    for (int high = 2; high <= 3 && pileTop; ++high) {
      ObjectInit* more = nullptr;
      for (const TemplateAddress& kind : OwnKindFirst(dish, foods)) {
        if (more || !(more = Fitting(*pileTop, kind, made, false))) continue;
        pile += " and " + kind.v;
      }
      if (!more) break;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      const std::string where = fmt::format("storey {} at {}: {} {}", storey, _size, pile, place);
      tried.push_back(where);
      ObjectInit* bottom = ById(made[1]);
      if (!bottom) break;
      for (const ObjectInit* each : bottom->GetThisAndAllSnappedObjects()) RestsInItsRoom(*each, room, where, faults);
      if (WholeHouse::LookAt(_player, *bottom)) WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
      pileTop = ById(made.back());
    }
    TakeAway(made);
  }

  /// The least loose thing on the top that shows, but for dolls, or with `isBiggest` the biggest.
  static ObjectInit* LeastOn(const ISurface& surface, bool isBiggest = false) {
    ObjectInit* least = nullptr;
    for (ObjectInit* each : surface.GetMembers()) {
      if (!WholeHouse::IsLoose(*each) || each->HasProperty<ICharacter>() || !Play::IsInView(each->entity()) ||
          Play::SeenShareOf(each->entity(), WholeHouse::DoorsAround(*each)) <= 0) {
        continue;
      }
      if (!least || (WholeHouse::AreaOf(*each) < WholeHouse::AreaOf(*least)) != isBiggest) least = each;
    }
    return least;
  }

  static ObjectInit* BiggestOn(const ISurface& surface) { return LeastOn(surface, true); }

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
    if (!top || !WholeHouse::LookAt(_player, *top)) return nullptr;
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
      if (const ObjectInit* base = ById(made[1]); base && WholeHouse::LookAt(_player, *base))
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
        if (const ObjectInit* dish = ById(resultId); dish && WholeHouse::LookAt(_player, *dish))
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

/// A shape of screen, a storey, and whether a child piles dishes there rather than makes a recipe in a holder.
class MadeInHoldersTest : public testing::TestWithParam<std::tuple<const char*, int, bool>> {};

TEST_P(MadeInHoldersTest, WhatARecipeMakesInAHolderOrAPileOfDishesShowsAndHidesNothing) {
  const auto [size, storey, isPiling] = GetParam();
  WholeHouse::ErrorLog errors;
  MadeDishes dishes(size);
  std::vector<std::string> tried;
  EXPECT_THAT(isPiling ? dishes.PlayHolderPiles(storey, tried) : dishes.PlayInHolders(storey, tried),
              testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} {}\n", storey, size, tried.size(), isPiling ? "piles" : "made in holders");
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MadeInHoldersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3), testing::Values(false)));
INSTANTIATE_TEST_SUITE_P(PilesOnEveryStoreyButTheHome, MadeInHoldersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 2, 3), testing::Values(true)));

/// The home storey's tables are crowded, and a sweep of all of them takes longer than a test may: a shape of screen,
/// and which run of the places on its tops is played. A run is long enough that what a pile brings out at one table
/// still lies there as the next is piled, as the snack table's first places show, and short enough to stay well within
/// a test's time in the slowest build.
class PilesOnTheHomeTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

constexpr int kHomeShares = 16;

TEST_P(PilesOnTheHomeTest, APileOfDishesAtAShareOfThePlacesShowsAndHidesNothing) {
  const auto [size, share] = GetParam();
  WholeHouse::ErrorLog errors;
  MadeDishes dishes(size);
  std::vector<std::string> tried;
  EXPECT_THAT(dishes.PlayHolderPiles(1, tried, share, kHomeShares), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey 1 at {}, share {}: {} piles\n", size, share, tried.size());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, PilesOnTheHomeTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kHomeShares)));

}  // namespace
}  // namespace Vozira
