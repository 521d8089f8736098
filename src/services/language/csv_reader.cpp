#include "services/language/csv_reader.h"

namespace Brimvale::CSVReader {

std::vector<Row> ParseFromString(std::string_view text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  const auto endField = [&] { row.push_back(std::exchange(field, {})); };
  const auto endRow = [&] {
    endField();
    rows.push_back(std::exchange(row, {}));
  };

  bool isQuoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char character = text[at];
    if (character == '\r') continue;
    // A closing quote at the very end still ends a row, even one whose only field is empty; and the test for a doubled
    // quote below must not read past the end.
    if (character == '"' && isQuoted && at + 1 == text.size()) {  // NOLINT(bugprone-branch-clone)
      endRow();
    } else if (character == '"' && isQuoted && text[at + 1] == '"') {
      field += text[++at];
    } else if (character == '"') {
      isQuoted = !isQuoted;
    } else if (character == ',' && !isQuoted) {
      endField();
    } else if (character == '\n' && !isQuoted) {
      endRow();
    } else {
      field += character;
    }
  }
  if (!field.empty() || !row.empty()) endRow();
  return rows;
}

}  // namespace Brimvale::CSVReader
