#pragma once

#include <string>

#include "core/namespaces.h"

namespace Brimvale {

/// The text with "***" for the value of every "appKey" in it, for logs and messages. The text may be broken JSON, or
/// JSON inside a JSON string.
std::string MaskAppKey(std::string text);

}  // namespace Brimvale
