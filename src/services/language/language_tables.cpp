/*
 * Parses JSON and CSV tables of texts and files each text under a 32-bit hash of its language and
 * key. The readers store nothing themselves: they hand every text to a visitor, so the same
 * parsing serves both the map and the content check. Packaged tables pass through a visitor that
 * also remembers their keys and hashes, and tables from outside pass through one that consults
 * those two sets. LoadPackaged therefore has to run before LoadJson, or the sets are still empty
 * and nothing from outside is refused.
 */
#include "services/language/language_tables.h"

#include <charconv>
#include <filesystem>

#include "core/enum_names.h"
#include "core/log.h"
#include "core/string_exts.h"
#include "engine/content/content.h"
#include "engine/system/json.h"
#include "engine/text/rich_text.h"
#include "services/language/csv_reader.h"

namespace Brimvale {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::u16string ToUtf16(std::string_view utf8) {
  std::u16string units;
  for (const char32_t character : RichText::Plain(utf8).characters) {
    if (character < 0x10000) {
      units += static_cast<char16_t>(character);
    } else {
      // A character above 0xFFFF takes two units. U+1F600 less 0x10000 is 0xF600: its upper bits,
      // 0x3D, give 0xD83D, and its lower ten, 0x200, give 0xDE00. The second line can skip the
      // subtraction, as 0x10000 has no bits among the lower ten.
      units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    }
  }
  return units;
}

/// A "%" without two hexadecimal digits stays as it is.
std::string UrlUnescape(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // At the last character the start equals the size, which substr answers with an empty view, so
    // a trailing "%" is kept.
    const std::string_view digits = text.substr(at + 1, 2);
    unsigned char byte = 0;
    // from_chars is content with a single digit, so the distance it got is compared with 2:
    // "%41+b" becomes "A b", while "%4G" stays.
    if (text[at] == '%' &&
        std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr - digits.data() == 2) {
      plain += static_cast<char>(byte);
      at += 2;
    } else {
      plain += text[at] == '+' ? ' ' : text[at];
    }
  }
  return plain;
}

// A member that is missing or no string counts as empty, which callers treat as no key or no text.
std::string TextMember(const Json& entry, std::string_view name) {
  const auto member = entry.find(name);
  return member != entry.end() && member->is_string() ? member->get<std::string>() : "";
}

}  // namespace

bool ReadJsonTable(std::string_view json, const TextVisitor& visit) {
  Json table;
  try {
    table = ParseJson(json, JsonComments::Allow);
  } catch (const JsonError&) {
    return false;
  }
  const auto entries = table.find("Languages");
  if (entries == table.end() || !entries->is_array()) return false;
  for (const Json& entry : *entries) {
    const std::string key = TextMember(entry, "Key");
    // An entry without a key is skipped and does not fail the table.
    if (key.empty()) continue;
    // Only the supported languages are asked for, so a "Czech" member of a JSON entry is never
    // visited.
    for (const SystemLanguage language : kSupportedLanguages) {
      visit(EnumName(language), key, TextMember(entry, EnumName(language)));
    }
  }
  return true;
}

bool ReadCsvTable(std::string_view csv, const TextVisitor& visit) {
  const std::vector<CSVReader::Row> rows = CSVReader::ParseFromString(csv);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].size() < 2) return false;
    // The rows "Key,German" and "Title,Titel" give a visit of German, Title, Titel. The language
    // name is passed on as written, without a check against the enum.
    if (index > 0) visit(rows.front()[1], rows[index][0], rows[index][1]);
  }
  return !rows.empty();
}

bool ReadTable(std::string_view text, const TextVisitor& visit) {
  if (ReadJsonTable(text, visit)) return true;
  // The mark has to go before the test for a brace, which looks at the very first character.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // One line of broken JSON would pass for a CSV table without texts.
  return !TrimSpaces(text).starts_with('{') && ReadCsvTable(text, visit);
}

// Units at even and odd places feed separate sums, which wrap at 32 bits. For "German_Title" the
// even sum starts with "G", 71: 5381 * 33 is 177573, and xor 71 makes it 177634. Storing, finding
// and the content check all rely on this one function, so a change here changes them together.
std::uint32_t LanguageTables::KeyHash(std::string_view languageName, std::string_view key) {
  const std::u16string units = ToUtf16(std::string(languageName).append("_").append(key));
  std::uint32_t sums[] = {5381, 5381};
  for (std::size_t at = 0; at < units.size() && units[at] != 0; ++at) sums[at % 2] = (sums[at % 2] * 33) ^ units[at];
  return sums[0] + sums[1] * 1566083941u;
}

void LanguageTables::LoadPackaged() {
  const Content& content = Use<Content>();
  for (const std::string& path : content.List(kLanguageFolder)) {
    const auto storeOwn = [this](std::string_view languageName, const std::string& key, const std::string& text) {
      // The key is noted even if its text is empty. A table from outside thus cannot fill a gap in
      // one language of a key that the app has.
      _ownKeys.insert(key);
      _ownHashes.insert(KeyHash(languageName, key));
      Store(languageName, key, text);
    };
    // Texts read before a flaw stay stored, and the loop goes on with the next file.
    if (ReadTable(*content.Read(path), storeOwn)) continue;
    Log::Error("Could not load a language file: " + std::filesystem::path(path).stem().string() + " ");
  }
}

bool LanguageTables::LoadJson(std::string_view json, bool isUrlEncoded) {
  if (isUrlEncoded) return LoadJson(UrlUnescape(json), false);
  // True means that the table could be read, not that any of its texts was taken.
  return ReadJsonTable(json, std::bind_front(&LanguageTables::StoreOutside, this));
}

void LanguageTables::Store(std::string_view languageName, const std::string& key, const std::string& text) {
  // Skipping an empty text also leaves an earlier text under the same hash in place.
  if (!text.empty()) m_Keys[KeyHash(languageName, key)] = text;
}

void LanguageTables::StoreOutside(std::string_view languageName, const std::string& key, const std::string& text) {
  // The app's keys are passed over silently and in every language; only a clash of hashes between
  // different keys is logged below.
  if (_ownKeys.contains(key)) return;
  // Texts are told apart by their hash alone, so a key of another name could still stand in for one of the app's.
  if (_ownHashes.contains(KeyHash(languageName, key))) {
    return Log::Error(FormatText("The downloaded text of `{0}` in {1} is refused: it would replace a text of the app.",
                                 key, languageName));
  }
  Store(languageName, key, text);
}

Option<std::string> LanguageTables::Find(SystemLanguage language, std::string_view key) const {
  const auto found = m_Keys.find(KeyHash(EnumName(language), key));
  return found != m_Keys.end() ? Some(found->second) : None;
}

}  // namespace Brimvale
