#include "play/words.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace Vozira::Play {

Option<float> ParseNumber(std::string_view text) {
  float number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return {};
  return number;
}

Words::Words(std::string_view line) {
  std::istringstream input{std::string(line)};
  while (!(input >> std::ws).eof() && input.peek() != '#') {
    if (!(input >> std::quoted(_words.emplace_back()))) throw ScriptError("A quote is not closed.");
  }
}

std::string Words::Next(std::string_view what) {
  if (empty()) throw ScriptError(fmt::format("The line ends before {}.", what));
  std::string word = std::move(_words.front());
  _words.pop_front();
  return word;
}

float Words::NextNumber(std::string_view what) {
  const std::string word = Next(what);
  const Option<float> number = ParseNumber(word);
  if (!number || *number < 0) throw ScriptError(fmt::format("`{}` is not {}.", word, what));
  return *number;
}

bool Words::Accept(std::string_view keyword) {
  if (empty() || _words.front() != keyword) return false;
  _words.pop_front();
  return true;
}

void Words::Require(std::string_view keyword) {
  if (!Accept(keyword)) throw ScriptError(fmt::format("`{}` is missing.", keyword));
}

void Words::RequireEnd() const {
  if (!empty()) throw ScriptError(fmt::format("`{}` is one word too many.", _words.front()));
}

}  // namespace Vozira::Play
