// Every maker of the house, worked past its bound as a child who goes on asking would: what it made lies about, is put
// in a holder, is put away in the storage tray, or is left where it came down, where each shows. However it is kept,
// the maker has no more of it about than it may, and its last tap still answers, with its "not now" where it makes no
// more. What a maker made and that makes more at a tap, as an egg hatches, is worked past its bound too. And with the
// biggest thing that a finger carries set down in front of where its first thing came down, at every shape of screen,
// what it makes next shows, and hides neither that nor what it made before.
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "engine/system/screen.h"
#include "game/devices/clinic/moving_robot.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/spawning.h"
#include "game/toys/remote_car.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// How what a maker made is kept while it is asked again.
enum class Keeping { Loose, InAHolder, InTheTray, WhereItLands, WhereItLandsBehindABigThing };

std::string_view NameOf(Keeping keeping) {
  switch (keeping) {
    case Keeping::Loose: return "loose";
    case Keeping::InAHolder: return "in a holder";
    case Keeping::InTheTray: return "in the tray";
    case Keeping::WhereItLands: return "where it lands";
    case Keeping::WhereItLandsBehindABigThing: return "where it lands, with a big thing in front of that place";
  }
  return "";
}

/// Seconds in which a tap's answer, and what it makes, comes: an egg flies out, a photo slides out of its camera.
constexpr double kAnswerSeconds = 1.2;
/// Seconds in which what was made comes to rest where it landed, after the last tap.
constexpr double kSettleSeconds = 2;
/// Asks of one maker: more than any has out at once, so that each meets its bound.
constexpr std::size_t kAsks = Spawning::kMostAtOnce + 3;
/// The finger that taps, and the frames for which it rests on what it taps, as the play tool's tap does.
constexpr int kFinger = 9;
constexpr int kTapFrames = 3;
/// Units from a maker within which a sound answers a tap on it.
constexpr float kNearby = 4;

/// Whether a sound began near `where` since the audio had begun `begun`, and the clips of those that did.
std::set<std::string> HeardSince(std::size_t begun, Vector3 where) {
  const AudioSystem& audio = Use<AudioSystem>();
  const auto& playing = audio.playing();
  const std::size_t fresh = std::min(audio.soundsBegun() - begun, playing.size());
  std::set<std::string> heard;
  for (auto source = playing.end() - static_cast<std::ptrdiff_t>(fresh); source != playing.end(); ++source) {
    if (!*source) continue;
    if (glm::distance(Vector2((*source)->entity().transform().position()), Vector2(where)) > kNearby) continue;
    heard.insert((*source)->clip() ? (*source)->clip()->path() : "a sound");
  }
  return heard;
}

/// Taps the makers of one storey, each in turn, keeping what they make in one way.
class MakerWorker {
 public:
  MakerWorker(WholeHouse::PlayedApp& house, int storey, Keeping keeping)
      : _app(house.app), _player(house.player), _storey(storey), _keeping(keeping) {}

  std::vector<std::string> Work() {
    _player.Do(fmt::format("enter {}", _storey));
    for (const std::string& name : Candidates()) {
      if (!BringIntoView(name)) continue;
      std::vector<Handle<ObjectInit>> made;
      if (!Ask(name, made) || made.empty()) continue;
      _worked.push_back(name);
      if (_keeping == Keeping::WhereItLandsBehindABigThing && !PutABigThingInTheWay(name, made)) continue;
      WorkPastItsBound(name, made);
    }
    return std::move(_faults);
  }

  /// The makers that it found and worked, and what of theirs hatches.
  const std::vector<std::string>& worked() const { return _worked; }

 private:
  /// What a finger can tap on this storey, from its left end to its right.
  std::vector<std::string> Candidates() const { return WholeHouse::TappablesOf(_player, _storey); }

  bool BringIntoView(const std::string& name) {
    try {
      _player.Do("look " + name);
      return Play::IsInView(Play::FindEntity(name));
    } catch (const Play::ScriptError&) {
      return false;
    }
  }

