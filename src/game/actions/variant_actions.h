// Actions that change one line of an object's variants. They do not wait for the transition.
#pragma once

#include "game/actions/randomized_actions.h"
#include "game/states/many_variants_property.h"

namespace Vozira {

/// One line of an object's variants, as an action names it.
class VariantReference {
 public:
  void Describe(Fields& fields);
  std::vector<CustomError> Validate() const;

  const Handle<ManyVariantsPropertyForwarder>& target() const { return _target; }
  /// Null, with an error in the log, when the object has no such line.
  ManyVariantsProperty::Variant* Resolve() const;

 private:
  ManyVariantsProperty::Variant* Find() const { return Deref(_target->GetProperty()).TryGetVariantType(_type); }
  std::string NotFoundText() const;

  Handle<ManyVariantsPropertyForwarder> _target;
  Marker<ManyVariantsType> _type;
};

/// Goes to a state picked at random.
class RandomizedManyVariantsProperty final : public RandomizedAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_variant.target()); }
  std::vector<CustomError> Validate() const override { return _variant.Validate(); }

 private:
  Task<> PlayAction(ActionRun run) override;

  VariantReference _variant;
};

/// Goes to the next state, and from the last to the first.
class ManyVariantsPropertyNextState final : public TriggeredAction, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  const Entity* ObjectForLogging() const override { return EntityOf(_variant.target()); }
  std::vector<CustomError> Validate() const override { return _variant.Validate(); }

 private:
  Task<> PlayAction(ActionRun run) override;

  VariantReference _variant;
};

}  // namespace Vozira
