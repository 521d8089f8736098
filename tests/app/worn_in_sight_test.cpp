// What a doll wears on her head shows where a finger takes it off: every two pieces of headgear of the house that a
// head wears together, on every doll, standing, in each pose that a seat, a bed or a finger puts her in, and facing
// either way. What the doll herself or the other piece draws over a piece is what counts here; what stands in front of
// her is the landing's to keep clear. And a garment that another put on in its place takes off comes down in sight,
// and hides neither the doll nor what showed around her: every garment of the house, taken off a doll in every room of
// every storey, by its walls and on and by its furniture. And what a doll in view is given to wear or hold from out of
// view is drawn on her from the first frame on. And what she is given to wear on her head leaves what stands behind
// her in sight: on every top of furniture of every storey, the smallest loose thing of the storey that it takes, with a
// doll let down on the floor just before it, where she comes to rest in sight and leaves it in sight; each piece of
// headgear put on her as a finger lets go of it over her head, the thing, the doll and the piece show once all rests;
// and so they do in every seat of every storey, with the thing let go over her head there.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/characters/character_init.h"
#include "game/characters/clothing.h"
#include "game/characters/headgear.h"
#include "game/characters/headgear_kinds.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "game/world/culling.h"
#include "game/world/floor_manager.h"
#include "put_on.h"
#include "storey_sweep.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// The poses that the house puts a doll in, as "Layer/Name", and "" for standing. The finger's is apart.
constexpr std::array kPoses{"",         "Seat/Sit",     "Seat/Type", "Seat/Sleep",
                            "Seat/Lie", "Seat/Recline", "Seat/Run",  "Seat/Climb"};
/// Frames for a pose to be taken, and its arms to be drawn in their order.
constexpr int kPoseFrames = 20;
/// Where a piece taken off waits for its next turn.
constexpr Vector3 kAside{0, -1000, 0};

/// Whether a head wears both at once: two of one place never, nor glasses under a hat that knocks them off.
bool AreWornTogether(const HeadgearInit& one, const HeadgearInit& other) {
  if (one.place() == other.place()) return false;
  const auto knocksOffGlasses = [](const HeadgearInit& hat, const HeadgearInit& glasses) {
    return hat.AsHat() && hat.AsHat()->removeGlasses() && glasses.place() == HeadgearPlace::Glasses;
  };
  return !knocksOffGlasses(one, other) && !knocksOffGlasses(other, one);
}

/// Every piece of headgear of the house, by id.
std::vector<std::string> Headgear() {
  std::vector<std::string> pieces;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (dynamic_cast<const HeadgearInit*>(object) && !object->maybeSpecialLocationRx().value())
      pieces.push_back(object->GetObjectId().text());
  }
  return pieces;
}

void TakeOffAll(CharacterInit& doll) {
  for (const HeadgearPlace place :
       {HeadgearPlace::Glasses, HeadgearPlace::Hat, HeadgearPlace::Earphones, HeadgearPlace::Mask}) {
    HeadgearInit* piece = doll.head().GetWorn(place);
    if (!piece) continue;
    piece->TryUnsnap(true);
    // Out of the way of the next, where nothing is looked at.
    piece->transform().SetPosition(kAside);
  }
}

class WornInSightTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { WholeHouse::Enter(_house, GetParam(), 1); }

  /// Every doll of the house but those in the tray, by id.
  static std::vector<std::string> Dolls() {
    std::vector<std::string> dolls;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const CharacterInit*>(object) && !object->maybeSpecialLocationRx().value()) {
        dolls.push_back(object->GetObjectId().text());
      }
    }
    return dolls;
  }

  void Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) _house.app.Step();
  }

  /// The piece hidden whole by what the doll and what she wears draw over it, as a fault.
  static void CheckSeen(const CharacterInit& doll, const HeadgearInit& piece, const std::string& where,
                        std::vector<std::string>& faults) {
    Entity& entity = piece.entity();
    if (Play::SeenShareOf(entity) > 0) return;
    const std::vector<std::string> hiders = Play::HidersOf(entity);
    const std::string own = doll.entity().path();
    const bool isHerOwn = std::ranges::all_of(hiders, [&](const std::string& path) { return path.starts_with(own); });
    if (!hiders.empty() && isHerOwn) {
      faults.push_back(
          fmt::format("{}: `{}` is hidden behind {}", where, Play::SteadyTargetName(entity), fmt::join(hiders, ", ")));
    }
  }

  /// Each of the two, in turn, taken by a finger where the fewest things lie over it, and let go beside her.
  void TakeOffByFinger(const CharacterInit& doll, const HeadgearInit& first, const HeadgearInit& second,
                       const std::string& where, std::vector<std::string>& faults) {
    const std::string name = Play::SteadyTargetName(doll.entity());
    for (const std::string& id : {first.GetObjectId().text(), second.GetObjectId().text()}) {
      const auto* piece = dynamic_cast<const HeadgearInit*>(ById(id));
      if (!piece || doll.head().GetWorn(piece->place()) != piece) continue;
      const std::string pieceName = Play::SteadyTargetName(piece->entity());
      if (!WholeHouse::TryLines(_house.player, {fmt::format("drag {}@seen to {}@3,0", pieceName, name), "wait 1"},
                                where, faults, 1)) {
        continue;
      }
      if (doll.head().GetWorn(piece->place()) == piece) {
        faults.push_back(fmt::format("{}: a finger where `{}` shows does not take it off", where, pieceName));
      }
    }
  }

  /// Where `ForEachDollInEachPose` has a doll now.
  struct Posed {
    CharacterInit& doll;
    const std::string& id;
    const std::string& name;
    std::size_t pose;  ///< Into `kPoses`, and past its end for one carried.
    const std::string& poseName;
    bool isMirrored;
  };

  /// Each doll in view, bare-headed, standing, in each pose that a seat, a bed or a finger puts her in, and facing
  /// either way, her pose come.
  void ForEachDollInEachPose(const std::vector<std::string>& dolls, const std::function<void(const Posed&)>& each) {
    for (const std::string& dollId : dolls) {
      auto* doll = dynamic_cast<CharacterInit*>(ById(dollId));
      if (!doll) continue;
      _house.player.Do("look " + Play::SteadyTargetName(doll->entity()));
      _house.player.Do("wait 1");
      if (!doll->entity().activeInHierarchy()) continue;
      TakeOffAll(*doll);
      const std::string name = Play::SteadyTargetName(doll->entity());
      for (const bool isMirrored : {false, true}) {
        Transform& turn = doll->transform();
        const Vector3 scale = turn.localScale();
        turn.SetLocalScale({(isMirrored ? -1.0f : 1.0f) * std::abs(scale.x), scale.y, scale.z});
        for (std::size_t pose = 0; pose <= kPoses.size(); ++pose) {
          const bool isCarried = pose == kPoses.size();
          const std::string poseName = isCarried ? "carried" : kPoses[pose][0] ? kPoses[pose] : "standing";
          if (isCarried) {
            doll->animationController().SetIsDragged(true);
          } else if (kPoses[pose][0]) {
            doll->animationController().PlayAnimation(kPoses[pose], true);
          }
          Step(kPoseFrames);
          each({*doll, dollId, name, pose, poseName, isMirrored});
          if (isCarried) {
            doll->animationController().SetIsDragged(false);
          } else if (kPoses[pose][0]) {
            doll->animationController().StopAnimation(kPoses[pose]);
          }
        }
        turn.SetLocalScale(scale);
      }
    }
  }

  WholeHouse::PlayedApp _house;
};

TEST_P(WornInSightTest, EachOfTwoPiecesWornTogetherShowsOnEveryDollInEveryPoseFacingEitherWay) {
  const std::vector<std::string> pieces = Headgear();
  std::vector<std::string> faults;
  int tried = 0;
  const std::vector<std::string> dolls = Dolls();
  ASSERT_FALSE(dolls.empty());
  ForEachDollInEachPose(dolls, [&](const Posed& posed) {
    CharacterInit& doll = posed.doll;
    for (std::size_t one = 0; one < pieces.size(); ++one) {
      for (std::size_t other = one + 1; other < pieces.size(); ++other) {
        auto* first = dynamic_cast<HeadgearInit*>(ById(pieces[one]));
        auto* second = dynamic_cast<HeadgearInit*>(ById(pieces[other]));
        if (!first || !second || !AreWornTogether(*first, *second)) continue;
        ++tried;
        for (HeadgearInit* piece : {first, second}) {
          // As a finger brings it, which the culling follows.
          piece->LeaveCarrier(true);
          piece->transform().SetPosition(doll.head().transform().position());
          doll.commonArgs().cullingManager.UpdateObject(*piece);
          ASSERT_TRUE(TrySnap(doll.head(), *piece, true)) << Play::SteadyTargetName(piece->entity());
        }
        Step(2);
        const std::string where =
            fmt::format("{}: `{}` {}{} with `{}` and `{}`", GetParam(), posed.name, posed.poseName,
                        posed.isMirrored ? ", facing the other way" : "", Play::SteadyTargetName(first->entity()),
                        Play::SteadyTargetName(second->entity()));
        CheckSeen(doll, *first, where, faults);
        CheckSeen(doll, *second, where, faults);
        // And on the first doll, as she stands, a finger takes each off where it shows.
        if (posed.id == dolls.front() && posed.pose == 0 && !posed.isMirrored)
          TakeOffByFinger(doll, *first, *second, where, faults);
        TakeOffAll(doll);
      }
    }
  });
  EXPECT_GT(tried, 0);
  EXPECT_EQ(faults.size(), 0) << " of " << tried * 2 << " pieces worn:\n" << fmt::format("{}", fmt::join(faults, "\n"));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, WornInSightTest, testing::Values("1024x768", "1280x720", "2520x1080"));

/// A thing of the house held in one way: in the left hand, the right, or both.
struct Hold {
  std::string id;
  HoldingHand hand;
};

