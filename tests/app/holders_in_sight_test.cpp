// What a holder places, what it pushes out, and what it would sit in front of, stay in sight, but for what it keeps
// behind its shut doors on purpose; and what it holds, a child takes out again. In every storey, at every shape of
// screen, every holder is given the smallest thing in view that it takes, with the biggest other one lying just in
// front of its place already, a board the same in each of its pictures in turn, a doll every garment in view that she
// can wear, and every seat two dolls, one after the other, where the first sat; then each thing is taken out with a
// finger and let go clear of its holder, and stays out; and so is one of each kind of thing of the storey, dolls too,
// that each holder, the loose ones too, takes, brought to it from wherever it lies. Where the finger takes the top of a
// pile that lies on it, that is put aside first; where it takes the pile whole, from whatever its bottom is, the thing
// goes with it. And what a holder is given where a button of the screen lies over its place comes clear of the button
// once the view rests. And what a tap makes a holder let fall, as a cloud on the wall drops its toy, each kind that it
// takes, comes down in its room and in sight, clear of the screen's buttons, hiding nothing, also where another thing
// stands where it came down before. And what a black hole swallowed, one to as many of each kind as it throws out at a
// tap, comes down in its room and in sight, clear of what came out with it and of what came out before.
// And what a holder shows, the washing machine's load behind its glass door or a doll on the toilet too, stays in sight
// of a doll or a thing of any size let go in front of it or over it; and what a holder holds behind another, and a
// little thing at the back edge of the ground behind it, stay in sight as that one is given a pile, as food is piled
// on the kitchen's scale. And what a holder is given while another thing still comes down over its place, as a
// balloon that falls slowly, or just before another is let go there, is seen once both rest, and so is that one; so
// too where, while it is on its way to its place, a thing or a doll is let go over that place or in front of it, and
// where it comes turned, as out of the gravity chamber, and turns upright on its way.
// And what a holder on the stage shows is seen, with each doll or thing let go in front of it or over it while the
// curtain was shut over it, once a tap has opened the curtain again. And what a doll holds in her hand or wears,
// seated or standing on a seat, is seen with another doll seated there before her or let go in front of her.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <map>
#include <set>

#include "engine/content/content.h"
#include "engine/physics/collider.h"
#include "engine/system/screen.h"
#include "game/actions/clickable_part.h"
#include "game/actions/holder_actions.h"
#include "game/actions/switch_actions.h"
#include "game/characters/clothing.h"
#include "game/devices/lab/hologram.h"
#include "game/devices/lab/hologram_board.h"
#include "game/flow/save_rules.h"
#include "game/interaction/carrying.h"
#include "game/interaction/landing_search.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/draggable.h"
#include "game/objects/capabilities/hand_held.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "game/objects/spawning.h"
#include "game/states/clickable.h"
#include "game/world/camera_controller.h"
#include "game/world/culling.h"
#include "game/world/floor_manager.h"
#include "put_on.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr float kRestSeconds = 2;
/// How far in front of a holder's place a doll's foot comes down, when she is let go before it.
constexpr float kInFront = 0.3f;

/// Frames, for a picture of a board to come or go.
constexpr int kMostFramesOfASwitch = 120;
/// Below this size, a picture of a board shows nothing of what it holds.
constexpr float kShrunkAway = 0.01f;
/// Of what a touch takes it by, what must show with no other collider over it, for it to be seen at all.
constexpr float kPartlySeen = 0.1f;
/// Of a doll's tummy, what a garment that comes off her leaves in sight.
constexpr float kTummySeen = 0.5f;
/// Where on the screen, in shares of it, a finger lets go of what it took out: on the floor, at the side of the view
/// away from its holder.
constexpr int kClearLeft = 25;
constexpr int kClearRight = 75;
constexpr int kClearDown = 80;
constexpr int kClearHigher = 55;

using WholeHouse::AreaOf;
using WholeHouse::ById;
using WholeHouse::IsLoose;

/// What each thing of the house that can be carried lies on or in now, by id.
std::map<std::string, std::string> CarriersOfThings() {
  std::map<std::string, std::string> carriers;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<IDraggable>() && object->HasProperty<ICustomSnapper>()) {
      carriers.emplace(object->GetObjectId().text(), WholeHouse::HolderOf(*object));
    }
  }
  return carriers;
}

class HoldersInSight {
 public:
  explicit HoldersInSight(std::string_view size) : _screen(ParseScreenSize(size)) {
    _app.platform().screen().SetSize(_screen);
    _player.StartApp();
  }

