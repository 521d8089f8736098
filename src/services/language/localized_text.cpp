/*
 * Turns keys into shown text, either once through LocalizedString or lastingly through the
 * LocalizedText component. Both ask the LanguageManager by way of TranslateStatic, which gives
 * None while there is no manager, and both then try once more in the next frame. The component
 * reads its key from the label before it first writes there, and remembers the language of the
 * answer to avoid writing the same text again.
 */
#include "services/language/localized_text.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "toolkit/async/async.h"

namespace Brimvale {
namespace {

/// The tables for the content check, in which no manager runs.
struct PackagedTables : LanguageTables {
  // Loading here means that the tables can be searched as soon as the object exists.
  PackagedTables() { LoadPackaged(); }
};

std::string TextOfLabel(const Entity& entity) {
  const auto* label = entity.GetComponent<TextLabel>();
  return label ? label->text() : "";
}

/// Shows the key itself, and gives false, while there is no manager.
bool TryShow(TextLabel& label, const std::string& key, const std::string& append) {
  const Option<Translation> translation = LocalizedText::TranslateStatic(key);
  label.SetText((translation ? translation->text : key) + append);
  return translation.isSome();
}

}  // namespace

void LocalizedString::Describe(Fields& fields) { fields.Add("_localizedString", _localizedString); }

// Looks in the English table alone; gaps in other languages are not reported here.
std::vector<CustomError> LocalizedString::Validate() const {
  if (AppLocal<PackagedTables>().Find(LanguageManager::kDefaultLanguage, _localizedString)) return {};
  return {{"Translation for key `" + _localizedString + "` not found"}};
}

void LocalizedString::Apply(Handle<TextLabel> label, const std::string& append) {
  // Drops a retry left from an earlier call, which would otherwise write its older text over the
  // new one a frame later.
  waitingTranslation.Dispose();
  if (TryShow(*label, _localizedString, append)) return;
  // Key and suffix are copied, so the retry does not need this object. The label is held by a
  // handle and tested, as it may be gone by the next frame.
  const ICoroutine retry = ASync::NextFrame([label, key = _localizedString, append] {
    if (label && !TryShow(*label, key, append)) Log::Error("Translation for key `" + key + "` couldn't be set");
  });
  waitingTranslation = LifetimeOf(*label).tracker().Track(retry);
}

Option<Translation> LocalizedText::TranslateStatic(std::string_view key) {
  const auto manager = LanguageManager::Instance();
  return manager ? Some(manager->GetTextValue(key)) : None;
}

void LocalizedText::Describe(Fields& fields) { fields.Add("_excludeFromValidation", _excludeFromValidation); }

std::vector<CustomError> LocalizedText::Validate() const {
  if (_excludeFromValidation) return {};
  return LocalizedString(m_TextKey.GetOrElse(TextOfLabel(entity()))).Validate();
}

void LocalizedText::Translate() {
  if (!TryApply()) _retry.Start(lifetime(), RetryNextFrame());
}

void LocalizedText::ReTranslate() {
  // Unknown differs from any real language, so TryApply takes the next answer as new and writes
  // the label.
  m_CurLanguage = SystemLanguage::Unknown;
  Translate();
}

void LocalizedText::ReTranslateWithKey(std::string key) {
  m_TextKey = Some(std::move(key));
  ReTranslate();
}

const std::string& LocalizedText::key() {
  // Once SetText has run, the label holds the translation and the key could no longer be read from
  // it.
  if (!m_TextKey) m_TextKey = Some(TextOfLabel(entity()));
  return *m_TextKey;
}

bool LocalizedText::TryApply() {
  const Option<Translation> translation = TranslateStatic(key());
  if (!translation) return false;
  // Compares the language of the answer, not the manager's. If both German and French lack the
  // text, a switch between them answers in English twice, and the label is not written again.
  const bool isNew = std::exchange(m_CurLanguage, translation->language) != translation->language;
  if (auto* label = entity().GetComponent<TextLabel>(); label && isNew) label->SetText(translation->text);
  return true;
}

Task<> LocalizedText::RetryNextFrame() {
  co_await Yield();
  // The result is dropped: if there is still no manager, nothing happens until the next call of
  // Translate.
  TryApply();
}

}  // namespace Brimvale
