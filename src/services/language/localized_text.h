#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/content/validation.h"
#include "engine/text/text_label.h"
#include "services/language/language_manager.h"

namespace Brimvale {

/// A field of content that names a text.
class LocalizedString final : public ICustomValidation {
 public:
  LocalizedString() = default;
  explicit LocalizedString(std::string key) : _localizedString(std::move(key)) {}

  void Describe(Fields& fields);
  std::vector<CustomError> Validate() const override;

  /// Writes the text and `append` into the label, once. Without a manager it tries again in the next frame.
  void Apply(Handle<TextLabel> label, const std::string& append = "");
  const std::string& unsafe_notTraslaatedString() const { return _localizedString; }

 private:
  std::string _localizedString;
  Subscription waitingTranslation;
};

/// Replaces the key that content has typed into the label beside it by its text, and again when the language changes.
class LocalizedText final : public LocalizedSceneBehavior, public ICustomValidation {
 public:
  /// None while there is no manager.
  static Option<Translation> TranslateStatic(std::string_view key);

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void OnCreate() override { ReTranslate(); }

  void Translate() override;
  void ReTranslate();
  void ReTranslateWithKey(std::string key);
  void ReTranslateWithKey(const LocalizedString& key) { ReTranslateWithKey(key.unsafe_notTraslaatedString()); }

 private:
  /// Takes the key from the label before anything is written over it.
  const std::string& key();
  /// False without a manager.
  bool TryApply();
  Task<> RetryNextFrame();

  bool _excludeFromValidation = false;  ///< For a key that code sets, or whose text is downloaded.
  Option<std::string> m_TextKey;
  SystemLanguage m_CurLanguage = SystemLanguage::Unknown;
  TaskSlot _retry;
};

}  // namespace Brimvale
