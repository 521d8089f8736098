// The files that texts come in, and the map that they are read into.
//
//     {"Languages": [{"Key": "Exit_Question", "English": "Leave the game?", "Arabic": "…", …}]}
//
// A CSV table holds one language: its name is the second field of the first row, and each further row is "key,text".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/option.h"
#include "services/language/system_language.h"

namespace Brimvale {

inline constexpr std::string_view kLanguageFolder = "resources/Language";

/// Is given each text of a table, empty ones too.
using TextVisitor = std::function<void(std::string_view languageName, const std::string& key, const std::string& text)>;

// These give false for what is no such table. The texts before the flaw have been visited by then.
bool ReadJsonTable(std::string_view json, const TextVisitor& visit);
bool ReadCsvTable(std::string_view csv, const TextVisitor& visit);
/// Either kind.
bool ReadTable(std::string_view text, const TextVisitor& visit);

/// Texts by language and key. It tells them apart by their hash alone, and a later one replaces an earlier one, but for
/// the texts that come from outside the app, which only add keys that no table of its own has.
class LanguageTables {
 public:
  /// Of "German_Title", over its UTF-16 units.
  static std::uint32_t KeyHash(std::string_view languageName, std::string_view key);

  /// Adds every table of the resources, and logs those that it cannot read.
  void LoadPackaged();
  /// A table from outside: a downloaded text never replaces one of the app's keys, such as the gate's questions.
  bool LoadJson(std::string_view json, bool isUrlEncoded);
  /// An empty text is not stored, so that English stands in for it.
  void Store(std::string_view languageName, const std::string& key, const std::string& text);

  Option<std::string> Find(SystemLanguage language, std::string_view key) const;

 private:
  void StoreOutside(std::string_view languageName, const std::string& key, const std::string& text);

  std::unordered_map<std::uint32_t, std::string> m_Keys;
  std::unordered_set<std::string> _ownKeys;      ///< Of every table that the app brings, in any language.
  std::unordered_set<std::uint32_t> _ownHashes;  ///< Of its texts, each in its language.
};

}  // namespace Brimvale
