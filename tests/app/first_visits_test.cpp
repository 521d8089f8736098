// A new house's storeys may be seen for the first time in any order, and each first visit must settle its own storey as
// it would if that storey were entered first of all.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "game/objects/capabilities/surface.h"
#include "game/world/floor_manager.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
/// Units. A doll's breath and the fish in its bowl stir their things this much in a few frames.
constexpr float kSameSpot = 0.05f;
/// Units of depth. A sort gives the same depths to the same things, but for a float's rounding.
constexpr float kSameDepth = 0.001f;
constexpr int kMostFramesOfAChange = 600;
/// Seconds after a storey is entered from the menu, for what machines make of themselves, such as the DNA editor's
/// plant, which they have made meanwhile on a storey entered later.
constexpr float kStartSeconds = 2;

/// Where a thing has come to stand when its storey was first seen, and the depth at which it is drawn there.
struct Settled {
  std::string holder;
  int storey = 0;
  Vector3 place;
};

/// By id. A thing that a machine made by itself has a new id in each house, and goes by its template then.
using Storey = std::map<std::string, Settled>;

std::string TemplateOf(const std::string& id) { return id.substr(0, id.find('%')); }

/// In the tray, which goes with the view, or in the cabin, which goes from storey to storey.
bool GoesAbout(const ObjectInit& object, const FloorManager& floors) {
  const ISurface* cabin = floors.elevatorSurface();
  if (cabin && object.entity().IsWithin(cabin->GetInit().entity())) return true;
  for (const Entity* carrier = &object.entity(); carrier; carrier = carrier->parent()) {
    const ObjectInit* each = WholeHouse::ObjectOf(*carrier);
    if (each && each->maybeSpecialLocationRx().value()) return true;
  }
  return false;
}

/// Everything that stands within the storey now, or that its own first visit put there.
Storey Take(const FloorManager& floors, int storey) {
  Storey things;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (GoesAbout(*object, floors)) continue;
    const int within = floors.StoreyOf(object->entity());
    if (within != storey && floors.GetFloorByPosition(object->position().y) != storey) continue;
    things[object->GetObjectId().text()] = {WholeHouse::HolderOf(*object), within, object->position()};
  }
  return things;
}

/// What is where it is on its own first visit, but for what moves by itself, which is known by what holds it.
std::vector<std::string> Differences(const Storey& alone, const Storey& after, const std::set<std::string>& moving) {
  const auto isAlike = [&](const std::string& id, const Settled& was, const Settled& is) {
    const bool still = !moving.contains(TemplateOf(id));
    return is.holder == was.holder && is.storey == was.storey &&
           (!still || (glm::distance(Vector2(is.place), Vector2(was.place)) <= kSameSpot &&
                       std::abs(is.place.z - was.place.z) <= kSameDepth));
  };
  std::vector<std::string> differences;
  std::vector<std::pair<std::string, Settled>> gone;
  for (const auto& [id, was] : alone) {
    const auto is = after.find(id);
    if (is == after.end()) {
      gone.emplace_back(id, was);
    } else if (!isAlike(id, was, is->second)) {
      differences.push_back(
          fmt::format("{} is on `{}` of storey {} at {:.2f},{:.2f},{:.2f}, not on `{}` of storey {} at "
                      "{:.2f},{:.2f},{:.2f}",
                      id, is->second.holder, is->second.storey, is->second.place.x, is->second.place.y,
                      is->second.place.z, was.holder, was.storey, was.place.x, was.place.y, was.place.z));
    }
  }
  for (const auto& [id, is] : after) {
    if (alone.contains(id)) continue;
    const auto same = std::ranges::find_if(gone, [&](const auto& each) {
      return TemplateOf(each.first) == TemplateOf(id) && isAlike(id, each.second, is);
    });
    if (same == gone.end()) {
      differences.push_back(fmt::format("{} has come onto `{}` of storey {}", id, is.holder, is.storey));
    } else {
      gone.erase(same);
    }
  }
  for (const auto& [id, was] : gone) differences.push_back(id + " is not there");
  return differences;
}

/// One new house, whose storeys are first seen in the given order: through the menu where the way to a storey passes
/// one not yet seen, else storey by storey from where the child is, by the screen's arrows or, as a signpost does, by
/// a walk. Half of the orders walk with the tray open.
class Visits {
 public:
  explicit Visits(std::vector<int> order, bool trayOpen = false) : _order(std::move(order)), _trayOpen(trayOpen) {
    _player.StartApp();
  }