/// What a doll holds, against what she wears on her head: each of the two shows, and a finger where it shows takes it.
class HeldAndWornInSightTest : public WornInSightTest {
 protected:
  /// The headgear of the house in turns, each turn pieces that a head wears together.
  static std::vector<std::vector<std::string>> InTurns(const std::vector<std::string>& pieces) {
    std::vector<std::vector<std::string>> turns;
    for (const std::string& id : pieces) {
      const auto* piece = dynamic_cast<const HeadgearInit*>(ById(id));
      if (!piece) continue;
      const auto fits = std::ranges::find_if(turns, [&](const std::vector<std::string>& turn) {
        return std::ranges::all_of(turn, [&](const std::string& other) {
          const auto* worn = dynamic_cast<const HeadgearInit*>(ById(other));
          return worn && AreWornTogether(*piece, *worn);
        });
      });
      if (fits == turns.end()) {
        turns.push_back({id});
      } else {
        fits->push_back(id);
      }
    }
    return turns;
  }

  /// The things that a hand takes, of each size: for each way of holding, the smallest, and each that no other held
  /// that way outgrows both in width and in height; each in every way it is held.
  static std::vector<Hold> Holds() {
    struct Thing {
      std::string id;
      Vector2 size;
    };
    std::map<std::string, std::vector<Thing>> byWay;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* item = object->GetProperty<IHandHeld>();
      if (!item || item->handHeldType() != HandHeldType::HandHeld || item->GetHoldAnimations().empty() ||
          object->maybeSpecialLocationRx().value() || dynamic_cast<const CharacterInit*>(object)) {
        continue;
      }
      std::string way;
      for (const CharacterHandAnimationData& entry : item->GetHoldAnimations()) {
        way += fmt::format("{}:{};", static_cast<int>(entry.holdingHand), fmt::join(entry.holdingAnimations, ","));
      }
      const Vector3 size = object->sortingData().size;
      byWay[way].push_back({object->GetObjectId().text(), {size.x, size.y}});
    }
    std::vector<Hold> holds;
    for (const auto& [way, things] : byWay) {
      const auto smallest =
          std::ranges::min_element(things, {}, [](const Thing& thing) { return thing.size.x * thing.size.y; });
      std::set<Vector2,
               decltype([](const Vector2& a, const Vector2& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); })>
          sizes;
      for (const Thing& thing : things) {
        const bool isOutgrown = std::ranges::any_of(things, [&](const Thing& other) {
          return other.size.x >= thing.size.x && other.size.y >= thing.size.y && other.size != thing.size;
        });
        if ((isOutgrown && &thing != &*smallest) || !sizes.insert(thing.size).second) continue;
        const auto* item = ById(thing.id)->GetProperty<IHandHeld>();
        for (const CharacterHandAnimationData& entry : item->GetHoldAnimations())
          holds.push_back({thing.id, entry.holdingHand});
      }
    }
    return holds;
  }

  /// Gives it to her as a load does, and lets the frames of her pose come.
  static IHandHeld* Give(CharacterInit& doll, const Hold& hold) {
    ObjectInit* thing = ById(hold.id);
    auto* item = thing ? thing->GetProperty<IHandHeld>() : nullptr;
    if (!item) return nullptr;
    doll.HoldInHand(*item, hold.hand != HoldingHand::Right, true);
    doll.commonArgs().cullingManager.UpdateObject(*thing);
    return item->IsSnapped() ? item : nullptr;
  }

  static void TakeBack(CharacterInit& doll, IHandHeld& item) {
    item.TryUnsnap();
    ObjectInit& thing = item.GetInit();
    // Let go by a finger, it may still roll on: it comes to rest first, or it would come to rest from aside.
    if (auto* draggable = thing.GetProperty<IDraggable>()) draggable->TryCompleteFall();
    thing.transform().SetPosition(kAside);
    doll.commonArgs().cullingManager.UpdateObject(thing);
  }
};

