// A doll's record.
#include "core/log.h"
#include "engine/content/template.h"
#include "game/characters/character_init.h"
#include "game/characters/clothing.h"
#include "game/interaction/carrying.h"
#include "game/objects/object_resolver.h"

namespace Vozira {
namespace {

/// What a doll keeps of the garment at that address. None when it is no garment, or fails to load, which is logged.
Option<ClothingPiece> LoadPiece(const TemplateAddress& address) try {
  Option<ClothingPiece> piece;
  Use<Content>().Require<Template>(address.v)->Inspect([&](Entity& root) {
    const auto* holder = root.GetComponent<InteractableObjectHolder>();
    const auto* clothing = holder ? dynamic_cast<const Clothing*>(&holder->interactableObject()) : nullptr;
    if (clothing) piece = clothing->AsPiece(address);
  });
  return piece;
} catch (const ContentError& failure) {
  Log::Error(FormatText("Exception when loading asset: {}. {}", address, failure));
  return None;
}

}  // namespace

SaveDataPtr CharacterInit::CreateSaveData() const {
  auto record = std::make_shared<Character::SaveData>();
  record->baseSaveData = CreateBaseSaveData();
  record->holderData = head().CreateSaveData();
  record->appliedClothes = SaveClothes();
  record->handHeldData = SaveHands(HandHeldType::HandHeld);
  record->glovesData = SaveHands(HandHeldType::Glove);
  return record;
}

/// Before post-load, those that it is about to put on.
std::vector<Character::SavedGarment> CharacterInit::SaveClothes() const {
  if (_saveData) return _saveData->appliedClothes;
  std::vector<Character::SavedGarment> garments;
  if (_isPostLoaded) {
    for (const ClothingPiece& piece : _appliedClothes.value()) garments.push_back({piece.templateAddress});
  } else {
    for (const auto& garment : _backing._defaultClothes) garments.push_back({garment.address()});
  }
  return garments;
}

Character::SavedHands CharacterInit::SaveHands(HandHeldType type) const {
  const IHandHeld* left = TryGetHandHeld(true, type);
  const IHandHeld* right = TryGetHandHeld(false, type);
  Character::SavedHands saved;
  if (left) saved.left = left->GetInit().GetObjectId();
  if (right && right != left) saved.right = right->GetInit().GetObjectId();
  return saved;
}

void CharacterInit::SetStateFromSave(const ISaveData& record, const RestoreContext& context) {
  const auto& saved = record.As<Character::SaveData>();
  saved.baseSaveData.ApplyPosition(*this);
  _saveData = saved;
  for (const Character::SavedHands* hands : {&saved.handHeldData, &saved.glovesData}) {
    RestoreHeld(hands->left, true, context);
    RestoreHeld(hands->right, false, context);
  }
}

void CharacterInit::RestoreHeld(const SavedId& id, bool isLeftHand, const RestoreContext& context) {
  if (!id) return;
  const ObjectInit* object = resolver().TryGetObjectById(*id);
  auto* item = object ? object->GetProperty<IHandHeld>() : nullptr;
  if (!item) return Log::Error(FormatText("Could not resolve HandHeld for {}.", *id));
  if (!HasHandFor(*item, isLeftHand)) {
    return Log::Error(FormatText("Hand of type {} was not available. This should not happen!",
                                 isLeftHand ? TouchType::LeftHand : TouchType::RightHand));
  }
  if (!Carrying::MayRestoreOnto(*object, *this)) return;
  HoldInHand(*item, isLeftHand, true);
  // Its own record may have come first, and put it at its place in the hand but as seen from what it was loaded under.
  // The hand takes it where it stands, and no sort puts it right while she lies loose on a storey out of view.
  const Option<Vector3> saved = context.GetSavedLocalPosition(*id);
  if (saved && TryGetHandHeld(isLeftHand, item->handHeldType()) == item) {
    item->GetInit().transform().SetLocalPosition(*saved);
  }
}

void CharacterInit::SetSaveData() {
  for (const Character::SavedGarment& garment : SaveClothes()) {
    if (Option<ClothingPiece> piece = LoadPiece(garment.address)) Wear(*std::move(piece));
  }
  if (const Option<Character::SaveData> saved = std::exchange(_saveData, None)) {
    // The fit decides where headgear sits, not its own record.
    const RestoreContext withoutRecords{commonArgs(), [](const ObjectId&) -> const ISaveData* { return nullptr; }};
    SnapperHolderBase::SetStateFromSave(head(), saved->holderData, withoutRecords);
  }
}

}  // namespace Vozira
