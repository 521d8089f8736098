// What a thing of the house does over and over while it is on, lit or playing, as the moon lamp swings once it is lit,
// a doll's face blinks, or a tune's picture dances: with the view gone to the far end of the storey, where culling
// switches the thing off, or to another storey, and back, it runs again as it did; and the house saved and started
// again runs what each thing's state asks for. In every storey.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "game/states/music_speaker.h"
#include "game/states/toggle_clickable.h"
#include "game/world/floor_position.h"
#include "toolkit/clips/clip_players.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;

/// A loop of a clip or a tween that plays, or an animator that something has set going.
struct Motion {
  std::string path;  ///< Of the entity that runs it.
  std::string look;  ///< What the view turns to, to see it.
  /// Started by the sweep itself, as an action would, or by a speaker, which every load starts silent: no save asks for
  /// it again.
  bool isForgotten = false;
  std::map<std::string, float> parameters;  ///< Of an animator, those that differ from where it starts.
  bool isTween = false;
};

bool PlaysALoop(ClipPlayer& player) {
  return player.isPlaying() && std::ranges::any_of(player.states(), [](const ClipState& state) {
           return state.isPlaying() && state.clip()->loops();
         });
}

/// The parameters of an animator that are not at their first value.
std::map<std::string, float> SetParameters(const Animator& animator) {
  std::map<std::string, float> set;
  for (const AnimatorParameter& parameter : animator.parameters()) {
    float value = 0;
    switch (parameter.type) {
      case AnimatorParameterType::Float: value = animator.GetFloat(parameter.name); break;
      case AnimatorParameterType::Int: value = static_cast<float>(animator.GetInt(parameter.name)); break;
      case AnimatorParameterType::Bool: value = animator.GetBool(parameter.name) ? 1.f : 0.f; break;
      case AnimatorParameterType::Trigger: continue;
    }
    if (value != parameter.initial) set[parameter.name] = value;
  }
  return set;
}

Entity* EntityAt(const std::string& path) {
  for (Entity* entity : Play::AllEntities()) {
    if (entity->path() == path) return entity;
  }
  return nullptr;
}

std::string LookFor(const Entity& entity) {
  const auto* holder = entity.GetComponentInParent<InteractableObjectHolder>();
  return Play::SteadyTargetName(holder ? holder->entity() : entity);
}

class KeptGoing {
 public:
  explicit KeptGoing(int storey) : _storey(storey) {
    _player.StartApp();
    Enter();
  }

