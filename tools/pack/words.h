#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pack {

/// The pieces between any of the separators, without empty ones.
std::vector<std::string> Split(std::string_view text, std::string_view separators = " \t\r\n");

/// Throws unless the whole text is one finite number.
double ParseNumber(std::string_view text);

}  // namespace Pack
