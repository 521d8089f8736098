// A field that gives a component visual states. Each element holds one value for each state:
//
//     "_states": {"_duration": 0.2, "_elements": [{"type": "LocalScale", "_target": "Knob", "_values": [1, 1.2]}]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/async/task.h"
#include "engine/scene/entity.h"

namespace Quillkit {

/// One thing that a toggle moves.
class IStateToggleElement {
 public:
  virtual ~IStateToggleElement() = default;

  virtual void Describe(Fields& fields) = 0;
  /// Takes what the target shows now as the start of a transition.
  virtual void RegisterTransitionStart() = 0;
  /// Shows that share of the way to a state's value. A missing value or target is logged and skipped.
  virtual void Update(float percentage, int toIndex) = 0;
};

/// Moves its elements to the values of a state, over `_duration` of game time or at once. States are indices here.
class StateToggleBase {
 public:
  StateToggleBase() = default;
  StateToggleBase(const StateToggleBase&) = delete;
  StateToggleBase& operator=(const StateToggleBase&) = delete;
  ~StateToggleBase() { StopTicker(); }

  void Describe(Fields& fields);
  float duration() const { return _duration; }

  /// Advances a running transition, and says whether it still runs. Only manual transitions need the call.
  bool Update();

 protected:
  // Going to the state that it is already at, or on the way to, changes nothing.
  void StartTransition(int index, const ITracker& tracker);
  bool StartManualTransition(int index);
  void ShowAtOnce(int index);

 private:
  Task<> Tick();
  void StopTicker();
  void UpdateNested(float percentage);

  float _duration = 0.1f;
  std::vector<std::unique_ptr<IStateToggleElement>> _elements;

  Option<int> _target;
  Option<float> _startedAt;  ///< Set while a transition runs.
  TaskSlot _ticker;
  Subscription _tickerTracking;
};

/// A toggle whose states are false and true, or the members of an enumeration: their numbers are the indices.
template <class T>
class StateToggle : public StateToggleBase {
 public:
  /// The transition stops where it is when the tracker is disposed.
  void DoTransition(T target, const ITracker& tracker) { StartTransition(static_cast<int>(target), tracker); }
  void DoTransitionManualUpdate(T target) { StartManualTransition(static_cast<int>(target)); }
  void SetInstant(T target) { ShowAtOnce(static_cast<int>(target)); }
};

using StateToggleBool = StateToggle<bool>;
template <ScopedEnum T>
using StateToggleEnum = StateToggle<T>;

/// A toggle whose states are the names in `_variants`.
class StateToggleString : public StateToggleBase {
 public:
  void Describe(Fields& fields);

  const std::vector<std::string>& values() const { return _variants; }
  /// -1 for an unknown name.
  int SerializedIndex(std::string_view name) const;

  void DoTransition(std::string_view target, const ITracker& tracker) {
    StartTransition(SerializedIndex(target), tracker);
  }
  void DoTransitionManualUpdate(std::string_view target) { StartManualTransition(SerializedIndex(target)); }
  void SetInstant(std::string_view target) { ShowAtOnce(SerializedIndex(target)); }

 private:
  std::vector<std::string> _variants;
};

}  // namespace Quillkit
