#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "services/language/language_manager.h"

namespace Brimvale {

/// Gives the image or sprite renderer beside it the sprite of the current language, or else the first of its list.
class LocalizedSprite final : public LocalizedSceneBehavior {
 public:
  void Describe(Fields& fields) override;
  void OnStart() override { ReTranslate(); }
  void OnEnable() override { Translate(); }

  void AddLanguage(SystemLanguage language, AssetRef<Sprite> sprite) {
    m_Sprites.push_back({language, std::move(sprite)});
  }
  void Translate() override;
  void ReTranslate();

 private:
  struct SpriteAndLanguage {
    void Describe(Fields& fields);

    SystemLanguage m_Language = SystemLanguage::English;
    AssetRef<Sprite> m_Sprite;
  };

  AssetRef<Sprite> SpriteFor(SystemLanguage language) const;

  std::vector<SpriteAndLanguage> m_Sprites;
  Option<SystemLanguage> m_CurLanguage;
};

}  // namespace Brimvale
