#pragma once

#include "engine/async/waits.h"
#include "engine/scene/game_time.h"
#include "game/actions/triggered_actions.h"
#include "game/states/kinds/state_bases.h"

namespace Vozira {

/// A value to reach, and what runs on the way.
template <class Value>
struct OverTimeData {
  void Describe(Fields& fields) {
    fields.Add("_target", target);
    fields.Add("_speed", speed);
    fields.Add("_delayBeforeStart", delayBeforeStart).Must(IsNotNegative, "not be negative");
    fields.Add("_actionsOnStart", actionsOnStart);
    fields.Add("_actionsOnCancel", actionsOnCancel);
    fields.Add("_actionsOnFinish", actionsOnFinish);
  }

  void Initialize(const ObjectInit& object) const {
    for (const auto* list : {&actionsOnCancel, &actionsOnFinish, &actionsOnStart}) list->Initialize(object);
  }

  static bool IsNotNegative(Duration time) { return time >= Duration(); }

  Value target{};
  float speed = 0.3f;         ///< Units in a second.
  Duration delayBeforeStart;  ///< Only a fill waits.
  TriggeredActionsWithTarget actionsOnStart;
  /// Whenever the movement stops, whether it has arrived or not.
  TriggeredActionsWithTarget actionsOnCancel;
  TriggeredActionsWithTarget actionsOnFinish;
};

/// A state that moves N numbers towards the chosen ones at a steady speed, and saves how far they have got. An
/// immediate selection moves nothing: the saved value comes after it.
template <int N, class Data>
class OverTimeState : public ObjectState<Data>, public ICustomValidation {
 public:
  using Value = VectorN<N>;

  /// `keys` has a letter for each number of the record.
  explicit OverTimeState(std::string_view keys) : _keys(keys) {}

  void Describe(Fields& fields) override {
    ObjectState<Data>::Describe(fields);
    fields.Add("_mustChangeBackToDefault", _mustChangeBackToDefault);
  }

  std::vector<CustomError> Validate() const override {
    if (!hasFixedTargets() || IsAtDefault()) return {};
    return {{"The default target is never saved, so it must be the value that the object starts with."}};
  }

  void Initialize(ObjectInit& object) final {
    _object = object;
    this->ForEachData([&object](const Data& data) { data.Initialize(object); });
  }

  Option<StateRecord> CreateRecord() const final {
    if (IsAtDefault()) return None;
    StateRecord record;
    for (int i = 0; i < N; ++i) record.components[_keys[i]] = value()[i];
    return record;
  }

  void ApplyStateFromSave(const StateRecord& record, const StateContext&) final {
    Value saved;
    for (int i = 0; i < N; ++i) {
      if (!record.components.contains(_keys[i])) return;
      saved[i] = record.components.at(_keys[i]);
    }
    SetValue(saved);
  }

 protected:
  virtual Value value() const = 0;
  virtual void SetValue(Value value) const = 0;
  virtual Value TargetOf(const Data& data) const = 0;
  /// False when they depend on something that is known only in play.
  virtual bool hasFixedTargets() const { return true; }

  /// One change from `Begin` to `Arrive`. Unless overridden, each number moves by itself, and arrival is noticed in the
  /// frame after the last step.
  virtual Task<> Change(const Data* data, Value target) {
    if (!Begin(*data)) co_return;
    for (Value now = value(); now != target; now = value()) {
      for (int i = 0; i < N; ++i) now[i] = MoveTowards(now[i], target[i], data->speed * Time::deltaTime());
      SetValue(now);
      co_await WaitForNextFrame();
    }
    Arrive(*data, false);
  }

  /// False when the start list has led to a newer selection.
  bool Begin(const Data& data) {
    const int selection = _selectionCount;
    _runningData = &data;
    Run(data.actionsOnStart, false);
    return selection == _selectionCount;
  }

  void Arrive(const Data& data, bool isImmediate) {
    _runningData = nullptr;
    Run(data.actionsOnCancel, isImmediate);
    Run(data.actionsOnFinish, isImmediate);
  }

  void Run(const TriggeredActionsWithTarget& actions, bool isImmediate) const {
    actions.Start(_object->transform(), _object->commonArgs(), {.isImmediate = isImmediate});
  }

  bool IsAt(Value target) const {
    return std::ranges::all_of(std::views::iota(0, N), [&](int i) { return Approximately(value()[i], target[i]); });
  }

 private:
  bool IsAtDefault() const { return Approximately(value(), TargetOf(this->defaultState())); }

  void Select(const Data& data, Option<int> pairIndex, const StateContext& context) final {
    const int selection = ++_selectionCount;
    _change.Cancel();
    if (const Data* interrupted = std::exchange(_runningData, nullptr)) {
      Run(interrupted->actionsOnCancel, context.isImmediately);
    }
    if (selection == _selectionCount && (pairIndex || _mustChangeBackToDefault)) SetStateEnabled(data, context);
  }

  void SetStateEnabled(const Data& data, const StateContext& context) final {
    const Value target = TargetOf(data);
    if (IsAt(target)) return;
    if (context.isImmediately) {
      Run(data.actionsOnStart, true);
      if (IsAt(target)) Arrive(data, true);
      return;
    }
    const int selection = _selectionCount;
    Task<> change = Change(&data, target);
    if (selection == _selectionCount) _change.Start(_object->lifetime(), std::move(change));
  }

  std::string_view _keys;
  bool _mustChangeBackToDefault = true;

  Handle<ObjectInit> _object;
  const Data* _runningData = nullptr;  ///< Between `Begin` and `Arrive`.
  int _selectionCount = 0;             ///< An action may lead to a newer selection, which then wins.
  TaskSlot _change;
};

}  // namespace Vozira