  /// A tap where the thing shows, and what it made: false when it led out of the storey, or the thing is not there.
  bool Ask(const std::string& name, std::vector<Handle<ObjectInit>>& made, std::set<std::string>* heard = nullptr) {
    // A popup that came after the last answer, as the wish for a review after a third hatching does, goes first.
    if (!ComeBack()) return false;
    const WholeHouse::Census before;
    std::set<std::string> sounds;
    Vector3 where;
    std::size_t begun = Use<AudioSystem>().soundsBegun();
    const auto watch = [&](int frames) {
      sounds.merge(HeardSince(begun, where));
      for (int frame = 0; frame < frames; ++frame) {
        begun = Use<AudioSystem>().soundsBegun();
        _app.Step();
        sounds.merge(HeardSince(begun, where));
      }
      begun = Use<AudioSystem>().soundsBegun();
    };
    try {
      Entity& entity = Play::FindEntity(name);
      if (!entity.activeInHierarchy()) return false;
      where = Play::WorldPointOf(entity);
      // Heard while the finger is down too: a sound may be over before the finger is up.
      _player.Do(fmt::format("down {} {}@seen", kFinger, name));
      watch(kTapFrames);
      _player.Do(fmt::format("up {}", kFinger));
    } catch (const Play::ScriptError&) {
      return false;
    }
    watch(static_cast<int>(kAnswerSeconds / kFrameSeconds));
    if (heard) *heard = sounds;
    const bool isHome = ComeBack();
    made.clear();
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (before.Counts(*object)) continue;
      // What is new in a storey that was built again was not made by the tap; nor is the stain that food leaves.
      if (object->GetSource().isSceneObject()) return false;
      if (object->GetSource().address().starts_with("things/kitchen/stain")) continue;
      // Nor is what a maker of another storey makes by itself meanwhile, as the DNA editor grows a plant.
      if (WholeHouse::Floors().StoreyOf(object->entity()) != _storey) continue;
      made.emplace_back(*object);
    }
    return isHome;
  }

  /// After a tap that opened a popup or led away, the way back; false when it did not come back to the storey.
  bool ComeBack() {
    WholeHouse::ClosePopups(_app, _player);
    try {
      return WholeHouse::Floors().currentFloor() == _storey;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

  /// Asks it again and again, keeping what it makes, and then each thing that it made and that makes more at a tap.
  void WorkPastItsBound(const std::string& maker, std::vector<Handle<ObjectInit>> made) {
    std::vector<Handle<ObjectInit>> all = made;
    std::vector<std::string> hatchers;
    for (std::size_t ask = 0; ask < kAsks && !_stop; ++ask) {
      for (const Handle<ObjectInit>& thing : made) {
        if (!thing) continue;
        if (const Option<std::string> hatcher = Hatcher(*thing, maker)) hatchers.push_back(*hatcher);
      }
      Keep(made, maker);
      std::set<std::string> heard;
      if (!BringIntoView(maker) || !Ask(maker, made, &heard)) return;
      all.insert(all.end(), made.begin(), made.end());
      CheckBound(maker, all);
      if (!made.empty()) continue;
      if (heard.empty())
        Fault(
            fmt::format("{}, with what it made {}, answers a tap at its bound with no sound", maker, NameOf(_keeping)));
      break;
    }
    if (_keeping == Keeping::WhereItLands || _keeping == Keeping::WhereItLandsBehindABigThing) {
      CheckInSight(maker, all);
    }
    // Cleared away, as the bin would: the maker makes again what it hatches from.
    for (const Handle<ObjectInit>& thing : all) {
      if (thing && thing->canBeDestroyed() && !Spawning::IsOnItsWayOut(*thing)) Spawning::Destroy(*thing);
    }
    _app.Step();
    for (const std::string& hatcher : hatchers) {
      _worked.push_back(hatcher);
      WorkHatcher(maker, hatcher);
    }
  }

  /// The template of a thing that makes another at a tap, and goes, as an egg hatches; tapped once to find out.
  Option<std::string> Hatcher(ObjectInit& thing, const std::string& maker) {
    const Option<TemplateAddress> address = thing.GetSource().AsTemplateAddress();
    if (!address || _hatcherTried.contains(address->v)) return None;
    _hatcherTried.insert(address->v);
    const Handle<ObjectInit> handle(thing);
    const std::string name = Play::SteadyTargetName(thing.entity());
    std::vector<Handle<ObjectInit>> made;
    if (!BringIntoView(name) || !Ask(name, made) || made.empty() || handle) return None;
    Keep(made, maker);
    return address->v;
  }

  /// Makes one with its maker, and taps it, again and again: what it hatches into stays within its bound, and the
  /// last tap answers.
  void WorkHatcher(const std::string& maker, const std::string& hatcher) {
    std::vector<Handle<ObjectInit>> hatched;
    for (std::size_t ask = 0; ask < kAsks && !_stop; ++ask) {
      std::vector<Handle<ObjectInit>> made;
      if (!BringIntoView(maker) || !Ask(maker, made)) return;
      const auto egg = std::ranges::find_if(made, [&](const Handle<ObjectInit>& thing) {
        return thing && thing->GetSource().AsTemplateAddress() && thing->GetSource().AsTemplateAddress()->v == hatcher;
      });
      // With as many about as the maker may have, one that is already about is tapped.
      ObjectInit* target = egg != made.end() ? egg->get() : Living(hatcher);
      if (!target) return;
      const std::string name = Play::SteadyTargetName(target->entity());
      std::set<std::string> heard;
      std::vector<Handle<ObjectInit>> out;
      if (!BringIntoView(name) || !Ask(name, out, &heard)) return;
      hatched.insert(hatched.end(), out.begin(), out.end());
      CheckBound(name + " hatching", hatched);
      if (out.empty()) {
        if (heard.empty())
          Fault(fmt::format("{}, with what it hatched {}, answers a tap at its bound with no sound", hatcher,
                            NameOf(_keeping)));
        return;
      }
      Keep(out, maker);
      Keep(made, maker);
    }
  }

  static ObjectInit* Living(const std::string& address) {
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const Option<TemplateAddress> source = object->GetSource().AsTemplateAddress();
      if (source && source->v == address && !Spawning::IsOnItsWayOut(*object) && !Carrying::IsHeld(*object) &&
          object->entity().activeInHierarchy()) {
        return object;
      }
    }
    return nullptr;
  }

  /// No maker has more than `Spawning::kMostAtOnce` of what it made about at once.
  void CheckBound(const std::string& maker, const std::vector<Handle<ObjectInit>>& made) {
    std::map<std::string, std::size_t> about;
    for (const Handle<ObjectInit>& thing : made) {
      if (thing && !Spawning::IsOnItsWayOut(*thing)) ++about[thing->GetSource().address()];
    }
    for (const auto& [address, count] : about) {
      if (count > Spawning::kMostAtOnce) {
        Fault(fmt::format("{}, with what it made {}, has {} of {} about", maker, NameOf(_keeping), count, address));
      }
    }
  }

  /// What it made and left where it came down shows there, where it is in view, as many as it may make: none lies
  /// hidden under the next.
  void CheckInSight(const std::string& maker, const std::vector<Handle<ObjectInit>>& made) {
    _app.Wait(kSettleSeconds);
    for (const Handle<ObjectInit>& thing : made) {
      if (!thing || Spawning::IsOnItsWayOut(*thing) || !thing->entity().activeInHierarchy()) continue;
      if (std::ranges::find(_setBehind, thing) != _setBehind.end()) continue;
      if (!Play::IsInView(thing->entity()) || Play::SeenShareOf(thing->entity()) > 0) continue;
      Fault(fmt::format("{}, with what it made left where it landed{}, hides {} at {:.2f},{:.2f}, behind {}", maker,
                        _inTheWayOf == maker ? fmt::format(" and `{}` in front", _inTheWayName) : "",
                        Play::TargetName(thing->entity()), thing->position().x, thing->position().y,
                        fmt::join(Play::HidersOf(thing->entity()), ", ")));
    }
    // Nor does what it made hide the big thing in front of its place.
    if (_inTheWayOf == maker && _inTheWay && _inTheWay->entity().activeInHierarchy() &&
        Play::IsInView(_inTheWay->entity()) && Play::SeenShareOf(_inTheWay->entity()) == 0) {
      Fault(fmt::format("{}: what it made hides `{}` in front of its place, behind {}", maker, _inTheWayName,
                        fmt::join(Play::HidersOf(_inTheWay->entity()), ", ")));
    }
  }

  /// Where the first thing that the maker made comes to rest, the biggest other thing of the house that a finger
  /// carries whole, a doll too, is set down in front, on the storey's ground, as a child leaves a car before a counter:
  /// what the maker makes next comes to rest where it shows, and hides neither that nor what it made before. The first
  /// thing stays where the big thing was set down over it. False where there is no such thing.
  bool PutABigThingInTheWay(const std::string& maker, const std::vector<Handle<ObjectInit>>& made) {
    _app.Wait(kSettleSeconds);
    const auto first = std::ranges::find_if(made, [](const Handle<ObjectInit>& thing) {
      return thing && !Spawning::IsOnItsWayOut(*thing) && thing->entity().activeInHierarchy();
    });
    if (first == made.end()) return false;
    const Vector2 place = (*first)->sortingPosition();
    _setBehind.clear();
    for (const Handle<ObjectInit>& thing : made) _setBehind.push_back(thing);
    ObjectInit* big = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      // Carried whole by a finger, as a doll is, and not by a tool of its own; and not one that drives off by itself.
      if (!object->IsSnappedToSurface() || !Carrying::OwnDraggable(*object) ||
          dynamic_cast<const RemoteCarInit*>(object) || dynamic_cast<const MovingRobotInit*>(object) ||
          object->maybeSpecialLocationRx().value() || Spawning::IsOnItsWayOut(*object) ||
          std::ranges::any_of(made, [object](const Handle<ObjectInit>& thing) { return thing.get() == object; })) {
        continue;
      }
      const Vector3 size = object->sortingData().size;
      if (!big || size.x * size.y > big->sortingData().size.x * big->sortingData().size.y) big = object;
    }
    ISurface* ground = WholeHouse::Floors().groundOf(_storey);
    if (!big || !ground) return false;
    // At the front of the ground, below the place.
    const Collider& top = ground->cachedCollider();
    Vector2 foot(place.x, top.bounds().min().y);
    while (!top.OverlapPoint(foot) && foot.y < top.bounds().max().y) foot.y += 0.05f;
    if (foot.y >= place.y) return false;  // It came to rest on the ground itself, with nothing in front.
    WholeHouse::StandAt(*big, *ground, foot);
    _app.Wait(0.5);
    _inTheWay = Handle<ObjectInit>(*big);
    _inTheWayName = Play::SteadyTargetName(big->entity());
    _inTheWayOf = maker;
    return true;
  }

  void Fault(std::string fault) {
    _faults.push_back(fmt::format("storey {}: {}", _storey, std::move(fault)));
    _stop = _faults.size() > 20;
  }

  /// Keeps what was made out of the maker's way, as `_keeping` says.
  void Keep(const std::vector<Handle<ObjectInit>>& made, const std::string& maker) {
    for (const Handle<ObjectInit>& thing : made) {
      if (!thing || Spawning::IsOnItsWayOut(*thing)) continue;
      switch (_keeping) {
        case Keeping::Loose: PutAside(*thing); break;
        case Keeping::InAHolder:
          if (!PutInAHolder(*thing)) PutAside(*thing);
          break;
        case Keeping::InTheTray:
          // It may have gone on the way.
          if (!PutInTheTray(*thing, maker) && thing) PutAside(*thing);
          break;
        case Keeping::WhereItLands:
        case Keeping::WhereItLandsBehindABigThing: break;
      }
    }
  }

  /// Lying about the house, far from every maker, where it takes no tap.
  static void PutAside(ObjectInit& thing) {
    if (Carrying::IsHeld(thing)) return;
    thing.LeaveCarrier(true);
    thing.transform().SetPosition({5000, 5000, 500});
    thing.entity().SetActive(false);
  }

  /// In the first holder of the house that takes it, as a doll's hand, a shelf's place or a basket would.
  static bool PutInAHolder(ObjectInit& thing) {
    auto* snapper = thing.GetProperty<ICustomSnapper>();
    if (!snapper || Carrying::IsHeld(thing)) return false;
    const ObjectInit* carrier = Carrying::CarrierOf(thing);
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      auto* holder = object->GetProperty<ICustomSnapperHolder>();
      if (!holder || object == &thing || object == carrier || Spawning::IsOnItsWayOut(*object)) continue;
      thing.LeaveCarrier(true);
      if (TrySnap(*holder, *snapper, true)) return true;
    }
    return false;
  }

  /// In the tray, as a child puts it there: the tray opens, the finger carries the thing onto a stored one, and the
  /// tray shuts.
  bool PutInTheTray(ObjectInit& thing, const std::string& maker) {
    const std::string name = Play::SteadyTargetName(thing.entity());
    bool isStored = false;
    try {
      _player.Do("look " + name);
      _player.Do("tap TrayButton");
      _app.Wait(0.6);
      _player.Do("tap TrayTab[3]");
      _app.Wait(0.3);
      _player.Do(fmt::format("drag {}@seen to toy_rocket", name));
      _app.Wait(0.5);
      isStored = _player.Holds("stored " + name);
      _player.Do("tap TrayButton");
      _app.Wait(0.6);
      _player.Do("look " + maker);
    } catch (const std::exception&) {
      // It went on the way, as food that a doll on the way eats does.
    }
    return isStored;
  }

  HeadlessApp& _app;
  Play::Player& _player;
  int _storey;
  Keeping _keeping;
  std::set<std::string> _hatcherTried;
  std::vector<std::string> _faults;
  std::vector<std::string> _worked;
  bool _stop = false;
  /// The big thing set down in front of the place of the maker named `_inTheWayOf`.
  Handle<ObjectInit> _inTheWay;
  std::string _inTheWayName;
  std::string _inTheWayOf;
  /// What it made before, which the big thing was set down over.
  std::vector<Handle<ObjectInit>> _setBehind;
};