  /// What was hidden, or could not be taken out. `tried` gets each holder with what it was given.
  std::vector<std::string> Play(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    const std::vector<std::string> holders = EnterAmongHolders(storey);
    for (const std::string& id : holders) {
      ObjectInit* holder = ById(id);
      if (holder) Fill(storey, *holder, tried, faults);
    }
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<HologramBoardInit*>(object) && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        FillEachPicture(storey, object->GetObjectId().text(), tried, faults);
      }
    }
    Dress(storey, tried, faults);
    for (const std::string& id : holders) SeatTwo(storey, id, tried, faults);
    for (const std::string& id : holders) FillUp(storey, id, tried, faults);
    // And again, the furniture among them with another thing lying in front of its place already, and then given the
    // smallest and the biggest thing that each takes, with another let fall in front of it once it is in.
    for (const std::string& id : holders) {
      ObjectInit* holder = ById(id);
      if (holder && !holder->HasProperty<IDraggable>()) Fill(storey, *holder, tried, faults, InFront::Before);
    }
    for (const bool biggest : {false, true}) {
      for (const std::string& id : holders) {
        ObjectInit* holder = ById(id);
        if (holder && !holder->HasProperty<IDraggable>()) Fill(storey, *holder, tried, faults, InFront::After, biggest);
      }
    }
    return faults;
  }

  /// Each holder given a thing as the view leaves for another storey at once, alone and with another thing lying in
  /// front of its place already: once the view is back, each is seen, and so is what lies behind it.
  std::vector<std::string> PlayAsTheViewLeaves(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    const std::vector<std::string> holders = EnterAmongHolders(storey);
    for (const InFront inFront : {InFront::None, InFront::Before}) {
      for (const std::string& id : holders) {
        ObjectInit* holder = ById(id);
        if (holder && !holder->HasProperty<IDraggable>()) Fill(storey, *holder, tried, faults, inFront, false, true);
      }
    }
    return faults;
  }

  /// Every holder of the storey, the loose ones too, is given one of each kind of thing of the storey that it takes,
  /// in turn, from wherever that lies, culled or not, brought over its place as a finger brings it: each is seen where
  /// the holder placed it, and a finger takes it out and lets it go clear of the holder, where it stays out. `tried`
  /// gets each holder with each thing.
  std::vector<std::string> PlayEveryKind(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    std::vector<std::string> holders = EnterAmongHolders(storey);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICustomSnapperHolder>() && !object->HasProperty<ICharacter>() && IsLoose(*object) &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        holders.push_back(object->GetObjectId().text());
      }
    }
    for (const std::string& id : holders) {
      ObjectInit* holder = ById(id);
      // A loose one let go over the chest, as what was taken out before may be, waits in the tray.
      if (!holder || holder->maybeSpecialLocationRx().value() || !LookAt(*holder)) continue;
      for (const std::string& thingId : KindsFor(storey, *holder)) {
        ObjectInit* thing = ById(thingId);
        if (!(holder = ById(id)) || !thing || !holder->entity().activeInHierarchy() ||
            holder->maybeSpecialLocationRx().value()) {
          break;
        }
        // It may have gone into another holder meanwhile, as what a holder pushes out may land in one.
        if (!IsLoose(*thing) || !AsCanSnap(holder->GetProperty<ICustomSnapperHolder>()->CanSnapSomethingOnIt(*thing))) {
          continue;
        }
        // Put back where it was once it is out, so that what was taken out does not crowd where the finger let go.
        const Place home = WhereItLies(*thing);
        BringOver(*holder, *thing);
        if ((thing = ById(thingId)) && (holder = ById(id))) Give(storey, *holder, *thing, tried, faults);
        PutBack(home);
      }
    }
    return faults;
  }

  /// Each holder of the storey that a tap makes let fall what it holds, as a cloud on the playroom's wall drops its
  /// toy, is given one of each kind of thing of the storey that it takes, and tapped: the thing comes down in the
  /// holder's room, on a surface, in sight, with no button of the screen over it, and hides nothing that showed; and so
  /// again with the biggest other loose thing in view standing where it came down the first time, which stays in sight
  /// too. `tried` gets each holder with each thing.
  std::vector<std::string> PlayLetFallAtATap(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (const auto& [id, name, room] : DroppersOf(storey)) {
      ObjectInit* holder = ById(id);
      if (!holder || !LookAt(*holder)) continue;
      for (const std::string& thingId : KindsFor(storey, *holder)) {
        Option<Vector2> fell;
        const ObjectInit* given = ById(thingId);
        if (!given) continue;
        // Each is put back where it was once looked at, so that what came down before does not crowd the place.
        const Place home = WhereItLies(*given);
        for (const bool isAnotherThere : {false, true}) {
          ObjectInit* thing = ById(thingId);
          if (!(holder = ById(id)) || !thing || (isAnotherThere && !fell) || !LookAt(*holder)) break;
          const std::string thingName = Play::SteadyTargetName(thing->entity());
          std::string where = fmt::format("storey {}: `{}` let fall by a tap on `{}`", storey, thingName, name);
          std::string other;
          const ObjectInit* before = isAnotherThere ? BiggestOther(storey, *holder, *thing, true) : nullptr;
          const Option<Place> beforeHome = before ? Some(WhereItLies(*before)) : None;
          if (isAnotherThere && (other = PutInFront(storey, *holder, *thing, fell)).empty()) break;
          if (!other.empty()) where += fmt::format(", with `{}` where it came down before", other);
          if (!(thing = ById(thingId)) || !(holder = ById(id))) break;
          const std::map<const ObjectInit*, Vector3> shown = WholeHouse::ShownNow(storey);
          if (!GiveAndTap(id, thingId, where, faults)) break;
          tried.push_back(fmt::format("{} <- {}{}", name, thingName, other.empty() ? "" : " before " + other));
          if (!(fell = Dropped(id, thingId, room, where, faults))) break;
          ObjectInit& dropped = *ById(thingId);
          if (const Graphic* button = ScreenButtons::OverThing(dropped.entity())) {
            faults.push_back(fmt::format("{}: it rests under {}", where, button->entity().path()));
          }
          WholeHouse::HidesNothing(shown, dropped, where, faults);
          PutBack(home);
          if (beforeHome) PutBack(*beforeHome);
        }
      }
    }
    return faults;
  }

  /// Each holder of the storey that a tap makes let fall what it holds is given one of each kind of thing of the storey
  /// that it takes, one after another, and tapped each time, as a child drops toy after toy from a cloud on the wall:
  /// what came down before still lies where it came down. Each comes down in the holder's room, on a surface, in
  /// sight, with no button of the screen over it once the view rests, and never in the tray, which only a finger puts
  /// things into. `tried` gets each holder with each thing.
  std::vector<std::string> PlayLetFallOneAfterAnother(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (const auto& [id, name, room] : DroppersOf(storey)) {
      ObjectInit* holder = ById(id);
      if (!holder || !LookAt(*holder)) continue;
      std::vector<Place> homes;
      for (const std::string& thingId : KindsFor(storey, *holder)) {
        const ObjectInit* thing = ById(thingId);
        if (!thing || !LookAt(*ById(id))) break;
        homes.push_back(WhereItLies(*thing));
        const std::string where = fmt::format("storey {}: `{}` let fall by a tap on `{}` after {} others", storey,
                                              Play::SteadyTargetName(thing->entity()), name, homes.size() - 1);
        if (!GiveAndTap(id, thingId, where, faults)) continue;
        tried.push_back(fmt::format("{} <- {}", name, Play::SteadyTargetName(thing->entity())));
        if (!Dropped(id, thingId, room, where, faults)) continue;
        if (const Graphic* button = ScreenButtons::OverThingOrDrawing(ById(thingId)->entity())) {
          faults.push_back(fmt::format("{}: it rests under {}", where, button->entity().path()));
        }
      }
      for (const Place& home : homes) PutBack(home);
    }
    return faults;
  }

  /// What another holder holds behind a holder of the storey, and a little thing let go at the back edge of the ground
  /// behind it, stay in sight once that one is given a pile: the holder behind is given the smallest thing in view that
  /// it takes, where it holds nothing yet, and the one in front the
  /// smallest thing that it takes, that one the smallest that it takes in turn, and so on, as food is piled on the
  /// kitchen's scale, up to `kMostPiled`. `tried` gets each holder in front with the pile.
  std::vector<std::string> PlayPilesBefore(int storey, std::vector<std::string>& tried) {
    constexpr int kMostPiled = 4;
    constexpr float kOverTheEdge = 0.3f;
    std::vector<std::string> faults;
    const std::vector<std::string> holders = EnterAmongHolders(storey);
    for (const std::string& id : holders) {
      ObjectInit* front = ById(id);
      if (!front || front->HasProperty<IDraggable>() || !LookAt(*front)) continue;
      const Vector3 place = front->GetProperty<ICustomSnapperHolder>()->snapTransform().position();
      const Bounds drawn = front->sortingData().ToBounds(front->transform());
      // What the holders behind it hold, which shows now.
      std::vector<std::string> behind;
      for (const std::string& otherId : holders) {
        ObjectInit* other = ById(otherId);
        if (!other || other == front || Carrying::IsOrRestsOn(*front, *other) ||
            Carrying::IsOrRestsOn(*other, *front) || !other->entity().activeInHierarchy()) {
          continue;
        }
        const Vector3 at = other->GetProperty<ICustomSnapperHolder>()->snapTransform().position();
        if (at.x < drawn.min().x || at.x > drawn.max().x || at.y <= place.y || at.z <= place.z) continue;
        if (other->GetProperty<ICustomSnapperHolder>()->GetAllSnappedObjects().empty()) {
          ObjectInit* thing = ThingFor(storey, *other);
          if (!thing ||
              !TrySnap(*other->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
            continue;
          }
          _player.Do(fmt::format("wait {}", kRestSeconds));
        }
        if (!(other = ById(otherId))) continue;
        for (const ObjectInit* held : other->GetProperty<ICustomSnapperHolder>()->GetAllSnappedObjects()) {
          auto& entity = const_cast<Entity&>(held->entity());
          if (entity.activeInHierarchy() && Play::SeenShareOf(entity, WholeHouse::DoorsAround(*held)) >= kPartlySeen) {
            behind.push_back(held->GetObjectId().text());
          }
        }
      }
      // And the smallest loose thing of the ground, let go at the ground's back edge behind it.
      const ISurface* ground = WholeHouse::Floors().groundOf(storey);
      if (ground && front->IsSnappedToSurface() == ground) {
        ObjectInit* least = nullptr;
        for (ObjectInit* each : ground->GetMembers()) {
          if (IsLoose(*each) && !each->HasProperty<ICharacter>() && Carrying::OwnDraggable(*each) &&
              (!least || AreaOf(*each) < AreaOf(*least))) {
            least = each;
          }
        }
        if (least) {
          const std::string leastId = least->GetObjectId().text();
          ScreenButtons::LetGoHere(*least, {place.x, ground->cachedCollider().bounds().max().y + kOverTheEdge});
          _player.Do(fmt::format("wait {}", kRestSeconds));
          const ObjectInit* rested = ById(leastId);
          if (rested && Play::IsInView(rested->entity()) &&
              Play::SeenShareOf(rested->entity(), WholeHouse::DoorsAround(*rested)) >= kPartlySeen) {
            behind.push_back(leastId);
          }
        }
      }
      if (behind.empty()) continue;
      std::string pile = Play::SteadyTargetName(front->entity());
      ObjectInit* top = front;
      for (int piled = 0; piled < kMostPiled && top && top->HasProperty<ICustomSnapperHolder>(); ++piled) {
        ObjectInit* thing = ThingFor(storey, *top);
        if (!thing) break;
        const std::string thingId = thing->GetObjectId().text();
        pile += " <- " + Play::SteadyTargetName(thing->entity());
        if (!TrySnap(*top->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) break;
        _player.Do(fmt::format("wait {}", kRestSeconds));
        thing = ById(thingId);
        top = thing && Carrying::CarrierOf(*thing) == top ? thing : nullptr;
      }
      tried.push_back(pile);
      for (const std::string& heldId : behind) {
        if (const ObjectInit* held = ById(heldId)) {
          IsPartlySeen(*held, fmt::format("storey {}: behind the pile {}", storey, pile), faults);
        }
      }
    }
    return faults;
  }

  /// Each loose holder of the storey, as a paint pot, stood as a load may have left it at the foot of each other one
  /// that a finger carries about, as the basket, just before it and under what it holds, or as little aside as leaves a
  /// third of that in sight with the one before drawn there, as a landing leaves it; the other is given the smallest
  /// thing that it takes first, where it holds nothing.
  /// Then the one before it is given the biggest thing that it takes, which may rise over what lies behind: what the
  /// other holds stays in sight, and so does the newcomer. Both are stood back where they lay before the next.
  std::vector<std::string> PlayLooseBefore(int storey, std::vector<std::string>& tried) {
    constexpr float kJustBefore = 0.01f;
    constexpr float kAsLanded = 1.f / 3;
    // Steps aside, in thirds of its width.
    constexpr std::array kAside{0, 1, -1, 2, -2, 3, -3};
    constexpr float kAsideSteps = 3;
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    const std::vector<std::string> holders = AllHoldersOf(storey);
    // Wherever it lies on the storey, culled or not.
    std::vector<std::string> loose;
    for (const std::string& id : holders) {
      const ObjectInit* holder = ById(id);
      if (holder && holder->IsSnappedToSurface() && Carrying::OwnDraggable(*holder)) loose.push_back(id);
    }
    const auto shownIn = [](const ObjectInit& holder) -> const ObjectInit* {
      for (const ObjectInit* each : holder.GetProperty<ICustomSnapperHolder>()->GetAllSnappedObjects()) {
        auto& entity = const_cast<Entity&>(each->entity());
        if (entity.activeInHierarchy() && Play::IsInView(entity) && Play::SeenShareOf(entity) >= kAsLanded) {
          return each;
        }
      }
      return nullptr;
    };
    for (const std::string& frontId : loose) {
      for (const std::string& backId : holders) {
        ObjectInit* front = ById(frontId);
        ObjectInit* back = ById(backId);
        if (!front || !back || front == back || front->maybeSpecialLocationRx().value() ||
            !Carrying::OwnDraggable(*front) || !Carrying::OwnDraggable(*back) || Carrying::IsOrRestsOn(*front, *back) ||
            Carrying::IsOrRestsOn(*back, *front) || !back->IsSnappedToSurface() || !LookAt(*back)) {
          continue;
        }
        if (!shownIn(*back) && !GiveTheLeast(storey, *back)) continue;
        front = ById(frontId);
        back = ById(backId);
        const ObjectInit* held = front && back && back->IsSnappedToSurface() ? shownIn(*back) : nullptr;
        if (!held) continue;
        const std::string heldId = held->GetObjectId().text();
        const Place home = WhereItLies(*front);
        ISurface& on = *back->IsSnappedToSurface();
        const Vector2 under{held->position().x, back->sortingPosition().y - kJustBefore};
        const float width = front->sortingData().size.x;
        bool isAsLanded = false;
        // Under what the other holds, or as little aside from there as leaves a third of that in sight, wholly on the
        // surface. Brought from wherever it lay, culled or not, it is drawn where it stands then, as all that a finger
        // has just put down is: only so does it hide what it hides there.
        for (const int step : kAside) {
          const Vector2 foot = under + Vector2(static_cast<float>(step) * width / kAsideSteps, 0);
          const Option<float> solid = KeepInsideOutline({&on, &on.cachedCollider(), foot}, width);
          if (!(front = ById(frontId)) || !on.cachedCollider().OverlapPoint(foot) ||
              (solid && std::abs(*solid - foot.x) > kJustBefore)) {
            continue;
          }
          WholeHouse::StandAt(*front, on, foot);
          for (ObjectInit* each : front->GetThisAndAllSnappedObjects()) {
            each->commonArgs().cullingManager.PlaceAgain(*each);
          }
          _player.Do("wait 0.2");
          if ((isAsLanded = (held = ById(heldId)) && (back = ById(backId)) && shownIn(*back) == held)) break;
        }
        ObjectInit* thing = isAsLanded && (front = ById(frontId)) ? ThingFor(storey, *front, true) : nullptr;
        if (thing) {
          const std::string thingId = thing->GetObjectId().text();
          const Vector3 thingWas = thing->position();
          const std::string where =
              fmt::format("storey {}: `{}` before `{}` with `{}` in it, given `{}`", storey,
                          Play::SteadyTargetName(front->entity()), Play::SteadyTargetName(back->entity()),
                          Play::SteadyTargetName(held->entity()), Play::SteadyTargetName(thing->entity()));
          tried.push_back(where);
          if (TrySnap(*front->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
            _player.Do(fmt::format("wait {}", kRestSeconds));
            Judge(heldId, thingId, where, faults);
          }
          PutBack(thingId, thingWas);
        }
        PutBack(home);
      }
    }
    return faults;
  }

  /// Each pile that grows on a loose thing of the storey, as a tower of blocks or plates on plates, standing in front
  /// of each table or shelf near it with the biggest other thing in view lying there just behind its top: as it grows,
  /// by the biggest thing that its top takes at each step, that thing stays in sight, or is pushed out to where it
  /// shows, and so does all of the pile.
  std::vector<std::string> PlayPiles(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (const std::string& id : EnterAmongHolders(storey, true)) {
      const ObjectInit* base = ById(id);
      for (const std::string& surface : base ? SurfacesNear(storey, *base) : std::vector<std::string>()) {
        GrowInFrontOf(storey, id, surface, tried, faults);
      }
    }
    return faults;
  }

  /// With the view where the place of each holder of the storey lies under each button of the screen in turn, as a
  /// finger may leave it, the holder is given the smallest thing in view that it takes: once the view has come to rest,
  /// no button lies over that. Loose holders too, as the spot of a cookie that lies on a table, which a finger lets a
  /// bun go over as readily as over a plate.
  std::vector<std::string> PlayUnderButtons(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    EnterAmongHolders(storey);
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      for (const char* button : kButtons) UnderButton(storey, id, button, tried, faults);
    }
    return faults;
  }

 private:
  /// Enters the storey, and gives the ids of its holders but for dolls. A pile, such as food on food or a block on a
  /// block, is carried whole, and lies loose as a thing does: only those that lie loose, with `loose`.
  std::vector<std::string> EnterAmongHolders(int storey, bool loose = false) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> holders;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICustomSnapperHolder>() && !object->HasProperty<ICharacter>() &&
          IsLoose(*object) == loose && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        holders.push_back(object->GetObjectId().text());
      }
    }
    return holders;
  }

  static constexpr std::array kButtons{"HomeButton", "FloorUp", "FloorDown", "TrayButton"};
  /// Seconds for the view to move aside, once what a holder was given has come to rest.
  static constexpr float kViewMoveSeconds = 3;

  void UnderButton(int storey, const std::string& id, const char* button, std::vector<std::string>& tried,
                   std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    // What went into the tray, as a bun under the chest, waits there.
    if (!holder || holder->maybeSpecialLocationRx().value() || !LookAt(*holder) ||
        !_player.Holds(fmt::format("tappable {}", button))) {
      return;
    }
    const Vector2 place(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
    CameraController& camera = WholeHouse::Camera();
    const Option<Vector2> screen = Play::ScreenPointOf(Play::FindEntity(button));
    if (!screen) return;
    const Vector2 over =
        Vector2(camera.MainCamera().ScreenToWorldPoint({*screen, 0})) - Vector2(camera.transform().position());
    Spawn(camera.lifetime(),
          camera.SwitchFloor(WholeHouse::Floors().floor(storey), true, FloorPosition(place.x - over.x)));
    _player.Do("wait 0.5");
    // Its place lies above or below the button, or the storey's end keeps the view from it.
    if (!(holder = ById(id)) || !holder->entity().activeInHierarchy() ||
        !ScreenButtons::AroundPoint(holder->entity(), place)) {
      return;
    }
    ObjectInit* thing = ThingFor(storey, *holder);
    if (!thing) return;
    const std::string thingId = thing->GetObjectId().text();
    const std::string name = Play::SteadyTargetName(holder->entity());
    const std::string where = fmt::format("storey {}: `{}` put into `{}` under {}", storey,
                                          Play::SteadyTargetName(thing->entity()), name, button);
    tried.push_back(fmt::format("{} under {} <- {}", name, button, Play::SteadyTargetName(thing->entity())));
    if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      tried.back() += " (it does not snap)";
      return;
    }
    _player.Do(fmt::format("wait {}", kRestSeconds + kViewMoveSeconds));
    thing = ById(thingId);
    if (!thing || !thing->entity().activeInHierarchy() || thing->maybeSpecialLocationRx().value()) return;
    if (const Graphic* over = ScreenButtons::OverThingOrDrawing(thing->entity())) {
      faults.push_back(fmt::format("{}: it lies under {}", where, over->entity().path()));
    }
  }

  /// What a finger holds now, or null.
  static const ObjectInit* HeldOne() {
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (Carrying::IsHeld(*object)) return object;
    }
    return nullptr;
  }

  friend class PicturesInSight;
  /// The smallest loose thing or doll in view that the holder takes now, or the biggest.
  static ObjectInit* ThingFor(int storey, ObjectInit& holderObject, bool biggest = false,
                              const ObjectInit* except = nullptr) {
    return WholeHouse::ThingFor(storey, holderObject, biggest, except);
  }

  /// The biggest loose thing in view but for the thing, the holder, and what carries it or what it carries, or only of
  /// those that carry nothing; or null.
  /// Where a loose thing lies: on what, and its foot.
  struct Place {
    std::string id;
    std::string surfaceId;
    Vector2 foot;
  };

  static Place WhereItLies(const ObjectInit& thing) {
    return {thing.GetObjectId().text(), WholeHouse::HolderOf(thing),
            Vector2(thing.position()) + thing.sortingData().bottomOffset};
  }

  /// Stands it back where it lay, as a load puts it back, if it lies loose still.
  void PutBack(const Place& place) {
    ObjectInit* thing = ById(place.id);
    ObjectInit* surface = ById(place.surfaceId);
    ISurface* top = surface ? surface->GetProperty<ISurface>() : nullptr;
    if (!thing || !top || !IsLoose(*thing) || Carrying::IsHeld(*thing)) return;
    WholeHouse::StandAt(*thing, *top, place.foot);
    _player.Do("wait 0.1");
  }

  /// Brings the thing over the holder, puts it in as a finger lets go of it there, and taps the holder once it rests:
  /// whether it went in and the tap was played.
  bool GiveAndTap(const std::string& id, const std::string& thingId, const std::string& where,
                  std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    ObjectInit* thing = ById(thingId);
    if (!holder || !thing) return false;
    BringOver(*holder, *thing);
    if (!(thing = ById(thingId)) || !(holder = ById(id)) ||
        !TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      return false;
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (!(thing = ById(thingId)) || Carrying::CarrierOf(*thing) != ById(id)) return false;
    return Try({"tap " + Play::SteadyTargetName(ById(id)->entity()) + "@seen", fmt::format("wait {}", kRestSeconds)},
               where, faults);
  }

  /// What a tap let the holder drop is out of it and lies on a surface within the walls of the holder's `room`, in
  /// sight, and not in the tray: a fault with `where` for each that fails. Its foot, or nothing where it is not out.
  Option<Vector2> Dropped(const std::string& id, const std::string& thingId, const Option<Walls>& room,
                          const std::string& where, std::vector<std::string>& faults) {
    const ObjectInit* thing = ById(thingId);
    if (!thing) {
      faults.push_back(where + ": it is gone");
      return None;
    }
    if (Carrying::CarrierOf(*thing) == ById(id)) {
      faults.push_back(where + ": it is still in it");
      return None;
    }
    // Only a finger puts a thing into the tray.
    if (thing->maybeSpecialLocationRx().value()) {
      faults.push_back(where + ": it went into the tray");
      return None;
    }
    const Vector2 foot = Vector2(thing->position()) + thing->sortingData().bottomOffset;
    const Option<Walls> walls = WholeHouse::Floors().WallsAt(foot);
    const ISurface* surface = thing->IsSnappedToSurface();
    if (!surface || !walls || !room || walls->left != room->left || walls->right != room->right) {
      faults.push_back(fmt::format(
          "{}: it rests at {:.2f},{:.2f} on `{}`, between walls at {:.2f} and {:.2f}, and its holder's are at "
          "{:.2f} and {:.2f}",
          where, foot.x, foot.y, surface ? surface->cachedCollider().entity().path() : "nothing",
          walls ? walls->left : 0, walls ? walls->right : 0, room ? room->left : 0, room ? room->right : 0));
    }
    IsPartlySeen(*thing, where, faults);
    return foot;
  }

  /// Brings the thing over the holder's place, out of what carried it, as a finger brings it there.
  void BringOver(const ObjectInit& holder, ObjectInit& thing) {
    const Vector3 place = holder.GetProperty<ICustomSnapperHolder>()->snapTransform().position();
    thing.LeaveCarrier(true);
    thing.transform().SetPosition({Vector2(place) - thing.sortingData().bottomOffset, thing.position().z});
    _player.Do("wait 0.1");
  }

  /// A holder that a tap makes let fall what it holds, with the walls of the room of its place.
  struct Dropper {
    std::string id;
    std::string name;
    Option<Walls> room;
  };

  /// Enters the storey, and gives its holders that a tap makes let fall what they hold.
  std::vector<Dropper> DroppersOf(int storey) {
    std::vector<Dropper> droppers;
    for (const std::string& id : EnterAmongHolders(storey)) {
      const ObjectInit* holder = ById(id);
      const auto* clickable = holder ? dynamic_cast<const Clickable*>(holder->GetProperty<IClickable>()) : nullptr;
      if (!clickable || std::ranges::none_of(clickable->actions().actions(), [](const auto& action) {
            return dynamic_cast<const UnsnapFromHolder*>(action.get()) != nullptr;
          })) {
        continue;
      }
      const Vector2 place(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
      droppers.push_back({id, Play::SteadyTargetName(holder->entity()), WholeHouse::Floors().WallsAt(place)});
    }
    return droppers;
  }

  /// Of each kind of loose thing of the storey that the holder takes now, dolls too, the first, by id: but for the
  /// holder and what carries it.
  static std::vector<std::string> KindsFor(int storey, ObjectInit& holderObject) {
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    std::set<std::string> kinds;
    std::vector<std::string> ids;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(holderObject, *object)) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          !AsCanSnap(holder.CanSnapSomethingOnIt(*object)) || !kinds.insert(object->GetSource().address()).second) {
        continue;
      }
      ids.push_back(object->GetObjectId().text());
    }
    return ids;
  }

  static ObjectInit* BiggestOther(int storey, const ObjectInit& holder, const ObjectInit& thing, bool carryingNothing) {
    ObjectInit* other = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (object == &thing || !IsLoose(*object) || object->HasProperty<ICharacter>() ||
          !Play::IsInView(object->entity()) || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(holder, *object) || Carrying::IsOrRestsOn(*object, holder)) {
        continue;
      }
      if (carryingNothing && object->GetThisAndAllSnappedObjects().size() > 1) continue;
      if (!other || AreaOf(*object) > AreaOf(*other)) other = object;
    }
    return other;
  }

  /// The biggest other loose thing in view let go just in front of the holder's place, as a ball that lies before a
  /// box: it lies there already when the holder is given a thing, or comes down there after; or the biggest that
  /// carries nothing, with its foot `at` another place. Its id, or nothing.
  std::string PutInFront(int storey, const ObjectInit& holder, const ObjectInit& thing, Option<Vector2> at = None) {
    ObjectInit* other = BiggestOther(storey, holder, thing, at.isSome());
    if (!other) return "";
    const std::string otherId = other->GetObjectId().text();
    const Vector2 place = at.GetOrElse(Vector2(holder.GetProperty<ICustomSnapperHolder>()->snapTransform().position()));
    other->LeaveCarrier(true);
    other->transform().SetPosition({place.x, place.y - other->sortingData().bottomOffset.y, other->position().z});
    Carrying::LetFall(*other, true);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return otherId;
  }

  /// Brings it into view and lets the view settle: whether it shows there, as what is culled or switched off does not.
  bool LookAt(const ObjectInit& object) { return WholeHouse::LookAt(_player, object); }

  enum class InFront { None, Before, After };

  void Fill(int storey, ObjectInit& holderObject, std::vector<std::string>& tried, std::vector<std::string>& faults,
            InFront inFront = InFront::None, bool biggest = false, bool viewLeaves = false) {
    _player.Do("look " + Play::SteadyTargetName(holderObject.entity()));
    _player.Do("wait 1");
    // Out of view, it was culled; some stand only in one state of their room.
    if (!holderObject.entity().activeInHierarchy()) return;
    if (ObjectInit* thing = ThingFor(storey, holderObject, biggest)) {
      Give(storey, holderObject, *thing, tried, faults, inFront, viewLeaves);
    }
  }

  /// The holder is given the thing as a finger gives it: it is seen where the holder placed it, with what it pushed
  /// out, and a finger takes it out again.
  void Give(int storey, ObjectInit& holderObject, ObjectInit& given, std::vector<std::string>& tried,
            std::vector<std::string>& faults, InFront inFront = InFront::None, bool viewLeaves = false) {
    const std::string id = holderObject.GetObjectId().text();
    const std::string name = Play::SteadyTargetName(holderObject.entity());
    ObjectInit* thing = &given;
    const std::string thingId = thing->GetObjectId().text();
    tried.push_back(fmt::format("{} <- {}", name, Play::SteadyTargetName(thing->entity())));
    const std::string where =
        fmt::format("storey {}: `{}` put into `{}`{}{}", storey, Play::SteadyTargetName(thing->entity()), name,
                    inFront == InFront::Before ? ", with another lying in front of it" : "",
                    viewLeaves ? ", as the view leaves the storey" : "");
    if (inFront == InFront::Before) PutInFront(storey, holderObject, *thing);
    if (!(thing = ById(thingId)) || !ById(id)) return;
    const std::map<std::string, std::string> before = CarriersOfThings();
    if (!TrySnap(*ById(id)->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      tried.back() += " (it does not snap)";
      return;
    }
    if (viewLeaves) {
      // In the same frame, before it has come to its place, which switches the storey off until the view comes back.
      _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(storey)));
      _player.Do(fmt::format("wait {}", kRestSeconds));
      _player.Do("look " + name);
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    thing = ById(thingId);
    ObjectInit* holder = ById(id);
    // A magic box or a bin may send it away, and a black hole swallows it until a tap on it throws it out.
    if (!thing || !holder || !thing->entity().activeInHierarchy()) return;
    // It is seen where the holder placed it, and so is what it sits in front of, and what it pushed out.
    if (Carrying::CarrierOf(*thing) == holder) {
      IsPartlySeen(*thing, where, faults);
      for (const ObjectInit* hidden : HiddenInTurn(*thing)) {
        faults.push_back(fmt::format("{}: it hides `{}`", where, Play::SteadyTargetName(hidden->entity())));
      }
    }
    for (const auto& [movedId, at] : CarriersOfThings()) {
      const auto was = before.find(movedId);
      if (was == before.end() || was->second != id || at == id) continue;
      const ObjectInit* out = ById(movedId);
      if (out && IsLoose(*out)) IsPartlySeen(*out, where + ", what it pushed out", faults);
    }
    // What the holder sends elsewhere by itself, as the star box sends a bunny beside the top hat, rests in sight
    // there.
    if (Carrying::CarrierOf(*thing) != holder && IsLoose(*thing)) {
      if (LookAt(*thing)) IsPartlySeen(*thing, where + ", and sent on from it", faults);
      return;
    }
    if (inFront == InFront::After && Carrying::CarrierOf(*thing) == holder) {
      // What comes down in front of the holder afterwards leaves what it holds in sight, and is seen itself.
      const std::string other = PutInFront(storey, *holder, *thing);
      if (!(thing = ById(thingId)) || !(holder = ById(id))) return;
      const std::string after = fmt::format("{}, and then `{}` let fall in front of it", where, other);
      IsPartlySeen(*thing, after, faults);
      if (const ObjectInit* fallen = ById(other)) IsPartlySeen(*fallen, after + ", that one", faults);
    }
    if (Carrying::CarrierOf(*thing) == holder) TakeOut(*thing, *holder, where, tried, faults);
  }

  /// A board takes things only into the picture that it shows, which a tap on the picture's switch chooses and turns
  /// on: each is filled in turn, whatever the board showed when the house was loaded.
  void FillEachPicture(int storey, const std::string& id, std::vector<std::string>& tried,
                       std::vector<std::string>& faults) {
    ObjectInit* board = ById(id);
    if (!board) return;
    const std::string name = Play::SteadyTargetName(board->entity());
    _player.Do("look " + name);
    _player.Do("wait 1");
    std::vector<std::string> switches;
    const Option<std::vector<ClickableData>> parts = board->GetActiveClickableParts();
    for (const ClickableData& part : parts ? *parts : std::vector<ClickableData>()) {
      if (const Collider* collider = part.init->GetCollider()) switches.push_back(Play::TargetName(collider->entity()));
    }
    for (const std::string& each : switches) {
      const std::string where = fmt::format("storey {}: the picture of `{}` that `{}` turns on", storey, name, each);
      if (!Try({"look " + name, "wait 0.5", "tap " + each, fmt::format("wait {}", kRestSeconds)}, where, faults)) {
        continue;
      }
      board = ById(id);
      if (!board || !board->HasProperty<ICustomSnapperHolder>()) {
        faults.push_back(where + ": it takes nothing");
        continue;
      }
      Fill(storey, *board, tried, faults);
    }
    // Of the parts, the pictures' switches, and not a picture's own part that a tap on it throws out what it holds.
    std::vector<std::string> pictures;
    for (const ClickableData& part : parts ? *parts : std::vector<ClickableData>()) {
      const Collider* collider = part.init->GetCollider();
      if (collider && dynamic_cast<const HologramSwitchInit*>(part.init.get())) {
        pictures.push_back(Play::TargetName(collider->entity()));
      }
    }
    for (const std::string& each : pictures) LeaveInAndSwitchAway(storey, id, each, pictures, tried, faults);
  }

  /// What a picture holds, while another is shown or the board is off, is out of sight and out of reach on purpose,
  /// switched off with the picture, or else seen; and it shows again with the picture.
  void LeaveInAndSwitchAway(int storey, const std::string& id, const std::string& shown,
                            const std::vector<std::string>& switches, std::vector<std::string>& tried,
                            std::vector<std::string>& faults) {
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    std::vector<std::string> aways{name};
    for (const std::string& other : switches) {
      if (other != shown) aways.push_back(other);
    }
    // A tap on the switch of the picture that is shown would reach the board behind it, and turn it off.
    bool isShown = false;
    for (const std::string& away : aways) {
      const std::string where =
          fmt::format("storey {}: what the picture of `{}` that `{}` turns on holds, once `{}` is tapped", storey, name,
                      shown, away);
      if (!isShown &&
          !Try({"look " + name, "wait 0.5", "tap " + shown, fmt::format("wait {}", kRestSeconds)}, where, faults)) {
        return;
      }
      isShown = true;
      ObjectInit* board = ById(id);
      ObjectInit* thing = board && board->HasProperty<ICustomSnapperHolder>() ? ThingFor(storey, *board) : nullptr;
      if (!thing) return;
      const std::string thingId = thing->GetObjectId().text();
      tried.push_back(fmt::format("{} <- {}, then {}", name, Play::SteadyTargetName(thing->entity()), away));
      if (!TrySnap(*board->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) return;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      if (!Try({"look " + name, "wait 0.5", "tap " + away, fmt::format("wait {}", kRestSeconds)}, where, faults)) {
        return;
      }
      isShown = false;
      // Swallowed by a black hole, it is out until a tap throws it out.
      if (!(thing = ById(thingId)) || Carrying::CarrierOf(*thing) != ById(id)) continue;
      IsPartlySeen(*thing, where, faults);
      if (!Try({"tap " + shown, fmt::format("wait {}", kRestSeconds)}, where, faults)) return;
      isShown = true;
      if (!(thing = ById(thingId)) || Carrying::CarrierOf(*thing) != ById(id)) continue;
      // Shown again, a black hole may swallow it at once: only what the picture switched off must be on again.
      if (!thing->entity().activeSelf()) faults.push_back(where + ", and again its picture: it is still switched off");
      IsPartlySeen(*thing, where + ", and again its picture", faults);
    }
  }

  /// Taken where it shows and let go clear of its holder, it stays out.
  void TakeOut(ObjectInit& thing, ObjectInit& holder, const std::string& where, std::vector<std::string>& tried,
               std::vector<std::string>& faults) {
    const std::string thingId = thing.GetObjectId().text();
    const std::string holderId = holder.GetObjectId().text();
    const std::string holderName = Play::SteadyTargetName(holder.entity());
    // On the floor, or higher where the floor is the holder's own, as a race's lanes are, at the side of the view away
    // from the holder first.
    const Option<Vector2> from = Play::ScreenPointOf(holder.entity());
    const bool isRight = from && from->x > static_cast<float>(_screen.x) / 2;
    const std::array clear{std::pair(isRight ? kClearLeft : kClearRight, kClearDown),
                           std::pair(isRight ? kClearLeft : kClearRight, kClearHigher),
                           std::pair(isRight ? kClearRight : kClearLeft, kClearDown),
                           std::pair(isRight ? kClearRight : kClearLeft, kClearHigher)};
    for (const auto& [across, down] : clear) {
      ObjectInit* in = ById(thingId);
      const ObjectInit* own = ById(holderId);
      if (!in || !own || Carrying::CarrierOf(*in) != own || !in->entity().activeInHierarchy()) return;
      const std::string name = Play::SteadyTargetName(in->entity());
      // What lies on it before the finger comes down: a touch takes the top of it away.
      const std::vector<ObjectInit*> load = in->GetThisAndAllSnappedObjects();
      if (!Try({"look " + holderName, "wait 0.5"}, where, faults)) return;
      // A black hole swallows what spirals into it, until a tap on it throws that out.
      if (in = ById(thingId); !in || !in->entity().activeInHierarchy()) return;
      if (!Try({"down 0 " + name + "@seen", "wait 0.3"}, where, faults)) return;
      // A shut door in front of it opens at a tap where it shows, as the washing machine's does.
      if (!Carrying::IsHeld(*in) && !Try({"up 0", "wait 1", "down 0 " + name + "@seen", "wait 0.3"}, where, faults)) {
        return;
      }
      const ObjectInit* held = HeldOne();
      // Food stacked on food goes whole, as a sandwich does: the finger carries the pile, from whatever its bottom is.
      const bool isPile = held && held != in && Carrying::IsOrRestsOn(*own, *held);
      // And only the top of a pile comes off alone: it is put aside, and the thing is taken again.
      const bool isUnderAPile = held && held != in && std::ranges::find(load, held) != load.end();
      if (isUnderAPile) {
        tried.back() += " (the top of its pile comes off first)";
        if (!Try({fmt::format("move 0 {}%,{}% in 0.5", across, down), "wait 0.3", "up 0",
                  fmt::format("wait {}", kRestSeconds)},
                 where, faults)) {
          return;
        }
        continue;
      }
      if (!Carrying::IsHeld(*in) && !isPile) {
        faults.push_back(where + ": a finger cannot take it out");
        if (!_player.fingers().empty()) _player.Do("up 0");
        return;
      }
      if (!Try({fmt::format("move 0 {}%,{}% in 0.5", across, down), "wait 0.3", "up 0",
                fmt::format("wait {}", kRestSeconds)},
               where, faults)) {
        return;
      }
      if (isPile) {
        tried.back() += " (it comes with its pile)";
        return;
      }
    }
    // A recipe may have made something else of it on the way.
    const ObjectInit* out = ById(thingId);
    if (out && Carrying::CarrierOf(*out) == ById(holderId)) {
      faults.push_back(where + ": let go clear of it anywhere, it is back in it");
    }
  }

  /// Every garment in view put on every doll in view who wears what it would take off: what comes off her is seen,
  /// and so is her tummy.
  void Dress(int storey, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    std::vector<std::string> dolls;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICharacter>() && !object->maybeSpecialLocationRx().value() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        dolls.push_back(object->GetObjectId().text());
      }
    }
    for (const std::string& dollId : dolls) {
      ObjectInit* doll = ById(dollId);
      if (!doll) continue;
      if (!LookAt(*doll)) continue;
      const std::string name = Play::SteadyTargetName(doll->entity());
      const ObjectInit* garment = nullptr;
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (IsLoose(*object) && dynamic_cast<const ClothingInit*>(object) && Play::IsInView(object->entity()) &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          garment = object;
          break;
        }
      }
      if (!garment) continue;
      const std::string garmentName = Play::SteadyTargetName(garment->entity());
      const std::string where = fmt::format("storey {}: `{}` put on `{}`", storey, garmentName, name);
      tried.push_back(fmt::format("{} <- {}", name, garmentName));
      const std::map<std::string, std::string> before = CarriersOfThings();
      if (!Try({fmt::format("drag {} to {}/Trunk", garmentName, name), fmt::format("wait {}", kRestSeconds)}, where,
               faults)) {
        continue;
      }
      for (const auto& [id, at] : CarriersOfThings()) {
        if (before.contains(id)) continue;
        const ObjectInit* off = ById(id);
        if (off && IsLoose(*off)) IsPartlySeen(*off, where + ", what came off", faults);
      }
      if (doll->entity().activeInHierarchy() && !_player.Holds(fmt::format("seen {}/Trunk {}", name, kTummySeen))) {
        faults.push_back(where + ": her tummy is hidden");
      }
    }
  }

  /// The first two dolls of the storey that the seat takes, a doll who sits on it already among them, but for one who
  /// carries it.
  static std::vector<std::string> TwoDollsFor(int storey, const ObjectInit& seat) {
    const auto& holder = *seat.GetProperty<ICustomSnapperHolder>();
    std::vector<std::string> dolls;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (dolls.size() == 2) break;
      if (!object->HasProperty<ICharacter>() || object->maybeSpecialLocationRx().value() ||
          !object->entity().activeInHierarchy() || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          Carrying::IsOrRestsOn(seat, *object)) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (snapper && SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes())) {
        dolls.push_back(object->GetObjectId().text());
      }
    }
    return dolls;
  }

  /// Two dolls of the storey let go one after the other over the middle of a holder that seats them: both are seen,
  /// the one who sat there first still in it or pushed out, and the newcomer in it.
  void SeatTwo(int storey, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* seat = ById(id);
    if (!seat) return;
    if (!LookAt(*seat)) return;
    const std::string name = Play::SteadyTargetName(seat->entity());
    std::vector<std::string> dolls = TwoDollsFor(storey, *seat);
    if (dolls.size() < 2) return;
    std::vector<std::string> names;
    for (const std::string& doll : dolls) names.push_back(Play::SteadyTargetName(ById(doll)->entity()));
    const std::string where =
        fmt::format("storey {}: `{}` and then `{}` seated on `{}`", storey, names[0], names[1], name);
    tried.push_back(fmt::format("{} <- {} and {}", name, names[0], names[1]));
    const Vector3 middle = Play::WorldPointOf(seat->entity());
    for (const std::string& each : dolls) {
      ObjectInit* doll = ById(each);
      seat = ById(id);
      if (!doll || !seat) return;
      doll->LeaveCarrier(true);
      doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
      _player.Do("wait 0.1");
      if (!(doll = ById(each)) || !(seat = ById(id))) return;
      if (!TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) {
        tried.back() += " (it does not seat her)";
        return;
      }
      _player.Do(fmt::format("wait {}", kRestSeconds));
    }
    _player.Do("look " + name);
    _player.Do("wait 1");
    for (const std::string& doll : dolls) {
      if (const ObjectInit* seated = ById(doll)) IsPartlySeen(*seated, where, faults);
    }
  }

 public:
  /// Each seat of the storey, with each of two dolls of the storey that it takes seated on it or standing on it in
  /// turn, holding in her hand each thing of the storey that a hand holds, and wearing a garment of the storey; then
  /// the other seated on it before her, or let go in front of her: what she holds and wears is seen each time, and so
  /// are both dolls.
  std::vector<std::string> PlayBeforeWhatADollHolds(int storey, bool isNewcomerSeated,
                                                    std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> things;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const IHandHeld* item = object->GetProperty<IHandHeld>();
      if (item && item->handHeldType() == HandHeldType::HandHeld && !item->GetHoldAnimations().empty() &&
          IsLoose(*object) && !object->HasProperty<ICharacter>() && !object->maybeSpecialLocationRx().value() &&
          object->entity().activeInHierarchy() && WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
          AreaOf(*object) > 0) {
        things.push_back(object->GetObjectId().text());
      }
    }
    std::string garmentId;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsLoose(*object) && dynamic_cast<const ClothingInit*>(object) && object->entity().activeInHierarchy() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        garmentId = object->GetObjectId().text();
        break;
      }
    }
    for (const std::string& id : AllHoldersOf(storey)) {
      ObjectInit* seat = ById(id);
      if (!seat || seat->HasProperty<IDraggable>()) continue;
      std::vector<std::string> dolls = TwoDollsFor(storey, *seat);
      if (dolls.size() < 2 || !LookAt(*seat)) continue;
      const std::string seatName = Play::SteadyTargetName(seat->entity());
      for (int turn = 0; turn < 4 * static_cast<int>(things.size()); ++turn) {
        const std::string& thingId = things[turn / 4];
        const bool isSeated = turn % 2 == 0;
        // Each doll holds it in turn, with the other coming before her.
        if (turn % 2 == 0) std::ranges::reverse(dolls);
        ObjectInit* doll = ById(dolls[0]);
        ObjectInit* thing = ById(thingId);
        if (!doll || !thing || !(seat = ById(id))) continue;
        const Vector3 thingWas = thing->position();
        const std::string dollName = Play::SteadyTargetName(doll->entity());
        const std::string where =
            fmt::format("storey {}: `{}` {} `{}` with `{}` in her hand, `{}` {}", storey, dollName,
                        isSeated ? "seated on" : "standing on", seatName, Play::SteadyTargetName(thing->entity()),
                        Play::SteadyTargetName(ById(dolls[1])->entity()),
                        isNewcomerSeated ? "seated before her" : "let go in front of her");
        tried.push_back(where);
        const Vector3 middle = Play::WorldPointOf(seat->entity());
        if (isSeated) {
          doll->LeaveCarrier(true);
          doll->transform().SetPosition({middle.x, middle.y, doll->position().z});
          _player.Do("wait 0.1");
          if (!(doll = ById(dolls[0])) || !(seat = ById(id)) ||
              !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *doll->GetProperty<ICustomSnapper>(), false)) {
            tried.back() += " (it does not seat her)";
            continue;
          }
        } else {
          LetDownAt(*doll, {middle.x, middle.y});
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (!(doll = ById(dolls[0])) || !(thing = ById(thingId))) continue;
        thing->LeaveCarrier(true);
        doll->GetProperty<ICharacter>()->HoldInHand(*thing->GetProperty<IHandHeld>(), true, false);
        if (!garmentId.empty() && ById(garmentId) && IsLoose(*ById(garmentId))) {
          _player.Do(fmt::format("drag {} to {}/Trunk", Play::SteadyTargetName(ById(garmentId)->entity()), dollName));
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (!(doll = ById(dolls[0])) || !(thing = ById(thingId)) || WholeHouse::HolderOf(*thing) != dolls[0]) {
          tried.back() += " (she does not hold it)";
          PutBack(thingId, thingWas);
          continue;
        }
        ObjectInit* newcomer = ById(dolls[1]);
        if (!newcomer || !(seat = ById(id))) continue;
        if (isNewcomerSeated) {
          newcomer->LeaveCarrier(true);
          newcomer->transform().SetPosition({middle.x, middle.y, newcomer->position().z});
          _player.Do("wait 0.1");
          if (!(newcomer = ById(dolls[1])) || !(seat = ById(id)) ||
              !TrySnap(*seat->GetProperty<ICustomSnapperHolder>(), *newcomer->GetProperty<ICustomSnapper>(), false)) {
            tried.back() += " (it does not seat the newcomer)";
          }
        } else {
          LetDownAt(*newcomer,
                    {doll->position().x + doll->sortingData().bottomOffset.x, doll->sortingPosition().y - kInFront});
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        _player.Do("look " + seatName);
        _player.Do("wait 1");
        Judge(thingId, dolls[0], where, faults);
        Judge(dolls[1], dolls[0], where, faults);
        if (!garmentId.empty() && ById(garmentId) && WholeHouse::HolderOf(*ById(garmentId)) == dolls[0]) {
          Judge(garmentId, dolls[0], where + ", what she wears", faults);
        }
        PutBack(thingId, thingWas);
        for (const std::string& each : dolls) CarryAway(each, id, where, faults);
      }
    }
    return faults;
  }

 private:
  /// A holder that takes several, given the smallest thing in view that it takes and then the biggest ones, one after
  /// another, each let go over its middle: all that it keeps is seen once at rest, as each toy put into a basket, and
  /// so is what it pushed out to make room.
  void FillUp(int storey, const std::string& id, std::vector<std::string>& tried, std::vector<std::string>& faults) {
    constexpr std::uint32_t kMostGiven = 4;
    ObjectInit* holder = ById(id);
    const auto* several =
        holder ? dynamic_cast<const SnapperHolder*>(holder->GetProperty<ICustomSnapperHolder>()) : nullptr;
    if (!several || several->capacity() < 2 || !LookAt(*holder)) return;
    const std::string name = Play::SteadyTargetName(holder->entity());
    const Vector3 middle = Play::WorldPointOf(holder->entity());
    std::vector<std::string> given;
    std::vector<std::string> names;
    while (given.size() < std::min(several->capacity(), kMostGiven)) {
      if (!(holder = ById(id))) return;
      ObjectInit* thing = ThingFor(storey, *holder, !given.empty());
      if (!thing) break;
      given.push_back(thing->GetObjectId().text());
      names.push_back(Play::SteadyTargetName(thing->entity()));
      thing->LeaveCarrier(true);
      thing->transform().SetPosition({middle.x, middle.y, thing->position().z});
      _player.Do("wait 0.1");
      if (!(thing = ById(given.back())) || !(holder = ById(id))) return;
      if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) break;
      _player.Do(fmt::format("wait {}", kRestSeconds));
    }
    if (given.size() < 2) return;
    const std::string where =
        fmt::format("storey {}: `{}` put into `{}` one after another", storey, fmt::join(names, "`, `"), name);
    tried.push_back(fmt::format("{} <- {}", name, fmt::join(names, ", ")));
    if (!LookAt(*ById(id))) return;
    std::map<std::string, Vector3> were;
    for (const std::string& each : given) {
      if (const ObjectInit* thing = ById(each)) were[each] = thing->position();
    }
    _player.Do("wait 0.2");
    for (const std::string& each : given) {
      const ObjectInit* thing = ById(each);
      // What circles or spirals in its holder is looked at by no child at one moment, nor what a black hole swallowed.
      if (!thing || !were.contains(each) || glm::distance(were[each], thing->position()) > 0.01f) continue;
      IsPartlySeen(*thing, where, faults);
    }
  }

  /// Of a loose thing that takes others, standing on the ground just in front of the surface, the pile grown on it one
  /// at a time, its top given the biggest thing in view that it takes, with the biggest other one that carries
  /// nothing lying on the surface just behind the top first, clear of it; then each given is put back where it was.
  void GrowInFrontOf(int storey, const std::string& id, const std::string& surfaceId, std::vector<std::string>& tried,
                     std::vector<std::string>& faults) {
    constexpr int kMostGiven = 3;
    constexpr float kJustBehind = 0.05f;
    ObjectInit* base = ById(id);
    const ObjectInit* back = ById(surfaceId);
    if (!base || !back || !IsLoose(*base)) return;
    const Bounds top = back->GetProperty<ISurface>()->cachedCollider().bounds();
    const std::string name = Play::SteadyTargetName(base->entity());
    const std::string surfaceName = Play::SteadyTargetName(back->entity());
    base->LeaveCarrier(true);
    base->transform().SetPosition(
        {top.center.x, top.min().y - kJustBehind - base->sortingData().bottomOffset.y, base->position().z});
    Carrying::LetFall(*base, true);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    // In front of it, on what lies below its front, as a tower on the floor before a table.
    if (!(base = ById(id)) || !(back = ById(surfaceId)) || !base->IsSnappedToSurface() ||
        base->IsSnappedToSurface() == back->GetProperty<ISurface>() || !LookAt(*base)) {
      return;
    }
    // It grows from the top of what lies on it already.
    std::string topId = id;
    for (const ObjectInit* member : base->GetThisAndAllSnappedObjects()) {
      if (member->HasProperty<ICustomSnapperHolder>()) topId = member->GetObjectId().text();
    }
    std::vector<std::pair<std::string, Vector3>> given;
    std::vector<std::string> names;
    for (int each = 0; each < kMostGiven; ++each) {
      ObjectInit* holder = ById(topId);
      if (!holder) break;
      // Behind where the next will stand, just clear of all that a finger touches of the top now, which may reach
      // above what it draws, as a block's does.
      Vector2 place(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
      if (const Option<Bounds> touched = WholeHouse::TouchedPartOf(*holder)) {
        place.y = std::max(place.y, touched->max().y);
      }
      place.y = std::max(place.y, top.min().y) + kJustBehind;
      const std::string behindId = PutInFront(storey, *holder, *holder, place);
      const ObjectInit* behind = ById(behindId);
      if (!behind || !(holder = ById(topId))) break;
      // Only what came to lie on the surface behind.
      const ObjectInit* surface = ById(surfaceId);
      if (!surface || behind->IsSnappedToSurface() != surface->GetProperty<ISurface>()) break;
      ObjectInit* thing = ThingFor(storey, *holder, true, behind);
      if (!thing) break;
      const std::string thingId = thing->GetObjectId().text();
      given.emplace_back(thingId, thing->position());
      names.push_back(Play::SteadyTargetName(thing->entity()));
      const std::string where =
          fmt::format("storey {}: `{}` put one on another on `{}` in front of `{}`, with `{}` lying behind its top",
                      storey, fmt::join(names, "`, `"), name, surfaceName, Play::SteadyTargetName(behind->entity()));
      if (!TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) break;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      // A pile passes what it is given on to its top, as blocks do.
      if (!(thing = ById(thingId)) || !(base = ById(id)) || !Carrying::CarrierOf(*thing) ||
          !Carrying::IsOrRestsOn(*thing, *base)) {
        break;
      }
      for (const ObjectInit* hidden : HiddenInTurn(*thing)) {
        faults.push_back(fmt::format("{}: it hides `{}`", where, Play::SteadyTargetName(hidden->entity())));
      }
      if (const ObjectInit* still = ById(behindId)) IsPartlySeen(*still, where + ", that one", faults);
      // The next comes down on it where it takes another, as a block on a block.
      if (thing->HasProperty<ICustomSnapperHolder>()) topId = thingId;
    }
    if (!names.empty()) tried.push_back(fmt::format("{} before {} <- {}", name, surfaceName, fmt::join(names, ", ")));
    for (auto it = given.rbegin(); it != given.rend(); ++it) {
      ObjectInit* thing = ById(it->first);
      if (!thing) continue;
      thing->LeaveCarrier(true);
      thing->transform().SetPosition(it->second);
      Carrying::LetFall(*thing, true);
      _player.Do("wait 0.5");
    }
  }

  /// The surfaces of the storey, but for its ground, that stand near the thing, so that it may stand in front of each.
  static std::vector<std::string> SurfacesNear(int storey, const ObjectInit& thing) {
    constexpr float kNear = 8;
    std::vector<std::string> near;
    const ISurface* ground = WholeHouse::Floors().groundOf(storey);
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* surface = object->GetProperty<ISurface>();
      if (!surface || surface == ground || !surface->IsActive() || !surface->cachedCollider().isActiveAndEnabled() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || Carrying::IsOrRestsOn(*object, thing) ||
          std::abs(surface->cachedCollider().bounds().center.x - thing.position().x) > kNear) {
        continue;
      }
      near.push_back(object->GetObjectId().text());
    }
    return near;
  }

 public:
  /// Every holder of the storey that shows what it holds, the loose ones too, as the basket, is given the smallest
  /// thing in view that it takes; then, one after another, each doll of the storey and the smallest, a middling and the
  /// biggest other thing in view are let down just in front of it, and then let go by a finger over it: what it holds
  /// stays in sight, and so does what came down. Each is carried away again before the next.
  std::vector<std::string> PlayInFrontOfWhatIsHeld(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& id : AllHoldersOf(storey)) {
      ObjectInit* holder = ById(id);
      // What was carried away before may have gone into the tray, as a food let go over the chest.
      if (!holder || holder->maybeSpecialLocationRx().value() || !LookAt(*holder)) continue;
      const Option<std::string> given = GiveTheLeast(storey, *holder);
      if (!given) continue;
      const std::string& thingId = *given;
      // Only what shows where the holder placed it, as other tests see to; a holder that hides it on purpose is left.
      const auto isShownIn = [&] {
        const ObjectInit* in = ById(thingId);
        const ObjectInit* own = ById(id);
        return in && own && Carrying::CarrierOf(*in) == own && in->entity().activeInHierarchy() &&
               Play::IsInView(const_cast<Entity&>(in->entity())) &&
               Play::SeenShareOf(const_cast<Entity&>(in->entity()), WholeHouse::DoorsAround(*in)) >= kPartlySeen;
      };
      if (!isShownIn()) continue;
      // What circles in its holder, as a toy in the fish bowl's whirlpool, no child looks at at one moment.
      const Vector3 was = ById(thingId)->position();
      _player.Do("wait 0.2");
      if (!isShownIn() || glm::distance(was, ById(thingId)->position()) > 0.01f) continue;
      const std::string holderName = Play::SteadyTargetName(ById(id)->entity());
      const std::string thingName = Play::SteadyTargetName(ById(thingId)->entity());
      for (const std::string& moverId : MoversBefore(storey, id)) {
        for (const bool over : {false, true}) {
          if (!isShownIn() || ById(id)->maybeSpecialLocationRx().value() || !LookAt(*ById(id))) break;
          ObjectInit* mover = ById(moverId);
          // A finger takes only what is in view; let down, a doll may come from anywhere in the storey.
          if (!mover || !mover->entity().activeInHierarchy() || (over && !Play::IsInView(mover->entity()))) break;
          const std::string moverName = Play::SteadyTargetName(mover->entity());
          const std::string where = fmt::format("storey {}: `{}` let go {} `{}` with `{}` in it", storey, moverName,
                                                over ? "over" : "in front of", holderName, thingName);
          tried.push_back(fmt::format("{} {} {} <- {}", moverName, over ? "over" : "before", holderName, thingName));
          if (over) {
            // A finger takes it where it shows and lets it go over what the holder holds.
            if (!Try({"down 0 " + moverName + "@seen", "wait 0.3"}, where, faults)) break;
            if (!Carrying::IsHeld(*ById(moverId))) {
              // Another thing in front of it takes the finger: not this route.
              tried.back() += " (a finger does not take it)";
              Try({"up 0", fmt::format("wait {}", kRestSeconds)}, where, faults);
              break;
            }
            if (!Try({"move 0 " + thingName + "@seen in 0.5", "wait 0.2", "up 0", fmt::format("wait {}", kRestSeconds)},
                     where, faults)) {
              break;
            }
          } else {
            LetDownBefore(*mover, *ById(id), *ById(thingId));
            _player.Do(fmt::format("wait {}", kRestSeconds));
          }
          Judge(thingId, moverId, where, faults);
          CarryAway(moverId, id, where, faults);
        }
      }
    }
    return faults;
  }

  /// Each holder of the storey that stays where it stands, given the smallest thing in view that it takes, while each
  /// doll of the storey, the biggest first, stands in front of its place already; and then, with the thing in it, each
  /// doll let go in front of it, her middle over either side of it, and pushed out of a seat or bed nearby by another:
  /// what it holds is seen each time, and so is she.
  std::vector<std::string> PlayDollsBeforeWhatIsHeld(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    const std::vector<std::string> dolls = DollsBiggestFirst();
    for (const std::string& id : AllHoldersOf(storey)) {
      const ObjectInit* holder = ById(id);
      if (!holder || holder->HasProperty<IDraggable>()) continue;
      const std::string holderName = Play::SteadyTargetName(holder->entity());
      if (!LookAt(*holder)) {
        tried.push_back(holderName + " not in view");
        continue;
      }
      const std::vector<std::string> seats = SeatsNear(storey, *holder);
      for (const std::string& dollId : dolls) {
        if (!ById(id) || !LookAt(*ById(id))) break;
        ObjectInit* doll = ById(dollId);
        if (!doll || Carrying::IsOrRestsOn(*ById(id), *doll)) continue;
        ObjectInit* thing = LeastTakenBy(storey, *ById(id));
        if (!thing) {
          tried.push_back(holderName + " takes nothing");
          break;
        }
        const std::string thingId = thing->GetObjectId().text();
        const Vector3 thingWas = thing->position();
        const std::string dollName = Play::SteadyTargetName(doll->entity());
        const std::string thingName = Play::SteadyTargetName(thing->entity());
        // She stands in front of its place when the thing comes into it.
        const Vector2 spot(ById(id)->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
        LetDownAt(*doll, {spot.x, std::min(ById(id)->sortingPosition().y, spot.y) - kInFront});
        _player.Do(fmt::format("wait {}", kRestSeconds));
        const std::string given = fmt::format("storey {}: `{}` put into `{}` with `{}` standing in front of it", storey,
                                              thingName, holderName, dollName);
        tried.push_back(fmt::format("{} <- {} before {}", holderName, thingName, dollName));
        if (!TrySnap(*ById(id)->GetProperty<ICustomSnapperHolder>(), *ById(thingId)->GetProperty<ICustomSnapper>(),
                     false)) {
          tried.back() += " (it does not snap)";
          CarryAway(dollId, id, given, faults);
          PutBack(thingId, thingWas);
          continue;
        }
        _player.Do(fmt::format("wait {}", kRestSeconds));
        const auto isShownIn = [&] {
          const ObjectInit* in = ById(thingId);
          const ObjectInit* own = ById(id);
          return in && own && Carrying::CarrierOf(*in) == own && in->entity().activeInHierarchy() &&
                 !WholeHouse::DoorsAround(*in) && LookAt(*own) && Play::IsInView(in->entity());
        };
        // Only what shows where the holder placed it: one that hides it on purpose, or sends it away, is left.
        if (!isShownIn()) {
          CarryAway(dollId, id, given, faults);
          PutBack(thingId, thingWas);
          continue;
        }
        Judge(thingId, dollId, given, faults);
        CarryAway(dollId, id, given, faults);
        for (const float side : {0.f, -0.5f, 0.5f}) {
          if (!isShownIn() || !(doll = ById(dollId))) break;
          const ObjectInit& in = *ById(thingId);
          const Bounds held = in.sortingData().ToBounds(in.transform());
          const float x = held.center.x + side * (held.size.x + doll->sortingData().size.x / 2);
          const float foot = std::min(ById(id)->sortingPosition().y, in.sortingPosition().y) - kInFront;
          const std::string where = fmt::format("storey {}: `{}` let go in front of `{}` at {:.2f}, with `{}` in it",
                                                storey, dollName, holderName, x - held.center.x, thingName);
          tried.push_back(fmt::format("{} before {} <- {} at {:.2f}", dollName, holderName, thingName, side));
          LetDownAt(*doll, {x, foot});
          _player.Do(fmt::format("wait {}", kRestSeconds));
          Judge(thingId, dollId, where, faults);
          CarryAway(dollId, id, where, faults);
        }
        for (const std::string& seatId : seats) {
          if (!isShownIn()) break;
          PushOutOfSeat(seatId, dollId, dolls, thingId, holderName, thingName, tried, faults);
        }
        PutBack(thingId, thingWas);
        _player.Do(fmt::format("wait {}", kRestSeconds));
      }
      // And the biggest in front of its place as it is given the thing, with the house closed before the thing has
      // come to its place, and opened again.
      if (!dolls.empty()) GiveAndRestart(storey, id, dolls.front(), tried, faults);
    }
    return faults;
  }

  /// Each thing that a holder of the storey that stays where it stands shows, as the juice machine its glass, while the
  /// nearest other holder drawn in front of it, as the kitchen's scale, is given the biggest thing in view that it
  /// takes from over that thing, as a finger lets it go there; and in that frame, or in the next, the biggest doll of
  /// the house, or the biggest other thing in view, is let down just in front of it: once all rest, the held thing is
  /// seen, and so are the newcomer and what came down. On its way to its place, the newcomer hides nothing yet.
  std::vector<std::string> PlayLandingsWhileOneIsOnItsWay(int storey, std::vector<std::string>& tried) {
    constexpr float kNear = 4;
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    const std::vector<std::string> holders = AllHoldersOf(storey);
    const std::vector<std::string> dolls = DollsBiggestFirst();
    for (const std::string& id : holders) {
      ObjectInit* holder = ById(id);
      if (!holder || holder->HasProperty<IDraggable>() || !LookAt(*holder)) continue;
      // Only what shows where the holder placed it, and stays there: one that hides it on purpose is left.
      const auto shownIn = [&id]() -> ObjectInit* {
        const ObjectInit* own = ById(id);
        if (!own) return nullptr;
        for (ObjectInit* each : own->GetProperty<ICustomSnapperHolder>()->GetAllSnappedObjects()) {
          auto& entity = const_cast<Entity&>(each->entity());
          if (entity.activeInHierarchy() && !WholeHouse::DoorsAround(*each) && Play::IsInView(entity) &&
              Play::SeenShareOf(entity) >= kPartlySeen) {
            return each;
          }
        }
        return nullptr;
      };
      if (!shownIn() && !GiveTheLeast(storey, *holder)) continue;
      ObjectInit* held = shownIn();
      if (!held) continue;
      const std::string heldId = held->GetObjectId().text();
      const std::string holderName = Play::SteadyTargetName(ById(id)->entity());
      const std::string heldName = Play::SteadyTargetName(held->entity());
      const std::vector<std::string> movers = {dolls.empty() ? std::string() : dolls.front(), BiggestLooseIn(storey)};
      for (const bool isNextFrame : {false, true}) {
        for (const std::string& moverId : movers) {
          holder = ById(id);
          held = shownIn();
          ObjectInit* mover = ById(moverId);
          if (!holder || !held || held->GetObjectId().text() != heldId || !mover || !LookAt(*holder)) break;
          ObjectInit* front = NearestHolderBefore(storey, *held, *mover, kNear);
          ObjectInit* thing = front ? ThingFor(storey, *front, true, mover) : nullptr;
          if (!thing || Carrying::IsOrRestsOn(*thing, *holder) || Carrying::IsOrRestsOn(*thing, *mover)) {
            tried.push_back(fmt::format("{} <- {}: nothing comes in front of it", holderName, heldName));
            break;
          }
          const std::string thingId = thing->GetObjectId().text();
          const Vector3 thingWas = thing->position();
          const std::string where = fmt::format(
              "storey {}: `{}` let go in front of `{}` with `{}` in it, {} `{}` went into `{}` from over it", storey,
              Play::SteadyTargetName(mover->entity()), holderName, heldName, isNextFrame ? "a frame after" : "as",
              Play::SteadyTargetName(thing->entity()), Play::SteadyTargetName(front->entity()));
          tried.push_back(where);
          // Over the held thing, where a finger lets it go into the holder in front.
          const Bounds over = held->sortingData().ToBounds(held->transform());
          const Bounds drawn = thing->sortingData().ToBounds(thing->transform());
          thing->TrySurfaceUnsnap();
          thing->transform().SetPosition(thing->position() + Vector3(Vector2(over.center - drawn.center), 0));
          if (!TrySnap(*front->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
            tried.back() += " (it does not snap)";
            PutBack(thingId, thingWas);
            continue;
          }
          if (isNextFrame) _app.Step();
          const float foot = std::min(holder->sortingPosition().y, held->sortingPosition().y) - kInFront;
          LetDownAt(*ById(moverId), {over.center.x, foot});
          _player.Do(fmt::format("wait {}", kRestSeconds));
          Judge(heldId, moverId, where, faults);
          Judge(thingId, "", where, faults);
          CarryAway(moverId, id, where, faults);
          PutBack(thingId, thingWas);
          _player.Do("wait 0.5");
        }
      }
    }
    return faults;
  }

  /// Of the holders of the storey but the one that holds the thing, and those that carry it or that it carries, and
  /// the mover, the nearest to it that is drawn in front of it, within `near`; or null.
  static ObjectInit* NearestHolderBefore(int storey, const ObjectInit& thing, const ObjectInit& mover, float near) {
    const ObjectInit* keeper = Carrying::CarrierOf(thing);
    ObjectInit* nearest = nullptr;
    float least = near;
    for (const std::string& id : AllHoldersOf(storey)) {
      ObjectInit* each = ById(id);
      if (!each || each == keeper || Carrying::IsOrRestsOn(*each, thing) || Carrying::IsOrRestsOn(thing, *each) ||
          Carrying::IsOrRestsOn(*each, mover) || Carrying::IsOrRestsOn(mover, *each) ||
          !each->entity().activeInHierarchy()) {
        continue;
      }
      const Vector3 place = each->GetProperty<ICustomSnapperHolder>()->snapTransform().position();
      const float distance = glm::distance(Vector2(place), Vector2(thing.position()));
      if (place.z < thing.position().z && distance < least) {
        least = distance;
        nearest = each;
      }
    }
    return nearest;
  }

  /// The biggest loose thing in view of the storey that is no doll, by id; empty where there is none.
  static std::string BiggestLooseIn(int storey) {
    const ObjectInit* biggest = nullptr;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsLoose(*object) && !object->HasProperty<ICharacter>() &&
          WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
          Play::IsInView(const_cast<Entity&>(object->entity())) && (!biggest || AreaOf(*object) > AreaOf(*biggest))) {
        biggest = object;
      }
    }
    return biggest ? biggest->GetObjectId().text() : std::string();
  }

  void GiveAndRestart(int storey, const std::string& id, const std::string& dollId, std::vector<std::string>& tried,
                      std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    ObjectInit* doll = ById(dollId);
    if (!holder || !doll || !LookAt(*holder)) return;
    ObjectInit* thing = LeastTakenBy(storey, *holder);
    if (!thing) return;
    const std::string thingId = thing->GetObjectId().text();
    const std::string holderName = Play::SteadyTargetName(holder->entity());
    const std::string where = fmt::format(
        "storey {}: `{}` put into `{}` with `{}` standing in front of it, and the house closed at once", storey,
        Play::SteadyTargetName(thing->entity()), holderName, Play::SteadyTargetName(doll->entity()));
    const Vector2 spot(holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position());
    LetDownAt(*doll, {spot.x, std::min(holder->sortingPosition().y, spot.y) - kInFront});
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (!(holder = ById(id)) || !(thing = ById(thingId)) ||
        !TrySnap(*holder->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
      return;
    }
    tried.push_back(where);
    _player.Do("restart");
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    const ObjectInit* in = ById(thingId);
    if (!(holder = ById(id)) || !in || Carrying::CarrierOf(*in) != holder || WholeHouse::DoorsAround(*in) ||
        !LookAt(*holder) || !Play::IsInView(in->entity())) {
      return;
    }
    Judge(thingId, dollId, where, faults);
    CarryAway(dollId, id, where, faults);
  }

  /// With the curtain shut over the stage, each doll of the storey and a small, a middling and a big thing are let go
  /// in front of a holder that it covers, or over it, one after another, the holder holding the smallest thing in view
  /// that it takes: once the curtain is open again, what the holder holds is seen, and so is each of them. The curtain
  /// hides all of it only until a tap opens it, or the next load.
  std::vector<std::string> PlayBehindTheShutCurtain(int storey, std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const ObjectInit* curtain : CurtainsOf(storey)) {
      const std::string curtainName = Play::SteadyTargetName(curtain->entity());
      const Bounds covered = curtain->sortingData().ToBounds(curtain->transform());
      for (const std::string& id : AllHoldersOf(storey)) {
        ObjectInit* holder = ById(id);
        if (!holder || holder->maybeSpecialLocationRx().value()) continue;
        const Vector3 place = holder->GetProperty<ICustomSnapperHolder>()->snapTransform().position();
        if (!covered.Contains({place.x, place.y, covered.center.z}) || !LookAt(*holder)) continue;
        const Option<std::string> given = GiveTheLeast(storey, *holder);
        if (!given) continue;
        const std::string& thingId = *given;
        // A box that sends what it is given away holds nothing to be seen.
        ObjectInit* thing = ById(thingId);
        if (!thing || Carrying::CarrierOf(*thing) != ById(id)) continue;
        const std::string holderName = Play::SteadyTargetName(ById(id)->entity());
        const std::string thingName = Play::SteadyTargetName(thing->entity());
        for (const std::string& moverId : MoversBefore(storey, id)) {
          for (const bool over : {false, true}) {
            ObjectInit* mover = ById(moverId);
            thing = ById(thingId);
            if (!mover || !thing || !ById(id) || Carrying::CarrierOf(*thing) != ById(id) || !LookAt(*ById(id))) break;
            const std::string moverName = Play::SteadyTargetName(mover->entity());
            const std::string where =
                fmt::format("storey {}: `{}` let go {} `{}` with `{}` in it, behind the shut `{}`", storey, moverName,
                            over ? "over" : "in front of", holderName, thingName, curtainName);
            tried.push_back(fmt::format("{} {} {} <- {}", moverName, over ? "over" : "before", holderName, thingName));
            if (!Tap(*curtain, true, where, faults)) return faults;
            if (over) {
              // As a finger lets it go with its foot just above what the holder holds.
              const Vector2 foot = mover->sortingData().bottomOffset;
              const Vector3 middle = thing->sortingData().ToBounds(thing->transform()).center;
              mover->LeaveCarrier(true);
              mover->transform().SetPosition({middle.x - foot.x, middle.y - foot.y, mover->position().z});
              Carrying::LetFall(*mover, false);
            } else {
              LetDownBefore(*mover, *ById(id), *thing);
            }
            _player.Do(fmt::format("wait {}", kRestSeconds));
            if (!Tap(*curtain, false, where, faults)) return faults;
            Judge(thingId, moverId, where, faults);
            CarryAway(moverId, id, where, faults);
          }
        }
      }
    }
    return faults;
  }

  /// The holder is given the smallest thing in view that it takes, as a finger gives it, which then comes to rest: the
  /// id of that thing, or none where it takes none.
  Option<std::string> GiveTheLeast(int storey, ObjectInit& holder) {
    ObjectInit* thing = ThingFor(storey, holder);
    if (!thing) return None;
    std::string id = thing->GetObjectId().text();
    if (!TrySnap(*holder.GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false))
      return None;
    _player.Do(fmt::format("wait {}", kRestSeconds));
    return id;
  }

  /// The toggle by which a tap draws something over the stage, and another tap takes it away.
  static const ToggleInteraction* ToggleOf(const ObjectInit& object) {
    const auto* clickable = dynamic_cast<const Clickable*>(object.GetProperty<IClickable>());
    if (!clickable) return nullptr;
    for (const auto& action : clickable->actions().actions()) {
      if (const auto* toggle = dynamic_cast<const ToggleInteraction*>(action.get())) return toggle;
    }
    return nullptr;
  }

  static std::vector<const ObjectInit*> CurtainsOf(int storey) {
    std::vector<const ObjectInit*> curtains;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (ToggleOf(*object) && WholeHouse::Floors().StoreyOf(object->entity()) == storey) curtains.push_back(object);
    }
    return curtains;
  }

  /// A tap where the curtain shows, that shuts it or opens it, and the wait until it is so.
  bool Tap(const ObjectInit& curtain, bool shut, const std::string& where, std::vector<std::string>& faults) {
    if (!Try({"tap " + Play::SteadyTargetName(curtain.entity()) + "@seen", "wait 1"}, where, faults)) return false;
    if (ToggleOf(curtain)->IsTouched() == shut) return true;
    faults.push_back(fmt::format("{}: a tap does not {} it", where, shut ? "shut" : "open"));
    return false;
  }

  /// Every holder of the storey, the loose ones too, is given the smallest thing in view that it takes, as a finger
  /// gives it from where it lies, and so is each doll in her hand and on her head, while another comes down over the
  /// thing's place. From high above it: a balloon, which falls slowly, a ball, which bounces, and the biggest other
  /// thing in view, let go before the thing is given or a moment after, while the thing is on its way in. Or, while the
  /// thing is still on its way, the biggest other thing in view or a doll let go over the place where the thing will
  /// rest or just in front of it, the thing given upright or turned, as what a finger carries out of the gravity
  /// chamber turns upright as it comes, and turned also with the other let go there just before. Once both rest, each
  /// is seen. Where the thing rests is found by giving it once alone. Both are put back, or the one made is taken
  /// away, before the next.
  std::vector<std::string> PlayWhileAnotherComesDown(int storey, std::vector<std::string>& tried) {
    enum class From { HighAbove, Over, InFront };
    struct Case {
      const char* other;  ///< A template to make, or the biggest other thing in view (""), or a doll.
      From from;
      int frames;  ///< After the thing was given, when the other is let go; before it, where negative.
      float turn;  ///< Degrees about the axis of the view, which the thing turns upright from.
    };
    constexpr const char* kDoll = "a doll";
    constexpr std::array kCases{
        Case{"things/balcony/balloon.json", From::HighAbove, -1, 0},
        Case{"things/balcony/balloon.json", From::HighAbove, 3, 0},
        Case{"things/living_room/ball.json", From::HighAbove, -1, 0},
        Case{"things/living_room/ball.json", From::HighAbove, 3, 0},
        Case{"", From::HighAbove, -1, 0},
        Case{"", From::HighAbove, 3, 0},
        Case{"", From::Over, 1, 0},
        Case{"", From::Over, 6, 0},
        Case{"", From::InFront, 6, 0},
        Case{"", From::Over, 2, 80},
        Case{"", From::InFront, 2, -80},
        Case{"", From::Over, -1, 80},
        Case{kDoll, From::Over, 1, 0},
        Case{kDoll, From::Over, 6, 0},
        Case{kDoll, From::InFront, 6, 0},
        Case{kDoll, From::Over, 2, 80},
        Case{kDoll, From::InFront, 2, -80},
        Case{kDoll, From::InFront, -1, -80},
    };
    constexpr float kHigh = 2.5f;
    constexpr float kTurnSeconds = 0.25f;
    std::vector<std::string> faults;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> holders = AllHoldersOf(storey);
    for (const std::string& doll : WholeHouse::DollsOn(storey)) holders.push_back(doll);
    for (const std::string& id : holders) {
      ObjectInit* holder = ById(id);
      if (!holder || holder->maybeSpecialLocationRx().value() || !LookAt(*holder)) continue;
      for (const std::string& thingId : ThingsToGive(storey, *holder)) {
        ObjectInit* thing = ById(thingId);
        const Vector3 thingWas = thing->position();
        if (!Give(*holder, *thing)) continue;
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (!(thing = ById(thingId)) || !(holder = ById(id)) || !IsIn(*thing, *holder)) {
          PutBack(thingId, thingWas);
          continue;
        }
        const Bounds resting = thing->sortingData().ToBounds(thing->transform());
        PutBack(thingId, thingWas);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        for (const Case& each : kCases) {
          thing = ById(thingId);
          holder = ById(id);
          if (!thing || !holder || !LookAt(*holder)) break;
          const Vector2 foot = each.from == From::HighAbove ? Vector2(resting.center) + Vector2(0, kHigh)
                               : each.from == From::Over    ? Vector2(resting.center)
                                                            : Vector2(resting.center.x, resting.min().y - kInFront);
          const bool isMade = *each.other != '\0' && each.other != kDoll;
          ObjectInit* other = isMade ? Spawning::Spawn({foot, 0}, TemplateAddress{each.other}, holder->resolver())
                              : each.other == kDoll ? DollBeside(storey, *holder, *thing)
                                                    : BiggestOther(storey, *holder, *thing, false);
          if (!other) continue;
          const std::string otherId = other->GetObjectId().text();
          const Vector3 otherWas = other->position();
          const char* from = each.from == From::HighAbove ? "high above"
                             : each.from == From::Over    ? "over"
                                                          : "in front of";
          const std::string when = each.frames < 0 ? "just before" : fmt::format("{} frames after", each.frames);
          const std::string where =
              fmt::format("storey {}: `{}` given to `{}`{}, `{}` let go {} {} its place", storey,
                          Play::SteadyTargetName(thing->entity()), Play::SteadyTargetName(holder->entity()),
                          each.turn != 0 ? " turned" : "", Play::SteadyTargetName(other->entity()), when, from);
          tried.push_back(where);
          const auto letGo = [&] {
            ObjectInit* coming = ById(otherId);
            if (!coming) return;
            coming->LeaveCarrier(true);
            coming->transform().SetPosition({foot - coming->sortingData().bottomOffset, coming->position().z});
            Carrying::LetFall(*coming, false);
          };
          if (each.frames < 0) letGo();
          if (each.turn != 0) {
            thing->transform().SetLocalAngle(each.turn);
            if (auto* draggable = thing->GetProperty<IDraggable>()) draggable->TurnUpright(kTurnSeconds);
          }
          const bool isIn = Give(*holder, *thing);
          if (isIn && each.frames >= 0) {
            _app.Step(each.frames);
            letGo();
          }
          _player.Do(fmt::format("wait {}", kRestSeconds));
          if (isIn) {
            JudgeWhereStill(thingId, otherId, where, faults);
          } else {
            tried.back() += " (it is not taken)";
          }
          PutBack(thingId, thingWas);
          if (ObjectInit* made = isMade ? ById(otherId) : nullptr) {
            Spawning::Destroy(*made, {.forceDestroy = true});
          } else {
            PutBack(otherId, otherWas);
          }
          _player.Do(fmt::format("wait {}", kRestSeconds));
        }
      }
    }
    return faults;
  }

 private:
  /// What a finger gives it from the storey in view: the smallest thing that it takes; or, to a doll, the smallest
  /// thing for her hand and the smallest for her head.
  static std::vector<std::string> ThingsToGive(int storey, ObjectInit& holder) {
    if (!holder.HasProperty<ICharacter>()) {
      ObjectInit* thing = ThingFor(storey, holder);
      return thing ? std::vector{thing->GetObjectId().text()} : std::vector<std::string>{};
    }
    const ObjectInit* forHand = nullptr;
    const ObjectInit* forHead = nullptr;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() || !Play::IsInView(object->entity()) ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
        continue;
      }
      const ObjectInit*& smallest = dynamic_cast<const HeadgearInit*>(object) ? forHead : forHand;
      if (!dynamic_cast<const HeadgearInit*>(object) && !object->HasProperty<IHandHeld>()) continue;
      if (!smallest || AreaOf(*object) < AreaOf(*smallest)) smallest = object;
    }
    std::vector<std::string> things;
    for (const ObjectInit* each : {forHand, forHead}) {
      if (each) things.push_back(each->GetObjectId().text());
    }
    return things;
  }

  /// As a finger gives it: into the holder's place, or a doll's hand or onto her head. Whether it is taken.
  static bool Give(ObjectInit& holder, ObjectInit& thing) {
    auto* doll = dynamic_cast<CharacterInit*>(&holder);
    if (!doll) return TrySnap(*holder.GetProperty<ICustomSnapperHolder>(), *thing.GetProperty<ICustomSnapper>(), false);
    if (auto* piece = dynamic_cast<HeadgearInit*>(&thing)) return WholeHouse::PutOn(*doll, *piece);
    doll->HoldInHand(*thing.GetProperty<IHandHeld>(), false, false);
    return IsIn(thing, holder);
  }

  /// A doll of the storey who stands loose, neither the holder, nor the thing, nor on either, nor carrying either.
  static ObjectInit* DollBeside(int storey, const ObjectInit& holder, const ObjectInit& thing) {
    for (const std::string& id : WholeHouse::DollsOn(storey)) {
      ObjectInit* doll = ById(id);
      const auto isApart = [doll](const ObjectInit& other) {
        return !Carrying::IsOrRestsOn(*doll, other) && !Carrying::IsOrRestsOn(other, *doll);
      };
      if (doll && doll->HasProperty<IDraggable>() && isApart(holder) && isApart(thing)) return doll;
    }
    return nullptr;
  }

  static bool IsIn(const ObjectInit& thing, const ObjectInit& holder) { return Carrying::IsOrRestsOn(thing, holder); }

  /// Put down at once where it was, out of whatever holds it.
  static void PutBack(const std::string& id, Vector3 at) {
    ObjectInit* object = ById(id);
    if (!object) return;
    object->LeaveCarrier(true);
    object->transform().SetPosition(at);
    Carrying::LetFall(*object, true);
  }

  /// Holders of the storey but for dolls, loose or not.
  static std::vector<std::string> AllHoldersOf(int storey) {
    std::vector<std::string> holders;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICustomSnapperHolder>() && !object->HasProperty<ICharacter>() &&
          !object->maybeSpecialLocationRx().value() && WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
        holders.push_back(object->GetObjectId().text());
      }
    }
    return holders;
  }

  /// Each doll of the storey, and the smallest, a middling and the biggest loose thing in view, but for the holder and
  /// what it carries or what carries it.
  static std::vector<std::string> MoversBefore(int storey, const std::string& holderId) {
    const ObjectInit* holder = ById(holderId);
    std::vector<std::string> dolls;
    std::vector<const ObjectInit*> things;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->maybeSpecialLocationRx().value() || !object->entity().activeInHierarchy() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || Carrying::IsOrRestsOn(*holder, *object) ||
          Carrying::IsOrRestsOn(*object, *holder)) {
        continue;
      }
      if (object->HasProperty<ICharacter>()) {
        dolls.push_back(object->GetObjectId().text());
      } else if (IsLoose(*object) && Play::IsInView(const_cast<Entity&>(object->entity()))) {
        things.push_back(object);
      }
    }
    std::ranges::sort(things, {}, [](const ObjectInit* each) { return AreaOf(*each); });
    if (!things.empty()) {
      for (const std::size_t at : {std::size_t{0}, things.size() / 2, things.size() - 1}) {
        const std::string each = things[at]->GetObjectId().text();
        if (std::ranges::find(dolls, each) == dolls.end()) dolls.push_back(each);
      }
    }
    return dolls;
  }

  /// The smallest loose thing of the storey, but for dolls, that the holder takes now, wherever it lies; or null.
  static ObjectInit* LeastTakenBy(int storey, ObjectInit& holderObject) {
    auto& holder = *holderObject.GetProperty<ICustomSnapperHolder>();
    ObjectInit* least = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || Carrying::IsOrRestsOn(holderObject, *object) ||
          Carrying::IsOrRestsOn(*object, holderObject) || object->GetThisAndAllSnappedObjects().size() != 1) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (!SnapTypes::TryInteractSnapTypes(holder.GetSnapTypes(), snapper->GetSnapTypes()) ||
          !AsCanSnap(holder.CanSnapSomethingOnIt(*object))) {
        continue;
      }
      if (!least || AreaOf(*object) < AreaOf(*least)) least = object;
    }
    return least;
  }

  /// The dolls of the house who stand or sit somewhere, the biggest first.
  static std::vector<std::string> DollsBiggestFirst() {
    std::vector<const ObjectInit*> found;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (object->HasProperty<ICharacter>() && object->IsSnappedToSurface() &&
          !object->maybeSpecialLocationRx().value()) {
        found.push_back(object);
      }
    }
    std::ranges::sort(found, std::greater{}, [](const ObjectInit* each) { return AreaOf(*each); });
    std::vector<std::string> dolls;
    for (const ObjectInit* each : found) dolls.push_back(each->GetObjectId().text());
    return dolls;
  }

  /// The seats and beds of the holder's room, by id: what a doll is pushed out of comes down round them.
  static std::vector<std::string> SeatsNear(int storey, const ObjectInit& holder) {
    const Option<Walls> room = WholeHouse::Floors().WallsAt(Vector2(holder.sortingPosition()));
    std::vector<std::string> seats;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* seat = object->GetProperty<ICustomSnapperHolder>();
      const Option<Walls> walls = WholeHouse::Floors().WallsAt(Vector2(object->sortingPosition()));
      if (!seat || object == &holder || object->HasProperty<ICharacter>() || object->HasProperty<IDraggable>() ||
          object->maybeSpecialLocationRx().value() || WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          !room || !walls || walls->left != room->left ||
          std::ranges::none_of(seat->GetSnapTypes(), [](const HolderSnapType& type) {
            return std::holds_alternative<CharacterHolderType>(type);
          })) {
        continue;
      }
      seats.push_back(object->GetObjectId().text());
    }
    return seats;
  }

  /// The doll seated, and then another in her place, which pushes her out: what the holder holds is seen, and so is
  /// she, and the other too.
  void PushOutOfSeat(const std::string& seatId, const std::string& dollId, const std::vector<std::string>& dolls,
                     const std::string& thingId, const std::string& holderName, const std::string& thingName,
                     std::vector<std::string>& tried, std::vector<std::string>& faults) {
    ObjectInit* seat = ById(seatId);
    ObjectInit* doll = ById(dollId);
    if (!seat || !doll || !LookAt(*seat)) return;
    auto& holder = *seat->GetProperty<ICustomSnapperHolder>();
    const std::string seatName = Play::SteadyTargetName(seat->entity());
    if (!AsCanSnap(holder.CanSnapSomethingOnIt(*doll)) ||
        !TrySnap(holder, *doll->GetProperty<ICustomSnapper>(), false)) {
      tried.push_back(fmt::format("`{}` does not take `{}`", seatName, Play::SteadyTargetName(doll->entity())));
      return;
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    for (const std::string& otherId : dolls) {
      ObjectInit* other = ById(otherId);
      doll = ById(dollId);
      if (otherId == dollId || !other || !doll || !(seat = ById(seatId)) || Carrying::CarrierOf(*doll) != seat) {
        continue;
      }
      if (!AsCanSnap(holder.CanSnapSomethingOnIt(*other))) continue;
      const std::string where = fmt::format("`{}` pushed out of `{}` by `{}`, by `{}` with `{}` in it",
                                            Play::SteadyTargetName(doll->entity()), seatName,
                                            Play::SteadyTargetName(other->entity()), holderName, thingName);
      tried.push_back(where);
      if (!TrySnap(holder, *other->GetProperty<ICustomSnapper>(), false)) continue;
      _player.Do(fmt::format("wait {}", kRestSeconds));
      Judge(thingId, dollId, where, faults);
      Judge(thingId, otherId, where, faults);
      CarryAway(otherId, seatId, where, faults);
      break;
    }
    CarryAway(dollId, seatId, seatName, faults);
  }

  /// Let go at once with her foot there, from wherever on the storey she stood, as a finger carries her along.
  static void LetDownAt(ObjectInit& mover, Vector2 foot) {
    const Vector2 offset = mover.sortingData().bottomOffset;
    const float from = mover.position().x;
    mover.commonArgs().cullingManager.WithNothingCulledBetween(std::min(from, foot.x), std::max(from, foot.x), [&] {
      mover.LeaveCarrier(true);
      mover.transform().SetPosition({foot - offset, mover.position().z});
      Carrying::LetFall(mover, true);
    });
  }

  /// Let go with its foot just in front of the foot of the holder, below what it holds.
  static void LetDownBefore(ObjectInit& mover, const ObjectInit& holder, const ObjectInit& thing) {
    const Bounds held = thing.sortingData().ToBounds(thing.transform());
    const float foot = std::min(holder.sortingPosition().y, thing.sortingPosition().y) - kInFront;
    const Vector2 offset = mover.sortingData().bottomOffset;
    mover.LeaveCarrier(true);
    mover.transform().SetPosition({held.center.x - offset.x, foot - offset.y, mover.position().z});
    Carrying::LetFall(mover, true);
  }

  /// What the holder holds is seen, and so is what came down or went in before it, wherever it went.
  void Judge(const std::string& thingId, const std::string& moverId, const std::string& where,
             std::vector<std::string>& faults) {
    _player.Do("wait 0.5");
    for (const std::string& each : {thingId, moverId}) {
      const ObjectInit* object = ById(each);
      if (!object || !object->entity().activeInHierarchy() || !Play::IsInView(const_cast<Entity&>(object->entity()))) {
        continue;
      }
      auto& entity = const_cast<Entity&>(object->entity());
      const Entity* doors = WholeHouse::DoorsAround(*object);
      if (Play::SeenShareOf(entity, doors) < kPartlySeen) {
        faults.push_back(fmt::format("{}: `{}` is hidden, in `{}`, behind {}", where, Play::SteadyTargetName(entity),
                                     WholeHouse::HolderOf(*object), fmt::join(Play::HidersOf(entity, doors), ", ")));
      }
    }
  }

  /// As `Judge`, but what circles in its holder, as a toy in the fish bowl's whirlpool, passes behind another for a
  /// moment only: it is not judged.
  void JudgeWhereStill(const std::string& thingId, const std::string& moverId, const std::string& where,
                       std::vector<std::string>& faults) {
    const ObjectInit* now = ById(thingId);
    const Option<Vector3> was = now ? Some(now->position()) : None;
    _player.Do("wait 0.5");
    now = ById(thingId);
    const bool isStill = was && now && glm::distance(*was, now->position()) <= WholeHouse::kAtRest;
    Judge(isStill ? thingId : "", moverId, where, faults);
  }

  /// Taken where it shows and let go at the side of the view away from the holder.
  void CarryAway(const std::string& moverId, const std::string& holderId, const std::string& where,
                 std::vector<std::string>& faults) {
    ObjectInit* mover = ById(moverId);
    const ObjectInit* holder = ById(holderId);
    if (!mover || !holder || !mover->entity().activeInHierarchy() || !Play::IsInView(mover->entity())) return;
    const Option<Vector2> from = Play::ScreenPointOf(const_cast<Entity&>(holder->entity()));
    const bool isRight = from && from->x > static_cast<float>(_screen.x) / 2;
    Try({"down 0 " + Play::SteadyTargetName(mover->entity()) + "@seen", "wait 0.3",
         fmt::format("move 0 {}%,{}% in 0.5", isRight ? kClearLeft : kClearRight, kClearDown), "wait 0.2", "up 0",
         fmt::format("wait {}", kRestSeconds)},
        where + ", and carried away", faults);
  }

  /// What a holder keeps behind its doors on purpose, and switches off with its shelf, does not count.
  static void IsPartlySeen(const ObjectInit& object, const std::string& where, std::vector<std::string>& faults) {
    auto& entity = const_cast<Entity&>(object.entity());
    if (!entity.activeInHierarchy()) return;
    const std::string name = Play::SteadyTargetName(entity);
    if (Play::SeenShareOf(entity, WholeHouse::DoorsAround(object)) < kPartlySeen) {
      faults.push_back(fmt::format("{}: `{}` is hidden where it came down", where, name));
    }
  }

  bool Try(const std::vector<std::string>& lines, const std::string& where, std::vector<std::string>& faults) {
    return WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds);
  }

  glm::ivec2 _screen;
  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// What a board's pictures hold shows at every turn of them, and nothing comes to lie in a picture that is not shown.
