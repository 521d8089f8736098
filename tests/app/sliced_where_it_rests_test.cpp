// Food that a knife cuts lies behind a piece of furniture, with most of it in sight over the furniture's top, and is
// sliced where it rests: by a food put onto it, or by a knife drawn over it. A slice is lower than the whole, so what
// showed of it may now lie behind the furniture: it comes down again where it shows. Behind every piece of furniture of
// every storey that stands on a surface with room behind it, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>

#include "game/food/food.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

constexpr int kStoreys = 4;
const TemplateAddress kCheese{"things/kitchen/cheese.json"};
const TemplateAddress kApple{"things/kitchen/apple.json"};
const TemplateAddress kKnife{"things/kitchen/knife.json"};
/// Of the whole cheese, the share of its height that shows over the furniture in front of it: the slice is lower
/// than what is hidden.
constexpr float kOverTheTop = 0.6f;
/// How far behind the furniture's foot the cheese stands at least, so that it is drawn behind it.
constexpr float kBehind = 0.05f;
/// What must show of a thing that comes to rest.
constexpr float kLeastSeenShare = 1.f / 3;
/// Where along the furniture's width it stands, from its left.
constexpr std::array kAlong{0.15f, 0.5f, 0.85f};
constexpr float kSettleSeconds = 0.5f;
constexpr float kRestSeconds = 2;
constexpr float kCutSeconds = 0.5f;

enum class Cut { kFoodOnTop, kKnife };

std::string_view NameOf(Cut cut) { return cut == Cut::kFoodOnTop ? "an apple put onto it" : "a knife drawn over it"; }

bool IsSliced(const ObjectInit& food) {
  const auto* own = food.GetProperty<Food>();
  return own && own->isSliced().value();
}

/// What stands on a surface of the storey and no finger carries, as tables, beds and machines, by id.
std::vector<std::string> FurnitureOf(int storey) {
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->IsSnappedToSurface() && !object->HasProperty<IDraggable>() && !object->HasProperty<ICharacter>() &&
        object->entity().activeInHierarchy() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
      ids.push_back(object->GetObjectId().text());
    }
  }
  return ids;
}

/// Takes away what lies loose on its top, which would hide what stands behind it: only the furniture is in front.
void Clear(ObjectInit& furniture) {
  auto* top = furniture.GetProperty<ISurface>();
  if (!top) return;
  std::vector<Handle<ObjectInit>> load;
  for (const auto& each : top->currentlySnapped().value()) load.emplace_back(*each);
  for (const Handle<ObjectInit>& each : load) {
    if (each && each->HasProperty<IDraggable>() && !each->HasProperty<ICharacter>()) {
      Spawning::Destroy(*each, {.forceDestroy = true});
    }
  }
}

class SlicedWhereItRests {
 public:
  explicit SlicedWhereItRests(const char* size) { WholeHouse::Enter(_house, size, 0); }

