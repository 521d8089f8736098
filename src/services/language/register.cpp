/*
 * Enters the language components into the type registry, and the translations check under its base
 * type, ContentRule.
 */
#include "services/language/register.h"

#include "services/language/localized_sprite.h"
#include "services/language/localized_text.h"
#include "services/language/translations_rule.h"

namespace Brimvale {

void RegisterLanguage(TypeRegistry& types) {
  types.AddComponents<LanguageManager, LocalizedText, LocalizedSprite>();
  types.Add<ContentRule, TranslationsRule>();
}

}  // namespace Brimvale
