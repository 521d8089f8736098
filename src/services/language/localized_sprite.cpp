/*
 * Puts the sprite for the manager's current language on the image and the sprite renderer of its
 * entity. Translate remembers the language it applied last and returns early while that is
 * unchanged, so it is cheap to call on every enabling. ReTranslate forgets that language first and
 * so forces the sprite to be set again.
 */
#include "services/language/localized_sprite.h"

#include "engine/content/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace Brimvale {

void LocalizedSprite::SpriteAndLanguage::Describe(Fields& fields) {
  fields.Add("m_Language", m_Language);
  fields.Add("m_Sprite", m_Sprite);
}

void LocalizedSprite::Describe(Fields& fields) { fields.Add("m_Sprites", m_Sprites); }

void LocalizedSprite::Translate() {
  const auto manager = LanguageManager::Instance();
  // Without a manager m_CurLanguage is left alone, so a later call still does the work.
  if (!manager || m_CurLanguage == Some(manager->GetLanguage())) return;
  m_CurLanguage = Some(manager->GetLanguage());

  const AssetRef<Sprite> sprite = SpriteFor(*m_CurLanguage);
  if (auto* image = entity().GetComponent<Image>()) {
    image->SetSprite(sprite);
    // The size comes from the sprite, so this has to follow SetSprite.
    image->SetNativeSize();
  }
  if (auto* renderer = entity().GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

void LocalizedSprite::ReTranslate() {
  m_CurLanguage = None;
  Translate();
}

AssetRef<Sprite> LocalizedSprite::SpriteFor(SystemLanguage language) const {
  // The fallback below takes the front, which an empty list does not have.
  if (m_Sprites.empty()) return nullptr;
  const auto found = std::ranges::find(m_Sprites, language, &SpriteAndLanguage::m_Language);
  return (found != m_Sprites.end() ? *found : m_Sprites.front()).m_Sprite;
}

}  // namespace Brimvale
