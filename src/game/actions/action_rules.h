#pragma once

#include <vector>

#include "engine/content/validation.h"

namespace Vozira::ActionRules {

/// For a `Validate`: an action that is waited for and never ends would block its list, and so all taps, for good.
inline std::vector<CustomError> CheckEnds(bool isWaitedFor, bool isEndless) {
  if (!isWaitedFor || !isEndless) return {};
  return {{R"(an action that never ends needs "_isNonSkippable": false)"}};
}

}  // namespace Vozira::ActionRules
