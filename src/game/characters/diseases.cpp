/*
 * Tests whether a broken limb has its cure, and describes and draws from the catalog of diseases.
 * The arm and leg casts each accept either a curing item on their own side or a worn garment that
 * lists the matching disease. The catalog picks a disease by weight and gathers the zones that its
 * cures use.
 */
#include "game/characters/diseases.h"

#include "core/random.h"
#include "engine/content/fields.h"
#include "game/objects/object_init.h"

namespace Vozira {
namespace {

// An empty hand gives null, which counts as not curing.
bool IsCuring(const IHandHeld* item) { return item && item->GetInit().HasProperty<CuringItem>(); }

bool Heal(const SharedList<ClothingPiece>& clothes, DiseaseType disease) {
  return std::ranges::any_of(clothes, [disease](const ClothingPiece& piece) {
    return std::ranges::count(piece.healsSelectedDiseases, disease) > 0;
  });
}

}  // namespace

void DiseaseCureCastArm::Describe(Fields& fields) { fields.Add("_isLeftHand", _isLeftHand); }

bool DiseaseCureCastArm::IsMetBy(const HandHeldTable& hands, const SharedList<ClothingPiece>& clothes) const {
  return IsCuring(hands.Get(_isLeftHand, HandHeldType::Glove)) ||
         Heal(clothes, _isLeftHand ? DiseaseType::BrokenLeftArm : DiseaseType::BrokenRightArm);
}

void DiseaseCureCastLeg::Describe(Fields& fields) { fields.Add("_isLeftLeg", _isLeftLeg); }

// A leg is looked up in the HandHeld entry of the same side, where an arm uses the Glove entry.
bool DiseaseCureCastLeg::IsMetBy(const HandHeldTable& hands, const SharedList<ClothingPiece>& clothes) const {
  return IsCuring(hands.Get(_isLeftLeg, HandHeldType::HandHeld)) ||
         Heal(clothes, _isLeftLeg ? DiseaseType::BrokenLeftLeg : DiseaseType::BrokenRightLeg);
}

void DiseaseCureWithTool::Describe(Fields& fields) {
  fields.Add("_cureDuration", _cureDuration);
  fields.Add("_zoneType", _zoneType);
}

void DiseaseCureLaser::Describe(Fields& fields) {
  DiseaseCureWithTool::Describe(fields);
  fields.Add("_snapType", _snapType);
}

void DiseaseSymptoms::Describe(Fields& fields) {
  fields.Add("_animation", animation);
  fields.Add("_limbDiseaseIndicator", limbDiseaseIndicator);
}

void DiseaseData::Describe(Fields& fields) {
  fields.Add("_cure", cure);
  fields.Add("_symptoms", symptoms);
  fields.Add("_weight", weight).NotNegative();
}

void CharacterDiseasesCatalog::Describe(Fields& fields) { fields.Add("_diseaseData", _diseaseData); }

// Each disease owns a stretch of the total as long as its weight. With weights 1 and 3, a draw of
// 2.5 passes the first sum, 1, and picks the second at 4. An empty catalog gives null.
AssetRef<DiseaseData> CharacterDiseasesCatalog::GetRandomDisease() const {
  float total = 0;
  for (const auto& disease : _diseaseData) total += disease->weight;
  const float drawn = Random::Range(0.f, total);
  float sum = 0;
  for (const auto& disease : _diseaseData) {
    sum += disease->weight;
    if (sum >= drawn) return disease;
  }
  return nullptr;
}

// Lists each zone once, in the order first met, even when several cures share it. Diseases without
// a cure add none.
ZoneTypes CharacterDiseasesCatalog::GetZones() const {
  ZoneTypes zones;
  for (const auto& disease : _diseaseData) {
    if (!disease->cure) continue;
    for (const auto& zone : disease->cure->zones()) {
      if (std::ranges::count(zones, zone) == 0) zones.push_back(zone);
    }
  }
  return zones;
}

}  // namespace Vozira
