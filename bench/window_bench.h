// The game in a real window, run as a child of the benchmarks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "house.h"

namespace Bench {

/// Makes the benchmark program the child: `bench --house-window STOREY RIGHT`.
inline constexpr std::string_view kHouseWindowFlag = "--house-window";

/// What the game held in its window, in kilobytes.
struct WindowMemory {
  double peakKilobytes = 0;
  double afterOneTripKilobytes = 0;  ///< Resident, back in the menu after the first visit to the house.
  double afterTripsKilobytes = 0;    ///< The same after the last.
};

/// Opens the window, goes between the menu and the room again and again, and prints its WindowMemory.
int RunHouseWindow(Room room);

/// Runs `command`, with those variables added to the environment, and gives what it printed. Throws if it fails.
std::string Output(std::vector<std::string> command, const std::vector<std::string>& extraEnvironment = {});

/// Runs that child under a virtual display of the window's size, with the software renderer.
WindowMemory HouseWindowMemory(Room room);

}  // namespace Bench
