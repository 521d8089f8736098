// What a tap or an event plays once on a thing of the house, as the bedroom lantern's sway, cut short at a moment of
// its run by the view going to another storey or to the far end of its own: once the view is back it shows the pose in
// which the clip comes to rest, and the house saved then and started again shows it as it was before the start. In
// every storey. And a thing that a finger carries, saved as a timeline of its own moves it, as the wobble of a "not
// now", loads as the timeline leaves it.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

#include "engine/animation/clip_player.h"
#include "engine/async/task.h"
#include "game/objects/capabilities/draggable.h"
#include "game/world/floor_position.h"
#include "toolkit/clips/clip_players.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
constexpr float kFrameSeconds = 1.f / 60;
/// Shares of a clip's run at which the view leaves.
constexpr std::array kMoments{0.2f, 0.5f, 0.8f};
/// A clip shorter than this has no moments worth telling apart.
constexpr float kShortestClip = 0.2f;
constexpr float kSlack = 0.01f;

/// Where each part that a clip moves stands, as seen from its parent.
struct PartPose {
  std::string path;
  Vector3 position;
  float angle;
  Vector3 scale;
  bool isActive;
};
using Pose = std::vector<PartPose>;

float DegreesApart(float one, float other) {
  const float apart = std::fmod(std::abs(one - other), 360.f);
  return std::min(apart, 360.f - apart);
}

/// How the two differ, or nothing.
std::string Difference(const Pose& was, const Pose& is) {
  for (std::size_t part = 0; part < was.size() && part < is.size(); ++part) {
    const PartPose& a = was[part];
    const PartPose& b = is[part];
    if (glm::distance(a.position, b.position) > kSlack || DegreesApart(a.angle, b.angle) > 10 * kSlack ||
        glm::distance(a.scale, b.scale) > kSlack || a.isActive != b.isActive) {
      return fmt::format(
          "`{}` at {:.2f},{:.2f} turned {:.1f} scaled {:.2f},{:.2f}{} in place of {:.2f},{:.2f} turned "
          "{:.1f} scaled {:.2f},{:.2f}{}",
          b.path, b.position.x, b.position.y, b.angle, b.scale.x, b.scale.y, b.isActive ? "" : " off", a.position.x,
          a.position.y, a.angle, a.scale.x, a.scale.y, a.isActive ? "" : " off");
    }
  }
  return "";
}

/// A clip that plays once on a thing of the storey.
struct OnceClip {
  std::string path;  ///< Of the entity that plays it.
  std::string look;  ///< What the view turns to, to see it.
  float length = 0;
  Pose end;  ///< Where it comes to rest when it plays out in view.
};

ClipPlayer* PlayerAt(const std::string& path) {
  for (Entity* entity : Play::AllEntities()) {
    if (entity->path() == path) return entity->GetComponent<ClipPlayer>();
  }
  return nullptr;
}

Pose PoseOf(ClipPlayer& player) {
  Pose pose;
  std::set<std::string> seen;
  const auto& tracks = player.defaultState().clip()->tracks();
  for (const AnimationTrack& track : tracks) {
    const Entity* part = track.entityPath.empty() ? &player.entity() : player.entity().Find(track.entityPath);
    if (!part || !seen.insert(track.entityPath).second) continue;
    // Culling switches the thing itself off and on, so only a clip's own switch is its pose.
    const bool isSwitched = std::ranges::any_of(tracks, [&](const AnimationTrack& other) {
      return other.entityPath == track.entityPath && other.property == "active";
    });
    const Transform& at = part->transform();
    pose.push_back(
        {part->path(), at.localPosition(), at.localAngle(), at.localScale(), !isSwitched || part->activeSelf()});
  }
  return pose;
}

/// Moves on frame by frame for that long.
void StepFor(HeadlessApp& app, float seconds) {
  for (int frame = 0; frame < std::lround(seconds / kFrameSeconds); ++frame) app.Step();
}

class PlayedOnce {
 public:
  explicit PlayedOnce(int storey) : _storey(storey) {
    _player.StartApp();
    Enter();
  }

