// What a doll can fall ill with, and what cures it.
#pragma once

#include <memory>
#include <vector>

#include "game/characters/clothing_piece.h"
#include "game/characters/hand_held_table.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

/// Makes its object a cast when it is worn as a glove, and a crutch when it is held.
class CuringItem final : public ISerializedInteractable {};

/// What ends a disease.
class IDiseaseCureSettings {
 public:
  virtual ~IDiseaseCureSettings() = default;

  virtual void Describe(Fields& fields) = 0;
  /// Whether a doll who holds and wears these is cured.
  virtual bool IsMetBy(const HandHeldTable&, const SharedList<ClothingPiece>&) const { return false; }
  /// The zones that the doll's head is for tools.
  virtual ZoneTypes zones() const { return {}; }
};

/// A cast on the hand of that arm, or a garment that heals it.
class DiseaseCureCastArm final : public IDiseaseCureSettings {
 public:
  void Describe(Fields& fields) override;
  bool IsMetBy(const HandHeldTable& hands, const SharedList<ClothingPiece>& clothes) const override;

 private:
  bool _isLeftHand = false;
};

/// A crutch in the hand on that leg's side, or a garment that heals it.
class DiseaseCureCastLeg final : public IDiseaseCureSettings {
 public:
  void Describe(Fields& fields) override;
  bool IsMetBy(const HandHeldTable& hands, const SharedList<ClothingPiece>& clothes) const override;

 private:
  bool _isLeftLeg = false;
};

/// A treatment of the head. Tools go to work there, but the disease ends only when it is cured by force.
class DiseaseCureWithTool : public IDiseaseCureSettings {
 public:
  void Describe(Fields& fields) override;
  ZoneTypes zones() const final { return _zoneType; }
  /// In seconds.
  float duration() const { return _cureDuration; }

 private:
  float _cureDuration = 0;
  ZoneTypes _zoneType;
};

/// For the flu.
class DiseaseCureNasalSpray final : public DiseaseCureWithTool {};
/// For toothache.
class DiseaseCureTeeth final : public DiseaseCureWithTool {};

/// For dizziness, on a seat of some kind.
class DiseaseCureLaser final : public DiseaseCureWithTool {
 public:
  void Describe(Fields& fields) override;
  const Marker<CharacterSnapType>& snapperType() const { return _snapType; }

 private:
  Marker<CharacterSnapType> _snapType;
};

/// How a disease shows.
struct DiseaseSymptoms {
  std::string animation;
  DiseaseType limbDiseaseIndicator = DiseaseType::None;  ///< Picks the doll's special objects for it.

  void Describe(Fields& fields);
};

/// One disease.
struct DiseaseData final : Asset {
  std::unique_ptr<IDiseaseCureSettings> cure;  ///< May be null.
  DiseaseSymptoms symptoms;
  float weight = 1;  ///< How likely it is, against the others of its catalog.

  void Describe(Fields& fields) override;
};

/// The diseases that a doll can catch.
class CharacterDiseasesCatalog final : public Asset {
 public:
  void Describe(Fields& fields) override;

  /// By weight. Empty when it has none.
  AssetRef<DiseaseData> GetRandomDisease() const;
  /// Those of all cures, each once.
  ZoneTypes GetZones() const;

 private:
  std::vector<AssetRef<DiseaseData>> _diseaseData;
};

}  // namespace Vozira
