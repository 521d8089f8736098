// What a maker puts straight into a holder of its own, as the ticket printer's tray, the till's receipt or what the
// gift box hands out, rests where it shows and hides nothing: in every storey, at every shape of screen, each maker is
// emptied as a child empties it and tapped, first with its holder clear, then with small things let go just behind
// and just in front of where the holder takes things in. What it made, and all that lay there before, rests at least
// partly seen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/spawning.h"
#include "whole_house.h"

namespace Vozira {
namespace {

using WholeHouse::AreaOf;
using WholeHouse::ById;

constexpr float kRestSeconds = 2;
/// How far behind and in front of where the holder takes things in the small things are let go.
constexpr std::array kCrowdAt{0.15f, 0.4f, -0.15f};

class MadeIntoTrays {
 public:
  explicit MadeIntoTrays(std::string_view size) : _size(size) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// What came to rest hidden. `worked` gets each maker that put something into its own holder.
  std::vector<std::string> Play(int storey, std::vector<std::string>& worked) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    for (const std::string& id : WholeHouse::HoldersOf(storey)) {
      const ObjectInit* holder = ById(id);
      if (!holder || holder->HasProperty<IDraggable>() || holder->HasProperty<ICharacter>()) continue;
      bool hasWorked = false;
      for (const bool isCrowded : {false, true}) hasWorked = Work(storey, id, isCrowded, faults) || hasWorked;
      if (hasWorked) worked.push_back(Play::SteadyTargetName(ById(id)->entity()));
    }
    return faults;
  }

 private:
  /// The smallest loose thing of the storey that is no doll and not among `but`.
  static ObjectInit* Smallest(int storey, const std::vector<std::string>& but) {
    ObjectInit* least = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey ||
          std::ranges::find(but, object->GetObjectId().text()) != but.end()) {
        continue;
      }
      if (!least || AreaOf(*object) < AreaOf(*least)) least = object;
    }
    return least;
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

  /// Empties the holder as a child would, crowds it with small things if asked, and taps it: whether it made
  /// something into its own holder then, and faults for what came to rest hidden.
  bool Work(int storey, const std::string& id, bool isCrowded, std::vector<std::string>& faults) {
    ObjectInit* holder = ById(id);
    if (!holder) return false;
    const std::string name = Play::SteadyTargetName(holder->entity());
    if (!LookAt(name)) return false;
    auto* snapperHolder = holder->GetProperty<ICustomSnapperHolder>();
    if (!snapperHolder || !holder->entity().activeInHierarchy()) return false;
    std::vector<std::string> crowd;
    if (isCrowded) {
      const Vector2 intake(snapperHolder->GetSnapParent(nullptr).position());
      for (const float behind : kCrowdAt) {
        ObjectInit* thing = Smallest(storey, crowd);
        if (!thing) break;
        crowd.push_back(thing->GetObjectId().text());
        WholeHouse::LetFallAt(*thing, intake + Vector2(0, behind), false);
        _player.Do(fmt::format("wait {}", kRestSeconds));
      }
    }
    const WholeHouse::Census before;
    // Taken out and away, which lets a maker that fills an empty holder by itself make the next. What the house
    // placed there, or a doll, is no maker's.
    for (const std::string& each : HeldBy(id)) {
      ObjectInit* held = ById(each);
      if (!held) continue;
      if (held->GetSource().isSceneObject() || held->HasProperty<ICharacter>()) return false;
      Spawning::Destroy(*held, {.forceDestroy = true});
    }
    _player.Do(fmt::format("wait {}", kRestSeconds));
    if (HeldBy(id).empty()) {
      try {
        _player.Do(fmt::format("tap {}@seen", name));
      } catch (const Play::ScriptError&) {
        return false;  // Nothing of it shows to be tapped, as a machine that only its parts answer for.
      }
      _player.Do(fmt::format("wait {}", kRestSeconds));
      WholeHouse::ClosePopups(_house.app, _player);
    }
    std::vector<std::string> made = HeldBy(id);
    std::erase_if(made, [&before](const std::string& each) {
      const ObjectInit* thing = ById(each);
      return !thing || before.Counts(*thing);
    });
    if (made.empty()) return false;
    const std::string where = fmt::format("storey {} at {}: `{}`{}", storey, _size, name,
                                          isCrowded ? fmt::format(" crowded with {}", fmt::join(crowd, ", ")) : "");
    if (LookAt(name)) WholeHouse::NothingAtRestIsHidden(_player, storey, where, faults);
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
  MadeIntoTrays trays(size);
  std::vector<std::string> worked;
  EXPECT_THAT(trays.Play(storey, worked), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(worked, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, MadeIntoTraysTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Values(0, 1, 2, 3)));

}  // namespace
}  // namespace Vozira