TEST_P(HeldAndWornInSightTest, WhatADollHoldsAndWhatSheWearsOnHerHeadBothShowOnEveryDollInEveryPoseFacingEitherWay) {
  const std::vector<std::vector<std::string>> turns = InTurns(Headgear());
  const std::vector<Hold> holds = Holds();
  ASSERT_FALSE(holds.empty());
  const std::vector<std::string> dolls = Dolls();
  ASSERT_FALSE(dolls.empty());
  std::vector<std::string> faults;
  int tried = 0;
  ForEachDollInEachPose(dolls, [&](const Posed& posed) {
    CharacterInit* doll = &posed.doll;
    const std::string& name = posed.name;
    const bool isPosed = posed.pose < kPoses.size() && kPoses[posed.pose][0];
    const bool isFingerTried = posed.id == dolls.front() && posed.pose == 0 && !posed.isMirrored;
    if (posed.pose == 0 && !posed.isMirrored) {
      for (const bool isLeft : {true, false}) doll->TryDropItemWithFall(isLeft, HandHeldType::HandHeld);
    }
    for (const Hold& hold : holds) {
      // A hold's own arm pose may end the seat's when it is let go: the seat's comes back with each.
      if (isPosed) doll->animationController().PlayAnimation(kPoses[posed.pose], true);
      IHandHeld* item = Give(*doll, hold);
      if (!item) continue;
      Step(2);
      const std::string held = Play::SteadyTargetName(item->GetInit().entity());
      const std::string heldPath = item->GetInit().entity().path();
      const std::string ownPath = doll->entity().path();
      const char* hand = hold.hand == HoldingHand::Left    ? "left hand"
                         : hold.hand == HoldingHand::Right ? "right hand"
                                                           : "both hands";
      for (const std::vector<std::string>& worn : turns) {
        std::vector<HeadgearInit*> pieces;
        for (const std::string& id : worn) {
          auto* piece = dynamic_cast<HeadgearInit*>(ById(id));
          if (!piece) continue;
          piece->LeaveCarrier(true);
          piece->transform().SetPosition(doll->head().transform().position());
          doll->commonArgs().cullingManager.UpdateObject(*piece);
          if (TrySnap(doll->head(), *piece, true)) pieces.push_back(piece);
        }
        Step(2);
        ++tried;
        std::vector<std::string> names;
        for (const HeadgearInit* piece : pieces)
          names.push_back(fmt::format("`{}`", Play::SteadyTargetName(piece->entity())));
        const std::string where =
            fmt::format("{}: `{}` {}{}, `{}` in her {}, wearing {}", GetParam(), name, posed.poseName,
                        posed.isMirrored ? ", facing the other way" : "", held, hand, fmt::join(names, ", "));
        // Hidden whole by what she holds, with what else she wears: what stands in front of her is the landing's.
        const auto checkSeen = [&](Entity& entity) {
          if (Play::SeenShareOf(entity) > 0) return;
          const std::vector<std::string> hiders = Play::HidersOf(entity);
          const auto isOf = [&](const std::string& own) {
            return [&](const std::string& path) { return path.starts_with(own); };
          };
          if (!hiders.empty() && std::ranges::all_of(hiders, isOf(ownPath)) &&
              (&entity == &item->GetInit().entity() || std::ranges::any_of(hiders, isOf(heldPath)))) {
            faults.push_back(fmt::format("{}: `{}` is hidden behind {}", where, Play::SteadyTargetName(entity),
                                         fmt::join(hiders, ", ")));
          }
        };
        for (const HeadgearInit* piece : pieces) checkSeen(piece->entity());
        checkSeen(item->GetInit().entity());
        if (isFingerTried) {
          for (const HeadgearInit* piece : pieces) {
            const std::string pieceName = Play::SteadyTargetName(piece->entity());
            if (WholeHouse::TryLines(_house.player, {fmt::format("drag {}@seen to {}@3,0", pieceName, name), "wait 1"},
                                     where, faults, 1) &&
                doll->head().GetWorn(piece->place()) == piece) {
              faults.push_back(fmt::format("{}: a finger where `{}` shows does not take it off", where, pieceName));
            }
          }
        }
        TakeOffAll(*doll);
      }
      if (isFingerTried && item->IsSnapped() &&
          WholeHouse::TryLines(_house.player, {fmt::format("drag {}@seen to {}@3,0", held, name), "wait 1"}, held,
                               faults, 1)) {
        // A drag that turned into a tap may have used it up.
        const ObjectInit* left = ById(hold.id);
        item = left ? left->GetProperty<IHandHeld>() : nullptr;
        if (item && item->IsSnapped()) {
          faults.push_back(
              fmt::format("{}: a finger where `{}` shows in her {} does not take it", GetParam(), held, hand));
        }
      }
      if (item) TakeBack(*doll, *item);
    }
  });
  EXPECT_GT(tried, 0);
  EXPECT_EQ(faults.size(), 0) << " of " << tried << " holds with headgear:\n"
                              << fmt::format("{}", fmt::join(faults, "\n"));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, HeldAndWornInSightTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

/// A shape of screen, and a storey.
class DressedFromAfarTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

// Every piece of headgear and every thing that a hand takes on the storey, out of view where it lies or in a holder
// there, as the wardrobe or a box: a doll at the other end of the storey, in view, is given it to wear or to hold. It
// is drawn on her from the first frame on.
TEST_P(DressedFromAfarTest, WhatADollInViewIsGivenFromOutOfViewIsDrawnAtOnce) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, size, storey);
  const FloorManager& floors = WholeHouse::Floors();
  const ISurface* ground = floors.groundOf(storey);
  ASSERT_NE(ground, nullptr);
  const Bounds floor = ground->cachedCollider().bounds();
  std::vector<std::string> dolls;
  std::vector<std::string> pieces;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->maybeSpecialLocationRx().value() || floors.StoreyOf(object->entity()) != storey) continue;
    const auto* item = object->GetProperty<IHandHeld>();
    if (dynamic_cast<const CharacterInit*>(object)) {
      dolls.push_back(object->GetObjectId().text());
    } else if (dynamic_cast<const HeadgearInit*>(object) ||
               (item && item->handHeldType() == HandHeldType::HandHeld && !item->GetHoldAnimations().empty())) {
      pieces.push_back(object->GetObjectId().text());
    }
  }
  if (dolls.empty()) GTEST_SKIP() << "no doll on storey " << storey;
  std::vector<std::string> faults;
  int tried = 0;
  for (std::size_t each = 0; each < pieces.size(); ++each) {
    ObjectInit* piece = ById(pieces[each]);
    auto* doll = dynamic_cast<CharacterInit*>(ById(dolls[each % dolls.size()]));
    if (!piece || !doll || Carrying::IsOrRestsOn(*doll, *piece)) continue;
    // She stands at the end of the storey away from it, in view.
    const bool isLeftOfIt = piece->position().x > floor.center.x;
    const float x = isLeftOfIt ? floor.min().x + 1.5f : floor.max().x - 1.5f;
    WholeHouse::LetFallAt(*doll, {x, floor.center.y});
    house.player.Do("wait 1");
    if (!(doll = dynamic_cast<CharacterInit*>(ById(dolls[each % dolls.size()]))) ||
        doll->maybeSpecialLocationRx().value()) {
      continue;
    }
    house.player.Do("look " + Play::SteadyTargetName(doll->entity()));
    house.player.Do("wait 1");
    ICullingManager& culling = doll->commonArgs().cullingManager;
    if (!(piece = ById(pieces[each])) || !doll->entity().activeInHierarchy() || !Play::IsInView(doll->entity()) ||
        culling.ObjectIsVisible(*piece)) {
      continue;
    }
    auto* headgear = dynamic_cast<HeadgearInit*>(piece);
    const std::string where = fmt::format("{}, storey {}: `{}` in `{}` at {:.2f}, given to `{}` at {:.2f} to {}", size,
                                          storey, pieces[each], WholeHouse::HolderOf(*piece), piece->position().x,
                                          dolls[each % dolls.size()], doll->position().x, headgear ? "wear" : "hold");
    if (headgear) {
      if (!TrySnap(doll->head(), *headgear, false)) continue;
    } else {
      doll->HoldInHand(*piece->GetProperty<IHandHeld>(), true, false);
      if (WholeHouse::HolderOf(*piece) != dolls[each % dolls.size()]) continue;
    }
    ++tried;
    for (int frame = 1; frame <= 2; ++frame) {
      house.app.Step();
      if (!(piece = ById(pieces[each]))) break;
      if (!piece->entity().activeInHierarchy() || !culling.ObjectIsVisible(*piece)) {
        faults.push_back(fmt::format("{}: not drawn in frame {}", where, frame));
        break;
      }
    }
    house.player.Do("wait 1");
  }
  if (tried == 0) GTEST_SKIP() << "nothing lies out of view of a doll on storey " << storey;
  EXPECT_THAT(faults, testing::IsEmpty()) << tried << " given";
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, DressedFromAfarTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// Of what a touch takes it by, what must show with no other collider over it, for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// Of a doll's tummy, what a garment that comes off her may come to hide: a tenth, and a little for the grid.
constexpr float kTummyHidden = 0.15f;
/// Units from a wall at which a doll stands by it.
constexpr float kByTheWall = 0.6f;
/// Units between the places where she is let go across a room.
constexpr float kAcrossTheRoom = 1.5f;
/// Units above the storey's ground from which she comes down, onto furniture where it stands.
constexpr float kFromAbove = 4;

