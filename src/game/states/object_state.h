#pragma once

#include <vector>

#include "core/ordered_map.h"
#include "game/save/record_fields.h"
#include "game/states/requirements.h"

namespace Vozira {

/// What one state has saved: the pair that it keeps applied, or the value that it has reached.
struct StateRecord {
  Option<int> pairIndex;
  /// By the letters of "xyz" or "rgba".
  OrderedMap<char, float> components;

  void Serialize(RecordFields& fields);
};

/// The circumstances in which a state is applied.
struct StateContext {
  ObjectInit& object;
  /// False in a gravity chamber, where things tumble freely.
  bool rotationEnabled = true;
  /// Skip animations and sounds.
  bool isImmediately = false;
};

/// One thing about an object that follows the object's facts.
class IObjectState {
 public:
  virtual ~IObjectState() = default;

  virtual void Describe(Fields& fields) = 0;
  /// Before the first test.
  virtual void Initialize(ObjectInit&) {}

  /// Applies the first pair whose requirements are met, or else the default, even if that is applied already.
  virtual void CheckConditions(IConditions& conditions, StateContext context) = 0;
  /// Pair by pair.
  virtual std::vector<const IRequirement*> GetAllRequirements() const = 0;
  /// Whether it decides the object's angle.
  virtual bool setsRotation() const { return false; }

  /// None when there is nothing to remember.
  virtual Option<StateRecord> CreateRecord() const { return None; }
  /// After the first test, and on top of it.
  virtual void ApplyStateFromSave(const StateRecord&, const StateContext&) {}
};

}  // namespace Vozira
