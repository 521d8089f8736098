// Every maker of the house, tapped by two fingers at once, as every thing of a storey that a finger can tap is, and
// given two and then three things at once by fingers that let go over it while it makes; the bin too, given what it
// cannot take, which it gives back. The second time the view goes to another storey as soon as the first thing is out,
// and the app is closed while the rest is still to come, as a child runs off and a grown-up ends the game. Coming back,
// all that was made, given back or let go rests on a surface of its storey, or in a holder, where it shows, and no two
// of them stand at one point, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/devices/consumer/object_consumer.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr double kRestSeconds = 2;
/// Seconds within which a tap's first thing comes out: a button's animation, a photo's print.
constexpr double kMakingSeconds = 1.5;
/// The frames for which the two fingers rest on what they tap, as the play tool's tap does.
constexpr int kTapFrames = 3;
/// The two fingers that tap; the fingers that carry things come after them.
constexpr int kTapping = 2;
/// Units within which two things stand at one point.
constexpr float kOnePoint = 0.01f;

using WholeHouse::AreaOf;
using WholeHouse::ById;
using WholeHouse::IsLoose;

class AtOnce {
 public:
  explicit AtOnce(std::string_view size) : _size(size) { WholeHouse::Start(_house, size); }

  /// What came to rest out of sight, off a surface or at one point with another. `worked` gets each maker.
  std::vector<std::string> Play(int storey, std::vector<std::string>& worked) {
    _storey = storey;
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    for (const std::string& name : WholeHouse::TappablesOf(_player, storey)) {
      if (_faults.size() > 20) break;
      std::vector<std::string> made;
      if (!Round(name, 0, false, made)) continue;
      if (made.empty() && !IsABin(name)) continue;
      worked.push_back(name);
      Check(name, "left to it", made, {});
      // Given two while it makes, and left to it.
      std::vector<std::string> given;
      if (!Round(name, 2, false, made, &given)) continue;
      Check(name, "given two at once while it makes", made, given);
      // Given three while it makes, and the child runs off to another storey, and the app is closed.
      if (!Round(name, 3, true, made, &given)) continue;
      Check(name, "given three at once while it makes, and closed once the view has gone to another storey", made,
            given);
      ClearAway(made);
    }
    return std::move(_faults);
  }

 private:
  /// Whether it is a bin, or another that takes what it is given; false where it has gone.
  static bool IsABin(const std::string& name) {
    const std::vector<Entity*> found = Play::FindEntities(name);
    return found.size() == 1 && dynamic_cast<const ObjectConsumerInit*>(WholeHouse::ObjectOf(*found[0]));
  }

  /// Fingers carry up to `count` things over it, two fingers come down on it in one frame and lift in one, and as
  /// soon as the first thing is out the carrying fingers let go in one frame. Then, with `closing`, the view goes to
  /// another storey at once, and the app is closed there while the rest may still be to come; the child comes back.
  /// What it made goes to `made`, what was given to `given`; false where it could not be tapped or led off the storey.
  bool Round(const std::string& name, std::size_t count, bool closing, std::vector<std::string>& made,
             std::vector<std::string>* given = nullptr) {
    Vector2 point;
    try {
      if (!Play::FindEntity(name).activeInHierarchy()) return false;
      _player.Do("look " + name);
      _player.Do("wait 0.5");
      if (given) Carry(name, count, made, *given);
      point = Play::Aim(name + "@seen");
    } catch (const std::exception&) {
      LetGo();
      return false;
    }
    _before = std::make_unique<WholeHouse::Census>();
    for (int finger = 0; finger < kTapping; ++finger) _app.platform().FingerDown(finger, point);
    _app.Step(kTapFrames);
    for (int finger = 0; finger < kTapping; ++finger) _app.platform().FingerUp(finger, point);
    _app.Step();
    for (int frame = 0; frame < kMakingSeconds / kFrameSeconds && Made().empty(); ++frame) _app.Step();
    LetGo();
    const auto gather = [&] {
      for (std::string& each : Made()) {
        if (std::ranges::find(made, each) == made.end()) made.push_back(std::move(each));
      }
    };
    if (closing) {
      for (const char* room : WholeHouse::kRoomOnAnotherStorey) {
        if (WholeHouse::Floors().StoreyOf(Play::FindEntity(room)) == _storey) continue;
        _player.Do(fmt::format("look {}", room));
        break;
      }
      _player.Do(fmt::format("wait {}", kRestSeconds));
      gather();
      _player.Do("restart");
      _player.Do(fmt::format("enter {}", _storey));
      _player.Do("wait 1");
      try {
        _player.Do("look " + name);
      } catch (const std::exception&) {
        // Shut away again, as the hive's honey once the hive is closed: what it made is looked at where it lies.
      }
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    gather();
    return ComeBack();
  }

  /// After a tap that opened a popup or led away, the way back; false when it did not come back to the storey.
  bool ComeBack() {
    WholeHouse::ClosePopups(_app, _player);
    return WholeHouse::Floors().currentFloor() == _storey;
  }

  /// What is new in the house since the tap: not what a storey built again has, nor the stain that food leaves, nor
  /// what a maker of another storey makes by itself meanwhile, as the DNA editor grows a plant.
  std::vector<std::string> Made() const {
    std::vector<std::string> made;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (_before->Counts(*object) || object->GetSource().isSceneObject() ||
          object->GetSource().address().starts_with("things/kitchen/stain") ||
          WholeHouse::Floors().StoreyOf(object->entity()) != _storey) {
        continue;
      }
      made.push_back(object->GetObjectId().text());
    }
    return made;
  }

