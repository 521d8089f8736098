#pragma once

#include "core/serializable_dictionary.h"
#include "game/actions/triggered_toggleable_actions.h"
#include "game/characters/diseases.h"
#include "game/interaction/resolved_interactions.h"

namespace Vozira {

class ZoneEntering;

/// What shows on a doll while it has a disease.
struct SpecialObjectsForDisease {
  TriggeredToggleableActions toggleableActions;

  void Describe(Fields& fields);
};

/// Lets a doll fall ill, and watches it for the cure. A disease is not saved.
class DiseasesController final {
 public:
  /// What a cure looks at.
  struct Patient {
    IRxVal<HandHeldTable> handheldData;
    IRxVal<SharedList<ClothingPiece>> appliedClothing;
  };

  void Describe(Fields& fields);
  void Initialize(ObjectInit& owner, Patient patient);

  /// It takes the place of any that the doll has.
  void StartRandomDisease();
  /// Does nothing for a doll that is well.
  void ForceCureCurrent();
  /// Empty for a doll that is well.
  const AssetRef<DiseaseData>& currentDisease() const { return _currentDisease; }

  /// What it means that the tool is dragged over the doll's head.
  ResolvedInteractions OfferHeadZone(ZoneEntering& tool);
  IRxVal<SharedList<Handle<ZoneEntering>>> currentObjectsInHeadZone() const { return _objectsInHeadZone; }

 private:
  void OnEnteredHeadZone(ZoneEntering& tool);
  void OnLeftHeadZone(const Handle<ZoneEntering>& tool);
  void LookForCure();
  Task<> ShowSymptoms(DiseaseType disease, bool areShown) const;

  AssetRef<CharacterDiseasesCatalog> _diseases;
  ZoneTypes _diseasesZoneTypes;
  SerializableDictionary<DiseaseType, std::shared_ptr<SpecialObjectsForDisease>> _specialObjectsForDiseases;

  Handle<ObjectInit> _owner;
  Option<Patient> _patient;
  AssetRef<DiseaseData> _currentDisease;
  RxRef<SharedList<Handle<ZoneEntering>>> _objectsInHeadZone;
};

}  // namespace Vozira
