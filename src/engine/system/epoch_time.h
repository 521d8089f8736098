// The platform's date and time as plain numbers, for stored settings.
#pragma once

#include "core/namespaces.h"

namespace Brimvale {

namespace EpochTime {

/// Whole seconds since 1970 began, in UTC, cut to 32 bits.
int GetTime();

}  // namespace EpochTime

namespace Misc {

/// Today's local date as the digits YYYYMMDD.
int GetTimeInt();

}  // namespace Misc
}  // namespace Brimvale
