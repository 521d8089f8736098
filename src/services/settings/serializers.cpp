/*
 * Turns lists, sets, dates and pairs into single texts and back. Sets and pairs are built on the
 * array form: a pair is first joined with its own separator, then the entries are joined as an
 * array, and reading splits in the opposite order. Nothing is escaped, so writing refuses a text
 * that holds a separator instead of storing something that would read back differently.
 */
#include "services/settings/serializers.h"

#include <charconv>
#include <ranges>

#include "core/string_exts.h"

namespace Brimvale {
namespace {

// 719,162 days of 864,000,000,000 ticks each; added on writing and taken off on reading.
constexpr std::int64_t kTicksBefore1970 = 621'355'968'000'000'000;
constexpr std::int64_t kLastTick = 3'155'378'975'999'999'999;  ///< The end of the year 9999.

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // A separator at either end yields an empty piece, so a pair with an empty value still splits
  // into two parts.
  for (auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

/// Nothing is escaped, so a piece that holds the separator would come back as two.
std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  for (const std::string& piece : pieces) {
    if (piece.find(separator) != piece.npos)
      throw ArgumentError(FormatText("`{}` holds the separator `{}`", piece, separator));
  }
  return JoinText(pieces, separator);
}

}  // namespace

Option<std::int64_t> ParseStoredInteger(std::string_view text) {
  text = TrimSpaces(text);
  // from_chars takes a minus but no plus, so one plus is dropped: "+5" reads as 5. "+-5" keeps its
  // plus and is refused, where dropping it would have read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The end must be reached too, or "12a" would read as 12. A number too large for 64 bits gives
  // None through the error.
  return error == std::errc() && end == text.end() ? Some(number) : None;
}

std::string StringArraySerializer::Write(const SharedList<std::string>& value) {
  return Join(value.items(), SEPARATOR);
}

Option<SharedList<std::string>> StringArraySerializer::Read(std::string_view stored) {
  std::vector<std::string> pieces = Split(stored, SEPARATOR);
  // A list of "a", an empty text and "b" therefore comes back as "a" and "b".
  std::erase(pieces, "");
  return SharedList<std::string>(std::move(pieces));
}

std::string StringSetSerializer::Write(const SharedSet<std::string>& value) {
  return StringArraySerializer::Write(std::vector<std::string>(value.begin(), value.end()));
}

Option<SharedSet<std::string>> StringSetSerializer::Read(std::string_view stored) {
  OrderedSet<std::string> set;
  for (const std::string& piece : *StringArraySerializer::Read(stored)) set.insert(piece);
  return SharedSet<std::string>(std::move(set));
}

std::string DateTimeSerializer::Write(StoredTime value) {
  const std::int64_t since1970 = value.time_since_epoch().count();
  // The limits are shifted instead of the value, because adding the offset to a far date first
  // could overflow.
  if (since1970 < -kTicksBefore1970 || since1970 > kLastTick - kTicksBefore1970) {
    throw ArgumentError("the date lies outside the years 1 to 9999");
  }
  return std::to_string(since1970 + kTicksBefore1970);
}

Option<StoredTime> DateTimeSerializer::Read(std::string_view stored) {
  const Option<std::int64_t> ticks = ParseStoredInteger(stored);
  // With the ticks held between 0 and the last one, the subtraction below cannot overflow.
  if (!ticks || *ticks < 0 || *ticks > kLastTick) return None;
  return StoredTime(StoredTime::duration(*ticks - kTicksBefore1970));
}

std::string StringPairsSerializer::Write(const Pairs& value) {
  std::vector<std::string> entries;
  for (const auto& [first, second] : value) entries.push_back(Join({first, second}, SEPARATOR));
  return StringArraySerializer::Write(std::move(entries));
}

Option<StringPairsSerializer::Pairs> StringPairsSerializer::Read(std::string_view stored) {
  Pairs pairs;
  for (const std::string& entry : *StringArraySerializer::Read(stored)) {
    const std::vector<std::string> parts = Split(entry, SEPARATOR);
    // A single malformed entry rejects the whole text, so no partly read pairs are returned.
    if (parts.size() != 2) return None;
    pairs.emplace_back(parts[0], parts[1]);
  }
  return pairs;
}

}  // namespace Brimvale
