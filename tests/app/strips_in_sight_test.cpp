// What a strip of shelves slides into its window, as the wardrobe's bays, is not left behind what was let go before the
// window while another stop showed: for every thing on every shelf of every strip, a doll let go over the floor just
// in front of it while the strip stood at another stop, or while it slid back, leaves it in sight once the strip is
// back, whether it has slid all the way or the house was left while it slid and started again, or an older build saved
// the stop that it slid to with the thing still behind the doll. At every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <ostream>
#include <stdexcept>

#include "engine/system/json.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/save/game_play_saving.h"
#include "game/states/button_scroll.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kRestSeconds = 2;
/// Of a thing on a shelf, what must show: as much as a holder keeps in sight of what it has placed.
constexpr float kSeenEnough = 0.3f;
/// How far above the floor in front of the strip the finger lets go of the doll.
constexpr float kAboveTheFloor = 0.1f;
/// How long the strip slides back before the house is left: well within its way.
constexpr float kOnTheWaySeconds = 0.1f;

/// How the strip comes back to the stop that shows the thing.
enum class Back {
  AllTheWay,
  LeftOnTheWay,         ///< The house is left while it slides, and started again.
  LetGoOnTheWay,        ///< The doll is let go while it slides, and the house is left before it arrives.
  SavedByAnOlderBuild,  ///< The house is left at the other stop, and its save names the stop that shows the thing.
};

void PrintTo(Back back, std::ostream* out) {
  *out << (back == Back::AllTheWay       ? "all the way"
           : back == Back::LeftOnTheWay  ? "left on the way"
           : back == Back::LetGoOnTheWay ? "let go on the way"
                                         : "saved by an older build");
}

struct Strip {
  ObjectInit* object;
  ButtonScroll* scroll;
  int stops;
};

/// Every strip of the house: a scroller without pages.
std::vector<Strip> Strips() {
  std::vector<Strip> strips;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    auto* scroll = object->GetProperty<ButtonScroll>();
    if (!scroll || scroll->usePaging()) continue;
    strips.push_back({object, scroll, scroll->stopsCount()});
  }
  return strips;
}

/// The loose things on the shelves of the strip that its window shows now.
std::vector<ObjectInit*> ShownOn(const ObjectInit& strip) {
  std::vector<ObjectInit*> shown;
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    const ObjectInit* carrier = Carrying::CarrierOf(*object);
    if (!carrier || carrier == &strip || !object->entity().activeInHierarchy() || !object->HasProperty<IDraggable>()) {
      continue;
    }
    for (const Entity* above = carrier->entity().parent(); above; above = above->parent()) {
      if (above == &strip.entity()) {
        shown.push_back(object);
        break;
      }
    }
  }
  return shown;
}

/// The doll of the storey nearest to the strip, but for those kept in the tray.
ObjectInit* DollNear(const ObjectInit& strip, int storey) {
  ObjectInit* nearest = nullptr;
  const auto distance = [&strip](const ObjectInit& object) {
    return glm::distance(Vector2(object.position()), Vector2(strip.position()));
  };
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (object->HasProperty<ICharacter>() && object->HasProperty<ICustomSnapper>() &&
        !object->maybeSpecialLocationRx().value() && WholeHouse::Floors().StoreyOf(object->entity()) == storey &&
        (!nearest || distance(*object) < distance(*nearest))) {
      nearest = object;
    }
  }
  return nearest;
}

