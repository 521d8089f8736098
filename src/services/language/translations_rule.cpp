/*
 * Checks all packaged tables together and returns the mistakes as lines of text. Each file is read
 * through the same ReadTable that the app uses, with Audit::Note as the visitor, which records
 * keys and hashes and reports duplicates, clashes and undrawable characters at once. Missing texts
 * can only be known when every file has been read, so Finish has to come last.
 */
#include "services/language/translations_rule.h"

#include <map>

#include "core/enum_names.h"
#include "engine/content/content.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_system.h"

namespace Brimvale {
namespace {

/// Line feeds, and the marks that steer joining and direction.
bool IsInvisible(char32_t character) { return character == '\n' || (character >= 0x200B && character <= 0x200F); }

Option<char32_t> FirstUndrawable(std::string_view text) {
  const FontFamily& fonts = Use<TextSystem>().fonts();
  for (const char32_t character : RichText::Plain(text).characters) {
    // The character must exist in both weights, since a text may be shown in regular or bold.
    const auto isDrawn = [&](bool isBold) { return fonts.Pick(character, isBold).Has(character); };
    if (!IsInvisible(character) && !(isDrawn(false) && isDrawn(true))) return Some(character);
  }
  return None;
}

/// What has been seen of the tables, and what was wrong with it.
class Audit {
 public:
  void Read(const std::string& path, std::string_view table) {
    if (!ReadTable(table, std::bind_front(&Audit::Note, this, path)))
      Complain(path, "is no JSON or CSV table of texts");
  }

  std::vector<std::string> Finish() {
    // A key's languages may be spread over several CSV files, so no single file can be judged for
    // gaps.
    for (const auto& [key, path] : _fileOfKey) {
      for (const SystemLanguage language : kSupportedLanguages) {
        if (_textOfHash.contains(LanguageTables::KeyHash(EnumName(language), key))) continue;
        Complain(path, FormatText("`{}` has no {} text", key, language));
      }
    }
    // Moves the list out, so an Audit can be finished only once.
    return std::move(_mistakes);
  }

 private:
  void Note(const std::string& path, std::string_view language, const std::string& key, const std::string& text) {
    // Comes before the test for an empty text, so that a key without any text is still known and
    // gets a complaint for each supported language. emplace keeps the first file that named the
    // key, and Finish blames that one.
    _fileOfKey.emplace(key, path);
    if (text.empty()) return;
    const std::string name = FormatText("`{}` in {}", key, language);
    // emplace leaves the first owner of a hash in place. An equal name there means the same key
    // and language again; a different one means that two texts would overwrite each other in the
    // app.
    if (const auto [other, isNew] = _textOfHash.emplace(LanguageTables::KeyHash(language, key), name); !isNew) {
      Complain(path, name + (other->second == name ? " is given twice" : " has the same hash as " + other->second));
    }
    if (const auto character = FirstUndrawable(text)) {
      // Padded to four digits: 0xE9 is reported as U+00E9.
      Complain(path, fmt::format("{} has U+{:04X}, which no font can draw", name, std::uint32_t{*character}));
    }
  }

  void Complain(const std::string& path, const std::string& problem) { _mistakes.push_back(path + ": " + problem); }

  std::map<std::string, std::string> _fileOfKey;
  std::map<std::uint32_t, std::string> _textOfHash;
  std::vector<std::string> _mistakes;
};

}  // namespace

std::vector<std::string> TranslationsRule::Check(Content& content) const {
  Audit audit;
  for (const std::string& path : content.List(kLanguageFolder)) audit.Read(path, *content.Read(path));
  return audit.Finish();
}

}  // namespace Brimvale
