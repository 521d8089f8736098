#include "core/string_exts.h"

#include <algorithm>
#include <cstdint>

#include "core/errors.h"

namespace Brimvale {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

void CheckLength(int maxLength) {
  if (maxLength < 0) throw ArgumentError("A text cannot be cut to a negative length.");
}

/// The offset of the character that follows the first `count`, or the text's size.
std::size_t SkipCharacters(std::string_view text, std::ptrdiff_t count) {
  return std::ranges::find_if(text, [&](char byte) { return StartsCharacter(byte) && count-- <= 0; }) - text.begin();
}

void AppendUtf8(std::string& text, char32_t character) {
  constexpr unsigned char kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  int following = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
  text += static_cast<char>(kLeadBits[following] | character >> 6 * following);
  while (following-- > 0) text += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

/// Takes one little-endian UTF-16 character off the front of `bytes`.
char32_t TakeUtf16(std::string_view& bytes) {
  const auto peek = [&]() -> char32_t {
    if (bytes.size() < 2) return kReplacementCharacter;
    return static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
  };
  const auto take = [&] {
    const char32_t unit = peek();
    bytes.remove_prefix(std::min<std::size_t>(2, bytes.size()));
    return unit;
  };
  constexpr char32_t kHighSurrogates = 0xD800;
  constexpr char32_t kLowSurrogates = 0xDC00;
  constexpr char32_t kPayload = 0x3FF;

  const char32_t first = take();
  const char32_t kind = first & ~kPayload;
  if (kind == kHighSurrogates && (peek() & ~kPayload) == kLowSurrogates) {
    return 0x10000 + ((first & kPayload) << 10 | (take() & kPayload));
  }
  return kind == kHighSurrogates || kind == kLowSurrogates ? kReplacementCharacter : first;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

bool IsNullOrEmpty(std::string_view text, bool trimSpaces) { return (trimSpaces ? TrimSpaces(text) : text).empty(); }

std::string Truncate(std::string_view text, int maxLength) {
  if (!text.empty()) CheckLength(maxLength);
  return std::string(text.substr(0, SkipCharacters(text, maxLength)));
}

std::string TrimStringFromStart(std::string_view text, int maxLength) {
  CheckLength(maxLength);
  return std::string(text.substr(SkipCharacters(text, std::ranges::count_if(text, StartsCharacter) - maxLength)));
}

std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      bits = bits << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) text += k <= count ? kBase64Digits[bits >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char letter) { return kWhiteSpace.find(letter) != std::string_view::npos; });
  if (digits.size() % 4 != 0) throw ArgumentError("The text is not Base64: its length is wrong.");
  for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.pop_back();

  std::string bytes;
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (const char digit : digits) {
    const std::size_t value = kBase64Digits.find(digit);
    if (value == std::string_view::npos) throw ArgumentError("The text is not Base64: it has a foreign character.");
    bits = bits << 6 | value;
    bitCount += 6;
    if (bitCount < 8) continue;
    bitCount -= 8;
    bytes += static_cast<char>(bits >> bitCount);
  }
  return bytes;
}

std::string ConvertFromURL(std::string_view base64) {
  const std::string bytes = DecodeBase64(base64);
  std::string text;
  for (std::string_view rest = bytes; !rest.empty();) AppendUtf8(text, TakeUtf16(rest));
  return text;
}

}  // namespace Brimvale
