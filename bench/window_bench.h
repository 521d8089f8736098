// The game in a real window, run as a child of the benchmarks.
#pragma once

#include <string_view>

#include "house.h"

namespace Bench {

/// Makes the benchmark program the child: `bench --house-window STOREY RIGHT`.
inline constexpr std::string_view kHouseWindowFlag = "--house-window";

/// Opens the window, goes into the room, back to the menu and in again, and prints the peak of its resident kilobytes.
int RunHouseWindow(Room room);

/// Runs that child under a virtual display of the window's size, with the software renderer.
double HouseWindowPeakMegabytes(Room room);

}  // namespace Bench
