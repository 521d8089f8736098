// What becomes another thing as it comes down, or once a holder has it, rests where a child finds it again, as what
// she drops does: the present that bursts into a soft toy on whatever it lands on, the caterpillar that is a
// butterfly once it has sat on the plant's leaf, and a doll that wears a machine's part on a line, as the treadmill's
// pulse clip or the drip's needle. Every such thing of the house, a fresh one each time, is let go just in front of
// each piece of furniture and each loose thing of every storey that it changes on, and a doll of the storey with each
// such part on her, from beside the machine or out of it where it takes her, is lifted and let go in front of each
// that shows with the machine in one view, at every shape of screen. Once it has come to rest, and changed, it stands
// in its room on what it landed on, shows at least in part, has no button of the screen over it, and hides nothing
// wholly that showed before; the doll is not taken back into the machine by the part that she wears, where she would
// not be taken without it. And what a tap puts in a thing's place, as the chick that hatches from the egg, comes to
// rest so too: the thing lies in front of each of every storey, or in a holder of its own storey that takes it, and is
// tapped there, or is tapped by the finger that lets go of it, on its way down.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "at_rest.h"
#include "engine/render/camera.h"
#include "game/actions/replace_actions.h"
#include "game/devices/clinic/character_snap_place.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/capabilities/surface.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "game/states/click_draggable.h"
#include "game/states/clickable.h"
#include "game/states/transmute_on_condition.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::ById;

/// Long enough for the longest change to play out: the butterfly's wings open in 1.6 s.
constexpr float kRestSeconds = 2.5f;
constexpr float kLookSeconds = 0.5f;
/// In front of the foot of what it is let go before, and how high above that.
constexpr float kInFront = 0.05f;
constexpr float kAbove = 1;
/// Two of the storey whose feet are nearer than this are let go before once.
constexpr float kSameFoot = 0.3f;
/// From the foot of a machine, where a doll stands to have its part put on her.
constexpr Vector2 kBeside{1.5f, -0.3f};

/// Whether it can still become another, and what it becomes stays so.
const TransmuteOnCondition* ChangeOf(const ObjectInit& object) {
  const auto* change = object.GetProperty<TransmuteOnCondition>();
  return change && !change->isTransmuted() ? change : nullptr;
}

bool HasChanged(const ObjectInit& object) {
  const auto* change = object.GetProperty<TransmuteOnCondition>();
  return change && change->isTransmuted();
}

/// Whether a tap on it puts another thing in its place, as on the egg that hatches.
bool IsReplacedByATap(const ObjectInit& object) {
  const auto* tapped = dynamic_cast<const ClickDraggable*>(object.GetProperty<IDraggable>());
  const TriggeredActions* actions = tapped ? &tapped->clickable().actions() : nullptr;
  if (const auto* clickable = dynamic_cast<const Clickable*>(object.GetProperty<IClickable>())) {
    actions = &clickable->actions();
  }
  return actions && std::ranges::any_of(actions->actions(), [](const auto& action) {
           return dynamic_cast<const ReplaceObject*>(action.get()) != nullptr;
         });
}

/// The furniture and the loose things of the storey, by their feet, from left to right: what a thing is let go
/// before. Furniture is what holds or carries others and a finger does not carry whole. Of those that stand at one
/// place, one.
std::vector<std::pair<std::string, Vector2>> FeetOf(int storey, const std::vector<std::string>& but = {}) {
  const FloorManager& floors = WholeHouse::Floors();
  std::vector<std::pair<float, std::string>> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (floors.StoreyOf(object->entity()) != storey || object->maybeSpecialLocationRx().value() ||
        std::ranges::find(but, object->GetObjectId().text()) != but.end()) {
      continue;
    }
    // Out of view, culling has switched it off; what a shut cupboard keeps is off for good.
    const ISurface* own = object->GetProperty<ISurface>();
    const ISurface* on = object->IsSnappedToSurface();
    const bool isFurniture =
        !object->HasProperty<IDraggable>() && !object->HasProperty<ICharacter>() &&
        ((own && own->IsActive() && own != floors.groundOf(storey)) || object->HasProperty<ICustomSnapperHolder>());
    const bool isLoose =
        on && on->IsActive() && object->HasProperty<IDraggable>() && object->HasProperty<ICustomSnapper>();
    if (isFurniture || isLoose) ids.emplace_back(object->position().x, object->GetObjectId().text());
  }
  std::vector<std::pair<std::string, Vector2>> feet;
  for (const std::string& id : WholeHouse::LeftToRight(std::move(ids))) {
    const Vector2 foot = ById(id)->sortingPosition();
    const auto isNear = [&foot](const auto& each) { return Distance(each.second, foot) < kSameFoot; };
    if (std::ranges::none_of(feet, isNear)) feet.emplace_back(id, foot);
  }
  return feet;
}

