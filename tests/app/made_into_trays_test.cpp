// What a maker puts straight into a holder of its own, as the ticket printer's tray, the till's receipt, what the
// gift box hands out, the juice machine's new glass, the strawberry plant that a garden bed grows with its berries or
// what the black hole makes, rests where it shows and hides nothing: in every storey, at every shape of screen, each
// maker is emptied as a child empties it and made to fill it again, at a tap, with the tools of the storey for a bed,
// or by showing the black hole for its spawners, in a house of its own
// for each way that things stand about its place: none; small things let go just behind and just in front of where
// the holder takes things in; things standing there already, the smallest thing just behind, the biggest thing or a
// doll in front, a pile on a loose thing in front, a pile on another holder in front, as food piled on the kitchen's
// scale before the juice machine; and the biggest thing let go in front while what it made is on its way in. What it
// made, and all that showed there before it made, rests at least partly seen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <set>

#include "core/lists.h"
#include "engine/physics/collider.h"
#include "engine/system/screen.h"
#include "game/garden/garden_zone.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/capabilities/zones.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::AreaOf;
using WholeHouse::ById;

constexpr float kRestSeconds = 2;
/// How far behind and in front of where the holder takes things in the small things are let go.
constexpr std::array kCrowdAt{0.15f, 0.4f, -0.15f};
/// How far in front of where the holder takes things in what stands before it has its foot, and how far below that a
/// surface for it is looked for, by steps.
constexpr float kInFront = 0.15f;
constexpr float kLookDown = 5;
constexpr float kStepDown = 0.05f;
/// Things piled on what stands in front, at most.
constexpr int kMostPiled = 6;
/// Steps of a garden bed worked at most, and seconds a tool is held in it for one.
constexpr int kMostSteps = 8;
constexpr float kToolSeconds = 10;
/// Seconds that a maker which makes in a while, as the black hole's spawners, is given.
constexpr float kMakingSeconds = 6;

/// Makers that make by themselves while something of theirs shows, by their names, with what shows it as a child would:
/// the black hole's spawners, while the hole shows. Each is shown so before its storey's holders are looked at, since
/// it takes nothing in while it does not show. A garden bed is worked with the tools of its storey instead.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kShownToMake{
    {{"HologramBoard", "tap Switches/BlackHole"}}};

/// What stands about a maker's place as it fills its holder.
enum class Crowd {
  Clear,
  SmallThingsAround,     ///< Let go just behind and just in front of it, one after another.
  SmallestBehind,        ///< The smallest loose thing but a doll, standing just behind it.
  BiggestInFront,        ///< The biggest loose thing but a doll, standing in front of it.
  DollInFront,           ///< The biggest doll, standing in front of it.
  PileInFront,           ///< The biggest loose thing that takes others, piled high, standing in front of it.
  PileOnAHolderInFront,  ///< Each other holder in front of it, piled high, as food on the kitchen's scale.
  LetGoMeanwhile,        ///< The biggest loose thing but a doll, let go in front of it while what it made comes in.
};

constexpr std::array kCrowds{
    Crowd::Clear,       Crowd::SmallThingsAround, Crowd::SmallestBehind,       Crowd::BiggestInFront,
    Crowd::DollInFront, Crowd::PileInFront,       Crowd::PileOnAHolderInFront, Crowd::LetGoMeanwhile};

std::string_view NameOf(Crowd crowd) {
  switch (crowd) {
    case Crowd::Clear: return "clear";
    case Crowd::SmallThingsAround: return "with small things let go around its place";
    case Crowd::SmallestBehind: return "with the smallest thing standing just behind";
    case Crowd::BiggestInFront: return "with the biggest thing standing in front";
    case Crowd::DollInFront: return "with a doll standing in front";
    case Crowd::PileInFront: return "with a pile standing in front";
    case Crowd::PileOnAHolderInFront: return "with a pile on a holder in front";
    case Crowd::LetGoMeanwhile: return "with the biggest thing let go in front as it made";
  }
  return "";
}

