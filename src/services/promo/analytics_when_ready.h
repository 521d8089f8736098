#pragma once

#include <functional>

#include "engine/async/task.h"
#include "services/contracts/analytics.h"

namespace Brimvale {

/// Runs `send` as soon as analytics takes events, which it drops during start-up. Ends with `lifetime` unsent.
void WhenAnalyticsUsable(Lifetime& lifetime, std::function<void()> send);

}  // namespace Brimvale