  /// The templates of what moved by itself in the seconds after an entry from the menu.
  const std::set<std::string>& moving() const { return _moving; }

  /// What each storey's first visit settled, by storey.
  std::array<Storey, kStoreys> Play() {
    for (const int storey : _order) {
      if (_seen.empty() || !CanWalkTo(storey)) {
        Enter(storey);
      } else {
        WalkTo(storey);
      }
      _seen.insert(storey);
    }
    return _settled;
  }

 private:
  bool CanWalkTo(int storey) const {
    const int from = WholeHouse::Floors().currentFloor();
    for (int between = std::min(from, storey) + 1; between < std::max(from, storey); ++between) {
      if (!_seen.contains(between)) return false;
    }
    return true;
  }

  void Enter(int storey) {
    if (!_seen.empty()) _player.Do("tap HomeButton");
    _player.Do(fmt::format("enter {}", storey));
    FloorManager& floors = WholeHouse::Floors();
    const Storey entered = Take(floors, storey);
    _player.app().Step(static_cast<int>(kStartSeconds * 60));
    _settled[storey] = Take(floors, storey);
    for (const auto& [id, is] : _settled[storey]) {
      const auto was = entered.find(id);
      if (was != entered.end() && glm::distance(Vector2(was->second.place), Vector2(is.place)) > kSameSpot / 2) {
        _moving.insert(TemplateOf(id));
      }
    }
    // The storeys seen in an earlier game come back from its save, and only the rest settle here.
    floors.onFloorChange().Subscribe(floors.tracker(), [this, &floors](int entered) {
      if (!_seen.contains(entered) && _settled[entered].empty()) _settled[entered] = Take(floors, entered);
    });
    if (_trayOpen) {
      // The buttons of the screen come down onto the shelf as it opens: a finger waits for them to stand still.
      _player.Do("tap TrayButton");
      _player.Do("wait 1");
    }
  }

  void WalkTo(int storey) {
    FloorManager& floors = WholeHouse::Floors();
    if (_walksBySignpost) {
      constexpr std::array kNames{"Street", "Home", "Clinic", "Attic"};
      _player.Do(fmt::format("look {}", kNames.at(storey)));
    } else {
      while (floors.currentFloor() != storey) {
        const int from = floors.currentFloor();
        _player.Do(storey > from ? "tap FloorUp" : "tap FloorDown");
        // The storey left behind is switched off once the view has come to the new one.
        for (int frame = 0; frame < kMostFramesOfAChange && floors.floor(from).entity().activeSelf(); ++frame) {
          _player.app().Step();
        }
      }
    }
    _walksBySignpost = !_walksBySignpost;
  }

  std::vector<int> _order;
  bool _trayOpen;
  bool _walksBySignpost = false;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
  std::set<int> _seen;
  std::array<Storey, kStoreys> _settled;
  std::set<std::string> _moving;
};

/// The orders that begin with one storey, each against every storey entered first by itself.
class FirstVisitsTest : public testing::TestWithParam<int> {};

TEST_P(FirstVisitsTest, EachStoreySettlesAsIfItWereEnteredFirstWhateverTheOrder) {
  WholeHouse::ErrorLog errors;
  std::array<Storey, kStoreys> alone;
  std::set<std::string> moving;
  for (int storey = 0; storey < kStoreys; ++storey) {
    Visits visits({storey});
    alone[storey] = visits.Play()[storey];
    moving.insert(visits.moving().begin(), visits.moving().end());
  }
  std::vector<int> order{GetParam()};
  for (int storey = 0; storey < kStoreys; ++storey) {
    if (storey != GetParam()) order.push_back(storey);
  }
  int played = 0;
  do {
    Visits visits(order, played++ % 2 == 1);
    const std::array<Storey, kStoreys> settled = visits.Play();
    moving.insert(visits.moving().begin(), visits.moving().end());
    for (int storey = 0; storey < kStoreys; ++storey) {
      EXPECT_THAT(Differences(alone[storey], settled[storey], moving), testing::IsEmpty())
          << "storey " << storey << ", visited in the order " << fmt::format("{}", order);
    }
    EXPECT_THAT(errors.Take(), testing::IsEmpty()) << fmt::format("{}", order);
  } while (std::next_permutation(order.begin() + 1, order.end()));
}

INSTANTIATE_TEST_SUITE_P(FromEachStorey, FirstVisitsTest, testing::Range(0, kStoreys));

}  // namespace
}  // namespace Vozira
