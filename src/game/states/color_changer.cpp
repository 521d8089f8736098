/*
 * Gives a group of sprites one shared colour, at once or as a fade, and saves and restores the
 * colour of each. `ApplyColor` and the steps of its fade both paint through `Tint`, while a
 * restored record sets the sprites one by one.
 */
#include "game/states/color_changer.h"

#include "core/log.h"
#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweening/tween.h"
#include "game/objects/custom_interactable.h"

namespace Vozira {

void ColorChanger::SaveData::Serialize(RecordFields& fields) { fields.Add("clr", colors); }

void ColorChanger::SaveData::ApplyTo(CustomInteractableInit& object, const RestoreContext&) const {
  if (auto* changer = object.GetProperty<ColorChanger>()) changer->SetStateFromSave(*this);
}

void ColorChanger::Describe(Fields& fields) {
  fields.Add("_sprites", _sprites).NonEmpty();
  fields.Add("_changeColorDuration", _changeColorDuration);
}

std::vector<CustomError> ColorChanger::Validate() const {
  const std::vector<SpriteRenderer*> sprites = Living(_sprites);
  // With an empty list this is not called, so `front()` is not reached and validation passes.
  const auto isLikeFirst = [&](const auto* sprite) { return Approximately(sprite->color(), sprites.front()->color()); };
  if (std::ranges::all_of(sprites, isLikeFirst)) return {};
  return {{"All the colors in ColorChanger are expected to have same color by default."}};
}

void ColorChanger::ApplyColor(Color color) {
  // Two fades running together would overwrite each other's tint at each step.
  _tweener.Kill();
  if (_changeColorDuration == 0) return Tint(color);
  // The first sprite's colour is the start of the fade for all, so one that differed would jump to
  // it. That is why `Validate` asks for equal colours.
  const SpriteRenderer& first = *_sprites.front();
  _tweener = TweenRange(first.lifetime(), first.color(), color, _changeColorDuration, [this](Color now) {
               // The step uses `this`, so the fade is linked to the changer's lifetime as well as
               // to the first sprite's.
               Tint(now);
             }).SetLink(lifetime());
}

void ColorChanger::Tint(Color color) const {
  for (const Handle<SpriteRenderer>& sprite : _sprites) sprite->SetColor(color);
}

PropertySaveDataPtr ColorChanger::CreateSaveData() const {
  auto record = std::make_shared<SaveData>();
  for (const Handle<SpriteRenderer>& sprite : _sprites) record->colors.push_back(sprite->color());
  return record;
}

void ColorChanger::SetStateFromSave(const SaveData& record) {
  // Colours are matched to sprites by position. A record of three colours for two sprites is
  // refused whole, and the sprites keep what they have.
  if (record.colors.size() != _sprites.size()) {
    const auto names = _sprites | std::views::transform([](const auto& sprite) { return sprite->entity().name(); });
    Log::Error("Save cannot be applies for sprites " + JoinText(names, ","));
    return;
  }
  for (std::size_t i = 0; i < _sprites.size(); ++i) _sprites[i]->SetColor(record.colors[i]);
}

}  // namespace Vozira