class StripsInSight {
 public:
  StripsInSight(std::string_view size, Back back) : _back(back) {
    _house.app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  std::vector<std::string> Play(std::vector<std::string>& tried) {
    std::vector<std::string> faults;
    for (int storey = 0; storey < kStoreys; ++storey) {
      if (storey > 0) _player.Do("restart");
      _player.Do(fmt::format("enter {}", storey));
      _player.Do("wait 2");
      for (const Strip& strip : Strips()) {
        if (WholeHouse::Floors().StoreyOf(strip.object->entity()) != storey) continue;
        ObjectInit* doll = DollNear(*strip.object, storey);
        if (!doll) continue;
        const std::string name = Play::SteadyTargetName(strip.object->entity());
        const std::string dollName = Play::SteadyTargetName(doll->entity());
        tried.push_back(name);
        // A start again makes the house anew, and with it the strip.
        for (int stop = 0; stop < strip.stops; ++stop) LetGoBeforeEachAtAnotherStop(name, stop, dollName, faults);
      }
    }
    return faults;
  }

 private:
  void LetGoBeforeEachAtAnotherStop(const std::string& name, int stop, const std::string& dollName,
                                    std::vector<std::string>& faults) {
    Strip strip = StripNamed(name);
    ScrollTo(strip, stop);
    std::vector<std::string> ids;
    for (const ObjectInit* each : ShownOn(*strip.object)) ids.push_back(each->GetObjectId().text());
    for (const std::string& id : ids) {
      const ObjectInit* thing = WholeHouse::ById(id);
      if (!thing) continue;
      const std::string thingName = Play::SteadyTargetName(thing->entity());
      const float along = thing->position().x - strip.object->position().x;
      const int away = (stop + 1) % strip.stops;
      const std::string where =
          fmt::format("{} at stop {}, {} let go before `{}` at stop {}", name, stop, dollName, thingName, away);
      const std::string before = fmt::format("{}@{:.2f},{:.2f}", name, along, kAboveTheFloor);
      ScrollTo(strip, away);
      // Let go at once, or held still there until the strip slides.
      const std::vector<std::string> carry =
          _back == Back::LetGoOnTheWay
              ? std::vector<std::string>{"down 0 " + dollName, fmt::format("move 0 {} in 0.3", before), "wait 0.1"}
              : std::vector<std::string>{fmt::format("drag {} to {}", dollName, before),
                                         fmt::format("wait {}", kRestSeconds)};
      if (!WholeHouse::TryLines(_player, carry, where, faults, kRestSeconds)) {
        ScrollTo(strip, stop);
        continue;
      }
      if (_back == Back::AllTheWay) {
        ScrollTo(strip, stop);
      } else {
        const int storey = WholeHouse::Floors().StoreyOf(strip.object->entity());
        if (_back == Back::SavedByAnOlderBuild) {
          const std::string stripId = strip.object->GetObjectId().text();
          _house.app.Quit();
          SaveStop(stripId, stop);
          _player.StartApp();
        } else {
          strip.scroll->SetIndex(stop);
          if (_back == Back::LetGoOnTheWay) {
            _player.Do(fmt::format("wait {}", kOnTheWaySeconds));
            _player.Do("up 0");
          }
          _player.Do(fmt::format("wait {}", kOnTheWaySeconds));
          _player.Do("restart");
        }
        _player.Do(fmt::format("enter {}", storey));
        _player.Do("look " + name);
        strip = StripNamed(name);
        _player.Do(fmt::format("wait {}", kRestSeconds));
        if (strip.scroll->index() != stop)
          faults.push_back(fmt::format("{}: started again at stop {}", where, strip.scroll->index()));
      }
      thing = WholeHouse::ById(id);
      if (!thing || !thing->entity().activeInHierarchy()) continue;
      auto& entity = const_cast<Entity&>(thing->entity());
      const float seen = Play::SeenShareOf(entity, WholeHouse::DoorsAround(*thing));
      if (seen < kSeenEnough) {
        faults.push_back(fmt::format("{}: `{}` shows {:.0f} %, behind {}", where, thingName, seen * 100,
                                     fmt::join(Play::HidersOf(entity, WholeHouse::DoorsAround(*thing)), ", ")));
      }
    }
  }

  /// As an older build saved a strip on its way: at the stop that it slid to, and with what stood there as it was.
  void SaveStop(const std::string& stripId, int stop) {
    auto& files = _house.app.platform().files();
    Json saved = ParseJson(files.Read(GamePlaySaving::kGlobalSavePath));
    for (Json& record : saved["saveDatas"]) {
      if (!record.contains("prs") || !record.contains("loc") || record["loc"].value("id", "") != stripId) continue;
      for (Json& property : record["prs"]) {
        if (property.value("t", 0) == static_cast<int>(SerializedPropertyType::ButtonScroll)) property["i"] = stop;
      }
    }
    files.Write(GamePlaySaving::kGlobalSavePath, WriteJson(saved));
  }

  static Strip StripNamed(const std::string& name) {
    for (const Strip& strip : Strips()) {
      if (Play::SteadyTargetName(strip.object->entity()) == name) return strip;
    }
    throw std::runtime_error("no strip " + name);
  }

  void ScrollTo(const Strip& strip, int stop) {
    _player.Do("look " + Play::SteadyTargetName(strip.object->entity()));
    strip.scroll->SetIndex(stop);
    _player.Do(fmt::format("wait {}", kRestSeconds));
  }

  Back _back;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class StripsInSightTest : public testing::TestWithParam<std::tuple<Back, const char*>> {};

TEST_P(StripsInSightTest, WhatAStripSlidesIntoItsWindowIsNotLeftBehindWhatWasLetGoBeforeItMeanwhile) {
  const auto& [back, size] = GetParam();
  WholeHouse::ErrorLog errors;
  StripsInSight play(size, back);
  std::vector<std::string> tried;
  EXPECT_THAT(play.Play(tried), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  // The wardrobe is one.
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  fmt::print("Strips at {}: {}\n", size, fmt::join(tried, ", "));
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, StripsInSightTest,
                         testing::Combine(testing::Values(Back::AllTheWay, Back::LeftOnTheWay, Back::LetGoOnTheWay,
                                                          Back::SavedByAnOlderBuild),
                                          testing::Values("1024x768", "1280x720", "2520x1080")));

}  // namespace
}  // namespace Vozira
