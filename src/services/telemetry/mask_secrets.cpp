/*
 * Finds each name in the text and overwrites the value behind it in place, without parsing.
 */
#include "services/telemetry/mask_secrets.h"

#include <algorithm>
#include <string_view>

namespace Brimvale {

std::string MaskAppKey(std::string text) {
  constexpr std::string_view kName = "appKey";
  constexpr std::string_view kMask = "***";
  for (std::size_t at = text.find(kName); at != text.npos; at = text.find(kName, at)) {
    // Skips quotes, backslashes, colon and blanks: `"appKey": "abc"` leads to `abc`. `npos`
    // becomes the text's end.
    at = std::min(text.find_first_not_of("\\\"': \t\r\n", at + kName.size()), text.size());
    const std::size_t end = std::min(text.find_first_of("\",}\n", at), text.size());
    if (end > at) text.replace(at, end - at, kMask);
  }
  return text;
}

}  // namespace Brimvale
