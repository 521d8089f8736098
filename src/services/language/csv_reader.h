#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/namespaces.h"

namespace Brimvale::CSVReader {

using Row = std::vector<std::string>;

/// Double quotes protect commas and line feeds, and two of them are one. Carriage returns are dropped, nothing is
/// trimmed, and an empty line is a row of one empty field.
std::vector<Row> ParseFromString(std::string_view text);

}  // namespace Brimvale::CSVReader
