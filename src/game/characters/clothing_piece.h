#pragma once

#include <vector>

#include "game/characters/clothing_library.h"
#include "game/characters/disease_type.h"
#include "services/contracts/template_address.h"

namespace Vozira {

/// A garment that is being worn. It is no object then: taking it off spawns a new one from its template.
struct ClothingPiece {
  TemplateAddress templateAddress;
  ClothingSlots clothingSlots = ClothingSlots::None;
  bool pantsOnTopOfShoes = false;
  std::vector<DiseaseType> healsSelectedDiseases;
  AssetRef<ClothingLibraryAsset> sprites;
};

}  // namespace Vozira
