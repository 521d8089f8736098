#pragma once

#include "game/characters/clothing_piece.h"
#include "game/characters/skeleton.h"
#include "game/characters/wearable.h"
#include "game/interaction/zone_entering.h"

namespace Vozira {

/// A garment. It shows itself on a rig of its own, and is put on by dropping it on a doll.
class Clothing final : public Wearable, public ICustomValidation {
 public:
  using Init = class ClothingInit;

  /// Where it lies.
  struct SaveData final : PositionedSaveData {
    SaveDataType GetDataType() const override { return SaveDataType::Clothing; }
  };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  /// What a doll keeps of it, given the address of its template.
  ClothingPiece AsPiece(TemplateAddress address) const;

 private:
  friend class ClothingInit;

  ZoneEntering _zoneEntering;
  std::vector<DiseaseType> _healsSelectedDiseases;
  AssetRef<ClothingLibraryAsset> _clothingLibraryAsset;
  ClothingSlots _clothingSlots = ClothingSlots::None;
  bool _pantsOnTopOfShoes = false;
  Skeleton _skeleton;
};

/// A garment that lies about.
class ClothingInit final : public WearableInit {
 public:
  ClothingInit(Clothing& backing, const ObjectInitArgs& args);

  const Clothing& clothing() const { return _backing; }

  void OfferProperties(PropertyQuery& query) override;
  /// Its parts and those of its description.
  bool OffersFixedProperties() const override { return true; }
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override { return CreateRecord<Clothing::SaveData>(); }

 private:
  Clothing& _backing;
};

}  // namespace Vozira
