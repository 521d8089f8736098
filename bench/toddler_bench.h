// The toddler's play in a process of its own, so that what the other figures left in the heap hides nothing of what
// the play keeps.
#pragma once

#include <string_view>

namespace Bench {

/// Makes the benchmark program the child: `bench --house-toddler`.
inline constexpr std::string_view kHouseToddlerFlag = "--house-toddler";

/// Plays ten minutes without a display, and prints the resident kilobytes in the playroom of a new run after the first
/// minute, and after the last once the camera there has taken its photos.
int RunHouseToddler();

/// Runs that child, and gives what it held after the last minute over what it held after the first.
double HouseToddlerGrowth();

}  // namespace Bench
