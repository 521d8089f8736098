// The addresses, keys and ids that whoever publishes the game fills in, all in one file.
#pragma once

#include <string>
#include <string_view>

#include "core/namespaces.h"

namespace Brimvale {

inline constexpr std::string_view kOperatorSettingsFile = "resources/Operator.json";

/// A text setting as it stands, and any other as JSON. Empty means "not configured". Throws ContentError when the file
/// has no such setting.
std::string OperatorSetting(std::string_view name);

}  // namespace Brimvale
