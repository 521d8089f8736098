#pragma once

#include <deque>
#include <vector>

#include "core/serializable_dictionary.h"
#include "game/objects/capabilities/hover_targets.h"
#include "game/objects/serialized_interactable.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

/// Collects stickers from the objects that are dragged over it. All share the place of one template renderer, so it is
/// their pivots that spread them out.
class OverlaySprites final : public ISerializedInteractable, public IOverlaySprites {
 public:
  /// What left each sticker, oldest first.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::OverlaySprites; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    std::vector<InteractableObjectHolderRef> overlays;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;

  AssetRef<Sprite> GetOverlayFor(const InteractableObjectHolderRef& source) const override;
  /// A sticker that is shown already stays as it is.
  void AddOverlay(const AssetRef<Sprite>& sprite) override;

  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record);

 private:
  SerializableDictionary<InteractableObjectHolderRef, AssetRef<Sprite>> _rules;
  Handle<SpriteRenderer> _template;
  Option<int> _limitCount;  ///< How many of the older stickers stay when a new one comes.

  std::deque<Handle<SpriteRenderer>> _appliedOverlays;  ///< Oldest first.
};

}  // namespace Vozira