/// For each picture of each board of the house: a thing held over it while a tap turns the board off, or shows
/// another picture, and let go when that is done, rests in sight; and the picture filled with the smallest and the
/// biggest things that it takes, in turn, shows each of them at every moment of a whole turn of the slowest against
/// the fastest, and again after a restart.
class PicturesInSight {
 public:
  explicit PicturesInSight(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  std::vector<std::string> Play(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (const auto& [id, storey] : Boards()) {
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const std::string& picture : SwitchesOf(id)) {
        std::vector<std::string> aways{Play::SteadyTargetName(ById(id)->entity())};
        for (const std::string& other : SwitchesOf(id)) {
          if (other != picture) aways.push_back(other);
        }
        for (const std::string& away : aways) LetGoWhileItGoes(storey, id, picture, away, tried, faults);
        FillAndWatch(storey, id, picture, tried, faults);
        TapTheProjection(storey, id, picture, tried, faults);
      }
    }
    return faults;
  }

  /// What a black hole throws out at one tap, of each kind that it takes, one to as many as it throws at once.
  std::vector<std::string> PlayThrowsTogether(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (const auto& [id, storey] : Boards()) {
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const std::string& picture : SwitchesOf(id)) SwallowAndThrow(storey, id, picture, tried, faults);
    }
    return faults;
  }

 private:
  /// Each board of the house, by its id, with its storey.
  std::vector<std::pair<std::string, int>> Boards() {
    std::vector<std::pair<std::string, int>> boards;
    _player.Do(fmt::format("enter {}", WholeHouse::Storeys().front()));
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (dynamic_cast<HologramBoardInit*>(object)) {
        boards.emplace_back(object->GetObjectId().text(), WholeHouse::Floors().StoreyOf(object->entity()));
      }
    }
    return boards;
  }

  /// The parts that choose a picture, by their names.
  static std::vector<std::string> SwitchesOf(const std::string& id) {
    std::vector<std::string> switches;
    const Option<std::vector<ClickableData>> parts = ById(id)->GetActiveClickableParts();
    for (const ClickableData& part : parts ? *parts : std::vector<ClickableData>()) {
      const Collider* collider = part.init->GetCollider();
      if (collider && dynamic_cast<const HologramSwitchInit*>(part.init.get())) {
        switches.push_back(Play::TargetName(collider->entity()));
      }
    }
    return switches;
  }

  /// The loose things of the storey that the picture shown takes, the smallest and the biggest first, then the next
  /// smallest and the next biggest, and so on.
  static std::vector<std::string> ThingsFor(int storey, const std::string& id) {
    auto* holder = ById(id)->GetProperty<ICustomSnapperHolder>();
    std::vector<ObjectInit*> fitting;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
        continue;
      }
      const auto* snapper = object->GetProperty<ICustomSnapper>();
      if (holder && SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) &&
          AsCanSnap(holder->CanSnapSomethingOnIt(*object))) {
        fitting.push_back(object);
      }
    }
    std::ranges::sort(fitting, {}, [](const ObjectInit* each) { return AreaOf(*each); });
    std::vector<std::string> ids;
    for (std::size_t low = 0, high = fitting.size(); low < high; ++low) {
      ids.push_back(fitting[low]->GetObjectId().text());
      if (low < --high) ids.push_back(fitting[high]->GetObjectId().text());
    }
    return ids;
  }

  /// The board shows that picture, whatever it showed before.
  bool Show(const std::string& id, const std::string& picture, const std::string& where,
            std::vector<std::string>& faults) {
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    if (!Try({"look " + name, "wait 0.5"}, where, faults)) return false;
    // A tap on the switch of the picture that is shown would reach the board behind it, and turn it off.
    const auto* shown = dynamic_cast<const HologramInit*>(ById(id)->GetProperty<ICustomSnapperHolder>());
    const Collider* own = shown ? shown->GetActiveClickableParts().front().init->GetCollider() : nullptr;
    if (own && Play::TargetName(own->entity()) == picture) return true;
    return Try({"tap " + picture, fmt::format("wait {}", kRestSeconds)}, where, faults);
  }

  /// A picture that is not shown has what it holds switched off; what shows, a child sees.
  static void IsInSightOrOff(const ObjectInit& thing, const std::string& where, std::vector<std::string>& faults) {
    auto& entity = const_cast<Entity&>(thing.entity());
    if (!entity.activeInHierarchy()) return;
    const Transform* carrier = thing.transform().parent();
    if (carrier && std::abs(carrier->worldScale().x) < kShrunkAway) {
      faults.push_back(fmt::format("{}: `{}` is switched on, in `{}`, in a picture that has shrunk away", where,
                                   Play::SteadyTargetName(entity), WholeHouse::HolderOf(thing)));
      return;
    }
    if (!Play::IsInView(entity)) return;
    if (Play::SeenShareOf(entity, WholeHouse::DoorsAround(thing)) == 0) {
      faults.push_back(fmt::format("{}: `{}` is out of sight, in `{}` at {:.2f},{:.2f}, behind {}", where,
                                   Play::SteadyTargetName(entity), WholeHouse::HolderOf(thing), thing.position().x,
                                   thing.position().y,
                                   fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(thing)), ", ")));
    }
  }

  void LetGoWhileItGoes(int storey, const std::string& id, const std::string& picture, const std::string& away,
                        std::vector<std::string>& tried, std::vector<std::string>& faults) {
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    const std::string where =
        fmt::format("storey {}: a thing held over the picture of `{}` that `{}` turns on while `{}` is tapped", storey,
                    name, picture, away);
    if (!Show(id, picture, where, faults)) return;
    const std::vector<std::string> things = ThingsFor(storey, id);
    if (things.empty()) return;
    // The smallest, put down on the ground beside the board.
    const std::string thingId = things.front();
    ObjectInit* thing = ById(thingId);
    const Bounds board = ById(id)->sortingData().ToBounds(ById(id)->transform());
    thing->transform().SetPosition({board.min().x - thing->sortingData().size.x, board.min().y, thing->position().z});
    Carrying::LetFall(*thing, true);
    _player.Do(fmt::format("wait {}", kRestSeconds));
    const std::string thingName = Play::SteadyTargetName(ById(thingId)->entity());
    tried.push_back(fmt::format("{} over {}, then {}", thingName, picture, away));
    const std::string over = Play::SteadyTargetName(ById(id)->entity()) + "@0,1";
    if (!Try({"look " + name, "wait 0.5", "down 0 " + thingName + "@seen", "move 0 " + over + " in 0.5", "wait 0.2",
              "tap " + away},
             where, faults)) {
      return;
    }
    // Let go at the first moment that the picture is gone, before the finger has felt that it no longer holds it.
    const auto* shown = dynamic_cast<const HologramInit*>(ById(id)->GetProperty<ICustomSnapperHolder>());
    for (int frame = 0; shown && shown->isEnabled() && frame < kMostFramesOfASwitch; ++frame) _app.Step();
    if (!Try({"up 0", fmt::format("wait {}", kRestSeconds)}, where, faults)) return;
    if (const ObjectInit* out = ById(thingId)) IsInSightOrOff(*out, where, faults);
    if (!Try({"tap " + picture, fmt::format("wait {}", kRestSeconds)}, where, faults)) return;
    if (const ObjectInit* out = ById(thingId)) IsInSightOrOff(*out, where + ", and then its picture", faults);
  }

  /// Every template of the house that the picture takes is made beside the board, and they go in four at a time: the
  /// smallest with the biggest, and so on inwards, each four watched for a whole turn; the first four again after a
  /// restart.
  void FillAndWatch(int storey, const std::string& id, const std::string& picture, std::vector<std::string>& tried,
                    std::vector<std::string>& faults) {
    constexpr std::size_t kAtATime = 4;
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    const std::string where = fmt::format("storey {}: the picture of `{}` that `{}` turns on", storey, name, picture);
    if (!Show(id, picture, where, faults) || !ById(id)->HasProperty<ICustomSnapperHolder>()) return;
    const std::vector<std::string> order = KindsFor(id);
    for (std::size_t first = 0; first < order.size(); first += kAtATime) {
      std::vector<std::string> given;
      std::vector<std::string> names;
      for (std::size_t i = first; i < std::min(order.size(), first + kAtATime); ++i) {
        ObjectInit* thing = MadeBeside(id, order[i]);
        ObjectInit* board = ById(id);
        if (!thing || !board || !board->HasProperty<ICustomSnapperHolder>()) break;
        given.push_back(thing->GetObjectId().text());
        names.push_back(Play::SteadyTargetName(thing->entity()));
        if (!TrySnap(*board->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false)) {
          names.back() += " (it does not go in)";
        }
        _player.Do("wait 0.5");
      }
      const std::string filled = fmt::format("{}, with `{}`", where, fmt::join(names, "`, `"));
      tried.push_back(fmt::format("{} <- {}", picture, fmt::join(names, ", ")));
      Watch(id, filled, faults);
      if (first == 0) {
        _player.Do("restart");
        _player.Do(fmt::format("enter {}", storey));
        if (!Try({"look " + name, "wait 1"}, where, faults)) return;
        Watch(id, filled + ", after a restart", faults);
      }
      for (const std::string& each : given) {
        if (ObjectInit* thing = ById(each)) Spawning::Destroy(*thing, {.forceDestroy = true});
      }
      _player.Do("wait 0.5");
    }
  }

  /// A picture that throws out what it holds at a tap, and makes new things with it while it holds few, is tapped
  /// again and again, and so is left to make what it makes by itself at its pace, up to the bound of each of its
  /// makers: what it throws out and lays out comes down in sight, on what it laid out before or not.
  void TapTheProjection(int storey, const std::string& id, const std::string& picture, std::vector<std::string>& tried,
                        std::vector<std::string>& faults) {
    constexpr int kTaps = 12;
    constexpr float kMakersSeconds = 40;
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    const std::string where = fmt::format("storey {}: the picture of `{}` that `{}` turns on", storey, name, picture);
    if (!Show(id, picture, where, faults)) return;
    const Collider* projection = ProjectionOf(id);
    if (!projection) return;
    const std::string tapped = Play::TargetName(projection->entity());
    tried.push_back(fmt::format("{} tapped {} times, then left for {} s", tapped, kTaps, kMakersSeconds));
    const auto lookAround = [&](const std::string& when) {
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (IsLoose(*object) && !Carrying::IsHeld(*object) &&
            WholeHouse::Floors().StoreyOf(object->entity()) == storey) {
          HoldersInSight::IsPartlySeen(*object, fmt::format("{}, {}", where, when), faults);
        }
      }
    };
    for (int tap = 1; tap <= kTaps; ++tap) {
      if (!Try({"look " + name, "wait 0.5", "tap " + tapped, fmt::format("wait {}", kRestSeconds)}, where, faults)) {
        return;
      }
      lookAround(fmt::format("after tap {} on `{}`", tap, tapped));
    }
    for (float waited = 0; waited < kMakersSeconds; waited += kRestSeconds) {
      _player.Do(fmt::format("wait {}", kRestSeconds));
      lookAround(fmt::format("{:.0f} s after the last tap", waited + kRestSeconds));
    }
  }

  /// Every template of the house that the picture shown takes, the smallest and the biggest first, then the next
  /// smallest and the next biggest, and so on inwards.
  std::vector<std::string> KindsFor(const std::string& id) {
    std::vector<std::pair<float, std::string>> kinds;
    for (const std::string& file : HouseMakers::Read(Use<Content>()).spawnables) {
      ObjectInit* thing = MadeBeside(id, file);
      if (!thing) continue;
      auto* holder = ById(id)->GetProperty<ICustomSnapperHolder>();
      const auto* snapper = thing->GetProperty<ICustomSnapper>();
      if (snapper && thing->HasProperty<IDraggable>() && !thing->HasProperty<ICharacter>() &&
          SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper->GetSnapTypes()) &&
          AsCanSnap(holder->CanSnapSomethingOnIt(*thing))) {
        kinds.emplace_back(AreaOf(*thing), file);
      }
      Spawning::Destroy(*thing, {.forceDestroy = true});
      _app.Step();
    }
    std::ranges::sort(kinds);
    std::vector<std::string> order;
    for (std::size_t low = 0, high = kinds.size(); low < high; ++low) {
      order.push_back(kinds[low].second);
      if (low < --high) order.push_back(kinds[high].second);
    }
    return order;
  }

  /// The part of the picture shown that a tap makes throw out what it holds, if it has one.
  static const Collider* ProjectionOf(const std::string& id) {
    const auto* shown = dynamic_cast<const HologramInit*>(ById(id)->GetProperty<ICustomSnapperHolder>());
    const std::vector<ClickableData> parts = shown ? shown->GetActiveClickableParts() : std::vector<ClickableData>();
    return parts.size() > 1 ? parts[1].init->GetCollider() : nullptr;
  }

  /// One to as many as a tap throws out of each kind that the picture takes are swallowed, and then thrown out together
  /// with what its makers add at that tap, onto what came out of the hole before. Each of them, and all else of the
  /// storey, then lies in its room and shows. All that came out is taken away again before the next kind.
  void SwallowAndThrow(int storey, const std::string& id, const std::string& picture, std::vector<std::string>& tried,
                       std::vector<std::string>& faults) {
    constexpr std::size_t kMostThrown = 5;
    constexpr float kMostSwallowSeconds = 20;
    constexpr float kLookEvery = 0.5f;
    const std::string name = Play::SteadyTargetName(ById(id)->entity());
    const std::string where = fmt::format("storey {}: the picture of `{}` that `{}` turns on", storey, name, picture);
    if (!Show(id, picture, where, faults) || !ProjectionOf(id)) return;
    const std::string tapped = Play::TargetName(ProjectionOf(id)->entity());
    for (const std::string& kind : KindsFor(id)) {
      std::set<std::string> before;
      for (const ObjectInit* object : WholeHouse::AllObjects()) before.insert(object->GetObjectId().text());
      for (std::size_t count = 1; count <= kMostThrown; ++count) {
        std::vector<std::string> given;
        for (std::size_t i = 0; i < count; ++i) {
          ObjectInit* thing = MadeBeside(id, kind);
          ObjectInit* board = ById(id);
          if (!thing || !board || !board->HasProperty<ICustomSnapperHolder>()) break;
          given.push_back(thing->GetObjectId().text());
          TrySnap(*board->GetProperty<ICustomSnapperHolder>(), *thing->GetProperty<ICustomSnapper>(), false);
        }
        // Swallowed, each is kept out of sight in the board.
        const auto isSwallowed = [&id](const std::string& each) {
          const ObjectInit* thing = ById(each);
          return thing && WholeHouse::HolderOf(*thing) == id && !thing->entity().activeInHierarchy();
        };
        for (float waited = 0; waited < kMostSwallowSeconds && !std::ranges::all_of(given, isSwallowed);
             waited += kLookEvery) {
          _player.Do(fmt::format("wait {}", kLookEvery));
        }
        const std::string when = fmt::format("{}, with {} `{}` swallowed and thrown out at a tap on `{}`", where,
                                             given.size(), kind, tapped);
        if (given.size() != count || !std::ranges::all_of(given, isSwallowed)) {
          faults.push_back(when + ": they are not all swallowed");
        } else if (Try({"look " + name, "wait 0.5", "tap " + tapped, fmt::format("wait {}", kRestSeconds)}, when,
                       faults)) {
          tried.push_back(fmt::format("{} x{}", kind, count));
          for (const ObjectInit* object : WholeHouse::AllObjects()) {
            if (!IsLoose(*object) || Carrying::IsHeld(*object) ||
                WholeHouse::Floors().StoreyOf(object->entity()) != storey) {
              continue;
            }
            HoldersInSight::IsPartlySeen(*object, when, faults);
            if (!WholeHouse::Floors().WallsAt(Vector2(object->position()))) {
              faults.push_back(fmt::format("{}: `{}` lies outside every room, at {:.2f},{:.2f}", when,
                                           Play::SteadyTargetName(object->entity()), object->position().x,
                                           object->position().y));
            }
          }
        }
      }
      for (ObjectInit* object : WholeHouse::AllObjects()) {
        if (!before.contains(object->GetObjectId().text())) Spawning::Destroy(*object, {.forceDestroy = true});
      }
      _player.Do("wait 0.5");
    }
  }

  /// Made on the ground beside the board, where it has come down.
  ObjectInit* MadeBeside(const std::string& id, const std::string& file) {
    ObjectInit* board = ById(id);
    const Bounds bounds = board->sortingData().ToBounds(board->transform());
    ObjectInit* thing =
        Spawning::Spawn({bounds.min().x - 1, bounds.min().y, 0}, TemplateAddress{file}, board->resolver());
    if (thing) Carrying::LetFall(*thing, true);
    return thing;
  }

  /// Over a whole turn of the slowest of what the board holds against the fastest, each is seen at every moment.
  /// What a black hole is swallowing shrinks into its middle, and goes: it is not looked for, nor does it count as
  /// hiding what spirals in behind it.
  void Watch(const std::string& id, const std::string& where, std::vector<std::string>& faults) {
    constexpr float kTurnSeconds = 13;
    constexpr float kLookEvery = 0.1f;
    std::set<std::string> hidden;
    for (float played = 0; played < kTurnSeconds; played += kLookEvery) {
      _player.Do(fmt::format("wait {}", kLookEvery));
      std::vector<const ObjectInit*> held;
      std::vector<std::string> going;
      for (const ObjectInit* object : WholeHouse::AllObjects()) {
        if (!object->HasProperty<IDraggable>() || WholeHouse::HolderOf(*object) != id) continue;
        if (object->AreInteractionsBlockedBy("BlackHole")) {
          going.push_back(object->entity().path());
        } else {
          held.push_back(object);
        }
      }
      for (const ObjectInit* object : held) {
        auto& entity = const_cast<Entity&>(object->entity());
        if (!entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
        const std::vector<std::string> hiders = Play::HidersOf(entity);
        const bool isBehindWhatGoes = !hiders.empty() && std::ranges::all_of(hiders, [&](const std::string& hider) {
          return std::ranges::any_of(going, [&](const std::string& each) { return hider.starts_with(each); });
        });
        std::vector<std::string> found;
        IsInSightOrOff(*object, fmt::format("{}, {:.1f} s on", where, played), found);
        if (!found.empty() && !isBehindWhatGoes && hidden.insert(object->GetObjectId().text()).second) {
          faults.push_back(found.front());
        }
      }
    }
  }

  bool Try(const std::vector<std::string>& lines, const std::string& where, std::vector<std::string>& faults) {
    return WholeHouse::TryLines(_player, lines, where, faults, kRestSeconds);
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

class PicturesInSightTest : public testing::TestWithParam<const char*> {};

TEST_P(PicturesInSightTest, WhatABoardShowsIsSeenAtEveryTurnAndNothingLiesInAPictureThatIsNotShown) {
  WholeHouse::ErrorLog errors;
  PicturesInSight pictures(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(pictures.Play(tried), testing::IsEmpty()) << GetParam();
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", GetParam(), fmt::join(tried, "; "));
}

using ThrownTogetherTest = PicturesInSightTest;

TEST_P(ThrownTogetherTest, WhatABlackHoleThrowsOutAtOnceLandsInItsRoomClearOfEachOther) {
  WholeHouse::ErrorLog errors;
  PicturesInSight pictures(GetParam());
  std::vector<std::string> tried;
  EXPECT_THAT(pictures.PlayThrowsTogether(tried), testing::IsEmpty()) << GetParam();
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("At {}: {}\n", GetParam(), fmt::join(tried, "; "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, PicturesInSightTest, testing::Values("1024x768", "1280x720", "2520x1080"));
INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, ThrownTogetherTest, testing::Values("1024x768", "1280x720", "2520x1080"));

/// The first thing of the house made from that template, by its file name, such as "basket".
ObjectInit* FirstOf(std::string_view name) {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->entity().name() == name) return object;
  }
  return nullptr;
}

/// A paint pot stands at the foot of a basket, before the paint that the basket holds, whose top shows above the pot;
/// the burst present lies on the floor before them. Put into the pot, the present rises over the paint: the basket,
/// which keeps what it carries, comes down again where the paint shows, as does what a thing hides in turn.
TEST(LooseHolderBeforeABasketTest, WhatTheBasketHoldsStaysInSightOfWhatThePotBeforeItIsGiven) {
  constexpr std::string_view kSaved = R"({"saveDatas": [
    {"t": 1, "loc": {"t": 1, "id": "things/living_room/basket.json%1", "res": "things/living_room/basket.json"},
     "pos": {"x": 38.230366, "y": 1.7999992, "z": -9.589691},
     "prs": [{"t": 1000}, {"t": 1000}, {"t": 3, "snp": "[{\"t\":0,\"v\":\"things/playroom/blue_paint.json%2\"}]"}]},
    {"t": 1, "loc": {"t": 1, "id": "things/playroom/green_paint.json%3", "res": "things/playroom/green_paint.json"},
     "pos": {"x": 38.60537, "y": 1.7999992, "z": -10.999634},
     "prs": [{"t": 1000}, {"t": 1000}, {"t": 1000}, {"t": 3, "snp": "[]"}, {"t": 1000}]},
    {"t": 1, "loc": {"t": 1, "id": "things/playroom/blue_paint.json%2", "res": "things/playroom/blue_paint.json"},
     "pos": {"x": 0.375, "y": 0.54657364, "z": -0.049975585},
     "prs": [{"t": 1000}, {"t": 1000}, {"t": 1000}, {"t": 3, "snp": "[]"}, {"t": 1000}]},
    {"t": 1, "loc": {"t": 1, "id": "things/playroom/present_starry.json%4", "res": "things/playroom/present_starry.json"},
     "pos": {"x": 38.605366, "y": 0.34999847, "z": -15.889435},
     "prs": [{"t": 1000}, {"t": 1000}, {"t": 1000}, {"t": 19, "vrt": ["BowTie"]}, {"t": 18, "trs": true, "rnd": 309}]}
  ]})";
  WholeHouse::PlayedApp house;
  WholeHouse::Enter(house, "1280x720", 0);
  house.app.Quit();
  house.app.platform().files().Write("Save_Global.dat", std::string(kSaved));
  house.app.platform().files().Write("Save_CharacterSelection.dat", R"({"saveDatas": []})");
  WholeHouse::ErrorLog errors;
  house.player.Do("restart");
  house.player.Do("enter 0");
  house.player.Do("look green_paint");
  house.player.Do("wait 2");
  ObjectInit* pot = FirstOf("green_paint");
  ObjectInit* present = FirstOf("present_starry");
  ASSERT_TRUE(pot && present && FirstOf("blue_paint") && FirstOf("basket"));
  ASSERT_GE(Play::SeenShareOf(FirstOf("blue_paint")->entity()), kPartlySeen) << "before the present";
  ASSERT_TRUE(TrySnap(*pot->GetProperty<ICustomSnapperHolder>(), *present->GetProperty<ICustomSnapper>(), false));
  house.player.Do(fmt::format("wait {}", kRestSeconds));
  const auto isEachInSight = [](std::string_view when) {
    for (const char* name : {"blue_paint", "green_paint", "present_starry", "basket"}) {
      ObjectInit* object = FirstOf(name);
      ASSERT_TRUE(object) << name << when;
      EXPECT_GE(Play::SeenShareOf(object->entity()), kPartlySeen)
          << name << when << ", in " << WholeHouse::HolderOf(*object) << ", behind "
          << fmt::format("{}", fmt::join(Play::HidersOf(object->entity()), ", "));
    }
    EXPECT_EQ(Carrying::CarrierOf(*FirstOf("blue_paint")), FirstOf("basket")) << when;
    EXPECT_EQ(Carrying::CarrierOf(*FirstOf("present_starry")), FirstOf("green_paint")) << when;
  };
  isEachInSight("");
  // And so again where a load puts all back.
  for (const char* line : {"restart", "enter 0", "look green_paint", "wait 2"}) house.player.Do(line);
  isEachInSight(" after a restart");
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

