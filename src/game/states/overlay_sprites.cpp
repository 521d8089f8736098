/*
 * Shows sprites as clones of one template renderer, picked from rules that map a source object to
 * a sprite. Initialize hides the template, AddOverlay clones it, and the queue of clones is what
 * both trimming and saving work from. A record holds sources instead of sprites, so loading looks
 * each one up in the rules again and replays it through AddOverlay.
 */
#include "game/states/overlay_sprites.h"

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/render/sprite_renderer.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {

/// Each part is written under two names, and read from the one with the underscore.
template <>
struct RecordFormat<InteractableObjectHolderRef> {
  static void Transfer(RecordValue value, InteractableObjectHolderRef& source) {
    std::string address = source.address();
    bool isSceneObject = source.isSceneObject();
    RecordFields fields = value.AsObject();
    if (!fields.isReading()) {
      fields.Add("address", address);
      fields.Add("isSceneObject", isSceneObject);
    }
    fields.AddOrDefault("_address", address);
    fields.AddOrDefault("_isSceneObject", isSceneObject);
    source = isSceneObject ? InteractableObjectHolderRef(StaticObjectId{address}) : TemplateAddress{address};
  }
};

void OverlaySprites::SaveData::Serialize(RecordFields& fields) { fields.Add("arr", overlays); }

void OverlaySprites::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* sprites = object.GetPropertyForRecord<OverlaySprites>()) sprites->SetStateFromSave(*this);
}

void OverlaySprites::Describe(Fields& fields) {
  fields.Add("_rules", _rules);
  fields.Add("_template", _template).Required();
  // An absent limit passes this check as the default 0, but AddOverlay then trims nothing.
  fields.Add("_limitCount", _limitCount)
      .Must([](const Option<int>& limit) { return limit.GetOrDefault() >= 0; }, "not be negative");
}

void OverlaySprites::Initialize(ObjectInit& init) {
  ISerializedInteractable::Initialize(init);
  _template->entity().SetActive(false);
}

AssetRef<Sprite> OverlaySprites::GetOverlayFor(const InteractableObjectHolderRef& source) const {
  return _rules.Get(source).GetOrDefault();
}

void OverlaySprites::AddOverlay(const AssetRef<Sprite>& sprite) {
  if (std::ranges::any_of(_appliedOverlays, [&](const auto& shown) { return shown->sprite() == sprite; })) return;
  // Trims before the new sticker is added, so one more than the limit can be on show: with a limit
  // of 2 and three shown, the oldest goes, two stay and the new one makes three.
  while (_limitCount && std::ssize(_appliedOverlays) > *_limitCount) {
    _appliedOverlays.front()->entity().Destroy();
    _appliedOverlays.pop_front();
  }

  Entity& sticker = Clone(_template->entity(), {.parent = _template->entity().parent()});
  SpriteRenderer& renderer = sticker.RequireComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  sticker.SetActive(true);
  _appliedOverlays.emplace_back(renderer);
}

PropertySaveDataPtr OverlaySprites::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  for (const Handle<SpriteRenderer>& shown : _appliedOverlays) {
    // Looks from sprite back to source. If two sources share a sprite, the first is recorded,
    // which brings back the same sprite; a sprite without a rule is left out.
    const auto rule = std::ranges::find(_rules.pairs(), shown->sprite(), [](const auto& pair) { return pair.second; });
    if (rule != _rules.pairs().end()) record->overlays.push_back(rule->first);
  }
  return record;
}

void OverlaySprites::SetStateFromSave(const SaveData& record) {
  for (const InteractableObjectHolderRef& source : record.overlays) {
    if (const AssetRef<Sprite> sprite = GetOverlayFor(source)) AddOverlay(sprite);
  }
}

}  // namespace Vozira
