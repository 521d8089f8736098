/*
 * Cuts text into pieces and reads a number from a piece, throwing an Error that quotes whatever is
 * not one.
 */
#include "pack/words.h"

#include <charconv>
#include <cmath>

#include "pack/files.h"

namespace Pack {

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> pieces;
  for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
    const size_t end = text.find_first_of(separators, start);
    // For the last piece `end` is npos: substr stops at the end of the text, and the next search
    // finds nothing.
    pieces.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(separators, end);
  }
  return pieces;
}

double ParseNumber(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  // from_chars stops at the first character it cannot use, so `12px` is refused by the check of
  // ptr, and `inf` by isfinite.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number))
    throw Error("`{}` is not a number", text);
  return number;
}

}  // namespace Pack
