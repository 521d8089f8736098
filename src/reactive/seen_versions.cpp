/*
 * Guards the pairwise version check: a source list of another length throws before versions are
 * compared.
 */
#include "reactive/seen_versions.h"

#include <fmt/format.h>

#include "core/errors.h"

namespace Quillkit {

void SeenVersions::RequireCount(std::size_t count) const {
  if (count != _versions.size()) {
    throw ArgumentError(fmt::format("{} != {}, they should be identical!", count, _versions.size()));
  }
}

}  // namespace Quillkit
