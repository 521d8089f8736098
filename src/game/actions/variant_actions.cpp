/*
 * Lets an action name one line of an object's variants by target and type, and moves that line to
 * another state. Both actions look the line up on each run, so a line that is not found is logged
 * and the run ends without a change.
 */
#include "game/actions/variant_actions.h"

#include "core/log.h"
#include "engine/content/fields.h"

namespace Vozira {

void VariantReference::Describe(Fields& fields) {
  fields.Add("_target", _target).Required();
  fields.Add("_type", _type).Required();
}

// Find goes through the target, so an empty target or a broken forwarder has to be ruled out
// before it is called.
std::vector<CustomError> VariantReference::Validate() const {
  // A missing field, and a forwarder that leads nowhere, have complaints of their own.
  if (!_target || !_target->Validate().empty() || Find()) return {};
  return {CustomErrorWithRef(NotFoundText(), _target->entity())};
}

ManyVariantsProperty::Variant* VariantReference::Resolve() const {
  ManyVariantsProperty::Variant* variant = Find();
  if (!variant) Log::Error(NotFoundText());
  return variant;
}

std::string VariantReference::NotFoundText() const {
  return FormatText("Variant type not found`{}` in `{}`", _type.name(), _target->entity().path());
}

void RandomizedManyVariantsProperty::Describe(Fields& fields) {
  RandomizedAction::Describe(fields);
  // The reference puts its fields directly among the action's own, so their names must not clash.
  _variant.Describe(fields);
}

Task<> RandomizedManyVariantsProperty::PlayAction(ActionRun run) {
  if (auto* variant = _variant.Resolve()) variant->ActivateState(Pick(variant->states()), run.isImmediate);
  return {};
}

void ManyVariantsPropertyNextState::Describe(Fields& fields) {
  TriggeredAction::Describe(fields);
  _variant.Describe(fields);
}

Task<> ManyVariantsPropertyNextState::PlayAction(ActionRun run) {
  if (auto* variant = _variant.Resolve()) variant->NextState(run.isImmediate);
  return {};
}

}  // namespace Vozira
