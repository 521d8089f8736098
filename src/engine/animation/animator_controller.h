#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"
#include "engine/animation/animation_clip.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A value through which the game steers an animator.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float initial = 0;
};

/// The name of a parameter or a state, and its index once the whole controller has been read.
struct AnimatorName {
  explicit operator bool() const { return !text.empty(); }

  std::string text;
  int index = -1;
};

/// What a layer shows for a while: nothing, one clip, or a blend of clips.
struct AnimatorState {
  /// A clip, and the parameter values at which it alone is seen.
  struct Motion {
    void Describe(Fields& fields);

    AssetRef<AnimationClip> clip;
    Vector2 at{0, 0};
  };

  void Describe(Fields& fields);
  bool loops() const;

  std::string name;
  std::vector<Motion> motions;
  std::vector<Vector2> places;  ///< The `at` of each motion.
  AnimatorName blendX;
  AnimatorName blendY;
  float speed = 1;
  AnimatorName speedParameter;  ///< Multiplies the speed.
  AnimatorName timeParameter;   ///< Gives the normalized time in place of the clock.
  StoredValue behaviours;       ///< Each animator builds its own.
};

/// A test of one parameter: "Open", "!Open", "Step == 2", "Step != 2", "Speed > 0.5" or "Speed < 0.5".
struct AnimatorCondition {
  enum class Test { Equal, NotEqual, Greater, Less };

  bool Holds(float value) const;

  AnimatorName parameter;
  Test test = Test::NotEqual;
  float threshold = 0;
};

/// A way from one state of a layer to another.
struct AnimatorTransition {
  void Describe(Fields& fields);

  AnimatorName from;  ///< Without it, any other state; and the same one too if a trigger is among the conditions.
  AnimatorName to;
  std::vector<AnimatorCondition> conditions;
  Option<float> exitTime;  ///< The normalized time that it waits for. The end, if it has no conditions.
  float seconds = 0;       ///< Of the cross-fade.
};

/// A state machine. It starts in its first state, and takes the first transition that is open, one in a frame.
struct AnimatorLayer {
  void Describe(Fields& fields);

  std::string name;
  float weight = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
};

/// The parameters and state machines of an animator.
///
///     {"type": "AnimatorController", "parameters": {"Wave": "Trigger", "Lean": "Float", "Pace": ["Float", 1]},
///      "states": {"Idle": "clips/idle", "Wave": {"clip": "clips/wave", "speedParameter": "Pace"}},
///      "transitions": [{"to": "Wave", "when": "Wave", "duration": 0.1}, {"from": "Wave", "to": "Idle"}],
///      "layers": {"Leaning": {"states": {"Lean": {"blendX": "Lean", "blend": [
///          {"at": [-1], "clip": "clips/left"}, {"at": [1], "clip": "clips/right"}]}}}}}
///
/// Its own states make layer 0, "Base". The other layers cover it in their order, and start with a weight of 0.
class AnimatorController final : public Asset {
 public:
  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorLayer>& layers() const { return _layers; }

  void Describe(Fields& fields) override;

 private:
  void ResolveNames(AnimatorLayer& layer, const Fields& fields) const;

  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorLayer> _layers;
};

/// The index of the first of the parameters, layers or states that has the name; -1 when none has.
template <class Named>
int IndexOfName(const std::vector<Named>& list, std::string_view name) {
  const auto found = std::ranges::find(list, name, &Named::name);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace Engine
