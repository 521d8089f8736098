/*
 * Finds copies by listing the names that begin with path and suffix, and keeps no record of its
 * own between calls. Numbers are pooled over all the paths, so Next is above every copy of any of
 * them.
 */
#include "engine/system/numbered_copies.h"

#include <charconv>
#include <set>

namespace Engine {

DataPath NumberedCopies::Of(const DataPath& path, int number) const {
  return path.WithSuffix(_suffix + std::to_string(number));
}

std::vector<int> NumberedCopies::Numbers(std::span<const DataPath> paths) const {
  std::set<int> numbers;
  for (const DataPath& path : paths) {
    const std::string prefix = path.text() + _suffix;
    for (const std::string& copy : _files.List(prefix)) {
      const std::string_view digits = std::string_view(copy).substr(prefix.size());
      int number = 0;
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
      // The rest of the name must be a positive number to its end: "3" counts, while "3.tmp", "0"
      // and one too large for an int are passed over.
      if (error == std::errc() && end == digits.data() + digits.size() && number > 0) numbers.insert(number);
    }
  }
  return {numbers.begin(), numbers.end()};
}

int NumberedCopies::Next(std::span<const DataPath> paths) const {
  const std::vector<int> numbers = Numbers(paths);
  return numbers.empty() ? 1 : numbers.back() + 1;
}

void NumberedCopies::ForgetOld(std::span<const DataPath> paths) const {
  const std::vector<int> numbers = Numbers(paths);
  // With 3 kept and the numbers 1, 2, 5 and 6, only 1 goes. Subtracting instead would wrap when
  // there are fewer than are kept.
  for (std::size_t old = 0; old + _kept < numbers.size(); ++old) {
    for (const DataPath& path : paths) _files.Remove(Of(path, numbers[old]));
  }
}

}  // namespace Engine
