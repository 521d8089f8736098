#pragma once

#include <cstddef>
#include <ranges>
#include <vector>

#include "reactive/rx_val.h"

namespace Quillkit {

/// The version of each of a derived value's sources that it has last taken into account.
/// A source is a handle to a reactive value, or that value's node.
class SeenVersions {
 public:
  template <std::ranges::range Sources>
  explicit SeenVersions(const Sources& sources) {
    for (const auto& source : sources) _versions.push_back(VersionOf(source));
  }

  /// Catches up with all `sources`, and says whether any had changed. Throws if their number has changed.
  template <std::ranges::sized_range Sources>
  bool CheckForAnyVersionChange(const Sources& sources) {
    RequireCount(std::ranges::size(sources));
    bool changed = false;
    for (auto seen = _versions.begin(); const auto& source : sources) {
      changed |= RxVal::RecomputeValue::CheckForValueChange(VersionOf(source), *seen++);
    }
    return changed;
  }

  void Note(std::size_t place, RxVersion version) { _versions.at(place) = version; }

 private:
  static RxVersion VersionOf(VersionedNode* source) { return source->version(); }

  template <class T>
  static RxVersion VersionOf(const IRxVal<T>& source) {
    return source.version();
  }

  void RequireCount(std::size_t count) const;

  std::vector<RxVersion> _versions;
};

}  // namespace Quillkit