/// A shape of screen, and a storey.
class HoldersInSightTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(HoldersInSightTest, WhatAHolderPlacesUnderAButtonOfTheScreenComesClearOfItWhereTheViewRests) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayUnderButtons(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderPlacesOrLetsFallIsSeenAndAChildTakesItOut) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.Play(storey, tried), testing::IsEmpty()) << size;
  // Every storey has holders that take what lies in view.
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, EveryKindOfThingThatAHolderTakesIsSeenInItAndAChildTakesItOut) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayEveryKind(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} given\n", storey, size, tried.size());
}

TEST_P(HoldersInSightTest, WhatATapLetsAHolderDropRestsInItsRoomInSightAndHidesNothing) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayLetFallAtATap(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatATapLetsAHolderDropOneAfterAnotherRestsInItsRoomInSightAndNotInTheTray) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayLetFallOneAfterAnother(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderIsGivenAsTheViewLeavesIsSeenWithWhatLiesAroundItOnceTheViewIsBack) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayAsTheViewLeaves(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, APileThatGrowsLeavesWhatLiesBehindItInSight) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayPiles(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderShowsStaysInSightOfWhatComesDownOrIsPutInFrontOfIt) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayInFrontOfWhatIsHeld(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderShowsStaysInSightOfADollBeforeItBesideItOrPushedOutNearby) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayDollsBeforeWhatIsHeld(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderShowsOnTheStageStaysInSightOfWhatIsLetGoBehindTheShutCurtain) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayBehindTheShutCurtain(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderHoldsBehindAnotherStaysInSightAsThatOneIsGivenAPile) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayPilesBefore(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatAHolderShowsStaysInSightOfALandingWhileAnotherBeforeItIsGivenAThingFromOverIt) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayLandingsWhileOneIsOnItsWay(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, "; "));
}

TEST_P(HoldersInSightTest, WhatACarriedHolderHoldsStaysInSightAsALooseHolderBeforeItIsGivenAThing) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayLooseBefore(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} given\n", storey, size, tried.size());
}

TEST_P(HoldersInSightTest, WhatAHolderIsGivenWhileAnotherComesDownOverItAndThatOneAreSeenOnceBothRest) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayWhileAnotherComesDown(storey, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatADollHoldsOrWearsStaysInSightOfADollSeatedBeforeHer) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayBeforeWhatADollHolds(storey, true, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

TEST_P(HoldersInSightTest, WhatADollHoldsOrWearsStaysInSightOfADollLetGoBeforeHer) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  HoldersInSight holders(size);
  std::vector<std::string> tried;
  EXPECT_THAT(holders.PlayBeforeWhatADollHolds(storey, false, tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, HoldersInSightTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
