/*
 * Turns a garment's content fields into an object that can lie about, and into the plain record a
 * doll keeps while wearing it. Initialize builds the ClothingInit, which dresses the garment's own
 * rig and works on the zone and skeleton held by its Clothing, so the Clothing must outlive it.
 * AsPiece copies out what wearing needs.
 */
#include "game/characters/clothing.h"

#include "engine/content/fields.h"

namespace Vozira {

void Clothing::Describe(Fields& fields) {
  Wearable::Describe(fields);
  fields.Add("_draggingTransform", _drag.draggingTransform).Required();
  fields.Add("_fallSettings", _drag.fallSettings).Required();
  fields.Add("_zoneEntering", _zoneEntering);
  fields.Add("_healsSelectedDiseases", _healsSelectedDiseases);
  fields.Add("_clothingLibraryAsset", _clothingLibraryAsset).Required();
  fields.Add("_clothingSlots", _clothingSlots).Required();
  fields.Add("_pantsOnTopOfShoes", _pantsOnTopOfShoes);
  fields.Add("_skeleton", _skeleton);
}

std::vector<CustomError> Clothing::Validate() const {
  // Without a dragging transform there is nothing to look up a holder on; Describe already marks
  // that field as required.
  if (!_drag.draggingTransform) return {};
  const auto* holder = dragTransform().entity().GetComponent<InteractableObjectHolder>();
  if (holder && !holder->isBundledAsset()) return {{"Clothing cannot be scene object."}};
  return {};
}

std::unique_ptr<ObjectInit> Clothing::Initialize(const ObjectInitArgs& args) {
  return std::make_unique<ClothingInit>(*this, args);
}

// The pants flag survives only if the garment covers Bottom: with Top and Shoes the slots are 5, 5
// & 2 is 0, and the flag becomes false.
ClothingPiece Clothing::AsPiece(TemplateAddress address) const {
  return {.templateAddress = std::move(address),
          .clothingSlots = _clothingSlots,
          .pantsOnTopOfShoes = _pantsOnTopOfShoes && Overlap(_clothingSlots, ClothingSlots::Bottom),
          .healsSelectedDiseases = _healsSelectedDiseases,
          .sprites = _clothingLibraryAsset};
}

ClothingInit::ClothingInit(Clothing& backing, const ObjectInitArgs& args)
    : WearableInit(backing, args), _backing(backing) {
  backing._zoneEntering.Initialize(*this);
  backing._skeleton.ApplyClothing(backing._clothingSlots, backing._clothingLibraryAsset, true);
}

void ClothingInit::OfferProperties(PropertyQuery& query) {
  query.Offer(_backing._zoneEntering);
  WearableInit::OfferProperties(query);
}

void ClothingInit::PostLoad(const PostLoadInitCommonArgs& commonArgs) {
  _backing._zoneEntering.PostLoad(commonArgs);
  WearableInit::PostLoad(commonArgs);
}

}  // namespace Vozira
