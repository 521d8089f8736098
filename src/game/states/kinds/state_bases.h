// The bases of all kinds of state. Include this only in the .cpp file that defines a kind.
#pragma once

#include "engine/content/fields.h"
#include "game/objects/object_init.h"
#include "game/states/object_state.h"

namespace Vozira {

/// Requirements, and what a state is to apply when they are met.
template <class T>
struct RequirementDataPair {
  void Describe(Fields& fields) {
    fields.Add("_stateRequirements", stateRequirements);
    fields.Add("_stateSettings", stateSettings);
    fields.Add("_useOrLogic", useOrLogic);
  }

  RequirementList stateRequirements;
  T stateSettings{};
  bool useOrLogic = false;
};

/// A state that chooses among values of T.
template <class T>
class ObjectState : public IObjectState {
 public:
  void Describe(Fields& fields) override {
    fields.Add("_requirements", _requirements);
    fields.Add("_defaultState", _defaultState);
  }

  void CheckConditions(IConditions& conditions, StateContext context) final {
    for (int i = 0; i < std::ssize(_requirements); ++i) {
      const RequirementDataPair<T>& pair = _requirements[i];
      const Verdict verdict = pair.stateRequirements.Test(conditions, pair.useOrLogic);
      if (!verdict.isMet) continue;
      context.isImmediately |= verdict.isImmediately;
      return Select(pair.stateSettings, i, context);
    }
    Select(_defaultState, None, context);
  }

  std::vector<const IRequirement*> GetAllRequirements() const final {
    std::vector<const IRequirement*> all;
    for (const auto& pair : _requirements) {
      for (const auto& requirement : pair.stateRequirements.items) all.push_back(requirement.get());
    }
    return all;
  }

 protected:
  /// The kind's effect. `data` lasts as long as the state.
  virtual void SetStateEnabled(const T& data, const StateContext& context) = 0;
  /// `pairIndex` is none for the default.
  virtual void Select(const T& data, Option<int> /*pairIndex*/, const StateContext& context) {
    SetStateEnabled(data, context);
  }

  /// Without testing it. An index that names no pair does nothing.
  void ApplyStateAtIdx(int index, const StateContext& context) {
    if (index >= 0 && index < std::ssize(_requirements)) Select(_requirements[index].stateSettings, index, context);
  }

  const T& defaultState() const { return _defaultState; }

  void ForEachData(const std::function<void(const T&)>& visit) const {
    for (const auto& pair : _requirements) visit(pair.stateSettings);
    visit(_defaultState);
  }

 private:
  std::vector<RequirementDataPair<T>> _requirements;
  T _defaultState{};
};

/// A state that can be told to ignore its default. The last pair that was met then stays applied, also after a restart.
template <class T>
class LatchingState : public ObjectState<T> {
 public:
  explicit LatchingState(std::string_view flagName = "_mustChangeBackToDefault") : _flagName(flagName) {}

  void Describe(Fields& fields) override {
    ObjectState<T>::Describe(fields);
    fields.Add(_flagName, _mustChangeBackToDefault);
  }

  Option<StateRecord> CreateRecord() const final {
    return _appliedStateToSave.Map([](int index) { return StateRecord{.pairIndex = index}; });
  }

  void ApplyStateFromSave(const StateRecord& record, const StateContext& context) final {
    if (record.pairIndex) this->ApplyStateAtIdx(*record.pairIndex, context);
  }

 private:
  void Select(const T& data, Option<int> pairIndex, const StateContext& context) final {
    if (!_mustChangeBackToDefault) {
      if (!pairIndex) return;
      // First, since the effect may lead to a newer selection.
      _appliedStateToSave = pairIndex;
    }
    this->SetStateEnabled(data, context);
  }

  std::string_view _flagName;
  bool _mustChangeBackToDefault = true;
  Option<int> _appliedStateToSave;
};

}  // namespace Vozira
