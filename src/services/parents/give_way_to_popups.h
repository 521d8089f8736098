#pragma once

#include <string>

#include "reactive/tracker.h"

namespace Brimvale {

/// Holds the GUI elements of `key` away while a popup is current, whose dim they would stand above, until `tracker`
/// ends.
void GiveWayToPopups(std::string key, const ITracker& tracker);

}  // namespace Brimvale