/// A storey, how what is made is kept, and a shape of screen.
using Case = std::tuple<int, Keeping, const char*>;

class MakerBoundsTest : public testing::TestWithParam<Case> {};

TEST_P(MakerBoundsTest, EveryMakerStopsAtItsBoundAndAnswersThere) {
  WholeHouse::PlayedApp house;
  const auto [storey, keeping, size] = GetParam();
  WholeHouse::Start(house, size);
  MakerWorker worker(house, storey, keeping);
  for (const std::string& fault : worker.Work()) ADD_FAILURE() << fault;
  // Every storey has makers: one that is no longer found has lost its way of being asked, or the test its way of
  // finding it.
  EXPECT_THAT(worker.worked(), testing::Not(testing::IsEmpty()));
  fmt::print("Worked on storey {}: {}\n", storey, fmt::join(worker.worked(), ", "));
}

INSTANTIATE_TEST_SUITE_P(Storeys, MakerBoundsTest,
                         testing::Combine(testing::Values(0, 1, 2, 3),
                                          testing::Values(Keeping::Loose, Keeping::InAHolder, Keeping::InTheTray,
                                                          Keeping::WhereItLands),
                                          testing::Values("1280x720")));
// Where the view of a maker's place differs with the shape of the screen, so does what may hide it there.
INSTANTIATE_TEST_SUITE_P(BehindABigThing, MakerBoundsTest,
                         testing::Combine(testing::Values(0, 1, 2, 3),
                                          testing::Values(Keeping::WhereItLandsBehindABigThing),
                                          testing::Values("1024x768", "1280x720", "2520x1080")));

}  // namespace
}  // namespace Vozira
