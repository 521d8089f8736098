#pragma once

#include <string_view>

#include "core/math.h"
#include "core/option.h"

namespace Brimvale {

/// Reads "#rrggbb" or "#rrggbbaa".
Option<Color> ParseColor(std::string_view text);

}  // namespace Brimvale