class GarmentsOffInSightTest : public testing::TestWithParam<std::tuple<const char*, int>> {
 protected:
  void SetUp() override { WholeHouse::Enter(_house, std::get<0>(GetParam()), std::get<1>(GetParam())); }

  /// The template of every garment of the house, loose or worn.
  static std::vector<TemplateAddress> Garments() {
    std::vector<TemplateAddress> garments;
    const auto add = [&](const TemplateAddress& address) {
      if (!address.v.empty() && std::ranges::find(garments, address) == garments.end()) {
        garments.push_back(address);
      }
    };
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const ClothingInit*>(object)) {
        if (const Option<TemplateAddress> address = object->GetSource().AsTemplateAddress()) add(*address);
      }
      if (const auto* doll = dynamic_cast<const CharacterInit*>(object)) {
        for (const ClothingPiece& piece : doll->appliedClothes().value().items()) add(piece.templateAddress);
      }
    }
    return garments;
  }

  /// The feet, across the ground of each room of the storey, at which a doll is let go: by either wall, and between.
  static std::vector<std::vector<Vector2>> Rooms(int storey) {
    const FloorManager& floors = WholeHouse::Floors();
    const float y = floors.floor(storey).transform().position().y + 1;
    std::vector<std::vector<Vector2>> rooms;
    for (const Walls& room : WholeHouse::RoomsOf(floors, storey)) {
      if (room.right - room.left < 2 * kByTheWall) continue;
      std::vector<Vector2> feet{{room.left + kByTheWall, y + kFromAbove}, {room.right - kByTheWall, y + kFromAbove}};
      for (float x = room.left + kByTheWall + kAcrossTheRoom; x < room.right - kByTheWall; x += kAcrossTheRoom) {
        feet.emplace_back(x, y + kFromAbove);
      }
      rooms.push_back(std::move(feet));
    }
    return rooms;
  }

  /// The dolls of the storey but those in the tray, by id.
  static std::vector<std::string> DollsOf(int storey) {
    std::vector<std::string> dolls;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const CharacterInit*>(object) && !object->maybeSpecialLocationRx().value() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        dolls.push_back(object->GetObjectId().text());
      }
    }
    return dolls;
  }

  static std::set<std::string> LooseGarments() {
    std::set<std::string> garments;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const ClothingInit*>(object)) garments.insert(object->GetObjectId().text());
    }
    return garments;
  }

  /// What shows of each loose thing in view, by id.
  static std::map<std::string, float> SeenInView() {
    std::map<std::string, float> seen;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      Entity& entity = object->entity();
      if (WholeHouse::IsLoose(*object) && object->HasProperty<IDraggable>() && Play::IsInView(entity)) {
        seen.emplace(object->GetObjectId().text(), Play::SeenShareOf(entity, WholeHouse::DoorsAround(*object)));
      }
    }
    return seen;
  }

  /// Puts it on her, as a finger does; none when it would not be spawned.
  Option<ClothingSlots> PutOn(CharacterInit& doll, const TemplateAddress& garment) {
    ObjectInit* made = Spawning::Spawn(kAside, garment, doll.resolver());
    auto* clothing = dynamic_cast<ClothingInit*>(made);
    if (!clothing) return None;
    const ClothingSlots slots = clothing->clothing().AsPiece(garment).clothingSlots;
    if (!doll.AddClothing(*clothing)) return None;
    return slots;
  }

  WholeHouse::PlayedApp _house;
};

