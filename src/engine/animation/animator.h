#pragma once

#include <memory>
#include <ranges>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animation_driver.h"
#include "engine/animation/animator_controller.h"

namespace Engine {

class Animator;

/// Code that a state carries in its "behaviours". Each animator has its own instances, for as long as it lives.
/// Register kinds with `types.Add<StateBehaviour, Kind>()`. A state is left as soon as the fade to the next begins.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;

  virtual void Describe(Fields&) {}
  virtual void OnStateEnter(Animator&) {}
  /// In every later frame in which the state is the current one.
  virtual void OnStateUpdate(Animator&) {}
  virtual void OnStateExit(Animator&) {}
};

/// Where one layer of an animator is.
struct AnimatorStateInfo {
  std::string_view name;
  float length = 0;          ///< Of its clip, in seconds.
  float normalizedTime = 0;  ///< Grows beyond 1 while it loops.
};

/// Runs the state machines of a controller and poses its entity with them. It sleeps while the pose cannot change.
///
/// Every call works while it is switched off too. Disabling it pauses it. Deactivating its entity takes it back to its
/// first states and initial parameters, unless it keeps its state.
class Animator final : public AnimationDriver {
 public:
  static constexpr int kEveryLayer = -1;

  explicit Animator(AssetRef<AnimatorController> controller = nullptr);

  /// In the controller's order.
  std::span<const AnimatorParameter> parameters() const { return _controller->parameters(); }
  /// Null when there is none of that name.
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // With a name that is no parameter of that type, these log a warning, change nothing and read 0.

  void SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
  void SetInt(std::string_view name, int value) { Set(name, AnimatorParameterType::Int, static_cast<float>(value)); }
  void SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value); }
  /// It stays set until a transition uses it.
  void SetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 1); }
  void ResetTrigger(std::string_view name) { Set(name, AnimatorParameterType::Trigger, 0); }
  float GetFloat(std::string_view name) const { return Get(name, AnimatorParameterType::Float); }
  int GetInt(std::string_view name) const { return static_cast<int>(Get(name, AnimatorParameterType::Int)); }
  bool GetBool(std::string_view name) const { return Get(name, AnimatorParameterType::Bool) != 0; }

  /// -1 when there is none of that name. The calls that take an index throw for one that is no layer.
  int LayerIndex(std::string_view name) const { return IndexOfName(_controller->layers(), name); }
  float layerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo currentState(int layer = 0) const;
  /// Enters a state without a fade. Throws when the layer has none of that name.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  /// Moves within the current state, without entering it anew.
  void SetNormalizedTime(float normalizedTime, int layer = kEveryLayer);
  /// Plays on and shows the pose at once. With 0 seconds it still takes the transitions that are open.
  void Update(float seconds);
  /// Takes the layer's open transitions and ends its fades at once, and shows the pose: for a restore, which shows
  /// where the animator would be after the fades.
  void SkipFades(int layer);
  /// Shows the current state at that time and holds it there by disabling the animator.
  void FreezeAt(float normalizedTime, int layer = 0);

  float speed() const { return _speed; }
  void SetSpeed(float speed);
  void SetKeepsStateWhileInactive(bool keeps) { _keepsState = keeps; }

  /// Those of all states, in the controller's order.
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> found;
    for (const Layer& layer : _layers) {
      for (const auto& behaviour : layer.behaviours | std::views::join) {
        if (T* match = dynamic_cast<T*>(behaviour.get())) found.push_back(match);
      }
    }
    return found;
  }

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void OnEnable() override { Wake(); }
  void OnDisable() override;
  void OnFieldsChanged() override { Wake(); }

 private:
  using Behaviours = std::vector<std::unique_ptr<StateBehaviour>>;
  using Hook = void (StateBehaviour::*)(Animator&);

  /// A state that is seen: the current one, or one that fades out.
  struct Visit {
    const AnimatorState* state;
    double time = 0;  ///< Normalized.
    double previousTime = 0;
    float weight = 0;
  };

  /// The run state of one of the controller's layers.
  struct Layer {
    const AnimatorLayer* data;
    std::vector<Behaviours> behaviours;  ///< For each state.
    float weight = 0;
    std::vector<Visit> visits;  ///< The last is the current one.
    float fadeSecondsLeft = 0;
    bool hasEntered = false;  ///< The behaviours of the current state have been told.
  };

  bool Advance(float seconds) override;
  void Build();
  void Reset();

  int IndexOfParameter(std::string_view name, AnimatorParameterType type) const;
  void Set(std::string_view name, AnimatorParameterType type, float value);
  float Get(std::string_view name, AnimatorParameterType type) const;
  float ValueOr(const AnimatorName& parameter, float fallback) const;

  void AdvanceLayer(Layer& layer, float seconds);
  void AdvanceVisit(Visit& visit, float seconds);
  bool IsOpen(const AnimatorTransition& transition, const Layer& layer) const;
  bool IsTrigger(const AnimatorCondition& condition) const;
  void Enter(Layer& layer, int state, float fadeSeconds);
  static const Behaviours& BehavioursOf(const Layer& layer);
  void Tell(const Layer& layer, Hook hook);
  void RunDueHooks();
  bool IsSettled(const Layer& layer) const;

  /// The share of each of the state's motions. It lasts until the next call.
  std::span<const float> MotionWeights(const AnimatorState& state) const;
  float LengthOf(const AnimatorState& state) const;
  float SpeedOf(const AnimatorState& state) const { return state.speed * ValueOr(state.speedParameter, 1); }
  void ShowPose();

  AssetRef<AnimatorController> _controller;
  float _speed = 1;
  bool _keepsState = false;

  std::vector<float> _values;  ///< Of the parameters, whatever their types.
  std::vector<Layer> _layers;
  std::vector<int> _usedTriggers;
  std::vector<std::pair<StateBehaviour*, Hook>> _dueHooks;
  std::size_t _nextHook = 0;
  mutable std::vector<float> _motionWeights;
};

}  // namespace Engine