  /// The storey's clips that play once on what stands in it, which a load shows at the pose they end on: those that a
  /// tap, a toggle or an event starts. Each has played out in view.
  std::vector<OnceClip> Clips() {
    std::vector<OnceClip> clips;
    for (Entity* entity : Play::AllEntities()) {
      auto* player = entity->GetComponent<ClipPlayer>();
      if (!player || player->states().empty() || player->playsOnEnable() ||
          WholeHouse::Floors().StoreyOf(*entity) != _storey) {
        continue;
      }
      // Those that another player holds at a moment of the clip, as a bud that opens, do not play by themselves.
      if (entity->GetComponent<Quillkit::OptiTwoStateAnimation>() ||
          entity->GetComponent<Quillkit::OptiMomentFactorAnimation>() ||
          entity->GetComponent<Quillkit::OptiListAnimation>()) {
        continue;
      }
      const AnimationClip& clip = *player->defaultState().clip();
      if (clip.loops() || clip.length() < kShortestClip) continue;
      const auto* holder = entity->GetComponentInParent<InteractableObjectHolder>();
      clips.push_back({entity->path(), Play::SteadyTargetName(holder ? holder->entity() : *entity), clip.length()});
    }
    std::erase_if(clips, [this](OnceClip& clip) { return !PlaysOutInView(clip); });
    return clips;
  }

  /// Starts each clip in view, and sends the view away once it has played that share of its run.
  void CutShort(const std::vector<OnceClip>& clips, std::size_t moment) {
    for (const OnceClip& clip : clips) {
      if (!Look(clip)) continue;
      ClipPlayer* player = PlayerAt(clip.path);
      if (!player || !player->entity().activeInHierarchy()) continue;
      player->Rewind();
      player->Play();
      StepFor(_house.app, kMoments.at(moment) * clip.length);
      Leave(*player, moment % 2 == 0);
    }
  }

  /// What differs from the clip's end once the view is back at each.
  std::vector<std::string> BackInView(const std::vector<OnceClip>& clips, std::string_view when) {
    std::vector<std::string> faults;
    for (const OnceClip& clip : clips) {
      if (!Look(clip)) continue;
      if (ClipPlayer* player = PlayerAt(clip.path)) {
        if (std::string differs = Difference(clip.end, PoseOf(*player)); !differs.empty())
          faults.push_back(fmt::format("{} {}, back in view: {}", clip.path, when, differs));
      }
    }
    return faults;
  }

  /// What differs, once the house is saved and started again, from where the clips' parts stood before.
  std::vector<std::string> SavedAndStartedAgain(const std::vector<OnceClip>& clips, std::string_view when) {
    std::map<std::string, Pose> before;
    for (const OnceClip& clip : clips) {
      if (ClipPlayer* player = PlayerAt(clip.path)) before[clip.path] = PoseOf(*player);
    }
    _player.Do("restart");
    Enter();
    std::vector<std::string> faults;
    for (const OnceClip& clip : clips) {
      Look(clip);
      ClipPlayer* player = PlayerAt(clip.path);
      if (!player || !before.contains(clip.path)) continue;
      if (std::string differs = Difference(before[clip.path], PoseOf(*player)); !differs.empty())
        faults.push_back(fmt::format("{} {}, saved and started again: {}", clip.path, when, differs));
    }
    return faults;
  }

 private:
  void Enter() {
    _player.Do(fmt::format("enter {}", _storey));
    _player.Do("wait 2");
  }

  bool Look(const OnceClip& clip) {
    try {
      _player.Do("look " + clip.look);
    } catch (const Play::ScriptError&) {
      return false;
    }
    _player.Do("wait 0.3");
    return true;
  }

  /// Whether it plays in view and ends as it began, as a sway or a squash does, which is what a load shows of it;
  /// where so, that pose is its end.
  bool PlaysOutInView(OnceClip& clip) {
    if (!Look(clip)) return false;
    ClipPlayer* player = PlayerAt(clip.path);
    if (!player || !player->entity().activeInHierarchy()) return false;
    const Pose rest = PoseOf(*player);
    player->Rewind();
    player->Play();
    StepFor(_house.app, clip.length + 0.1f);
    clip.end = PoseOf(*player);
    return !player->isPlaying() && Difference(rest, clip.end).empty();
  }

