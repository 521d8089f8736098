/*
 * Keeps several toggles side by side, each with its own current state, and advances, randomizes,
 * saves and restores them independently. Changes of looks go through ActivateState, which drives
 * the toggle and then publishes the state's name. Lookups go by type, but saved names are matched
 * to variants by position alone, so reordering the variants in content would hand old names to the
 * wrong ones.
 */
#include "game/states/many_variants_property.h"

#include "core/log.h"
#include "core/random.h"
#include "engine/content/fields.h"

namespace Vozira {

void ManyVariantsProperty::Variant::Describe(Fields& fields) {
  // At least one state is needed: Initialize takes the first, NextState divides by their number,
  // and a random draw needs something to draw from.
  fields.Add("_variantEffects", _variantEffects)
      .Must([](const StateToggleString& toggle) { return !toggle.values().empty(); }, "name a state");
  fields.Add("_type", _type).Required();
}

void ManyVariantsProperty::Variant::Initialize(ObjectInit& init) {
  // Transitions take their tracker from here, so only immediate changes could work before this.
  _init = init;
  ActivateState(states().front(), true);
}

void ManyVariantsProperty::Variant::ActivateState(const std::string& state, bool isImmediate) {
  if (isImmediate) {
    _variantEffects.SetInstant(state);
  } else {
    _variantEffects.DoTransition(state, _init->tracker());
  }
  _currentVariant.Set(state);
}

void ManyVariantsProperty::Variant::RestoreState(const std::string& state) {
  // A negative index means that the toggle has no such state.
  if (_variantEffects.SerializedIndex(state) >= 0) return ActivateState(state, true);
  Log::Warning(FormatText("ManyVariantsProperty: A saved state is none of the variant's. state=`{0}`", state));
  _currentVariant.Set(state);
}

void ManyVariantsProperty::Variant::NextState(bool isImmediate) {
  // Of three states, index 1 leads to 2, and index 2 to 3 % 3 = 0. An unknown name has index -1
  // and leads to 0, which is why 1 is added before the cast to an unsigned type.
  const auto next = static_cast<std::size_t>(_variantEffects.SerializedIndex(_currentVariant.value()) + 1);
  ActivateState(states()[next % states().size()], isImmediate);
}

void ManyVariantsProperty::SaveData::Serialize(RecordFields& fields) { fields.Add("vrt", variantStates); }

void ManyVariantsProperty::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* property = object.GetPropertyForRecord<ManyVariantsProperty>()) property->SetStateFromSave(*this);
}

void ManyVariantsProperty::Describe(Fields& fields) { fields.Add("_variants", _variants); }

void ManyVariantsProperty::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  for (const auto& variant : _variants) Deref(variant).Initialize(init);
}

ManyVariantsProperty::Variant* ManyVariantsProperty::TryGetVariantType(const Marker<ManyVariantsType>& type) const {
  // The projection is called through each pointer, so the list must hold no null.
  const auto found = std::ranges::find(_variants, type, &Variant::variantType);
  return found == _variants.end() ? nullptr : found->get();
}

bool ManyVariantsProperty::TryAdvanceState(const Marker<ManyVariantsType>& type,
                                           const Option<std::string>& specificState, bool isImmediate) {
  Variant* variant = TryGetVariantType(type);
  if (!variant) return false;
  if (specificState) {
    variant->ActivateState(*specificState, isImmediate);
  } else {
    variant->NextState(isImmediate);
  }
  return true;
}

void ManyVariantsProperty::RandomizeAllVariants(bool isImmediate) {
  for (const auto& variant : _variants) {
    // The upper bound is left out: three states give 0, 1 or 2. The state already shown may be
    // drawn again.
    const int drawn = Random::Range(0, static_cast<int>(variant->states().size()));
    variant->ActivateState(variant->states()[static_cast<std::size_t>(drawn)], isImmediate);
  }
}

PropertySaveDataPtr ManyVariantsProperty::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  for (const auto& variant : _variants) record->variantStates.push_back(variant->currentVariant().value());
  return record;
}

void ManyVariantsProperty::SetStateFromSave(const SaveData& record) {
  // With two saved names and three variants, the third keeps the state it already has.
  for (std::size_t i = 0; i < std::min(record.variantStates.size(), _variants.size()); ++i) {
    _variants[i]->RestoreState(record.variantStates[i]);
  }
}

}  // namespace Vozira