TEST_P(GarmentsOffInSightTest, WhatComesOffADollLandsInSightAndHidesNeitherHerNorWhatShowedAroundHer) {
  const int storey = std::get<1>(GetParam());
  const std::vector<TemplateAddress> garments = Garments();
  ASSERT_FALSE(garments.empty());
  const std::vector<std::string> dolls = DollsOf(storey);
  if (dolls.empty()) GTEST_SKIP() << "no doll on storey " << storey;
  std::vector<std::string> faults;
  int tried = 0;
  const std::vector<std::vector<Vector2>> rooms = Rooms(storey);
  for (std::size_t room = 0; room < rooms.size(); ++room) {
    for (std::size_t each = 0; each < garments.size(); ++each) {
      const Vector2 foot = rooms[room][each % rooms[room].size()];
      auto* doll = dynamic_cast<CharacterInit*>(ById(dolls[(room + each) % dolls.size()]));
      if (!doll) continue;
      WholeHouse::LetFallAt(*doll, foot);
      _house.app.Step();
      // Come down over the chest, she is in the tray.
      if (!(doll = dynamic_cast<CharacterInit*>(ById(dolls[(room + each) % dolls.size()]))) ||
          doll->maybeSpecialLocationRx().value()) {
        continue;
      }
      const std::string name = Play::SteadyTargetName(doll->entity());
      _house.player.Do("look " + name);
      _house.player.Do("wait 1");
      if (!doll->entity().activeInHierarchy() || !Play::IsInView(doll->entity())) continue;
      // She wears it first; what it takes off her goes.
      std::set<std::string> before = LooseGarments();
      const Option<ClothingSlots> slots = PutOn(*doll, garments[each]);
      if (!slots) continue;
      for (const std::string& id : LooseGarments()) {
        if (ObjectInit* off = before.contains(id) ? nullptr : ById(id)) Spawning::Destroy(*off, {.forceDestroy = true});
      }
      _house.player.Do("wait 1");
      // And then another that covers it.
      const auto covers = std::ranges::find_if(garments, [&](const TemplateAddress& other) {
        if (other == garments[each]) return false;
        ObjectInit* made = Spawning::Spawn(kAside, other, doll->resolver());
        auto* clothing = dynamic_cast<ClothingInit*>(made);
        const bool overlaps = clothing && Overlap(clothing->clothing().AsPiece(other).clothingSlots, *slots);
        if (made) Spawning::Destroy(*made, {.forceDestroy = true});
        return overlaps;
      });
      if (covers == garments.end()) continue;
      const std::map<std::string, float> seenBefore = SeenInView();
      Entity& tummy = Play::FindEntity(name + "/Trunk");
      const float tummyBefore = Play::SeenShareOf(tummy);
      before = LooseGarments();
      if (!PutOn(*doll, *covers)) continue;
      ++tried;
      _house.player.Do("wait 2");
      const std::string where =
          fmt::format("{}, storey {}: `{}` taken off `{}` at {:.2f},{:.2f} by `{}`", std::get<0>(GetParam()), storey,
                      garments[each].v, name, foot.x, doll->position().y, covers->v);
      std::vector<std::string> offPaths;
      for (const std::string& id : LooseGarments()) {
        ObjectInit* off = before.contains(id) ? nullptr : ById(id);
        if (!off) continue;
        offPaths.push_back(off->entity().path());
        const float seen = Play::SeenShareOf(off->entity());
        if (seen < kPartlySeen) {
          faults.push_back(fmt::format("{}: it rests {:.0f} % seen, behind {}", where, seen * 100,
                                       fmt::join(Play::HidersOf(off->entity()), ", ")));
        }
      }
      if (const float tummyNow = Play::SeenShareOf(tummy); tummyNow < tummyBefore - kTummyHidden) {
        faults.push_back(fmt::format("{}: her tummy went from {:.0f} % to {:.0f} % seen, behind {}", where,
                                     tummyBefore * 100, tummyNow * 100, fmt::join(Play::HidersOf(tummy), ", ")));
      }
      for (const auto& [id, share] : seenBefore) {
        ObjectInit* other = ById(id);
        if (!other || share < kPartlySeen || !Play::IsInView(other->entity())) continue;
        const float now = Play::SeenShareOf(other->entity(), WholeHouse::DoorsAround(*other));
        const std::vector<std::string> hiders = Play::HidersOf(other->entity(), WholeHouse::DoorsAround(*other));
        const bool byIt = std::ranges::any_of(hiders, [&](const std::string& path) {
          return std::ranges::any_of(offPaths, [&](const std::string& off) { return path.starts_with(off); });
        });
        if (now < kPartlySeen && byIt) {
          faults.push_back(fmt::format("{}: `{}` went from {:.0f} % to {:.0f} % seen", where,
                                       Play::SteadyTargetName(other->entity()), share * 100, now * 100));
        }
      }
      for (const std::string& id : LooseGarments()) {
        if (ObjectInit* off = before.contains(id) ? nullptr : ById(id)) Spawning::Destroy(*off, {.forceDestroy = true});
      }
    }
  }
  EXPECT_GT(tried, 0);
  EXPECT_EQ(faults.size(), 0) << " of " << tried << " taken off:\n" << fmt::format("{}", fmt::join(faults, "\n"));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, GarmentsOffInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

/// Seconds for what was let go to come to rest, and a piece put on to sit.
constexpr float kRestSeconds = 2;
/// How far in front of the foot of the furniture the doll's foot comes down.
constexpr float kInFront = 0.3f;

/// A doll of the storey, or else of the house.
CharacterInit* DollFor(int storey) {
  std::vector<std::string> dolls = WholeHouse::DollsOn(storey);
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (dynamic_cast<const CharacterInit*>(object) && !object->maybeSpecialLocationRx().value()) {
      dolls.push_back(object->GetObjectId().text());
    }
  }
  return dolls.empty() ? nullptr : dynamic_cast<CharacterInit*>(ById(dolls.front()));
}