/// A holder of the storey that takes it, and in which it changes, by id; or none.
Option<std::string> ChangingHolderFor(int storey, ObjectInit& thing) {
  const auto* snapper = thing.GetProperty<ICustomSnapper>();
  if (!snapper) return None;
  for (const std::string& id : WholeHouse::HoldersOf(storey)) {
    ObjectInit* holderObject = ById(id);
    auto* holder = holderObject ? holderObject->GetProperty<ICustomSnapperHolder>() : nullptr;
    if (!holder || !SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) ||
        holder->CanSnapSomethingOnIt(thing) != CanSnapSomethingOnItResult::Ok) {
      continue;
    }
    // Only a holder that the thing changes in, while it is there; in any other it stays as it is, as what a child
    // drops does.
    if (!TrySnap(*holder, *thing.GetProperty<ICustomSnapper>(), true)) continue;
    const bool changes = HasChanged(thing);
    thing.LeaveCarrier(true);
    if (changes) return id;
    if (HasChanged(thing)) return None;  // What changes as it is taken out, as an egg from the warm nest.
  }
  return None;
}

class ChangedAsItLands {
 public:
  explicit ChangedAsItLands(const char* size) : _size(size) {
    WholeHouse::Start(_house, size);
    _storeys = WholeHouse::Storeys();
  }

