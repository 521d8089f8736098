/*
 * Finds the language for a two-letter code by walking through a small constant table.
 */
#include "services/language/system_language.h"

#include <utility>

namespace Brimvale {

// Only an exact match counts: "de" gives German, but "DE" and "de-AT" give Unknown, so callers cut
// off the region and lower the case first.
SystemLanguage LanguageOfCode(std::string_view code) {
  using enum SystemLanguage;
  // Several codes may share a language, as "no", "nb" and "nn" do for Norwegian.
  static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
      {"en", English},    {"ar", Arabic},     {"fr", French},    {"de", German},     {"it", Italian},
      {"pt", Portuguese}, {"ru", Russian},    {"es", Spanish},   {"lt", Lithuanian}, {"da", Danish},
      {"no", Norwegian},  {"nb", Norwegian},  {"nn", Norwegian}, {"sv", Swedish},    {"tr", Turkish},
      {"id", Indonesian}, {"in", Indonesian}, {"cs", Czech},     {"nl", Dutch},      {"et", Estonian},
      {"fi", Finnish},    {"hu", Hungarian},  {"lv", Latvian},   {"pl", Polish},     {"ro", Romanian},
      {"uk", Ukrainian},  {"vi", Vietnamese}};
  for (const auto& [known, language] : kCodes) {
    if (known == code) return language;
  }
  return Unknown;
}

}  // namespace Brimvale
