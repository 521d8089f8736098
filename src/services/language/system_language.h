#pragma once

#include <array>
#include <string_view>

#include "core/namespaces.h"

namespace Brimvale {

/// A device's language. The tables call it by these names.
enum class SystemLanguage {
  Unknown,
  English,
  Arabic,
  French,
  German,
  Italian,
  Portuguese,
  Russian,
  Spanish,
  Lithuanian,
  Danish,
  Norwegian,
  Swedish,
  Turkish,
  Indonesian,
  // These show English, unless a CSV table brings them.
  Czech,
  Dutch,
  Estonian,
  Finnish,
  Hungarian,
  Latvian,
  Polish,
  Romanian,
  Ukrainian,
  Vietnamese,
};

/// Every text exists in each of these.
inline constexpr auto kSupportedLanguages = [] {
  using enum SystemLanguage;
  return std::array{English, Arabic,     French, German,    Italian, Portuguese, Russian,
                    Spanish, Lithuanian, Danish, Norwegian, Swedish, Turkish,    Indonesian};
}();

/// From a lower-case ISO 639 code.
SystemLanguage LanguageOfCode(std::string_view code);

}  // namespace Brimvale