  /// Every thing of the house that can still become another, a fresh one of its kind each time, let go in front of
  /// each of its storey, once it has become what it becomes where it does: on landing, or in a holder, from which a
  /// finger then takes it. What was tried goes to `tried`.
  std::vector<std::string> PlayChangers(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    // Where each changes, found on its own storey: what changes as it lands is then let go on every storey, what
    // changes in a holder there.
    std::set<std::string> kinds;
    std::map<std::pair<int, std::string>, std::vector<std::string>> plays;  // By storey and holder, the kinds.
    for (int storey : _storeys) {
      Enter(storey);
      std::set<std::string> here;
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (ChangeOf(*object) && !object->GetSource().isSceneObject() && !object->HasProperty<ICharacter>() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
            !kinds.contains(object->GetSource().address())) {
          here.insert(std::string(object->GetSource().address()));
        }
      }
      for (const std::string& kind : here) {
        kinds.insert(kind);
        const Option<std::string> holder = WhereItChanges(storey, kind);
        if (!holder) {
          tried.push_back(fmt::format("`{}` changes nowhere here", kind));
        } else if (holder->empty()) {
          for (int each : _storeys) plays[{each, ""}].push_back(kind);
        } else {
          plays[{storey, *holder}].push_back(kind);
        }
      }
    }
    for (const auto& [place, each] : plays) {
      Enter(place.first);
      PlayKinds(place.first, each, place.second, tried, faults);
    }
    return faults;
  }

  /// Every thing of the house that a tap puts another in the place of, a fresh one each time, let go in front of each
  /// of every storey, and put into each holder of its own storey that takes it, and tapped there: what comes in its
  /// place, and what showed there with the thing, stays in sight.
  std::vector<std::string> PlayReplaced(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    std::map<std::string, int> kinds;  // Each, and the storey where it lies at first.
    for (int storey : _storeys) {
      Enter(storey);
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (IsReplacedByATap(*object) && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          kinds.emplace(object->GetSource().address(), storey);
        }
      }
    }
    for (int storey : _storeys) {
      Enter(storey);
      for (const auto& [kind, home] : kinds) {
        int times = 0;
        std::size_t turn = 0;
        for (const auto& [id, foot] : FeetOf(storey)) {
          const ObjectInit* before = ById(id);
          if (!before) continue;
          // Every other time a finger lets go of it there at once, and so taps it as it comes down.
          const bool onItsWay = turn++ % 2 == 1;
          const std::string where = fmt::format("storey {} at {}: `{}` tapped {} before `{}` at {:.2f},{:.2f}", storey,
                                                _size, kind, onItsWay ? "as it is let go" : "where it rests",
                                                Play::SteadyTargetName(before->entity()), foot.x, foot.y);
          times += TapReplaced(storey, kind, {foot.x, foot.y - kInFront}, "", onItsWay, where, faults);
        }
        int held = 0;
        if (storey == home) {
          for (const std::string& holder : WholeHouse::HoldersOf(storey)) {
            const ObjectInit* holderObject = ById(holder);
            if (!holderObject) continue;
            const std::string where = fmt::format("storey {} at {}: `{}` tapped in `{}`", storey, _size, kind,
                                                  Play::SteadyTargetName(holderObject->entity()));
            held += TapReplaced(storey, kind, holderObject->sortingPosition(), holder, false, where, faults);
          }
        }
        tried.push_back(fmt::format("`{}` tapped on storey {}, {} times, {} in a holder", kind, storey, times, held));
      }
    }
    return faults;
  }

  /// For each machine of the storey whose part on a line goes onto a doll, a doll of the storey with it on her, taken
  /// in turn, lifted by a finger and let go in front of each thing in view of the machine.
  std::vector<std::string> PlayTools(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    Enter(0);
    std::vector<std::pair<int, std::string>> machines;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<const CharacterSnapPart*>(object->GetProperty<IDraggable>())) {
        machines.emplace_back(WholeHouse::Floors().StoreyOf(object->entity()), object->GetObjectId().text());
      }
    }
    std::ranges::sort(machines);
    for (const auto& [storey, machine] : machines) {
      Enter(storey);
      // Every doll of the storey, also one that a bed or a chair holds.
      std::vector<std::string> dolls;
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (object->HasProperty<ICharacter>() && !object->maybeSpecialLocationRx().value() &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          dolls.push_back(object->GetObjectId().text());
        }
      }
      if (dolls.empty()) {
        faults.push_back(fmt::format("storey {}: no doll for `{}`", storey, machine));
        continue;
      }
      PlayTool(storey, machine, dolls, tried, faults);
    }
    return faults;
  }

 private:
  /// The house, started again as it was left, on that storey.
  void Enter(int storey) {
    if (_storey == storey) return;
    if (_storey) _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    _storey = storey;
  }

  /// Where one of the kind becomes another: empty as it lands, else in the holder of the storey by that id. None
  /// when it does not change on the storey.
  Option<std::string> WhereItChanges(int storey, const std::string& kind) {
    const Vector2 aside = Vector2(WholeHouse::Camera().MainCamera().transform().position()) + Vector2(0, 0.5f);
    ObjectInit* first = Make(kind, aside);
    if (!first) return None;
    WholeHouse::LetFallAt(*first, aside, false);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    const Option<std::string> where = HasChanged(*first) ? Option<std::string>("") : ChangingHolderFor(storey, *first);
    Spawning::Destroy(*first, {.forceDestroy = true});
    _player.Do("wait 0.2");
    return where;
  }

  /// A fresh one of the kinds in turn, let go before each of the storey once it has changed: as it lands, or in the
  /// holder.
  void PlayKinds(int storey, const std::vector<std::string>& kinds, const std::string& holder,
                 std::vector<std::string>& tried, std::vector<std::string>& faults) {
    int times = 0;
    std::size_t turn = 0;
    for (const auto& [id, foot] : FeetOf(storey, {holder})) {
      const ObjectInit* before = ById(id);
      if (!before) continue;
      const std::string& kind = kinds[turn++ % kinds.size()];
      const std::string where = fmt::format("storey {} at {}: `{}`{} let go before `{}` at {:.2f},{:.2f}", storey,
                                            _size, kind, holder.empty() ? "" : " out of `" + holder + "`",
                                            Play::SteadyTargetName(before->entity()), foot.x, foot.y);
      const Vector2 at(foot.x, foot.y - kInFront + kAbove);
      WholeHouse::LookAlong(_player, storey, at.x, kLookSeconds);
      ObjectInit* thing = Make(kind, at);
      if (!thing) {
        faults.push_back(where + ": it is not made");
        continue;
      }
      const std::string made = thing->GetObjectId().text();
      if (!holder.empty()) {
        // Changed in the holder first, where it must show too, once.
        ObjectInit* holderObject = ById(holder);
        if (!holderObject || !TrySnap(*holderObject->GetProperty<ICustomSnapperHolder>(),
                                      *thing->GetProperty<ICustomSnapper>(), false)) {
          faults.push_back(where + ": the holder does not take it");
          Spawning::Destroy(*thing, {.forceDestroy = true});
          continue;
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (times == 0) AtRest::Check(_player, made, fmt::format("{}, in it", where), faults);
        WholeHouse::LookAlong(_player, storey, at.x, kLookSeconds);
      }
      const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
      if (!(thing = ById(made))) continue;
      ScreenButtons::LetGoAt(_player, *thing, at, 0);
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!(thing = ById(made))) {
        faults.push_back(where + ": it is gone");
        continue;
      }
      if (!HasChanged(*thing)) faults.push_back(where + ": it has not changed");
      WholeHouse::HidesNothing(shown, *thing, where, faults);
      AtRest::Check(_player, made, where, faults);
      if ((thing = ById(made))) Spawning::Destroy(*thing, {.forceDestroy = true});
      _player.Do("wait 0.2");
      ++times;
    }
    tried.push_back(fmt::format("{} {} on storey {}, {} times", fmt::join(kinds, ", "),
                                holder.empty() ? "on landing" : "in `" + holder + "`", storey, times));
  }

  /// A fresh one of the kind, let fall onto the place and tapped where it rests, or put into the holder where it takes
  /// it and tapped there, or let go over the place by a finger at once, which taps it on its way down: whether it was
  /// tapped. What comes in its place is judged where it rests, and what showed there with the thing, or before it came.
  bool TapReplaced(int storey, const std::string& kind, Vector2 at, const std::string& holder, bool onItsWay,
                   const std::string& where, std::vector<std::string>& faults) {
    WholeHouse::LookAlong(_player, storey, at.x, kLookSeconds);
    ObjectInit* thing = Make(kind, {at.x, at.y + kAbove});
    if (!thing) {
      faults.push_back(where + ": it is not made");
      return false;
    }
    const std::string made = thing->GetObjectId().text();
    std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
    std::optional<WholeHouse::Census> census;
    bool tapped = true;
    if (onItsWay) {
      census.emplace();
      ScreenButtons::LetGoAt(_player, *thing, {at.x, at.y + kAbove}, 0);
      _player.Do(fmt::format("wait {}", kRestSeconds));
    } else {
      if (holder.empty()) {
        // Let fall, not let go by a finger: a finger that lets go of it at once taps it.
        WholeHouse::LetFallAt(*thing, {at.x, at.y + kAbove}, false);
      } else {
        ObjectInit* holderObject = ById(holder);
        auto* holds = holderObject ? holderObject->GetProperty<ICustomSnapperHolder>() : nullptr;
        auto* snapper = thing->GetProperty<ICustomSnapper>();
        if (!holds || !snapper || !SnapTypes::TryInteractSnapTypes(holds->GetSnapTypes(), snapper->GetSnapTypes()) ||
            holds->CanSnapSomethingOnIt(*thing) != CanSnapSomethingOnItResult::Ok ||
            !TrySnap(*holds, *snapper, false)) {
          Spawning::Destroy(*thing, {.forceDestroy = true});
          _player.Do("wait 0.2");
          return false;
        }
      }
      _player.Do(fmt::format("wait {}", kRestSeconds));
      thing = ById(made);
      // What a holder keeps out of sight, a finger does not tap.
      if (!thing || thing->maybeSpecialLocationRx().value() || !WholeHouse::LookAt(_player, *thing) ||
          Play::SeenShareOf(thing->entity()) < AtRest::kLeastSeen) {
        if (holder.empty()) faults.push_back(where + ": it is not in sight before the tap");
        if (thing) Spawning::Destroy(*thing, {.forceDestroy = true});
        _player.Do("wait 0.2");
        return false;
      }
      shown = WholeHouse::ShownNow(storey);
      census.emplace();
      tapped = WholeHouse::TryLines(
          _player,
          {fmt::format("tap {}@seen", Play::SteadyTargetName(thing->entity())), fmt::format("wait {}", kRestSeconds)},
          where, faults, kRestSeconds);
    }
    WholeHouse::ClosePopups(_house.app, _player);
    std::vector<std::string> comes;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!census->Counts(*object) && !object->GetSource().isSceneObject()) {
        comes.push_back(object->GetObjectId().text());
      }
    }
    if (tapped && comes.empty()) faults.push_back(where + ": nothing comes in its place");
    for (const std::string& id : comes) {
      if (const ObjectInit* other = ById(id)) WholeHouse::HidesNothing(shown, *other, where, faults);
      AtRest::Check(_player, id, where, faults);
      if (ObjectInit* other = ById(id)) Spawning::Destroy(*other, {.forceDestroy = true});
    }
    if ((thing = ById(made))) Spawning::Destroy(*thing, {.forceDestroy = true});
    _player.Do("wait 0.2");
    return tapped;
  }

  /// A fresh one of that kind, with its foot at the place.
  ObjectInit* Make(const std::string& kind, Vector2 foot) {
    ObjectResolver& resolver = WholeHouse::Floors().groundOf(WholeHouse::Floors().currentFloor())->GetInit().resolver();
    ObjectInit* thing = Spawning::Spawn({foot, 0}, TemplateAddress{kind}, resolver);
    if (thing) thing->transform().SetPosition({foot - thing->sortingData().bottomOffset, thing->position().z});
    return thing;
  }

  /// Whether the part of the machine is on her now: it follows her, and does not go back to its place.
  static bool IsOn(const ObjectInit& machine, const ObjectInit& doll) {
    const Option<Bounds> body = WholeHouse::TouchedPartOf(doll);
    const Vector3 part = machine.GetProperty<IDraggable>()->GetTransform().position();
    return body && body->min().x <= part.x && part.x <= body->max().x && body->min().y <= part.y &&
           part.y <= body->max().y;
  }

  /// Lifted by a finger where she shows, not by the part on her, carried so that her foot would come just in front
  /// of the place, and let go: false when a finger could not do it.
  bool Carry(const std::string& doll, Vector2 foot, const std::string& where, std::vector<std::string>& faults) {
    ObjectInit* her = ById(doll);
    if (!her) return false;
    const std::string name = Play::SteadyTargetName(her->entity());
    const Vector2 by = foot - her->sortingPosition();
    if (!WholeHouse::TryLines(_player, {fmt::format("down 0 {}@seen", name), "wait 0.1"}, where, faults,
                              kRestSeconds)) {
      return false;
    }
    if (!(her = ById(doll)) || !Carrying::IsHeld(*her)) {
      _player.Do("up 0");
      _player.Do(fmt::format("wait {}", kRestSeconds));
      return false;
    }
    return WholeHouse::TryLines(_player,
                                {fmt::format("move 0 {}/Trunk@{:.2f},{:.2f} in 0.4", name, by.x, by.y), "wait 0.3",
                                 "up 0", fmt::format("wait {}", kRestSeconds)},
                                where, faults, kRestSeconds);
  }

  /// The doll comes down beside the machine, in view: whether she is there.
  bool Beside(const std::string& machineId, const std::string& doll, float side = 1) {
    ObjectInit* machine = ById(machineId);
    ObjectInit* her = ById(doll);
    if (!machine || !her) return false;
    // Let go with the view on the place, clear of the buttons of the screen, as a finger would.
    ScreenButtons::LetGoAt(_player, *her, machine->sortingPosition() + Vector2(kBeside.x * side, kBeside.y),
                           kLookSeconds);
    _player.Do("wait 1");
    return (her = ById(doll)) && WholeHouse::LookAt(_player, *her);
  }

  /// The doll is put into the machine, where it takes her, as the treadmill does: whether she is in it, in view.
  bool In(const std::string& machineId, const std::string& doll) {
    ObjectInit* machine = ById(machineId);
    ObjectInit* her = ById(doll);
    if (her && WholeHouse::HolderOf(*her) == machineId) return WholeHouse::LookAt(_player, *her);
    auto* holder = machine ? machine->GetProperty<ICustomSnapperHolder>() : nullptr;
    auto* snapper = her ? her->GetProperty<ICustomSnapper>() : nullptr;
    if (!holder || !snapper || !SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) ||
        !AsCanSnap(holder->CanSnapSomethingOnIt(*her)) || !TrySnap(*holder, *snapper, false)) {
      return false;
    }
    _player.Do("wait 1");
    return (her = ById(doll)) && WholeHouse::HolderOf(*her) == machineId && WholeHouse::LookAt(_player, *her);
  }

  /// Where she starts from: beside the machine, on its one side or the other, or in it.
  enum class From { OneSide, OtherSide, InIt };

  bool Ready(const std::string& machineId, const std::string& doll, From from) {
    if (from == From::InIt) return In(machineId, doll);
    return Beside(machineId, doll, from == From::OneSide ? 1 : -1);
  }

  /// Takes the machine's part off the doll it may be on, and lets it go back to its place, as a finger would that
  /// lets go of it over the machine.
  void PutBack(const std::string& machineId) {
    ObjectInit* machine = ById(machineId);
    if (!machine) return;
    IDraggable& part = *machine->GetProperty<IDraggable>();
    Transform& moved = part.GetTransform();
    part.TryToPickUp({.origin = moved.position(), .direction = {0, 0, 1}}, true);
    const Option<Bounds> body = WholeHouse::TouchedPartOf(*machine);
    const Vector2 over = body ? Vector2(body->center) : machine->sortingPosition();
    moved.SetPosition({over, moved.position().z});
    part.EndInteraction();
    part.Fall(true);
    _player.Do("wait 0.5");
  }

  /// The doll comes down beside the machine, or goes into it, where its part goes onto her; beside it, on its other
  /// side where another doll stands there before her, and takes it. Where she starts from, once it is on her.
  Option<From> PutOn(const std::string& machineId, const std::string& doll, bool inIt) {
    PutBack(machineId);
    for (const From from : {inIt ? From::InIt : From::OneSide, From::OneSide, From::OtherSide}) {
      if (!Ready(machineId, doll, from)) continue;
      ObjectInit* machine = ById(machineId);
      ObjectInit* her = ById(doll);
      const std::string part = Play::SteadyTargetName(machine->GetProperty<IDraggable>()->GetTransform().entity());
      // Brought over her again as the view follows it, and let go there.
      const std::string trunk = Play::SteadyTargetName(her->entity()) + "/Trunk";
      std::vector<std::string> failed;
      if (!WholeHouse::TryLines(
              _player,
              {"down 0 " + part, fmt::format("move 0 {} in 0.3", trunk), fmt::format("move 0 {} in 0.1", trunk),
               fmt::format("move 0 {} in 0.1", trunk), "wait 0.2", "up 0", "wait 0.5"},
              part, failed, 1)) {
        continue;
      }
      if ((machine = ById(machineId)) && (her = ById(doll)) && IsOn(*machine, *her)) return from;
    }
    return None;
  }

  /// With the view between the machine and the place, where both show.
  bool LookBetween(int storey, const std::string& machineId, const std::string& doll, Vector2 foot) {
    const ObjectInit* machine = ById(machineId);
    if (!machine) return false;
    WholeHouse::LookAlong(_player, storey, (machine->sortingPosition().x + foot.x) / 2, kLookSeconds);
    const ObjectInit* her = ById(doll);
    return her && Play::IsInView(her->entity()) && Play::IsInView(machine->entity());
  }

  void PlayTool(int storey, const std::string& machineId, const std::vector<std::string>& dolls,
                std::vector<std::string>& tried, std::vector<std::string>& faults) {
    const ObjectInit* machine = ById(machineId);
    if (!machine || !WholeHouse::LookAt(_player, *machine)) return;
    const std::string name = Play::SteadyTargetName(machine->entity());
    // Out of view of its machine, the part is put away, and she carries nothing of it.
    const float reach = WholeHouse::Camera().MainCamera().viewRect().width - 2 * kBeside.x;
    std::size_t turn = 0;
    int judged = 0;
    int out = 0;
    for (const auto& [id, foot] : FeetOf(storey, dolls)) {
      if (!(machine = ById(machineId)) || std::abs(foot.x - machine->sortingPosition().x) > reach) continue;
      const std::string doll = dolls[turn++ % dolls.size()];
      std::string where =
          fmt::format("storey {} at {}: `{}` with `{}`'s part on her, let go before `{}` at {:.2f},{:.2f}", storey,
                      _size, doll, name, id, foot.x, foot.y);
      const Vector2 front(foot.x, foot.y - kInFront);
      // Every other time she is lifted out of the machine, where it takes her.
      const Option<From> from = PutOn(machineId, doll, (turn / dolls.size()) % 2 == 1);
      if (!from) {
        const ObjectInit* her = ById(doll);
        faults.push_back(fmt::format("{}: the part does not go onto her, at {:.2f},{:.2f} in `{}`", where,
                                     her ? her->position().x : 0, her ? her->position().y : 0,
                                     her ? WholeHouse::HolderOf(*her) : ""));
        continue;
      }
      if (*from == From::InIt) {
        where += ", lifted out of it";
        ++out;
      }
      if (!LookBetween(storey, machineId, doll, front)) continue;
      const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
      if (!Carry(doll, front, where, faults)) continue;
      ObjectInit* her = ById(doll);
      if (!her) {
        faults.push_back(where + ": she is gone");
        continue;
      }
      ++judged;
      // Taken in by the machine, she must be where a finger would put her without its part on her too.
      if (WholeHouse::HolderOf(*her) == machineId) {
        const Vector2 at = her->sortingPosition();
        PutBack(machineId);
        if (!Ready(machineId, doll, *from) || !LookBetween(storey, machineId, doll, front) ||
            !Carry(doll, front, where, faults) || !(her = ById(doll))) {
          faults.push_back(fmt::format("{}: she is back in it at {:.2f},{:.2f}, and not let go again without the part",
                                       where, at.x, at.y));
        } else if (WholeHouse::HolderOf(*her) != machineId) {
          faults.push_back(fmt::format(
              "{}: the part on her takes her back into it at {:.2f},{:.2f}; without it, she "
              "rests at {:.2f},{:.2f} in `{}`",
              where, at.x, at.y, her->sortingPosition().x, her->sortingPosition().y, WholeHouse::HolderOf(*her)));
        }
        continue;
      }
      WholeHouse::HidesNothing(shown, *her, where, faults);
      AtRest::Check(_player, doll, where, faults);
    }
    tried.push_back(
        fmt::format("`{}`'s part on {}, {} times, {} out of it", name, fmt::join(dolls, ", "), judged, out));
  }

  std::string _size;
  std::vector<int> _storeys;  ///< As the title offers them.
  Option<int> _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class ChangedAsItLandsTest : public testing::TestWithParam<const char*> {};

