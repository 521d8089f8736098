/*
 * Reads all the digits as one hexadecimal number, then splits off the alpha byte when there are
 * eight.
 */
#include "core/parse_color.h"

#include <charconv>

namespace Brimvale {

Option<Color> ParseColor(std::string_view text) {
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  const bool isShaped = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
  // Parsing stops at the first non-hex character, so "#12345g" ends short of `end` and gives None.
  if (!isShaped || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return None;
  return text.size() == 7 ? Color::FromRgb(bits) : Color::FromRgb(bits >> 8, (bits & 0xff) / 255.f);
}

}  // namespace Brimvale