  /// Fingers take up to `count` of the smallest loose things in view, but for what it made, and hold them over it:
  /// over the bin's mouth, where it opens, first what it cannot take.
  void Carry(const std::string& maker, std::size_t count, const std::vector<std::string>& made,
             std::vector<std::string>& given) {
    const bool isBin = IsABin(maker);
    std::vector<ObjectInit*> things = SmallestInView(made, isBin);
    if (things.size() > count) things.resize(count);
    const std::string over = maker + (isBin ? "" : "@0,1");
    for (std::size_t i = 0; i < things.size(); ++i) {
      const std::string id = things[i]->GetObjectId().text();
      const int finger = kTapping + static_cast<int>(i);
      _player.Do(fmt::format("down {} {}@seen", finger, Play::SteadyTargetName(things[i]->entity())));
      if (!_player.Holds("dragged " + Play::SteadyTargetName(things[i]->entity()))) {
        _player.Do(fmt::format("up {}", finger));
        continue;
      }
      _player.Do(fmt::format("move {} {} in 0.2", finger, over));
      if (std::ranges::find(given, id) == given.end()) given.push_back(id);
    }
  }

  /// Every carrying finger lifts, in one frame.
  void LetGo() {
    for (const auto& [finger, at] : _player.fingers()) _app.platform().FingerUp(finger, at);
    _player.fingers().clear();
    _app.Step();
  }

  /// The loose things in view on the storey, no doll and none of `but`, the smallest first; for the bin, those that it
  /// cannot take before the others.
  std::vector<ObjectInit*> SmallestInView(const std::vector<std::string>& but, bool keptFirst) const {
    std::vector<ObjectInit*> things;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != _storey || !Play::IsInView(object->entity()) ||
          Play::SeenShareOf(object->entity()) < 0.3f ||
          std::ranges::find(but, object->GetObjectId().text()) != but.end()) {
        continue;
      }
      things.push_back(object);
    }
    std::ranges::sort(things, [keptFirst](const ObjectInit* a, const ObjectInit* b) {
      if (keptFirst && a->canBeDestroyed() != b->canBeDestroyed()) return !a->canBeDestroyed();
      return AreaOf(*a) < AreaOf(*b);
    });
    return things;
  }

  void Check(const std::string& maker, std::string_view how, const std::vector<std::string>& made,
             const std::vector<std::string>& given) {
    std::vector<std::string> all = made;
    for (const std::string& id : given) {
      if (std::ranges::find(all, id) == all.end()) all.push_back(id);
    }
    const std::string where =
        fmt::format("storey {} at {}: `{}` tapped by two fingers at once and {}", _storey, _size, maker, how);
    std::vector<ObjectInit*> resting;
    for (const std::string& id : all) {
      ObjectInit* thing = ById(id);
      if (!thing || Spawning::IsOnItsWayOut(*thing) || thing->maybeSpecialLocationRx().value()) continue;
      Entity& entity = thing->entity();
      const std::string at = fmt::format("{:.2f},{:.2f}", thing->position().x, thing->position().y);
      if (const int own = WholeHouse::Floors().StoreyOf(entity); own != _storey) {
        _faults.push_back(fmt::format("{}: `{}` rests on storey {} at {}", where, Play::TargetName(entity), own, at));
        continue;
      }
      if (!thing->IsSnappedToSurface() && !Carrying::CarrierOf(*thing)) {
        _faults.push_back(fmt::format("{}: `{}` rests on nothing, in `{}` at {}", where, Play::TargetName(entity),
                                      WholeHouse::HolderOf(*thing), at));
        continue;
      }
      resting.push_back(thing);
      if (!entity.activeInHierarchy() || !Play::IsInView(entity)) continue;
      if (Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing)) > 0) continue;
      _faults.push_back(fmt::format("{}: `{}` rests out of sight at {}, behind {}", where, Play::TargetName(entity), at,
                                    fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
    }
    for (std::size_t i = 0; i < resting.size(); ++i) {
      for (std::size_t j = i + 1; j < resting.size(); ++j) {
        if (Distance(Vector2(resting[i]->position()), Vector2(resting[j]->position())) > kOnePoint) continue;
        _faults.push_back(fmt::format("{}: `{}` and `{}` stand at one point, {:.2f},{:.2f}", where,
                                      Play::TargetName(resting[i]->entity()), Play::TargetName(resting[j]->entity()),
                                      resting[i]->position().x, resting[i]->position().y));
      }
    }
  }

  /// What it made goes, so that the next maker starts afresh.
  void ClearAway(const std::vector<std::string>& made) {
    for (const std::string& id : made) {
      ObjectInit* thing = ById(id);
      if (thing && thing->canBeDestroyed() && !Spawning::IsOnItsWayOut(*thing)) Spawning::Destroy(*thing);
    }
    _player.Do("wait 0.5");
  }

  std::string _size;
  int _storey = 0;
  std::unique_ptr<WholeHouse::Census> _before;
  std::vector<std::string> _faults;
  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class TwoAtOnceTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(TwoAtOnceTest, WhatAMakerMakesOrGivesBackAtTwoFingersRestsInSightOnItsSurface) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  AtOnce play(size);
  std::vector<std::string> worked;
  EXPECT_THAT(play.Play(storey, worked), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  EXPECT_THAT(worked, testing::Not(testing::IsEmpty()));
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(worked, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, TwoAtOnceTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
