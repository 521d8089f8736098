// Cutting and decoding UTF-8 text. Lengths count characters, so no character is ever split.
#pragma once

#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Brimvale {

/// The text without the ASCII white space at its ends.
std::string_view TrimSpaces(std::string_view text);
bool IsNullOrEmpty(std::string_view text, bool trimSpaces = true);

/// The first `maxLength` characters. A negative length throws an ArgumentError, as it does below.
std::string Truncate(std::string_view text, int maxLength);
/// The last `maxLength` characters.
std::string TrimStringFromStart(std::string_view text, int maxLength);

/// Standard, padded Base64 for the bytes.
std::string EncodeBase64(std::string_view bytes);
/// The bytes that standard, padded Base64 stands for. White space is skipped; any other flaw throws an ArgumentError.
std::string DecodeBase64(std::string_view text);
/// Decodes Base64 that holds little-endian UTF-16. A broken character becomes U+FFFD.
std::string ConvertFromURL(std::string_view base64);

}  // namespace Brimvale
