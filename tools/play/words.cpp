/*
 * Splits a script line into words and reads numbers and dates strictly, so that text left over
 * after a value is an error. The constructor splits the whole line at once, so an unclosed quote
 * fails before any word is handed out. The other methods work on the front of that one queue, so
 * callers must ask in the order in which the words stand.
 */
#include "play/words.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace Vozira::Play {

LocalTime ParseDate(const std::string& text) {
  using namespace std::chrono;
  std::istringstream input(text.find('T') == std::string::npos ? text + "T12:00" : text);
  std::tm fields{};
  input >> std::get_time(&fields, "%Y-%m-%dT%H:%M");
  int second = 0;
  // A read at the end would mark the stream as failed.
  const auto isAt = [&](char wanted) { return !input.fail() && !input.eof() && input.peek() == wanted; };
  if (isAt(':')) input.ignore() >> second;
  // `tm_year` counts from 1900 and `tm_mon` from 0: June 2025 arrives as 125 and 5.
  const year_month_day date = year(fields.tm_year + 1900) / (fields.tm_mon + 1) / fields.tm_mday;
  const bool isWhole = !input.fail() && (input.eof() || input.peek() == EOF);
  if (!isWhole || !date.ok() || second < 0 || second > 59) {
    throw ArgumentError(fmt::format("`{}` is no date such as 2025-06-04 or 2025-06-04T10:00", text));
  }
  return local_days(date) + hours(fields.tm_hour) + minutes(fields.tm_min) + seconds(second);
}

Option<float> ParseNumber(std::string_view text) {
  float number = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, number);
  // "12px" stops the parse before `end`. "inf" and "nan" parse in full, so only `isfinite` turns
  // them down.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(number)) return {};
  return number;
}

Words::Words(std::string_view line) {
  std::istringstream input{std::string(line)};
  // A # counts only where a word would begin: `Cup#2` stays one word.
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

float Words::NextNumber(std::string_view what) { return NextNumberOf(what, false); }

float Words::NextSignedNumber(std::string_view what) { return NextNumberOf(what, true); }

float Words::NextNumberOf(std::string_view what, bool mayBeNegative) {
  const std::string word = Next(what);
  const Option<float> number = ParseNumber(word);
  if (!number || (*number < 0 && !mayBeNegative)) throw ScriptError(fmt::format("`{}` is not {}.", word, what));
  return *number;
}

// A word that does not match stays in the queue, so the caller can still read it as something
// else.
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
