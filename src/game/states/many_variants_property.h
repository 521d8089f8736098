#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/objects/forwarders.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"
#include "reactive/rx_ref.h"
#include "toolkit/toggles/state_toggle.h"

namespace Vozira {

/// Gives an object looks along several independent lines, such as a colour and a pattern, and saves each.
class ManyVariantsProperty final : public ISerializedInteractable {
 public:
  /// One line of looks: the named states of a toggle.
  class Variant {
   public:
    void Describe(Fields& fields);
    /// Shows the first state.
    void Initialize(ObjectInit& init);

    const Marker<ManyVariantsType>& variantType() const { return _type; }
    const std::vector<std::string>& states() const { return _variantEffects.values(); }
    IRxVal<std::string> currentVariant() const { return _currentVariant; }

    void ActivateState(const std::string& state, bool isImmediate);
    /// At once. A saved state that is none of its own is kept for the next save, and the looks stay as they are.
    void RestoreState(const std::string& state);
    /// After the last state, or one that is not in the list, comes the first.
    void NextState(bool isImmediate);

   private:
    StateToggleString _variantEffects;
    Marker<ManyVariantsType> _type;
    Handle<ObjectInit> _init;
    RxRef<std::string> _currentVariant{std::string()};
  };

  /// The name of each variant's state, in order.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::ManyVariantsProperty; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    std::vector<std::string> variantStates;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  const std::vector<std::unique_ptr<Variant>>& variants() const { return _variants; }
  /// The first of that type, or null.
  Variant* TryGetVariantType(const Marker<ManyVariantsType>& type) const;
  /// Goes to the given state, or else to the next. False when no variant has that type.
  bool TryAdvanceState(const Marker<ManyVariantsType>& type, const Option<std::string>& specificState,
                       bool isImmediate);
  void RandomizeAllVariants(bool isImmediate);

  PropertySaveDataPtr CreateSaveData() const override;
  /// Names beyond the last variant are ignored.
  void SetStateFromSave(const SaveData& record);

 private:
  std::vector<std::unique_ptr<Variant>> _variants;
};

/// Lets content point at an object's variants.
class ManyVariantsPropertyForwarder final : public CustomInteractableObjectForwarder<ManyVariantsProperty> {};

}  // namespace Vozira
