// A sweep of one storey of the whole house at one shape of screen.
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <tuple>
#include <vector>

#include "whole_house.h"

namespace Vozira::WholeHouse {

/// A shape of screen, and a storey: the parameters of a sweep of one storey.
using ShapeAndStorey = testing::TestWithParam<std::tuple<const char*, int>>;

/// 4:3, 16:9 and 21:9, each with every storey.
inline auto EveryShapeAndStorey() {
  return testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"), testing::Values(0, 1, 2, 3));
}

/// Plays the storey at that shape of screen: `play` gives the faults it found, and what it tried, which must be
/// something, and no error may be logged. What was tried, for a look.
template <class Play>
std::vector<std::string> PlayStorey(const char* size, int storey, const Play& play) {
  ErrorLog errors;
  PlayedApp house;
  Enter(house, size, storey);
  std::vector<std::string> tried;
  EXPECT_THAT(play(house, storey, tried), testing::IsEmpty());
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  return tried;
}

/// Starts the sweep at that shape of screen and plays the storey with it: none of the faults that it finds, something
/// tried, and no error logged from the start of the app on. The faults and the count of what was tried, for a look.
template <class Sweep>
void PlayStoreyWith(const char* size, int storey) {
  ErrorLog errors;
  Sweep play(size);
  std::vector<std::string> tried;
  const std::vector<std::string> faults = play.Play(storey, tried);
  for (const std::string& fault : faults) fmt::print("{}\n", fault);
  EXPECT_THAT(faults, testing::IsEmpty()) << size;
  EXPECT_THAT(tried, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  fmt::print("Storey {} at {}: {} tried\n", storey, size, tried.size());
}

}  // namespace Vozira::WholeHouse
