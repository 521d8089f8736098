// Two things let into a holder that keeps each where it was let go, as the basket or the sofa, one after the other at
// the same place, with the house saved and started again just after the second: after the start, neither lies over the
// other. In every storey, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kRestSeconds = 2;

/// Holders of the storey that keep each thing where it was let go, by id.
std::vector<std::string> HoldersThatKeepWhereLetGo(int storey) {
  std::vector<std::string> ids;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    // Only the concrete class gives the snap animation asked for below. An object without a holder
    // yields null from the cast too, so one test drops both kinds.
    auto* holder = dynamic_cast<SnapperHolder*>(object->GetProperty<ICustomSnapperHolder>());
    if (!holder || object->maybeSpecialLocationRx().value() ||
        WholeHouse::Floors().StoreyOf(object->entity()) != storey)
      continue;
    // Either way of keeping the place is enough; a holder with neither is left out.
    if (holder->snapAnimation().KeepsWhereAlong() || holder->snapAnimation().AreaKeptWithin()) {
      // Ids outlast the restarts that Play makes between holders, where pointers to the objects
      // would not.
      ids.push_back(object->GetObjectId().text());
    }
  }
  return ids;
}

// One house at one shape of screen, played through holder after holder. Each restart carries on
// from what was saved, so a later holder is tried in the house as the earlier ones left it.
class SavedInBetween {
 public:
  explicit SavedInBetween(std::string_view size) {
    // Set before the start, so that the house comes up in this shape.
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : HoldersThatKeepWhereLetGo(storey)) {
      ObjectInit* holderObject = WholeHouse::ById(id);
      if (!holderObject) continue;
      const std::string name = Play::SteadyTargetName(holderObject->entity());
      _player.Do("look " + name);
      _player.Do("wait 1");
      if (!holderObject->entity().activeInHierarchy()) continue;
      // This reference and the object's pointer are used only up to the restart; after it
      // everything is looked up again by id.
      auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
      std::vector<std::string> given;
      // Taken once, before anything goes in, so that both things are let go at the very same
      // point.
      const Vector3 middle = holderObject->sortingData().ToBounds(holderObject->transform()).center;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        if (given.size() == 2) break;
        auto* snapper = object->GetProperty<ICustomSnapper>();
        // Resting is asked both ways, so that neither a thing already in the holder nor one that
        // carries the holder is taken. Whether there is room is asked anew for each thing, so the
        // second is judged with the first already in.
        if (!snapper || !object->HasProperty<IDraggable>() || object->maybeSpecialLocationRx().value() ||
            Carrying::IsHeld(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
            Carrying::IsOrRestsOn(*holderObject, *object) || Carrying::IsOrRestsOn(*object, *holderObject) ||
            !SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
            holder.CanSnapSomethingOnIt(*object) != CanSnapSomethingOnItResult::Ok) {
          continue;
        }
        // It leaves its surface and its carrier before it is moved, so that the snap starts from
        // the holder's middle with nothing else holding it. Its depth stays as it was.
        object->TrySurfaceUnsnap();
        if (Carrying::CarrierOf(*object)) object->LeaveCarrier(true);
        object->transform().SetPosition({Vector2(middle), object->position().z});
        // Only a snap that succeeds counts towards the two; after a refusal the next thing is
        // tried.
        if (!TrySnap(holder, *snapper, false)) continue;
        given.push_back(object->GetObjectId().text());
        // The first comes to rest; the house is left just after the second.
        _player.Do(given.size() == 1 ? fmt::format("wait {}", kRestSeconds) : std::string("wait 0.05"));
      }
      if (given.size() < 2) continue;
      tried.push_back(name);
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      const ObjectInit* first = WholeHouse::ById(given[0]);
      const ObjectInit* second = WholeHouse::ById(given[1]);
      const ObjectInit* own = WholeHouse::ById(id);
      // Only a pair that is still in this holder after the start is compared. The null checks
      // stand first, as the carriers are read through these pointers.
      if (!first || !second || !own || Carrying::CarrierOf(*first) != own || Carrying::CarrierOf(*second) != own) {
        continue;
      }
      if (!SitsClearOf(*second, *first)) {
        faults.push_back(fmt::format("{}: `{}` at {:.2f},{:.2f} and `{}` at {:.2f},{:.2f} lie over each other", name,
                                     Play::SteadyTargetName(first->entity()), first->position().x, first->position().y,
                                     Play::SteadyTargetName(second->entity()), second->position().x,
                                     second->position().y));
      }
    }
    return faults;
  }

 private:
  WholeHouse::PlayedApp _house;
  // Must stay declared after the house, since members are initialised in the order of their
  // declaration.
  Play::Player& _player = _house.player;
};

class SavedInBetweenTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(SavedInBetweenTest, TwoThingsLetIntoAHolderJustBeforeTheHouseIsLeftLieClearOfEachOtherAfterTheStart) {
  const auto [size, storey] = GetParam();
  // Made before the house, so that its start and each restart fall within the log's life.
  WholeHouse::ErrorLog errors;
  SavedInBetween play(size);
  std::vector<std::string> tried;
  EXPECT_THAT(play.Play(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  // The living room has the basket and the sofa.
  if (storey == 1) EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

// The range leaves out its end, so the storeys are 0 to 3, and with three shapes of screen that
// makes 12 runs.
INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, SavedInBetweenTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