  /// To a room of another storey, or else to the end of this one that lies further from the clip.
  void Leave(ClipPlayer& player, bool toAnotherStorey) {
    if (toAnotherStorey) {
      _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(_storey)));
      _player.Do("wait 2");
      return;
    }
    const float x = player.transform().position().x;
    const Floor& floor = WholeHouse::Floors().floor(_storey);
    const Floor::Borders& ends = floor.floorBorders();
    const bool isNearerLeft = std::abs(x - ends.leftEnd->position().x) < std::abs(x - ends.rightEnd->position().x);
    CameraController& camera = WholeHouse::Camera();
    using enum FloorPosition::Side;
    Spawn(camera.lifetime(), camera.SwitchFloor(floor, true, isNearerLeft ? Right : Left));
    _player.Do("wait 0.5");
  }

  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class PlayedOnceTest : public testing::TestWithParam<int> {};

TEST_P(PlayedOnceTest, AClipCutShortByTheViewLeavingShowsItsEndAndIsSavedSo) {
  const int storey = GetParam();
  WholeHouse::ErrorLog errors;
  PlayedOnce house(storey);
  const std::vector<OnceClip> clips = house.Clips();
  ASSERT_THAT(clips, testing::Not(testing::IsEmpty()));
  std::vector<std::string> faults;
  for (std::size_t moment = 0; moment < kMoments.size(); ++moment) {
    const std::string when = fmt::format("left at {:.0f} % of its run", 100 * kMoments.at(moment));
    house.CutShort(clips, moment);
    for (std::string& fault : house.BackInView(clips, when)) faults.push_back(std::move(fault));
    house.CutShort(clips, moment);
    for (std::string& fault : house.SavedAndStartedAgain(clips, when)) faults.push_back(std::move(fault));
  }
  EXPECT_THAT(faults, testing::IsEmpty()) << "storey " << storey;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStorey, PlayedOnceTest, testing::Range(0, kStoreys));

/// The ids of the things that a finger carries whose own entity plays a timeline once, as the wobble of a "not now",
/// where it moves what their record keeps: their turn and place.
std::vector<std::string> ThingsWithATimelineOfTheirOwn() {
  std::vector<std::string> ids;
  for (const ObjectInit* object : WholeHouse::AllObjects()) {
    if (!object->HasProperty<IDraggable>() || object->maybeSpecialLocationRx().value()) continue;
    for (const SwayTweenManagerV2* sway : object->entity().GetComponents<SwayTweenManagerV2>()) {
      if (!sway->looping().isForever() && !sway->isPlaying()) {
        ids.push_back(object->GetObjectId().text());
        break;
      }
    }
  }
  return ids;
}

// Each of them saved at a moment of its timeline, and started again: it stands as the timeline leaves it.
TEST(PlayedOnceTest, AThingSavedAsItsOwnTimelinePlaysLoadsWhereTheTimelineEnds) {
  struct Rest {
    Vector3 position;
    float angle;
  };
  WholeHouse::ErrorLog errors;
  WholeHouse::StartedApp house;
  house.player.Do("enter 0");
  house.player.Do("wait 2");
  std::vector<std::string> faults;
  for (const float seconds : {0.05f, 0.15f, 0.3f}) {
    const std::vector<std::string> ids = ThingsWithATimelineOfTheirOwn();
    ASSERT_THAT(ids, testing::Not(testing::IsEmpty()));
    std::map<std::string, Rest> rests;
    for (const std::string& id : ids) {
      ObjectInit& thing = Deref(WholeHouse::ById(id));
      rests[id] = {thing.position(), thing.transform().angle()};
      // As a tap's action plays it.
      for (SwayTweenManagerV2* sway : thing.entity().GetComponents<SwayTweenManagerV2>()) sway->manager().play(true);
    }
    StepFor(house.app, seconds);
    house.player.Do("restart");
    house.player.Do("enter 0");
    house.player.Do("wait 2");
    for (const auto& [id, rest] : rests) {
      const ObjectInit* thing = WholeHouse::ById(id);
      if (!thing) continue;
      const float angle = thing->transform().angle();
      if (glm::distance(thing->position(), rest.position) > kSlack || DegreesApart(angle, rest.angle) > 10 * kSlack) {
        faults.push_back(
            fmt::format("{} saved {:.2f} s into its timeline: at {:.2f},{:.2f} turned {:.1f} in place of "
                        "{:.2f},{:.2f} turned {:.1f}",
                        id, seconds, thing->position().x, thing->position().y, angle, rest.position.x, rest.position.y,
                        rest.angle));
      }
    }
  }
  EXPECT_THAT(faults, testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

}  // namespace
}  // namespace Vozira
