/*
 * Reads a controller from content and links its parts by index. The readers turn short forms, such
 * as a bare clip path for a state or a text for a condition, into full structures, and take the
 * names of parameters, states and layers from their keys. References are first read as text. Once
 * all lists are complete, ResolveNames looks up the indices, which an animator then uses in place
 * of the names.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/content/fields.h"

namespace Engine {
namespace {

using Test = AnimatorCondition::Test;

// The spaces belong to the sign: "Step==2" matches none of these and is taken whole as a
// parameter's name.
constexpr std::pair<std::string_view, Test> kTestSigns[] = {
    {" == ", Test::Equal}, {" != ", Test::NotEqual}, {" > ", Test::Greater}, {" < ", Test::Less}};

/// One condition or a list of them.
struct ConditionList {
  // A reference, so that reading fills the transition's own list. Being a type of its own selects
  // the reader that also takes a single text.
  std::vector<AnimatorCondition>& conditions;
};

std::string NameOf(const FieldValue& value) {
  if (value.key().empty()) value.Fail("expected it under a name, not in a list");
  return std::string(value.key());
}

}  // namespace

template <>
struct FieldReader<AnimatorName> {
  static void Read(const FieldValue& value, AnimatorName& target) { value.Read(target.text); }
};

template <>
struct FieldReader<AnimatorParameter> {
  static void Read(const FieldValue& value, AnimatorParameter& target) {
    target.name = NameOf(value);
    if (!value.isList()) return value.Read(target.type);
    if (value.size() != 2) value.Fail("expected a type, or [type, initial value]");
    value[0].Read(target.type);
    // An initial true or false becomes 1 or 0, as values of every type are held as floats.
    target.initial = value[1].isBool() ? value[1].AsBool() : value[1].AsFloat();
  }
};

template <>
struct FieldReader<AnimatorCondition> {
  static void Read(const FieldValue& value, AnimatorCondition& target) {
    const std::string_view text = value.AsText();
    for (const auto& [sign, test] : kTestSigns) {
      const std::size_t place = text.find(sign);
      if (place == text.npos) continue;
      target = {{std::string(text.substr(0, place))}, test};
      // In "Speed > 0.5" the sign is at 5 and 3 long, so the number starts at 8. It has to reach
      // the end of the text.
      const auto [end, error] = std::from_chars(text.data() + place + sign.size(), text.end(), target.threshold);
      if (error != std::errc() || end != text.end()) value.Fail("expected a number at the end");
      return;
    }
    const bool isNegated = text.starts_with('!');
    // The threshold stays 0: "Open" holds for anything but 0, "!Open" only for 0.
    target = {{std::string(text.substr(isNegated))}, isNegated ? Test::Equal : Test::NotEqual};
    if (!target.parameter) value.Fail("expected a parameter");
  }
};

template <>
struct FieldReader<ConditionList> {
  static void Read(const FieldValue& value, ConditionList& list) {
    value.isText() ? value.Read(list.conditions.emplace_back()) : value.Read(list.conditions);
  }
};

/// Its fields, or just the path of its clip.
template <>
struct FieldReader<AnimatorState> {
  static void Read(const FieldValue& value, AnimatorState& target) {
    target.name = NameOf(value);
    value.isText() ? value.Read(target.motions.emplace_back().clip) : LoadFields(value, target);
    // Has to follow the loading of the motions, since Animator::MotionWeights pairs the two lists
    // by position.
    for (const AnimatorState::Motion& motion : target.motions) target.places.push_back(motion.at);
  }
};

template <>
struct FieldReader<AnimatorLayer> {
  static void Read(const FieldValue& value, AnimatorLayer& target) {
    target.name = NameOf(value);
    LoadFields(value, target);
  }
};

void AnimatorState::Motion::Describe(Fields& fields) {
  fields.Add("clip", clip).Required();
  fields.Add("at", at).Required();
}

void AnimatorState::Describe(Fields& fields) {
  // Only a local: a single clip ends up as a blend of one motion, so playing needs no case of its
  // own for it.
  AssetRef<AnimationClip> clip;
  fields.Add("clip", clip);
  fields.Add("blend", motions);
  fields.Add("blendX", blendX);
  fields.Add("blendY", blendY);
  fields.Add("speed", speed);
  fields.Add("speedParameter", speedParameter);
  fields.Add("timeParameter", timeParameter);
  fields.Add("behaviours", behaviours);
  if (!motions.empty() && (clip || !blendX)) fields.Complain("blend", "needs `blendX`, and takes the place of `clip`");
  if (clip) motions = {{clip}};
}

bool AnimatorState::loops() const {
  // One looping clip makes the whole blend loop.
  return std::ranges::any_of(motions, [](const Motion& motion) { return motion.clip->loops(); });
}

bool AnimatorCondition::Holds(float value) const {
  switch (test) {
    case Test::Equal: return value == threshold;
    case Test::NotEqual: return value != threshold;
    case Test::Greater: return value > threshold;
    case Test::Less: return value < threshold;
  }
  throw ExhaustiveMatchError(test);
}

void AnimatorTransition::Describe(Fields& fields) {
  ConditionList when{conditions};
  fields.Add("from", from);
  fields.Add("to", to).Required();
  fields.Add("when", when);
  fields.Add("exitTime", exitTime);
  fields.Add("duration", seconds);
  // With neither conditions nor an exit time it would be open at once, so it waits for the
  // normalized time 1.
  if (fields.isLoading() && conditions.empty() && !exitTime) exitTime = 1.f;
}

void AnimatorLayer::Describe(Fields& fields) {
  fields.Add("weight", weight);
  fields.Add("states", states).NonEmpty();
  fields.Add("transitions", transitions);
}

void AnimatorController::Describe(Fields& fields) {
  // The controller's own fields are read as a layer, whose weight is 1 unless content gives
  // another.
  AnimatorLayer base{.name = "Base", .weight = 1};
  base.Describe(fields);
  fields.Add("parameters", _parameters);
  fields.Add("layers", _layers);
  if (!fields.isLoading()) return;
  // Goes in front once "layers" has been read, which makes it layer 0. Names come last, as they
  // need the finished parameters and states.
  _layers.insert(_layers.begin(), std::move(base));
  for (AnimatorLayer& layer : _layers) ResolveNames(layer, fields);
}

void AnimatorController::ResolveNames(AnimatorLayer& layer, const Fields& fields) const {
  const auto resolve = [&](AnimatorName& name, const auto& list, std::string_view kind) {
    // An empty name gets -1 without a complaint, since `from` or `blendY` may be left out. The
    // index is a position, so the lists must keep their order from here on.
    name.index = IndexOfName(list, name.text);
    if (name && name.index < 0) fields.Complain(name.text, fmt::format("in layer `{}` is no {}", layer.name, kind));
  };
  for (AnimatorState& state : layer.states) {
    for (AnimatorName* name : {&state.blendX, &state.blendY, &state.speedParameter, &state.timeParameter}) {
      resolve(*name, _parameters, "parameter");
    }
  }
  for (AnimatorTransition& transition : layer.transitions) {
    resolve(transition.from, layer.states, "state");
    resolve(transition.to, layer.states, "state");
    for (AnimatorCondition& condition : transition.conditions) resolve(condition.parameter, _parameters, "parameter");
  }
}

}  // namespace Engine
