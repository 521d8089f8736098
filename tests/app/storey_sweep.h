// A sweep of one storey of the whole house at one shape of screen.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "whole_house.h"

namespace Vozira::WholeHouse {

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

}  // namespace Vozira::WholeHouse