  /// Lights, opens or starts every thing of the storey that a tap switches on or sets playing, as a child does, and
  /// each loop of the storey that an action or a zone starts, as the action does, each in view: what runs then.
  std::vector<Motion> StartAll() {
    std::map<std::string, Motion> running;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      const auto* toggle = dynamic_cast<const ToggleClickable*>(object->GetProperty<IClickable>());
      // A speaker that a tap sets playing its first tune.
      const bool isSwitchedOn = toggle ? !toggle->isOn() : object->HasProperty<MusicSpeaker>();
      if (!isSwitchedOn || !IsOnTheStorey(object->entity())) continue;
      const std::string name = Play::SteadyTargetName(object->entity());
      try {
        _player.Do("look " + name);
        _player.Do("wait 0.3");
        _player.Do(fmt::format("tap {}@seen", name));
        _player.Do("wait 0.5");
      } catch (const Play::ScriptError&) {
        // One that no finger reaches now is left as it is.
        continue;
      }
      NoteRunning(object->entity(), !toggle, running);
    }
    for (Entity* entity : Play::AllEntities()) {
      auto* player = entity->GetComponent<ClipPlayer>();
      if (!player || player->states().empty() || player->playsOnEnable() || !IsOnTheStorey(*entity) ||
          running.contains(entity->path()) || !player->defaultState().clip()->loops()) {
        continue;
      }
      // Those that another player drives start as it says.
      if (entity->GetComponent<Quillkit::OptiTwoStateAnimation>() ||
          entity->GetComponent<Quillkit::OptiMomentFactorAnimation>() ||
          entity->GetComponent<Quillkit::OptiListAnimation>()) {
        continue;
      }
      try {
        _player.Do("look " + LookFor(*entity));
      } catch (const Play::ScriptError&) {
        continue;
      }
      _player.Do("wait 0.3");
      if (!entity->activeInHierarchy()) continue;
      // One that plays already, as a doll's face, plays a loop of its own.
      const bool isStartedByHand = !PlaysALoop(*player);
      if (isStartedByHand) {
        player->Rewind();
        player->Play();
        _player.Do("wait 0.3");
      }
      NoteRunning(*entity, isStartedByHand, running);
    }
    std::vector<Motion> motions;
    for (auto& [path, motion] : running) motions.push_back(std::move(motion));
    return motions;
  }

  /// What of them does not run as it did once the view is back.
  std::vector<std::string> Stopped(const std::vector<Motion>& motions, std::string_view when) {
    std::vector<std::string> faults;
    for (const Motion& motion : motions) {
      try {
        _player.Do("look " + motion.look);
      } catch (const Play::ScriptError&) {
        continue;
      }
      _player.Do("wait 0.4");
      if (std::string fault = Fault(motion); !fault.empty()) faults.push_back(fmt::format("{} {}", fault, when));
    }
    return faults;
  }

  /// To either end of the storey in turn, so that culling switches off what each leaves behind.
  void ToBothEnds() {
    const Floor& floor = WholeHouse::Floors().floor(_storey);
    CameraController& camera = WholeHouse::Camera();
    for (const auto side : {FloorPosition::Side::Left, FloorPosition::Side::Right}) {
      Spawn(camera.lifetime(), camera.SwitchFloor(floor, true, side));
      _player.Do("wait 1");
    }
  }

  void ToAnotherStorey() {
    _player.Do(fmt::format("look {}", WholeHouse::kRoomOnAnotherStorey.at(_storey)));
    _player.Do("wait 2");
  }

  void SavedAndStartedAgain() {
    _player.Do("restart");
    Enter();
  }

 private:
  void Enter() {
    _player.Do(fmt::format("enter {}", _storey));
    _player.Do("wait 2");
  }

  bool IsOnTheStorey(const Entity& entity) const { return WholeHouse::Floors().StoreyOf(entity) == _storey; }

  /// What runs now in it and its parts.
  void NoteRunning(Entity& root, bool isForgotten, std::map<std::string, Motion>& running) const {
    for (ClipPlayer* player : root.GetComponentsInChildren<ClipPlayer>()) {
      if (PlaysALoop(*player)) {
        const std::string path = player->entity().path();
        running.try_emplace(path, Motion{path, LookFor(root), isForgotten});
      }
    }
    for (SwayTweenManagerV2* sway : root.GetComponentsInChildren<SwayTweenManagerV2>()) {
      if (sway->isPlaying() && sway->looping().isForever()) {
        const std::string path = sway->entity().path();
        running.try_emplace(path + ":Tween", Motion{path, LookFor(root), isForgotten, {}, true});
      }
    }
    for (Animator* animator : root.GetComponentsInChildren<Animator>()) {
      if (!animator->isActiveAndEnabled()) continue;
      if (std::map<std::string, float> set = SetParameters(*animator); !set.empty()) {
        const std::string path = animator->entity().path();
        running.try_emplace(path + ":Animator", Motion{path, LookFor(root), isForgotten, std::move(set)});
      }
    }
  }

  static std::string Fault(const Motion& motion) {
    Entity* entity = EntityAt(motion.path);
    if (!entity) return "";
    if (motion.isTween) {
      const auto* sway = entity->GetComponent<SwayTweenManagerV2>();
      return sway && !sway->isPlaying() ? fmt::format("{}: its tween has stopped", motion.path) : "";
    }
    if (motion.parameters.empty()) {
      auto* player = entity->GetComponent<ClipPlayer>();
      if (player && !PlaysALoop(*player)) return fmt::format("{}: its loop has stopped", motion.path);
      return "";
    }
    const auto* animator = entity->GetComponent<Animator>();
    if (!animator) return "";
    const std::map<std::string, float> now = SetParameters(*animator);
    if (now == motion.parameters) return "";
    return fmt::format("{}: its animator has {} in place of {}", motion.path, fmt::join(now, ", "),
                       fmt::join(motion.parameters, ", "));
  }

  int _storey;
  WholeHouse::PlayedApp _house;
  Play::Player& _player = _house.player;
};

class KeptGoingTest : public testing::TestWithParam<int> {};

TEST_P(KeptGoingTest, WhatRunsWhileAThingIsOnRunsAgainOnceTheViewIsBack) {
  const int storey = GetParam();
  WholeHouse::ErrorLog errors;
  KeptGoing house(storey);
  const std::vector<Motion> motions = house.StartAll();
  ASSERT_THAT(motions, testing::Not(testing::IsEmpty()));
  std::vector<std::string> faults;
  house.ToBothEnds();
  for (std::string& fault : house.Stopped(motions, "after the view went to the ends of the storey")) {
    faults.push_back(std::move(fault));
  }
  house.ToAnotherStorey();
  for (std::string& fault : house.Stopped(motions, "after a visit to another storey"))
    faults.push_back(std::move(fault));
  house.SavedAndStartedAgain();
  std::vector<Motion> kept;
  std::ranges::copy_if(motions, std::back_inserter(kept), [](const Motion& motion) { return !motion.isForgotten; });
  for (std::string& fault : house.Stopped(kept, "once saved and started again")) faults.push_back(std::move(fault));
  EXPECT_THAT(faults, testing::IsEmpty()) << "storey " << storey << ", of " << motions.size();
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryStorey, KeptGoingTest, testing::Range(0, kStoreys));

}  // namespace
}  // namespace Vozira