class MadeIntoTrays {
 public:
  explicit MadeIntoTrays(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What came to rest hidden, with things standing about each maker's place as `crowd` says. `worked` gets each
  /// maker that put something into its own holder.
  std::vector<std::string> Play(int storey, Crowd crowd, std::vector<std::string>& worked) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const auto& [maker, shownBy] : kShownToMake) {
      const std::vector<Entity*> found = Play::FindEntities(std::string(maker));
      if (found.size() == 1 && WholeHouse::Floors().StoreyOf(*found.front()) == storey && LookAt(std::string(maker))) {
        _player.Do(std::string(shownBy));
        _player.Do("wait 1");
      }
    }
    std::vector<std::string> faults;
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      const ObjectInit* holder = ById(id);
      if (!holder || holder->HasProperty<IDraggable>() || holder->HasProperty<ICharacter>()) continue;
      if (Work(storey, id, crowd, faults)) {
        worked.push_back(fmt::format("{} {}", Play::SteadyTargetName(ById(id)->entity()), NameOf(crowd)));
      }
    }
    return faults;
  }

 private:
  /// The smallest loose thing of the storey that is no doll and not among `but`.
  static ObjectInit* Smallest(int storey, const std::vector<std::string>& but) {
    return Most(storey, but, false, [](const ObjectInit& a, const ObjectInit& b) { return AreaOf(a) < AreaOf(b); });
  }

  /// The biggest loose thing of the storey, a doll or none, not among `but`, that `fits`.
  template <class Fits = bool (*)(const ObjectInit&)>
  static ObjectInit* Biggest(
      int storey, const std::vector<std::string>& but, bool doll, Fits fits = [](const ObjectInit&) { return true; }) {
    return Most(
        storey, but, doll, [](const ObjectInit& a, const ObjectInit& b) { return AreaOf(a) > AreaOf(b); }, fits);
  }

  template <class IsBefore, class Fits = bool (*)(const ObjectInit&)>
  static ObjectInit* Most(
      int storey, const std::vector<std::string>& but, bool doll, IsBefore isBefore,
      Fits fits = [](const ObjectInit&) { return true; }) {
    ObjectInit* most = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() != doll ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          std::ranges::find(but, object->GetObjectId().text()) != but.end() || !fits(*object)) {
        continue;
      }
      if (!most || isBefore(*object, *most)) most = object;
    }
    return most;
  }

  /// Stands the biggest doll of the storey in front of the place, fetched from where culling keeps her out of view,
  /// and brings the view back to the maker. False where the storey has no doll for it.
  bool StandDollInFront(int storey, const ObjectInit& maker, Vector2 place, std::vector<std::string>& crowded) {
    if (ObjectInit* doll = Biggest(storey, crowded, true)) return StandInFront(doll, place, crowded);
    ObjectInit* far = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICharacter>() && object->IsSnappedToSurface() &&
          !object->maybeSpecialLocationRx().value() && WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
          std::ranges::find(crowded, object->GetObjectId().text()) == crowded.end() &&
          (!far || AreaOf(*object) > AreaOf(*far))) {
        far = object;
      }
    }
    if (!far || !WholeHouse::LookAt(_player, *far) || !WholeHouse::IsLoose(*far)) return false;
    const bool isStanding = StandInFront(far, place, crowded);
    WholeHouse::LookAt(_player, maker);
    return isStanding;
  }

  /// What the holder holds now, by id.
  static std::vector<std::string> HeldBy(const std::string& id) {
    std::vector<std::string> held;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const ObjectInit* carrier = Carrying::CarrierOf(*object);
      if (carrier && carrier->GetObjectId().text() == id) held.push_back(object->GetObjectId().text());
    }
    return held;
  }

  bool LookAt(const std::string& name) {
    try {
      _player.Do("look " + name);
    } catch (const Play::ScriptError&) {
      return false;
    }
    _player.Do("wait 1");
    return true;
  }

  /// Stands the thing with its foot `step` in front of the place, or behind it where negative, on the surface there or
  /// the first one below, as a load puts a thing back where it was: nothing judges where it stands. False where
  /// nothing takes it there.
  bool StandInFront(ObjectInit* thing, Vector2 place, std::vector<std::string>& crowded, float step = kInFront) {
    if (!thing) return false;
    // Behind it, no further down than the place itself.
    const float deepest = step < 0 ? -kStepDown : kLookDown;
    for (float down = step; down <= deepest; down += kStepDown) {
      const Vector2 foot = place - Vector2(0, down);
      ISurface* found = nullptr;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        auto* surface = object->GetProperty<ISurface>();
        if (!surface || !surface->IsActive() || !surface->cachedCollider().isActiveAndEnabled() ||
            !surface->cachedCollider().OverlapPoint(foot) || !surface->CanSnap(*thing, thing->sortingData()) ||
            Carrying::IsOrRestsOn(*object, *thing)) {
          continue;
        }
        if (!found || surface->snapParent().position().z < found->snapParent().position().z) found = surface;
      }
      if (!found) continue;
      WholeHouse::StandAt(*thing, *found, foot);
      _house.app.Step(2);
      crowded.push_back(thing->GetObjectId().text());
      return true;
    }
    return false;
  }

  /// Piles on the thing, one at a time, the tallest loose thing but a doll that its top takes, each put on at once as
  /// a load puts it.
  void Pile(int storey, ObjectInit& base, std::vector<std::string>& crowded) {
    ObjectInit* top = &base;
    for (int piled = 0; piled < kMostPiled && top && top->HasProperty<ICustomSnapperHolder>(); ++piled) {
      auto& holder = *top->GetProperty<ICustomSnapperHolder>();
      ObjectInit* thing = Most(
          storey, crowded, false,
          [](const ObjectInit& a, const ObjectInit& b) { return a.sortingData().size.y > b.sortingData().size.y; },
          [&](const ObjectInit& each) {
            const auto* snapper = each.GetProperty<ICustomSnapper>();
            return &each != &base && snapper && SnapPlan::For(holder, const_cast<ICustomSnapper&>(*snapper));
          });
      if (!thing || !TrySnap(holder, *thing->GetProperty<ICustomSnapper>(), true)) break;
      _house.app.Step(2);
      crowded.push_back(thing->GetObjectId().text());
      top = Carrying::CarrierOf(*thing) == top ? thing : nullptr;
    }
    base.commonArgs().sortingEventHandler.onSort.Push();
    _house.app.Step(2);
  }

  /// The other holders of the storey that stand in front of the maker's place, within what it draws.
  static std::vector<ObjectInit*> HoldersInFront(int storey, const ObjectInit& maker, Vector3 place) {
    const Bounds drawn = maker.sortingData().ToBounds(maker.transform());
    std::vector<ObjectInit*> found;
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      ObjectInit* other = ById(id);
      if (!other || other == &maker || other->HasProperty<IDraggable>() || !other->entity().activeInHierarchy() ||
          Carrying::IsOrRestsOn(maker, *other) || Carrying::IsOrRestsOn(*other, maker)) {
        continue;
      }
      const Vector3 at = other->GetProperty<ICustomSnapperHolder>()->GetSnapParent(nullptr).position();
      if (at.x >= drawn.min().x && at.x <= drawn.max().x && at.y < place.y && at.z < place.z) found.push_back(other);
    }
    return found;
  }

  /// Below which what stands in front of the maker's place has its foot: in front of the maker itself as well, since on
  /// the ground lower is nearer, as before a garden bed whose plant stands above the bed's foot.
  static Vector2 FrontOf(const ObjectInit& maker, Vector3 place) {
    return {place.x, std::min(place.y, maker.sortingPosition().y)};
  }

  /// Puts what the crowd says about the place. False where the storey has nothing for it.
  bool CrowdAbout(int storey, const ObjectInit& maker, Vector3 place, Crowd crowd, std::vector<std::string>& crowded) {
    const Vector2 intake(place);
    const Vector2 front = FrontOf(maker, place);
    switch (crowd) {
      case Crowd::Clear:
      case Crowd::LetGoMeanwhile: return true;
      case Crowd::SmallThingsAround:
        for (const float behind : kCrowdAt) {
          ObjectInit* thing = Smallest(storey, crowded);
          if (!thing) break;
          crowded.push_back(thing->GetObjectId().text());
          WholeHouse::LetFallAt(*thing, intake + Vector2(0, behind), false);
          _player.Do(fmt::format("wait {}", kRestSeconds));
        }
        return true;
      case Crowd::SmallestBehind: return StandInFront(Smallest(storey, crowded), intake, crowded, -kInFront);
      case Crowd::BiggestInFront: return StandInFront(Biggest(storey, crowded, false), front, crowded);
      case Crowd::DollInFront: return StandDollInFront(storey, maker, front, crowded);
      case Crowd::PileInFront: {
        ObjectInit* base = Biggest(storey, crowded, false,
                                   [](const ObjectInit& each) { return each.HasProperty<ICustomSnapperHolder>(); });
        if (!StandInFront(base, front, crowded)) return false;
        Pile(storey, *base, crowded);
        return true;
      }
      case Crowd::PileOnAHolderInFront: {
        const std::vector<ObjectInit*> holders = HoldersInFront(storey, maker, place);
        for (ObjectInit* holder : holders) Pile(storey, *holder, crowded);
        return !holders.empty();
      }
    }
    return false;
  }

  /// Of those ids, what rests in view on the storey and shows nothing: a fault, told with `where`, for each.
  static void EachSeen(int storey, const std::set<std::string>& ids, const std::string& where,
                       std::vector<std::string>& faults) {
    for (const std::string& id : ids) {
      ObjectInit* thing = ById(id);
      if (!thing || Spawning::IsOnItsWayOut(*thing)) continue;
      Entity& entity = thing->entity();
      if (!entity.activeInHierarchy() || thing->maybeSpecialLocationRx().value() ||
          WholeHouse::Floors().StoreyOf(entity) != storey || !Play::IsInView(entity) ||
          Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) > 0) {
        continue;
      }
      faults.push_back(fmt::format("{}: `{}` in `{}` is hidden, behind {}", where, Play::SteadyTargetName(entity),
                                   WholeHouse::HolderOf(*thing),
                                   fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
    }
  }

  /// Works the bed with the tools of the storey, each that its step asks for held in it until that step is done, as a
  /// child digs, sows and waters: whether it grew what it grows then.
  bool Grow(int storey, GardenZoneInit& bed) {
    for (int step = 0; step < kMostSteps && bed.currentlySnapped().value().empty(); ++step) {
      const ZoneTypes wanted = bed.GetTypes();
      ObjectInit* tool = nullptr;
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        const auto* entering = object->GetProperty<IZoneEntering>();
        if (entering && WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
            std::ranges::any_of(entering->GetZoneTypes(),
                                [&](const auto& type) { return ContainsItem(wanted, type); })) {
          tool = object;
          break;
        }
      }
      if (!tool) return false;
      const GardeningStepInit* at = &bed.currentStep();
      bed.OnEnterInteractionZone(*tool);
      for (int frame = 0; frame < kToolSeconds / kFrameSeconds && &bed.currentStep() == at; ++frame) {
        bed.OnStayInteractionZone(*tool);
        _house.app.Step();
      }
      bed.OnLeaveInteractionZone(*tool);
    }
    return !bed.currentlySnapped().value().empty();
  }

  /// Has the emptied maker make again as a child would: by working a bed, by waiting while it shows what makes until
  /// it `isMade`, or at a tap, after which what it made comes to its place, unless it is to be let go `meanwhile`.
  /// False where nothing of it shows to be tapped, as a machine that only its parts answer for.
  bool MakeAgain(int storey, ObjectInit& holder, const std::string& name, const std::function<bool()>& isMade,
                 bool meanwhile) {
    if (auto* bed = dynamic_cast<GardenZoneInit*>(&holder)) {
      Grow(storey, *bed);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      return true;
    }
    if (std::ranges::any_of(kShownToMake, [&name](const auto& each) { return each.first == name; })) {
      Until(isMade, kMakingSeconds);
      return true;
    }
    try {
      _player.Do(fmt::format("tap {}@seen", name));
    } catch (const Play::ScriptError&) {
      return false;
    }
    Until([&] { return meanwhile && isMade(); }, kRestSeconds);
    WholeHouse::ClosePopups(_house.app, _player);
    return true;
  }

  /// Lets frames pass until `isDone`, for at most `seconds`.
  template <class IsDone>
  void Until(IsDone isDone, double seconds) {
    for (int frame = 0; frame < seconds / kFrameSeconds && !isDone(); ++frame) _house.app.Step();
  }

  /// Puts the crowd about the holder's place, empties the holder as a child would and makes it fill again, by
  /// itself or at a tap: whether it made something into its own holder then, and faults for what came to rest hidden.
  bool Work(int storey, const std::string& id, Crowd crowd, std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    if (!holder) return false;
    const std::string name = Play::SteadyTargetName(holder->entity());
    if (!LookAt(name)) return false;
    auto* snapperHolder = holder->GetProperty<ICustomSnapperHolder>();
    if (!snapperHolder || !holder->entity().activeInHierarchy()) return false;
    const Vector3 place = snapperHolder->GetSnapParent(nullptr).position();
    // Taken out and away, which lets a maker that fills an empty holder by itself make the next. What the house
    // placed there, or a doll, is no maker's.
    for (const std::string& each : HeldBy(id)) {
      const ObjectInit* held = ById(each);
      if (held && (held->GetSource().isSceneObject() || held->HasProperty<ICharacter>())) return false;
    }
    std::vector<std::string> crowded;
    if (!CrowdAbout(storey, *holder, place, crowd, crowded)) return false;
    // What shows now, once all stands about the place, stays in sight.
    std::set<std::string> looked;
    for (const auto& [object, at] : WholeHouse::ShownNow(storey)) looked.insert(object->GetObjectId().text());
    const WholeHouse::Census before;
    const auto isMade = [&] {
      return std::ranges::any_of(HeldBy(id), [&before](const std::string& each) {
        const ObjectInit* thing = ById(each);
        return thing && !before.Counts(*thing);
      });
    };
    const bool meanwhile = crowd == Crowd::LetGoMeanwhile;
    for (const std::string& each : HeldBy(id)) {
      if (ObjectInit* held = ById(each)) Spawning::Destroy(*held, {.forceDestroy = true});
    }
    Until([&] { return meanwhile && isMade(); }, kRestSeconds);
    if (HeldBy(id).empty() && !MakeAgain(storey, *holder, name, isMade, meanwhile)) return false;
    if (!isMade()) return false;
    if (meanwhile) {
      ObjectInit* big = Biggest(storey, crowded, false);
      if (!big) return false;
      crowded.push_back(big->GetObjectId().text());
      looked.insert(crowded.back());
      WholeHouse::LetFallAt(*big, FrontOf(*holder, place) - Vector2(0, kInFront), false);
      _player.Do(fmt::format("wait {}", kRestSeconds));
    }
    // What it made, and what that carries that a finger takes, as the berries on a new plant.
    std::vector<std::string> made;
    for (const std::string& each : HeldBy(id)) {
      ObjectInit* thing = ById(each);
      if (!thing || before.Counts(*thing)) continue;
      for (const ObjectInit* carried : thing->GetThisAndAllSnappedObjects()) {
        if (carried->HasProperty<IDraggable>()) made.push_back(carried->GetObjectId().text());
      }
    }
    const std::string where = fmt::format("storey {} at {}: `{}` {}{}", storey, _size, name, NameOf(crowd),
                                          crowded.empty() ? "" : fmt::format(" ({})", fmt::join(crowded, ", ")));
    if (!LookAt(name)) return true;
    if (crowd == Crowd::Clear || crowd == Crowd::SmallThingsAround) {
      WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
    } else {
      EachSeen(storey, looked, where, faults);
    }
    for (const std::string& each : made) {
      ObjectInit* thing = ById(each);
      if (thing && Play::IsInView(thing->entity()) &&
          Play::SeenShareOf(thing->entity(), WholeHouse::DoorsAround(*thing)) <= 0) {
        faults.push_back(
            fmt::format("{}: what it made, `{}`, is hidden behind {}", where, Play::SteadyTargetName(thing->entity()),
                        fmt::join(Play::HidersOf(thing->entity(), WholeHouse::DoorsAround(*thing)), ", ")));
      }
    }
    return true;
  }

  std::string _size;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class MadeIntoTraysTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(MadeIntoTraysTest, WhatAMakerPutsIntoItsOwnHolderShowsAndHidesNothing) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  std::vector<std::string> worked;
  for (const Crowd crowd : kCrowds) {
    MadeIntoTrays trays(size);
    EXPECT_THAT(trays.Play(storey, crowd, worked), testing::IsEmpty());
  }
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(worked, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MadeIntoTraysTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