  std::vector<std::string> Play(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (int storey = 0; storey < kStoreys; ++storey) {
      _storey = storey;
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const std::string& id : FurnitureOf(storey)) {
        for (const float along : kAlong) {
          for (const Cut cut : {Cut::kFoodOnTop, Cut::kKnife}) Try(id, along, cut, faults, tried);
        }
      }
    }
    return faults;
  }

 private:
  /// A new cheese stands behind the furniture, on what the furniture stands on, and is sliced there.
  void Try(const std::string& id, float along, Cut cut, std::vector<std::string>& faults,
           std::vector<std::string>& tried) {
    ObjectInit* furniture = ById(id);
    ISurface* behind = furniture ? furniture->IsSnappedToSurface() : nullptr;
    const Option<Bounds> front = furniture ? WholeHouse::TouchedPartOf(*furniture) : None;
    if (!behind || !front) return;
    const float x = front->min().x + along * front->size.x;
    ObjectInit* cheese = Spawning::Spawn({x, front->max().y, 0}, kCheese, furniture->resolver());
    if (!cheese) return;
    const Vector2 foot(x, front->max().y - kOverTheTop * cheese->sortingData().size.y);
    const std::string cheeseId = cheese->GetObjectId().text();
    const std::string where = fmt::format("storey {}: a cheese behind `{}` at {:.2f},{:.2f}, sliced by {}", _storey, id,
                                          foot.x, foot.y, NameOf(cut));
    if (foot.y > furniture->sortingPosition().y + kBehind && behind->cachedCollider().OverlapPoint(foot) &&
        behind->CanSnap(*cheese, cheese->sortingData())) {
      Clear(*furniture);
      WholeHouse::StandAt(*cheese, *behind, foot);
      _player.Do(fmt::format("wait {}", kSettleSeconds));
      cheese = ById(cheeseId);
      // Only where a child could have left it so: it rests there, in view, and shows.
      if (cheese && WholeHouse::LookAt(_player, *cheese) && cheese->IsSnappedToSurface() == behind &&
          Play::SeenShareOf(cheese->entity()) >= kLeastSeenShare) {
        Slice(*cheese, cut);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        Judge(cheeseId, where, faults, tried);
      }
    }
    if ((cheese = ById(cheeseId))) Spawning::Destroy(*cheese, {.forceDestroy = true});
    _player.Do("wait 0.1");
  }

  void Slice(ObjectInit& cheese, Cut cut) {
    if (cut == Cut::kFoodOnTop) {
      const Bounds drawn = cheese.sortingData().ToBounds(cheese.transform());
      ObjectInit* apple = Spawning::Spawn({drawn.center.x, drawn.max().y, 0}, kApple, cheese.resolver());
      auto* holder = cheese.GetProperty<ICustomSnapperHolder>();
      auto* snapper = apple ? apple->GetProperty<ICustomSnapper>() : nullptr;
      if (holder && snapper) TrySnap(*holder, *snapper, false);
      return;
    }
    ObjectInit* knife = Knife();
    if (!knife) return;
    // Beside the cheese, in view, where a finger takes it, and over the cheese with the finger at the cheese's foot,
    // as the knife rides above it.
    const Vector2 foot = cheese.sortingPosition();
    WholeHouse::LetFallAt(*knife, foot + Vector2(-2, 0));
    _player.Do(fmt::format("wait {}", kSettleSeconds));
    const std::string cheeseName = Play::SteadyTargetName(cheese.entity());
    _player.Do(fmt::format("down 0 {}", Play::SteadyTargetName(knife->entity())));
    _player.Do(fmt::format("move 0 {}@0,{:.2f} in {}", cheeseName, foot.y - Play::WorldPointOf(cheese.entity()).y,
                           kCutSeconds));
    _player.Do(fmt::format("wait {}", kCutSeconds));
    _player.Do(fmt::format("move 0 {}@-2,0 in {}", cheeseName, kCutSeconds));
    _player.Do("up 0");
  }

  /// The knife of the house, or a new one where it has gone.
  ObjectInit* Knife() {
    if (ObjectInit* knife = ById(_knife)) return knife;
    for (ObjectInit* each : WholeHouse::AllObjects()) {
      const Option<TemplateAddress> kind = each->GetSource().AsTemplateAddress();
      if (kind && kind->v == kKnife.v) {
        _knife = each->GetObjectId().text();
        return each;
      }
    }
    return nullptr;
  }

  void Judge(const std::string& cheeseId, const std::string& where, std::vector<std::string>& faults,
             std::vector<std::string>& tried) {
    ObjectInit* cheese = ById(cheeseId);
    if (!cheese || !IsSliced(*cheese)) {
      faults.push_back(fmt::format("{}: it is not sliced", where));
      return;
    }
    tried.push_back(where);
    for (ObjectInit* each : cheese->GetThisAndAllSnappedObjects()) {
      Entity& entity = each->entity();
      if (!entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
      const Entity* doors = WholeHouse::DoorsAround(*each);
      if (Play::SeenShareOf(entity, doors) > 0) continue;
      faults.push_back(fmt::format("{}: `{}` rests out of sight at {:.2f},{:.2f}, behind {}", where,
                                   Play::SteadyTargetName(entity), each->sortingPosition().x, each->sortingPosition().y,
                                   fmt::join(Play::HidersOf(entity, doors), ", ")));
    }
  }

  int _storey = 0;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
  std::string _knife;
};

class SlicedWhereItRestsTest : public testing::TestWithParam<const char*> {};

TEST_P(SlicedWhereItRestsTest, FoodSlicedBehindFurnitureComesDownAgainWhereItShows) {
  const char* size = GetParam();
  WholeHouse::ErrorLog errors;
  SlicedWhereItRests sweep(size);
  std::vector<std::string> tried;
  EXPECT_THAT(sweep.Play(tried), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  fmt::print("At {}, {} tried: {}\n", size, tried.size(), fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, SlicedWhereItRestsTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