void IsPartlySeen(const ObjectInit& object, const std::string& where, std::vector<std::string>& faults) {
  auto& entity = const_cast<Entity&>(object.entity());
  if (!entity.activeInHierarchy() || !Play::IsInView(entity)) return;
  const Entity* doors = WholeHouse::DoorsAround(object);
  if (Play::SeenShareOf(entity, doors) >= kPartlySeen) return;
  faults.push_back(fmt::format("{}: `{}` is hidden, in `{}`, behind {}", where, Play::SteadyTargetName(entity),
                               WholeHouse::HolderOf(object), fmt::join(Play::HidersOf(entity, doors), ", ")));
}

/// On every top of the storey, the smallest loose thing that it takes, and a doll let down just before it; then each
/// piece of headgear put on her.
std::vector<std::string> PutOnBeforeThings(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  std::vector<std::string> faults;
  CharacterInit* doll = DollFor(storey);
  if (!doll) return {"no doll in the house"};
  const std::string dollId = doll->GetObjectId().text();
  const std::vector<std::string> pieces = Headgear();
  for (const std::string& id : WholeHouse::TopsOf(storey)) {
    ObjectInit* top = ById(id);
    ISurface* surface = top ? top->GetProperty<ISurface>() : nullptr;
    if (!surface || !WholeHouse::LookAt(house.player, *top)) continue;
    const std::vector<ObjectInit*> fit = WholeHouse::FitFor(*surface, storey);
    if (fit.empty()) continue;
    ObjectInit& thing = *fit.front();
    const Bounds bounds = surface->cachedCollider().bounds();
    WholeHouse::LetFallAt(thing, Vector2(bounds.center.x, bounds.max().y + 0.5f));
    house.player.Do(fmt::format("wait {}", kRestSeconds));
    if (thing.IsSnappedToSurface() != surface || !Play::IsInView(thing.entity())) continue;
    const std::string thingName = Play::SteadyTargetName(thing.entity());
    for (const std::string& pieceId : pieces) {
      doll = dynamic_cast<CharacterInit*>(ById(dollId));
      auto* piece = dynamic_cast<HeadgearInit*>(ById(pieceId));
      if (!doll || !piece) continue;
      TakeOffAll(*doll);
      WholeHouse::LetDownAt(*doll, Vector2(thing.sortingPosition().x, top->sortingPosition().y - kInFront));
      house.player.Do(fmt::format("wait {}", kRestSeconds));
      if (!WholeHouse::PutOn(*doll, *piece)) continue;
      house.player.Do(fmt::format("wait {}", kRestSeconds));
      const std::string where =
          fmt::format("`{}` put on `{}` before `{}` on `{}`", Play::SteadyTargetName(piece->entity()),
                      Play::SteadyTargetName(doll->entity()), thingName, id);
      tried.push_back(where);
      for (const ObjectInit* each : std::initializer_list<const ObjectInit*>{&thing, doll, piece}) {
        IsPartlySeen(*each, where, faults);
      }
    }
  }
  return faults;
}

