#pragma once

#include <cstdint>
#include <string>

#include "core/namespaces.h"

namespace Quillkit {

/// How often a reactive value has changed.
struct RxVersion {
  std::uint64_t version = 0;

  RxVersion next() const { return {version + 1}; }
  RxVersion& operator++() { return *this = next(); }
  bool operator==(const RxVersion&) const = default;

  std::string AsString() const { return std::to_string(version); }
  std::string ToString() const { return "RxVersion(" + AsString() + ")"; }
};

}  // namespace Quillkit