TEST_P(ChangedAsItLandsTest, WhatBecomesAnotherAsItLandsOrInAHolderRestsInSightInItsRoomAndHidesNothing) {
  WholeHouse::ErrorLog errors;
  ChangedAsItLands play(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlayChangers(tried), testing::IsEmpty());
  // The presents burst on landing; the caterpillar is a butterfly once on the leaf.
  EXPECT_THAT(tried, testing::Contains(testing::HasSubstr("on landing")));
  EXPECT_THAT(tried, testing::Contains(testing::HasSubstr("caterpillar")));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", GetParam(), fmt::join(tried, "; "));
}

TEST_P(ChangedAsItLandsTest, WhatATapPutsInAThingsPlaceRestsInSightInItsRoomAndHidesNothing) {
  WholeHouse::ErrorLog errors;
  ChangedAsItLands play(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlayReplaced(tried), testing::IsEmpty());
  // The egg hatches into a chick, in front of everything and in the nest.
  EXPECT_THAT(tried, testing::Contains(testing::HasSubstr("egg")));
  EXPECT_THAT(tried, testing::Each(testing::Not(testing::HasSubstr(", 0 times"))));
  EXPECT_THAT(tried, testing::Contains(testing::Not(testing::HasSubstr(", 0 in a holder"))));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", GetParam(), fmt::join(tried, "; "));
}

TEST_P(ChangedAsItLandsTest, ADollWithAMachinesPartOnHerRestsWhereSheIsLetGoInSightAndHidesNothing) {
  WholeHouse::ErrorLog errors;
  ChangedAsItLands play(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(play.PlayTools(tried), testing::IsEmpty());
  // The treadmill's clip and the drip's needle, each let go of somewhere with a doll.
  EXPECT_THAT(tried, testing::SizeIs(testing::Ge(2)));
  EXPECT_THAT(tried, testing::Each(testing::Not(testing::HasSubstr(", 0 times"))));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", GetParam(), fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ChangedAsItLandsTest,
                         testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