/// The smallest loose thing of the storey that carries nothing, but for a doll.
ObjectInit* SmallestLooseThing(int storey) {
  ObjectInit* smallest = nullptr;
  for (ObjectInit* each : WholeHouse::AllObjects()) {
    if (!WholeHouse::IsLoose(*each) || each->HasProperty<ICharacter>() ||
        WholeHouse::Floors().StoreyOf(each->entity()) != storey || each->GetThisAndAllSnappedObjects().size() != 1) {
      continue;
    }
    if (!smallest || WholeHouse::AreaOf(*each) < WholeHouse::AreaOf(*smallest)) smallest = each;
  }
  return smallest;
}

/// In every seat of the storey, a doll seated as a finger lets her go there, and the smallest loose thing of the
/// storey let go over her head, where it comes down behind her on what is there and rests in sight; then each piece
/// of headgear put on her.
std::vector<std::string> PutOnInSeats(WholeHouse::PlayedApp& house, int storey, std::vector<std::string>& tried) {
  std::vector<std::string> faults;
  CharacterInit* doll = DollFor(storey);
  ObjectInit* thing = SmallestLooseThing(storey);
  if (!doll || !thing) return {"no doll or no loose thing"};
  const std::string dollId = doll->GetObjectId().text();
  const std::string thingId = thing->GetObjectId().text();
  const std::vector<std::string> pieces = Headgear();
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    ObjectInit* seat = ById(id);
    auto* holder = seat ? seat->GetProperty<ICustomSnapperHolder>() : nullptr;
    doll = dynamic_cast<CharacterInit*>(ById(dollId));
    auto* snapper = doll ? doll->GetProperty<ICustomSnapper>() : nullptr;
    if (!holder || !snapper || !SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) ||
        !WholeHouse::LookAt(house.player, *seat)) {
      continue;
    }
    for (const std::string& pieceId : pieces) {
      doll = dynamic_cast<CharacterInit*>(ById(dollId));
      thing = ById(thingId);
      auto* piece = dynamic_cast<HeadgearInit*>(ById(pieceId));
      if (!doll || !thing || !piece) continue;
      TakeOffAll(*doll);
      if (Carrying::CarrierOf(*doll) != seat) {
        WholeHouse::LetDownAt(*doll, Vector2(holder->snapTransform().position()));
        if (!AsCanSnap(holder->CanSnapSomethingOnIt(*doll)) ||
            !TrySnap(*holder, *doll->GetProperty<ICustomSnapper>(), false)) {
          break;
        }
        house.player.Do(fmt::format("wait {}", kRestSeconds));
        if (Carrying::CarrierOf(*doll) != seat) break;
      }
      const Vector2 head = doll->head().center();
      WholeHouse::LetDownAt(*thing, head);
      house.player.Do(fmt::format("wait {}", kRestSeconds));
      if (!WholeHouse::PutOn(*doll, *piece)) continue;
      house.player.Do(fmt::format("wait {}", kRestSeconds));
      const std::string where =
          fmt::format("`{}` put on `{}` in `{}` before `{}` in `{}`", Play::SteadyTargetName(piece->entity()),
                      Play::SteadyTargetName(doll->entity()), id, Play::SteadyTargetName(thing->entity()),
                      WholeHouse::HolderOf(*thing));
      tried.push_back(where);
      for (const ObjectInit* each : std::initializer_list<const ObjectInit*>{thing, doll, piece}) {
        IsPartlySeen(*each, where, faults);
      }
    }
  }
  return faults;
}

/// A shape of screen, and a storey.
class PutOnBeforeOthersTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(PutOnBeforeOthersTest, WhatADollIsGivenToWearOnHerHeadLeavesWhatStandsBehindHerInSight) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, PutOnBeforeThings);
  fmt::print("Storey {} at {}: {} tried\n", storey, size, tried.size());
}

TEST_P(PutOnBeforeOthersTest, WhatADollIsGivenToWearOnHerHeadInASeatLeavesWhatStandsBehindHerInSight) {
  const auto [size, storey] = GetParam();
  const std::vector<std::string> tried = WholeHouse::PlayStorey(size, storey, PutOnInSeats);
  fmt::print("Storey {} at {}: {} tried\n", storey, size, tried.size());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, PutOnBeforeOthersTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
