#pragma once

#include <memory>
#include <vector>

#include "game/objects/object_init.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

class CustomInteractableInit;

/// The record of a composable object: one record for each of its properties.
struct CustomInteractableSaveData final : PositionedSaveData {
  std::vector<PropertySaveDataPtr> propertyStates;

  SaveDataType GetDataType() const override { return SaveDataType::Custom; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
  std::string ToString() const override;
  std::string DescribeMismatch(const ObjectInit& object) const override;
};

/// The composable object: it does what its properties do, in the designer's order.
class CustomInteractable final : public InteractableObjectBase {
 public:
  using Init = CustomInteractableInit;
  using SaveData = CustomInteractableSaveData;
  using Properties = std::vector<std::unique_ptr<ISerializedInteractable>>;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  const Properties& properties() const { return _properties; }
  void OfferProperties(PropertyQuery& query) const;

  /// Its first property that is a T, or null. This answers before the object is built, too.
  template <class T>
  T* GetProperty() const {
    PropertyQuery query = PropertyQuery::For<T>();
    OfferProperties(query);
    return static_cast<T*>(query.found());
  }

  bool canBeDestroyed() const { return _canBeDestroyed; }
  void SetCanBeDestroyed(bool canBeDestroyed) { _canBeDestroyed = canBeDestroyed; }

 private:
  Properties _properties;
  bool _canBeDestroyed = false;
};

/// A running composable object. It passes every step on to its properties.
class CustomInteractableInit final : public ObjectInit, private IUpdatable, private IFixedUpdatable {
 public:
  CustomInteractableInit(CustomInteractable& backing, const ObjectInitArgs& args);

  const CustomInteractable::Properties& properties() const { return _backing.properties(); }

  /// Like `GetProperty`, for a record that needs one: a missing property is logged as a corrupt save.
  template <class T>
  T* GetPropertyForRecord() const {
    T* property = GetProperty<T>();
    if (!property) LogRecordWithoutProperty(typeid(T));
    return property;
  }

  void OfferProperties(PropertyQuery& query) override { _backing.OfferProperties(query); }
  /// Its properties are those of its description.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  IUpdatable* GetUpdatable() override;
  IFixedUpdatable* GetFixedUpdatable() override;
  SaveDataPtr CreateSaveData() const override;
  bool canBeDestroyed() const override { return _backing.canBeDestroyed(); }
  float Depth(int recursionDepth) const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;
  std::string ToString() const override;

 private:
  void Update() override;
  void FixedUpdate() override;
  void LogRecordWithoutProperty(const std::type_info& type) const;

  CustomInteractable& _backing;
  std::vector<IUpdatable*> _updatableProperties;
  std::vector<IFixedUpdatable*> _fixedUpdatableProperties;
};

}  // namespace Vozira
