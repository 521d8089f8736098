/*
 * Plays the layers of a controller. Each layer has a list of visits: the last is the current
 * state, the others fade out. An update advances the times, gathers events and takes at most one
 * transition per layer; then it uses up the triggers, runs the queued behaviour hooks, mixes the
 * pose and sends the events, in that order. Changes to parameters, layer weights, speed or time
 * call Wake, because a settled animator gets no more turns.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "engine/animation/blend_weights.h"
#include "engine/content/fields.h"

namespace Engine {
namespace {

/// Whether a state has got to a normalized time. One that loops gets there anew in each round.
bool HasReached(double exitTime, double previousTime, double time, bool loops) {
  if (time < exitTime) return false;
  // In a loop, the whole rounds since the exit time are compared. With an exit time of 0.5, going
  // from 1.4 to 1.6 gives 0 and 1, so it is reached; going from 1.6 to 1.9 gives 1 twice, so it is
  // not. One above 1 counts as reached from then on.
  return !loops || exitTime > 1 || std::floor(previousTime - exitTime) != std::floor(time - exitTime);
}

}  // namespace

Animator::Animator(AssetRef<AnimatorController> controller) : _controller(std::move(controller)) { Build(); }

void Animator::Describe(Fields& fields) {
  fields.Add("controller", _controller).Required();
  fields.Add("speed", _speed);
  fields.Add("keepState", _keepsState);
  if (fields.isLoading()) Build();
}

void Animator::Build() {
  // A controller that is written in place gets here even if it is faulty.
  const auto isEmpty = [](const AnimatorLayer& layer) { return layer.states.empty(); };
  // Reset takes the first state of each layer, so a layer without states must not get past here.
  if (!_controller || std::ranges::any_of(_controller->layers(), isEmpty)) return;
  _layers.clear();
  for (const AnimatorLayer& data : _controller->layers()) {
    Layer& layer = _layers.emplace_back(&data);
    for (const AnimatorState& state : data.states) {
      // A state without behaviours gets an empty list too, because BehavioursOf finds the list by
      // the state's index.
      auto& behaviours = layer.behaviours.emplace_back();
      if (!state.behaviours.empty()) state.behaviours.Read(behaviours);
      std::erase(behaviours, nullptr);
    }
  }
  Reset();
}

// Puts parameters, layer weights and visits back to the controller's start. It queues no hooks
// itself; clearing `hasEntered` lets AdvanceLayer tell the first state that it is entered.
void Animator::Reset() {
  _values.clear();
  for (const AnimatorParameter& parameter : parameters()) _values.push_back(parameter.initial);
  for (Layer& layer : _layers) {
    layer.weight = layer.data->weight;
    layer.visits = {{.state = &layer.data->states.front(), .weight = 1}};
    layer.fadeSecondsLeft = 0;
    layer.hasEntered = false;
  }
}

std::vector<CustomError> Animator::Validate() const {
  std::vector<CustomError> errors;
  for (const Layer& layer : _layers) {
    for (const AnimatorState& state : layer.data->states) {
      for (const AnimatorState::Motion& motion : state.motions) {
        if (motion.clip) std::ranges::move(PoseMixer::Check(entity(), *motion.clip), std::back_inserter(errors));
      }
    }
  }
  return errors;
}

void Animator::OnDisable() {
  if (_controller && !_keepsState && !entity().activeInHierarchy()) Reset();
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
  const int index = IndexOfName(_controller->parameters(), name);
  return index < 0 ? nullptr : &parameters()[index];
}

int Animator::IndexOfParameter(std::string_view name, AnimatorParameterType type) const {
  const int index = IndexOfName(_controller->parameters(), name);
  if (index >= 0 && parameters()[index].type == type) return index;
  Log::Warning(fmt::format("The animator of `{}` has no {} parameter `{}`.", entity().path(), EnumName(type), name));
  return -1;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, float value) {
  const int index = IndexOfParameter(name, type);
  // Writing the value that is already there does not wake a sleeping animator.
  if (index >= 0 && std::exchange(_values[index], value) != value) Wake();
}

float Animator::Get(std::string_view name, AnimatorParameterType type) const {
  const int index = IndexOfParameter(name, type);
  return index < 0 ? 0 : _values[index];
}

float Animator::ValueOr(const AnimatorName& parameter, float fallback) const {
  // A name that is given must have its index by now; one left empty yields the fallback.
  return parameter ? _values[parameter.index] : fallback;
}

float Animator::layerWeight(int layer) const { return At(_layers, layer).weight; }

void Animator::SetLayerWeight(int layer, float weight) {
  At(_layers, layer).weight = Clamp01(weight);
  Wake();
}

void Animator::SetSpeed(float speed) {
  _speed = speed;
  Wake();
}

AnimatorStateInfo Animator::currentState(int layer) const {
  const Visit& visit = At(_layers, layer).visits.back();
  return {visit.state->name, LengthOf(*visit.state), static_cast<float>(visit.time)};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Layer& machine = At(_layers, layer);
  const int index = IndexOfName(machine.data->states, state);
  if (index < 0) throw ArgumentError(fmt::format("The animator of `{}` has no state `{}`.", entity().path(), state));
  Enter(machine, index, 0);
  SetNormalizedTime(normalizedTime, layer);
}

void Animator::SetNormalizedTime(float normalizedTime, int layer) {
  for (Layer& each : layer == kEveryLayer ? std::span(_layers) : std::span(&At(_layers, layer), 1)) {
    // `previousTime` can stay as it is, since AdvanceVisit overwrites it with this time; so the
    // jump itself passes no events.
    each.visits.back().time = normalizedTime;
  }
  Wake();
}

void Animator::FreezeAt(float normalizedTime, int layer) {
  SetNormalizedTime(normalizedTime, layer);
  Update(0);
  SetEnabled(false);
}

bool Animator::Advance(float seconds) {
  Update(seconds);
  return !std::ranges::all_of(_layers, [this](const Layer& layer) { return IsSettled(layer); });
}

void Animator::Update(float seconds) {
  for (Layer& layer : _layers) AdvanceLayer(layer, seconds * _speed);
  // Only now, so that one trigger can move several layers.
  for (const int trigger : _usedTriggers) _values[trigger] = 0;
  _usedTriggers.clear();

  RunDueHooks();
  ShowPose();
  SendPassedEvents();
}

void Animator::SkipFades(int layer) {
  Layer& machine = At(_layers, layer);
  // A chain of open transitions is no longer than the states, even where their conditions go round in a circle.
  for (std::size_t step = 0; step < machine.data->states.size(); ++step) {
    const auto& transitions = machine.data->transitions;
    const auto open = std::ranges::find_if(transitions, [&](const auto& each) { return IsOpen(each, machine); });
    if (open == transitions.end()) break;
    for (const AnimatorCondition& condition : open->conditions) {
      // Cleared at once, unlike in Update, or the same trigger could open a transition in the next
      // step too.
      if (IsTrigger(condition)) _values[condition.parameter.index] = 0;
    }
    Enter(machine, open->to.index, 0);
  }
  machine.visits.erase(machine.visits.begin(), machine.visits.end() - 1);
  machine.visits.back().weight = 1;
  machine.fadeSecondsLeft = 0;

  RunDueHooks();
  ShowPose();
}

void Animator::AdvanceLayer(Layer& layer, float seconds) {
  const bool wasEntered = std::exchange(layer.hasEntered, true);
  if (!wasEntered) Tell(layer, &StateBehaviour::OnStateEnter);
  for (Visit& visit : layer.visits) AdvanceVisit(visit, seconds);

  const Visit& current = layer.visits.back();
  if (layer.weight > 0 && !current.state->motions.empty()) {
    // Only the heaviest clip of the current state gives events, in its own seconds: from 0.25 to
    // 0.5 of a 2-second clip is from 0.5 to 1 second.
    const std::span<const float> weights = MotionWeights(*current.state);
    const AnimationClip& heaviest = *current.state->motions[std::ranges::max_element(weights) - weights.begin()].clip;
    PassEvents(heaviest, current.previousTime * heaviest.length(), current.time * heaviest.length());
  }

  // A share of the time left keeps the fade linear: 0.1 seconds in steps of 0.025 take 1/4, then
  // 0.025 / 0.075 = 1/3 of the rest, so the weight goes to 0.25 and 0.5. Playing backwards fades
  // as well, hence the absolute value. A share of 1 ends the fade and drops the older visits.
  const float fadeShare = std::abs(seconds) < layer.fadeSecondsLeft ? std::abs(seconds) / layer.fadeSecondsLeft : 1;
  layer.fadeSecondsLeft -= std::abs(seconds);
  for (Visit& visit : layer.visits) visit.weight = Lerp(visit.weight, &visit == &current ? 1 : 0, fadeShare);
  if (fadeShare == 1) layer.visits.erase(layer.visits.begin(), layer.visits.end() - 1);

  const auto& transitions = layer.data->transitions;
  const auto open = std::ranges::find_if(transitions, [&](const auto& each) { return IsOpen(each, layer); });
  if (open == transitions.end()) {
    if (wasEntered) Tell(layer, &StateBehaviour::OnStateUpdate);
    return;
  }
  for (const AnimatorCondition& condition : open->conditions) {
    if (IsTrigger(condition)) _usedTriggers.push_back(condition.parameter.index);
  }
  Enter(layer, open->to.index, open->seconds);
}

void Animator::AdvanceVisit(Visit& visit, float seconds) {
  const AnimatorState& state = *visit.state;
  const float length = LengthOf(state);
  visit.previousTime = visit.time;
  if (state.timeParameter) {
    visit.time = ValueOr(state.timeParameter, 0);
  } else if (length > 0) {
    // With 0.1 seconds, a speed of 2 and a length of 0.5 seconds, the normalized time grows by
    // 0.4.
    visit.time += seconds * SpeedOf(state) / length;
  } else {
    // Without a length there is nothing to divide by, so each update ends a round, and an exit
    // time of 1 is reached in the first.
    visit.time = std::floor(visit.time) + 1;
  }
}

bool Animator::IsOpen(const AnimatorTransition& transition, const Layer& layer) const {
  const Visit& current = layer.visits.back();
  const auto& conditions = transition.conditions;
  const auto isCurrent = [&](const AnimatorName& state) { return &layer.data->states[state.index] == current.state; };
  const auto isTrigger = [this](const AnimatorCondition& condition) { return IsTrigger(condition); };
  const auto holds = [this](const AnimatorCondition& each) { return each.Holds(_values[each.parameter.index]); };

  // Without `from`, a transition into the current state needs a trigger, which gets used up. A
  // Bool that stays true would otherwise enter the state anew in each frame.
  const bool startsHere = transition.from ? isCurrent(transition.from)
                                          : !isCurrent(transition.to) || std::ranges::any_of(conditions, isTrigger);
  if (!startsHere || !std::ranges::all_of(conditions, holds)) return false;
  return !transition.exitTime ||
         HasReached(*transition.exitTime, current.previousTime, current.time, current.state->loops());
}

bool Animator::IsTrigger(const AnimatorCondition& condition) const {
  return parameters()[condition.parameter.index].type == AnimatorParameterType::Trigger;
}

void Animator::Enter(Layer& layer, int state, float fadeSeconds) {
  // Queued while the old visit is still the last, because Tell takes the behaviours of the last
  // one.
  if (layer.hasEntered) Tell(layer, &StateBehaviour::OnStateExit);
  if (fadeSeconds <= 0) layer.visits.clear();
  const AnimatorState& entered = layer.data->states[state];
  // Played backwards, a state starts at its end.
  const double start = ValueOr(entered.timeParameter, SpeedOf(entered) < 0 ? 1 : 0);
  // With a fade it starts at weight 0, and AdvanceLayer raises it. A state that is entered anew
  // can be in the list twice, each visit with its own time.
  layer.visits.push_back({.state = &entered, .time = start, .weight = layer.visits.empty() ? 1.f : 0.f});
  layer.fadeSecondsLeft = fadeSeconds;
  layer.hasEntered = true;
  Tell(layer, &StateBehaviour::OnStateEnter);
  Wake();
}

void Animator::Tell(const Layer& layer, Hook hook) {
  for (const auto& behaviour : BehavioursOf(layer)) _dueHooks.emplace_back(behaviour.get(), hook);
}

void Animator::RunDueHooks() {
  // A hook may call back into the animator, which then goes on with the same list.
  while (_nextHook < _dueHooks.size() && !lifetime().hasEnded()) {
    // The pair is copied and the index moved on before the call, since a hook may queue more hooks
    // through Play, or drain and clear the list through Update.
    const auto [behaviour, hook] = _dueHooks[_nextHook++];
    Log::Guard([&] { (behaviour->*hook)(*this); });
  }
  _dueHooks.clear();
  _nextHook = 0;
}

const Animator::Behaviours& Animator::BehavioursOf(const Layer& layer) {
  return layer.behaviours[layer.visits.back().state - layer.data->states.data()];
}

bool Animator::IsSettled(const Layer& layer) const {
  // A fade needs more frames, and behaviours are due an OnStateUpdate in each.
  if (layer.visits.size() > 1 || !BehavioursOf(layer).empty()) return false;
  const Visit& visit = layer.visits.back();
  const AnimatorState& state = *visit.state;
  const float speed = SpeedOf(state) * _speed;
  // Here the clock does not move the state, so a new pose takes a setter, and that calls Wake.
  if (speed == 0 || state.timeParameter) return true;
  if (state.loops()) return false;

  // A state that does not loop still has to run up to the latest exit time in its layer, which may
  // be 2.5.
  double end = 1;
  for (const AnimatorTransition& each : layer.data->transitions)
    end = std::max<double>(end, each.exitTime.GetOrElse(0));
  // Strictly past the end, because CollectEvents leaves out the events at `to`: one at the very
  // end comes only with the step beyond it.
  return speed > 0 ? visit.time > end : visit.time < 0 || LengthOf(state) == 0;
}

std::span<const float> Animator::MotionWeights(const AnimatorState& state) const {
  _motionWeights.resize(state.motions.size());
  BlendWeights(state.places, {ValueOr(state.blendX, 0), ValueOr(state.blendY, 0)}, _motionWeights);
  return _motionWeights;
}

float Animator::LengthOf(const AnimatorState& state) const {
  float length = 0;
  for (std::size_t i = 0; const float weight : MotionWeights(state))
    length += weight * state.motions[i++].clip->length();
  return length;
}

void Animator::ShowPose() {
  for (const Layer& layer : _layers) {
    if (layer.weight == 0) continue;
    for (const Visit& visit : layer.visits) {
      for (std::size_t i = 0; const float weight : MotionWeights(*visit.state)) {
        const AssetRef<AnimationClip>& clip = visit.state->motions[i++].clip;
        // All clips of a blend are sampled at the same normalized time, which keeps them in step:
        // at 0.5, one of 1 second is at 0.5 seconds and one of 0.6 at 0.3. The weights multiply,
        // as in 0.5 * 0.5 * 0.4 = 0.1.
        mixer().Add(entity(), clip, clip->TimeAfter(visit.time * clip->length()), layer.weight * visit.weight * weight);
      }
    }
    mixer().CloseLayer();
  }
  mixer().Apply();
}

}  // namespace Engine
