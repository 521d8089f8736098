#include "services/language/language_manager.h"

#include "core/log.h"
#include "engine/scene/runtime.h"
#include "engine/system/platform.h"
#include "services/contracts/dev_console.h"

namespace Brimvale {

void LanguageManager::OnCreate() {
  InstanceSceneBehaviour::OnCreate();
  m_Language = LanguageOfCode(Platform::Current().language());
  _tables.LoadPackaged();
  for (const SystemLanguage language : kSupportedLanguages) {
    DevConsole::Instance().CreateButton(ToText(language), "Change Language",
                                        [self = Handle(this), language] { self->ChangeLanguage(language, true); });
  }
}

Translation LanguageManager::GetTextValue(std::string_view key) const {
  if (const auto text = _tables.Find(m_Language, key)) return {*text, m_Language};
  return {_tables.Find(kDefaultLanguage, key).GetOrElse(FormatText("???{}", key)), kDefaultLanguage};
}

void LanguageManager::ChangeLanguage(SystemLanguage language, bool load) {
  if (load) _tables.LoadPackaged();
  m_Language = language;
  for (auto* localized : Runtime::Current().FindComponents<LocalizedSceneBehavior>(Inactive::Include)) {
    localized->Translate();
  }
}

void LanguageManager::ChangeLanguage() {
  ChangeLanguage(kSupportedLanguages[m_LanguageTest++ % kSupportedLanguages.size()], true);
  Log::Debug(ToText(m_Language));
}

}  // namespace Brimvale
