#pragma once

#include <string>
#include <string_view>

#include "services/language/language_tables.h"
#include "toolkit/components/instance_scene_behaviour.h"

namespace Brimvale {

/// The answer to a look-up.
struct Translation {
  std::string text;
  SystemLanguage language;  ///< Whose table was asked last.
};

/// Something that is told when the language changes, also while it is inactive.
class LocalizedSceneBehavior : public Component {
 public:
  virtual void Translate() = 0;
};

/// Knows every text, and the current language, which at first is the device's.
class LanguageManager final : public InstanceSceneBehaviour<LanguageManager> {
 public:
  static constexpr SystemLanguage kDefaultLanguage = SystemLanguage::English;

  void OnCreate() override;

  /// In the current language, or else in English, or else "???" and the key.
  Translation GetTextValue(std::string_view key) const;
  SystemLanguage GetLanguage() const { return m_Language; }
  void ChangeLanguage(SystemLanguage language, bool load);
  /// For developers: each call takes the next supported language.
  void ChangeLanguage();

  /// Adds the texts of a table from elsewhere. False if it is none.
  bool Load_JsonFile(std::string_view json, bool encoded) { return _tables.LoadJson(json, encoded); }

 private:
  LanguageTables _tables;
  SystemLanguage m_Language = kDefaultLanguage;
  std::size_t m_LanguageTest = 0;
};

}  // namespace Brimvale
