// The project's one way to read and write JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/system/json_fwd.h"

namespace Engine {

/// How deep arrays and objects may nest. Copying and writing a value recurse, so outside text must not decide this.
inline constexpr std::size_t kMaxJsonDepth = 128;

/// `Allow` is for hand-written files. It also refuses a key given twice, which is a slip there; elsewhere the last
/// wins.
enum class JsonComments { Refuse, Allow };

/// One line, or two spaces for each level.
enum class JsonLayout { Compact, Indented };

/// Text that is not JSON, or a value that cannot be written. A parse error begins "line 3, column 7: ".
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Skips a byte-order mark. Throws JsonError.
Json ParseJson(std::string_view text, JsonComments comments = JsonComments::Refuse);

/// Always gives text that ParseJson accepts: NaN and infinity become 0, and broken UTF-8 becomes U+FFFD. Throws
/// JsonError for a value nested deeper than kMaxJsonDepth.
std::string WriteJson(const Json& value, JsonLayout layout = JsonLayout::Compact);

/// The number that is written with the fewest digits and reads back as exactly `value`: 0.1 for 0.1f, where plain
/// assignment would give 0.10000000149011612.
Json JsonFloat(float value);

}  // namespace Engine
